/*
 * Checks only that a default-constructed clsEF can be created.
 */
#include "engine/clsef.h"
#include <gtest/gtest.h>

TEST(clsEF, constructs) { clsEF ef; SUCCEED(); }
