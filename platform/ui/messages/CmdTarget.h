// The window layer's name of the framework's CmdTarget.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/CmdTarget.h"
