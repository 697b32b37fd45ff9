// The view operations that land with their own topics. Each is a one-line stand-in that keeps the
// view whole meanwhile; a topic deletes its lines here as it implements them.
#include "editor/view/HoopdeskView.h"

#include "editor/commands/Age.h"
#include "editor/commands/EditCmd.h"
#include "editor/commands/UndoManager.h"
#include "editor/document/HoopdeskDoc.h"
#include "editor/objects/base/EmbObj.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"

// clang-format off
// Selection and invalidation
void CHoopdeskView::InvalidateView() { if (GetSafeHwnd()) Invalidate(TRUE); }
CEmbObj* CHoopdeskView::GetFirstSelected() const { return m_SelectList.IsEmpty() ? nullptr : static_cast<CEmbObj*>(m_SelectList.GetHead()); }
int CHoopdeskView::GetSelectionCount() const { return int(m_SelectList.GetCount()); }
void CHoopdeskView::SetFocusToView() { if (GetSafeHwnd()) SetFocus(); }
void CHoopdeskView::SetCurrentStamp(const CStampInfo& stamp, int index) { m_CurStamp = stamp; m_nCurStamp = index; }
CEmbObj* CHoopdeskView::GetStampEditTarget() const { return nullptr; }
// Selection queries
int CHoopdeskView::GetDesignObjectCount() const { const CHoopdeskDoc* d = GetHoopdeskDoc(); return d ? int(d->m_ObjList.GetCount()) : 0; }
// Small edit commands
BOOL CHoopdeskView::RemoveInvalidRegions(BOOL) { return FALSE; }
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
// Commands of other topics
void CHoopdeskView::ShowSewingOrderStrip(int) {}
void CHoopdeskView::ImageToStitch(int) {}
// clang-format on
