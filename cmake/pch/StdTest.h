// The test programs add GoogleTest.
#pragma once
#include "Std.h"
#include <gtest/gtest.h>
