// The two random draws with the real entropy source, and what they do when it fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "utilities.h"
#include "utilities_detail.h"

namespace {

TEST(Draws, ProbabilityZeroNeverSucceedsAndOneAlwaysDoes) {
    for (int i = 0; i < 2000; ++i) {
        ASSERT_FALSE(random_success(0.0f)) << "draw " << i;
        ASSERT_TRUE(random_success(1.0f)) << "draw " << i;
    }
}

TEST(Draws, AnEvenChanceGivesBothOutcomes) {
    int successes = 0;
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        successes += random_success(0.5f) ? 1 : 0;
    }
    // Far outside these bounds only for a broken draw (the chance of a false alarm is < 1e-40).
    EXPECT_GT(successes, draws / 4);
    EXPECT_LT(successes, draws * 3 / 4);
}

TEST(Draws, ChoiceOverOneItemIsAlwaysZero) {
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(random_choice({42}), 0);
    }
}

// Only the size matters: the values held play no part.
TEST(Draws, ChoiceOverThreeSeesEveryIndexAndNeverThree) {
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 10000; ++i) {
        const int index = random_choice({7, -1, 7});
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[static_cast<std::size_t>(index)];
    }
    for (int count : counts) {
        EXPECT_GT(count, 2500);  // about 3333 each
    }
}

// Entropy sources that cannot be used, in the two ways std::random_device reports it.
auto device_that_cannot_open = []() -> std::random_device {
    throw std::system_error(std::make_error_code(std::errc::no_such_device), "random_device");
};

auto device_that_cannot_read = [] {
    return []() -> unsigned int { throw std::runtime_error("read failed"); };
};

auto device_that_gives(unsigned int value) {
    return [value] { return [value] { return value; }; };
}

TEST(Draws, SeedComesFromTheDeviceWhenItWorks) {
    EXPECT_EQ(utilities_detail::draw_seed(device_that_gives(12345u)), 12345u);
    EXPECT_EQ(utilities_detail::draw_seed(device_that_gives(0xFFFFFFFFu)), 0xFFFFFFFFu);
}

TEST(Draws, FailingDeviceFallsBackToSeedsThatDifferFromDrawToDraw) {
    std::set<std::uint32_t> open_failures;
    std::set<std::uint32_t> read_failures;
    for (int i = 0; i < 100; ++i) {
        open_failures.insert(utilities_detail::draw_seed(device_that_cannot_open));
        read_failures.insert(utilities_detail::draw_seed(device_that_cannot_read));
    }
    EXPECT_EQ(open_failures.size(), 100u);
    EXPECT_EQ(read_failures.size(), 100u);
}

TEST(Draws, DrawsGoOnWhenTheDeviceFails) {
    std::vector<int> counts(3, 0);
    int successes = 0;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_FALSE(utilities_detail::random_success_with(0.0f, device_that_cannot_open));
        ASSERT_TRUE(utilities_detail::random_success_with(1.0f, device_that_cannot_read));
        successes += utilities_detail::random_success_with(0.5f, device_that_cannot_open) ? 1 : 0;
        const int index = utilities_detail::random_choice_with(3, device_that_cannot_read);
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[static_cast<std::size_t>(index)];
    }
    EXPECT_GT(successes, 750);
    EXPECT_LT(successes, 2250);
    for (int count : counts) {
        EXPECT_GT(count, 500);  // about 1000 each
    }
}

// The same seed gives the same outcome: each draw is one engine seeded once.
TEST(Draws, ADrawIsOneEngineSeededWithOneDeviceValue) {
    const auto fixed = device_that_gives(2024u);
    const int first = utilities_detail::random_choice_with(1000, fixed);
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(utilities_detail::random_choice_with(1000, fixed), first);
    }
    std::mt19937 engine(2024u);
    EXPECT_EQ(first, std::uniform_int_distribution<int>(0, 999)(engine));
}

}  // namespace
