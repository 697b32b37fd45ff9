// The view's small members: the selection's first object and count, the stamp tools' target and
// animation, the client context, the highlight timer, and the seams of the subsystems still to
// come (the sewing-order window, the image wizards), which the frame's table of waiting seams names.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/objects/shapes/EmbLine.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"

// clang-format off
// Selection and invalidation
void CHoopdeskView::InvalidateView() { if (GetSafeHwnd()) Invalidate(TRUE); }
CEmbObj* CHoopdeskView::GetFirstSelected() const { return m_SelectList.IsEmpty() ? nullptr : static_cast<CEmbObj*>(m_SelectList.GetHead()); }
int CHoopdeskView::GetSelectionCount() const { return int(m_SelectList.GetCount()); }
void CHoopdeskView::SetFocusToView() { if (GetSafeHwnd()) SetFocus(); }
void CHoopdeskView::SetCurrentStamp(const CStampInfo& stamp, int index) { m_CurStamp = stamp; m_nCurStamp = index; }
// While a stamp tool is current the object it works on is the selected one: only it draws its stamps.
CEmbObj* CHoopdeskView::GetStampEditTarget() const { const int tool = m_pTools->m_nCurrentTool; return tool == IDesignApplication::ToolStampSet || tool == IDesignApplication::ToolStampEdit ? GetFirstSelected() : nullptr; }
// Selection queries
int CHoopdeskView::GetDesignObjectCount() const { const CHoopdeskDoc* d = GetHoopdeskDoc(); return d ? int(d->m_ObjList.GetCount()) : 0; }
// clang-format on

// Every selected line whose outline can no longer bound a region drops its region sewing; with
// stopAtFirst the walk ends at the first that did. Whether any did.
BOOL CHoopdeskView::RemoveInvalidRegions(BOOL stopAtFirst) {
    BOOL removed = FALSE;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* line = dynamic_cast<CEmbLine*>(static_cast<CObject*>(m_SelectList.GetNext(pos)));
        if (!line || !line->RemoveRegionIfInvalid())
            continue;
        removed = TRUE;
        if (stopAtFirst)
            break;
    }
    return removed;
}

// clang-format off
// Selection frame and handles
// Drawing
std::unique_ptr<CDC> CHoopdeskView::GetClientDC() { return GetSafeHwnd() ? std::make_unique<CClientDC>(this) : nullptr; }
// Timers and highlight
void CHoopdeskView::StopHighlightTimer() { m_bHighlightTimer = FALSE; if (GetSafeHwnd()) KillTimer(1); }
void CHoopdeskView::StopStampAnimation() { if (GetSafeHwnd()) KillTimer(2); }
void CHoopdeskView::StartStampAnimation() { if (GetSafeHwnd()) SetTimer(2, 100); }
void CHoopdeskView::RefreshStampDialog() { m_pFrame->RefreshStampDialog(); }
void CHoopdeskView::ResetStamp() { m_CurStamp = CStampInfo(); m_nCurStamp = -1; StopStampAnimation(); }
// Edit steps
// clang-format on
