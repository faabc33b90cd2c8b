// The fixture of tests on the test double: every test starts on a fresh double and leaves a
// fresh one behind, so that no script, draw log or measuring passes from one test to the next.
#ifndef ORVENDAL_FRESH_DOUBLE_H
#define ORVENDAL_FRESH_DOUBLE_H

#include <gtest/gtest.h>

#include "raylib_double.h"

namespace test_double {

class FreshDouble : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
};

}  // namespace test_double

#endif  // ORVENDAL_FRESH_DOUBLE_H
