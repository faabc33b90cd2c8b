// The two random draws with the real entropy source; device_failure_test.cpp covers a
// source that fails.
#include <gtest/gtest.h>

#include <cstddef>

#include <vector>

#include "utilities.h"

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

}  // namespace
