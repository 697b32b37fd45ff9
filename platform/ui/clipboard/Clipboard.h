// The clipboard, over the desktop's clipboard. A program opens it for a window, empties it to take
// it over and sets data under formats; the data goes out to every program when the clipboard is
// closed. Standard formats are converted at the edge: CF_TEXT holds text in the program's code
// page, CF_UNICODETEXT in UTF-16, CF_DIB and CF_BITMAP a picture, CF_HDROP the shell's list of
// files. A registered format travels as a type of our own made from its name, so that the suite's
// programs exchange it and other programs see an opaque type.
//
// What the clipboard hands over comes from any program: a block above kMaxForeignBlock is refused
// before any of it is copied, and a block answered holds exactly the data's bytes.
#pragma once

#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/windows/UiTypes.h"

using CLIPFORMAT = WORD;

constexpr UINT CF_TEXT = 1;
constexpr UINT CF_BITMAP = 2;
constexpr UINT CF_DIB = 8;
constexpr UINT CF_UNICODETEXT = 13;
constexpr UINT CF_HDROP = 15;

// FALSE while another window has it open.
BOOL OpenClipboard(HWND owner);
// Hands what was set since EmptyClipboard to the desktop; FALSE when it was not open.
BOOL CloseClipboard();
// Frees the data on the clipboard and makes the opener its owner; FALSE when it is not open.
BOOL EmptyClipboard();
// The clipboard owns the data from now on (a global memory block, or an HBITMAP for CF_BITMAP)
// and frees it when it is emptied; the data is answered, null on failure (the data then stays
// the caller's). Needs the clipboard open.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's data of the format, owned by the clipboard and good until it is closed (the
// program's own data: until it is emptied); null when there is none or it is above the bound.
// Needs the clipboard open.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// The format after the given one (0: the first), 0 after the last. Needs the clipboard open.
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
// The number of a format known by name (0xC000 to 0xFFFF, the same for the same name in any case
// during the run); 0 for an empty name or one longer than 255 characters.
UINT RegisterClipboardFormat(LPCTSTR name);
// The name of a registered format, cut to fit; its length, 0 for a format that has none.
int GetClipboardFormatName(UINT format, LPTSTR buffer, int maxCount);
// The window that emptied the clipboard last in this program while its data is still there.
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
