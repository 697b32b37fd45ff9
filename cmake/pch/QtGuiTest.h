// The test programs add GoogleTest.
#pragma once
#include "QtGui.h"
#include <gtest/gtest.h>
