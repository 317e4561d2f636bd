/*
 * Checks that FixedText<3> pads a two-character value with one space.
 */
#include <gtest/gtest.h>
#include "text.h"
TEST(Placeholder, Builds) { EXPECT_EQ(lafrance::FixedText<3>("01").view(), "01 "); }
