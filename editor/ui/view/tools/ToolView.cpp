#include "editor/ui/view/tools/ToolView.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"

HCURSOR IToolView::LoadHandleCursor(UINT id) {
    if (id == 0)
        return nullptr;
    // The system's cursors have ids above every resource cursor of the editor.
    if (id >= UINT(reinterpret_cast<UINT_PTR>(IDC_ARROW)))
        return ::LoadCursor(nullptr, MAKEINTRESOURCE(id));
    return ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
}

CString IToolView::LoadViewString(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}
