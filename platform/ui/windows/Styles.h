// The window layer's name of the framework's Styles.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/Styles.h"
