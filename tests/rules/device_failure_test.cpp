// The real random draws when the operating system's entropy source cannot be used.
//
// std::random_device's constructor is inline in <random> and calls the out-of-line member
// _M_init(const std::string&) ("default" as the token); reading it calls _M_getval(). Both
// are exported by libstdc++.so. This executable defines the two members itself: the game's
// calls bind to these definitions rather than to the shared library's, and they hand over to
// libstdc++'s own unless a test asks them to fail. The game's code is the one that ships.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "utilities.h"

namespace {

bool devices_cannot_be_made = false;
bool devices_cannot_be_read = false;
int devices_made = 0;  // every attempt, failed or not
int device_reads = 0;  // every attempt, failed or not

// libstdc++'s own definition of a member, found past this executable.
template <typename Function>
Function libstdcxx_member(const char* mangled_name) {
    void* symbol = dlsym(RTLD_NEXT, mangled_name);
    if (symbol == nullptr) {
        std::abort();  // nothing to hand over to: the test cannot run
    }
    Function function = nullptr;
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

using Init = void (*)(std::random_device*, const std::string&);
using Read = std::random_device::result_type (*)(std::random_device*);

}  // namespace

void std::random_device::_M_init(const std::string& token) {
    static const Init init = libstdcxx_member<Init>(
        "_ZNSt13random_device7_M_initERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE");
    ++devices_made;
    if (devices_cannot_be_made) {
        throw std::runtime_error("random_device: no entropy source (test)");
    }
    init(this, token);
}

std::random_device::result_type std::random_device::_M_getval() {
    static const Read read = libstdcxx_member<Read>("_ZNSt13random_device9_M_getvalEv");
    ++device_reads;
    if (devices_cannot_be_read) {
        throw std::runtime_error("random_device: read failed (test)");
    }
    return read(this);
}

namespace {

struct Device_failure : ::testing::Test {
    void SetUp() override {
        devices_cannot_be_made = false;
        devices_cannot_be_read = false;
        devices_made = 0;
        device_reads = 0;
    }
    void TearDown() override { SetUp(); }
};

// Without this the other tests could pass with the failure never put in.
TEST_F(Device_failure, TheStandardLibraryDeviceGoesThroughTheseMembers) {
    {
        std::random_device device;
        device();
    }
    EXPECT_EQ(devices_made, 1);
    EXPECT_EQ(device_reads, 1);

    devices_cannot_be_made = true;
    EXPECT_THROW(std::random_device(), std::runtime_error);
    devices_cannot_be_made = false;
    devices_cannot_be_read = true;
    std::random_device device;
    EXPECT_THROW(device(), std::runtime_error);
}

TEST_F(Device_failure, EveryDrawSeedsFromAFreshDevice) {
    for (int i = 0; i < 25; ++i) {
        random_success(0.5f);
        random_choice({0, 0, 0});
    }
    EXPECT_EQ(devices_made, 50);
    EXPECT_EQ(device_reads, 50);
}

// The same checks whichever way the device fails; each draw must still have tried it.
void expect_draws_go_on(int& attempts) {
    const int before = attempts;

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

    EXPECT_EQ(attempts - before, 400 + 1200 + 100);
}

TEST_F(Device_failure, DrawsGoOnWhenNoDeviceCanBeMade) {
    devices_cannot_be_made = true;
    expect_draws_go_on(devices_made);
    EXPECT_EQ(device_reads, 0);
}

TEST_F(Device_failure, DrawsGoOnWhenTheDeviceCannotBeRead) {
    devices_cannot_be_read = true;
    expect_draws_go_on(device_reads);
}

}  // namespace
