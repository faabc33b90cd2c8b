// The real random draws when the operating system's entropy source cannot be used.
// std::random_device's constructor is inline in <random> and calls the out-of-line member
// _M_init(const std::string&) ("default" as the token), which failing_device.cpp replaces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "failing_device.h"
#include "utilities.h"

using failing_device::device_reads;
using failing_device::devices_made;
using failing_device::Fault;

namespace {

class DeviceFailure : public ::testing::Test {
protected:
    void SetUp() override { failing_device::reset(); }
    void TearDown() override { SetUp(); }
};

// Without this the other tests could pass with the failure never put in.
TEST_F(DeviceFailure, TheStandardLibraryDeviceGoesThroughTheseMembers) {
    {
        std::random_device device;
        device();
    }
    EXPECT_EQ(devices_made, 1);
    EXPECT_EQ(device_reads, 1);

    failing_device::fault = Fault::CANNOT_BE_MADE;
    EXPECT_THROW(std::random_device(), std::runtime_error);
    failing_device::fault = Fault::CANNOT_BE_READ;
    std::random_device device;
    EXPECT_THROW(device(), std::runtime_error);
}

TEST_F(DeviceFailure, EveryDrawSeedsFromAFreshDevice) {
    for (int i = 0; i < 25; ++i) {
        random_success(0.5f);
        random_choice({0, 0, 0});
    }
    EXPECT_EQ(devices_made, 50);
    EXPECT_EQ(device_reads, 50);
}

// The draws that expect_draws_go_on makes: 400 sure rolls, 600 even rolls and 600 choices,
// then 100 choices among a million.
const int DRAWS_THAT_GO_ON = 400 + 1200 + 100;

// The same checks whichever way the device fails.
void expect_draws_go_on() {
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(random_success(1.0f)) << "draw " << i;
        ASSERT_FALSE(random_success(0.0f)) << "draw " << i;
    }

    int successes = 0;
    std::vector<int> counts(3, 0);
    for (int i = 0; i < 600; ++i) {
        successes += random_success(0.5f) ? 1 : 0;
        const int index = random_choice({4, 4, 4});
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        ++counts[static_cast<std::size_t>(index)];
    }
    // Bounds far outside what chance gives (false alarm below 1e-20): a stuck seed fails them.
    EXPECT_GT(successes, 150);
    EXPECT_LT(successes, 450);
    for (int count : counts) {
        EXPECT_GT(count, 100);  // about 200 each
    }

    // Seeds taken in quick succession still differ from draw to draw.
    std::set<int> drawn;
    for (int i = 0; i < 100; ++i) {
        drawn.insert(random_choice(std::vector<int>(1000000, 0)));
    }
    EXPECT_GE(drawn.size(), 95u);
}

TEST_F(DeviceFailure, DrawsGoOnWhenNoDeviceCanBeMade) {
    failing_device::fault = Fault::CANNOT_BE_MADE;
    expect_draws_go_on();
    EXPECT_EQ(devices_made, DRAWS_THAT_GO_ON) << "every draw tries a device of its own";
    EXPECT_EQ(device_reads, 0);
}

TEST_F(DeviceFailure, DrawsGoOnWhenTheDeviceCannotBeRead) {
    failing_device::fault = Fault::CANNOT_BE_READ;
    expect_draws_go_on();
    EXPECT_EQ(device_reads, DRAWS_THAT_GO_ON) << "every draw tries to read its device";
}

}  // namespace
