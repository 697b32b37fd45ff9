// The registered names of the hand-off with the editor, registered once as the editor registers
// them, so that both programs obtain the same numbers.
#pragma once

#include "platform/core/base/Types.h"

extern const UINT WM_USER_TF_TO_HD;
extern const UINT WM_USER_VELDORA_GETSIZE;
extern const UINT WM_USER_VELDORA_SETSIZE;
extern const UINT WM_USER_VELDORA_GETHANDLE;
extern const UINT WM_USER_VELDORA_SETHANDLE;
extern const UINT WM_USER_VELDORA_DELSHAREDMEM;
extern const UINT WM_USER_VELDORA_SHAREIMAGE;
extern const UINT g_cfTraceforgeHandOff;
