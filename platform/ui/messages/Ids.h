// The window layer's name of the framework's Ids.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/Ids.h"
