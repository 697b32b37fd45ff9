// The window layer's name of the framework's CmdUI.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/CmdUI.h"
