// The test programs add GoogleTest.
#pragma once
#include "QtCore.h"
#include <gtest/gtest.h>
