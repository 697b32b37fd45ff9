// The window layer's name of the framework's UiTypes.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/UiTypes.h"
