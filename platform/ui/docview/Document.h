// The window layer's name of the framework's Document.h (platform/framework), which has no windows.
#pragma once

#include "platform/framework/Document.h"
