// Cursors: the system's standard cursors and those of the resource library, the cursor shown
// over the window being handled, and the wait cursor during long operations.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#define IDC_HELP MAKEINTRESOURCE(32651)

// A standard cursor (module null) or a cursor of the resource module; null when there is none.
// Cursors loaded this way are shared and never destroyed.
HCURSOR LoadCursor(HINSTANCE module, LPCTSTR name);
// Shows the cursor over the window whose mouse message is being handled (and from then on over
// the window under the mouse, until changed); null hides it. Returns the previous cursor.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
int ShowCursor(BOOL show);
BOOL DestroyCursor(HCURSOR cursor);

// The wait cursor for the lifetime of the object; it nests.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};

// The program-wide wait cursor that the command targets' BeginWaitCursor uses.
void AfxBeginWaitCursor();
void AfxEndWaitCursor();
