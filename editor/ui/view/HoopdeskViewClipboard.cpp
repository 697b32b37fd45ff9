// What the document's Delete asks of the view: the background picture when it is shown and the
// stamp-edit tool's stamp (the point-edit tool's points go as Delete Points takes them).
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"

BOOL CHoopdeskView::RemoveShownBackgroundImage() {
    if (!m_Image.IsShown())
        return FALSE;
    // Not an undo step: the picture is no part of the design's objects.
    m_Image.Clear();
    m_bImageChanged = TRUE;
    ReleaseEdgeSnapper();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    m_bRedraw = TRUE;
    InvalidateViewRect(FALSE, nullptr);
    return TRUE;
}

void CHoopdeskView::DeleteEditedStamp() {
    InvalidateStamp();
    DeleteCurrentStamp();
}
