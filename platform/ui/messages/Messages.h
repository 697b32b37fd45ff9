// The window layer's name of the framework's Messages.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/Messages.h"
