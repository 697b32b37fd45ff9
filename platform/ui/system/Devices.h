// Device changes as the windows get them: when a volume is mounted or goes, every top-level
// window of the program is posted WM_DEVICECHANGE with one of these events in wParam (lParam 0).
#pragma once

#include "platform/ui/windows/UiTypes.h"

constexpr UINT DBT_DEVICEARRIVAL = 0x8000;
constexpr UINT DBT_DEVICEREMOVECOMPLETE = 0x8004;
