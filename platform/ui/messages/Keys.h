// The window layer's name of the framework's Keys.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/Keys.h"
