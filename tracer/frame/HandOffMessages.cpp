/*
 * Registers the message and clipboard names with Windows during static initialisation. The numbers
 * are known only at run time, so the frame's message map names them through ON_REGISTERED_MESSAGE,
 * and they cannot serve as case labels in a switch.
 */
#include "tracer/frame/HandOffMessages.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/windows/Wnd.h"

const UINT WM_USER_TF_TO_HD = RegisterWindowMessage("WM_USER_TF_TO_HD");
const UINT WM_USER_VELDORA_GETSIZE = RegisterWindowMessage("WM_USER_VELDORA_GETSIZE");
const UINT WM_USER_VELDORA_SETSIZE = RegisterWindowMessage("WM_USER_VELDORA_SETSIZE");
const UINT WM_USER_VELDORA_GETHANDLE = RegisterWindowMessage("WM_USER_VELDORA_GETHANDLE");
const UINT WM_USER_VELDORA_SETHANDLE = RegisterWindowMessage("WM_USER_VELDORA_SETHANDLE");
const UINT WM_USER_VELDORA_DELSHAREDMEM = RegisterWindowMessage("WM_USER_VELDORA_DELSHAREDMEM");
const UINT WM_USER_VELDORA_SHAREIMAGE = RegisterWindowMessage("WM_USER_VELDORA_SHAREIMAGE");
const UINT g_cfTraceforgeHandOff = RegisterClipboardFormat("Veldora VER-9 Clipboard Format");
