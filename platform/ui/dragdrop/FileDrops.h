// Files dropped on a window that accepts them (the WS_EX_ACCEPTFILES style, CWnd::DragAcceptFiles):
// the window gets WM_DROPFILES with the list as an HDROP, reads it with DragQueryFile and
// DragQueryPoint, and frees it with DragFinish. The same list is the clipboard's and a drag's
// CF_HDROP block: an HDROP is the handle of that global block (or the address it locks to).
#pragma once

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/windows/UiTypes.h"

// The header of the shell's list of files; the paths follow at pFiles, each ended by a zero, and
// one more zero ends the list. fWide: the paths are in UTF-16.
struct DROPFILES {
    DWORD pFiles;
    POINT pt;
    BOOL fNC;
    BOOL fWide;
};
static_assert(sizeof(DROPFILES) == 20, "the shell's header is 20 bytes");

// index 0xFFFFFFFF: the number of files. Otherwise the length of that file's path (without the
// closing zero) when buffer is null, else the path copied into buffer, cut to size - 1 bytes
// (never inside a two-byte character) and ended by a zero, and the bytes copied. 0 for a list or
// an index that does not exist.
UINT DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size);
// Where the files were dropped, in the client coordinates of the window; TRUE when it was inside
// the client area.
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
// Frees the list.
void DragFinish(HDROP drop);
