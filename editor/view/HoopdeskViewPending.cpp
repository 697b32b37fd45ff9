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
void CHoopdeskView::AddLastObjectToSelection(BOOL) {}
CEmbObj* CHoopdeskView::GetFirstSelected() const { return m_SelectList.IsEmpty() ? nullptr : static_cast<CEmbObj*>(m_SelectList.GetHead()); }
int CHoopdeskView::GetSelectionCount() const { return int(m_SelectList.GetCount()); }
void CHoopdeskView::SetFocusToView() { if (GetSafeHwnd()) SetFocus(); }
void CHoopdeskView::SetCurrentStamp(const CStampInfo& stamp, int index) { m_CurStamp = stamp; m_nCurStamp = index; }
CEmbObj* CHoopdeskView::GetStampEditTarget() const { return nullptr; }
// Selection queries
BOOL CHoopdeskView::IsSingleStitchObjectSelected() const { return FALSE; }
BOOL CHoopdeskView::DesignHasStitchObject() const { return FALSE; }
BOOL CHoopdeskView::DesignHasStampableObject() const { return FALSE; }
int CHoopdeskView::GetDesignObjectCount() const { const CHoopdeskDoc* d = GetHoopdeskDoc(); return d ? int(d->m_ObjList.GetCount()) : 0; }
BOOL CHoopdeskView::GetSelectionPathLineKind(int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionPathLineSew(BOOL&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionPathRegionKind(int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionPathRegionSew(BOOL&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionPunchKind(int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionTextSew(BOOL, BOOL, BOOL&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionTextFont(BOOL, int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionSmallTextFont(int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionTextKind(BOOL, BOOL, int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionTextSize(int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionColor(EColorPart, int&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionPathRegionTwoColor(BOOL&) const { return FALSE; }
BOOL CHoopdeskView::GetSelectionPathRegionColor2(int&) const { return FALSE; }
CRect CHoopdeskView::GetSelectedPartsRect() const { return CRect(0, 0, 0, 0); }
// Small edit commands
void CHoopdeskView::SetSelectionLineKind(int) {}
void CHoopdeskView::SetSelectionRegionKind(int) {}
void CHoopdeskView::SetSelectionPunchKind(int) {}
void CHoopdeskView::SetSelectionLineSew(BOOL) {}
void CHoopdeskView::SetSelectionRegionSew(BOOL) {}
void CHoopdeskView::SetSelectionTextSew(BOOL, BOOL, BOOL) {}
BOOL CHoopdeskView::RemoveInvalidRegions(BOOL) { return FALSE; }
void CHoopdeskView::SetSelectionTextKind(BOOL, BOOL, int) {}
void CHoopdeskView::SetSelectionFont(int, int) {}
void CHoopdeskView::SetSelectionTextSize(int) {}
void CHoopdeskView::SetSelectionColor(EColorPart, int, BOOL) {}
void CHoopdeskView::SetSelectionTextHeight(float) {}
// Selection frame and handles
void CHoopdeskView::DrawSelectionOutline(BOOL) {}
void CHoopdeskView::ResetOutlineToSelection() { m_OutlineList.clear(); }
// Drawing
void CHoopdeskView::OnDraw(CDC*) {}
void CHoopdeskView::DrawMovedSelectionOutline(int, int) {}
void CHoopdeskView::DrawRotatedSelectionOutline(float, int, int) {}
void CHoopdeskView::DrawScaledSelectionOutline(float, float, int, int) {}
void CHoopdeskView::ReleaseOffscreenPicture() { if (m_pMemDC) { delete m_pMemDC; m_pMemDC = nullptr; } }
void CHoopdeskView::LoadImageIntoEdgeSnapper() {}
void CHoopdeskView::DrawMarkBitmap(UINT, int, int) {}
std::unique_ptr<CDC> CHoopdeskView::GetClientDC() { return GetSafeHwnd() ? std::make_unique<CClientDC>(this) : nullptr; }
// Timers and highlight
void CHoopdeskView::SkipNextHighlightTick() { m_nAnimSkip = 1; }
void CHoopdeskView::StopHighlightTimer() { m_bHighlightTimer = FALSE; if (GetSafeHwnd()) KillTimer(1); }
void CHoopdeskView::StopStampAnimation() { if (GetSafeHwnd()) KillTimer(2); }
void CHoopdeskView::StartStampAnimation() { if (GetSafeHwnd()) SetTimer(2, 100); }
void CHoopdeskView::RefreshSewingOrderWindow() {}
void CHoopdeskView::RefreshStampDialog() { m_pFrame->RefreshStampDialog(); }
void CHoopdeskView::ResetStamp() { m_CurStamp = CStampInfo(); m_nCurStamp = -1; StopStampAnimation(); }
// Edit steps
// Commands of other topics
void CHoopdeskView::ShowSewingOrderStrip(int) {}
void CHoopdeskView::ResetUsableThreadFlags() {}
void CHoopdeskView::ImageToStitch(int) {}
void CHoopdeskView::NewFromTemplate() {}
void CHoopdeskView::SetUpStitchSimulation(BOOL) {}
// The background image
BOOL CHoopdeskView::IsBackgroundImageSelected() const { return FALSE; }
void CHoopdeskView::MoveBackgroundImage(float, float) {}
void CHoopdeskView::ScaleBackgroundImage(float, float, float, float) {}
void CHoopdeskView::DuplicateSelection(int, int) {}
// clang-format on
