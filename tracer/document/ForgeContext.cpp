/*
 * Answers the engine's calls by passing them on: profile values go to the application under one
 * section, status and progress calls to the hooks in m_frame, dialogs to runners stored in the
 * context, and most drawing to the shared sheet drawing functions. An unset hook is an expected
 * state: a void call then does nothing and a query gives 0 or false, so the engine can run with no
 * frame installed. The polyline and the snap marker are drawn by inverting pixels, so a second
 * identical call takes them off again.
 */
#include "tracer/document/ForgeContext.h"

#include "tracer/common/ForgeIds.h"
#include "tracer/common/drawing/SheetDrawing.h"

#include "charts/ColData.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"

#include <QCoreApplication>

// The base class receives references to m_ownValues and m_ownColours before these members are
// constructed, so its constructor may bind them but must not use them. m_ownValues has to stay
// declared ahead of m_ownColours, whose initialiser reads the language from it.
CForgeContext::CForgeContext(CColData& colData, TraceHostRecord host, IForgeApplication& application)
    : CTraceProgramSide(m_ownValues, m_ownColours), m_colData(colData), m_application(application),
      m_ownValues(std::move(host)),
      m_ownColours(colData, m_ownValues.Host().language), m_progress(*this) {}

CForgeContext::~CForgeContext() = default;

// A null application, or one that is no IForgeHost, gives null, since dynamic_cast passes null
// through.
CForgeContext* ForgeContextOf(CWinApp* app) {
    auto* host = dynamic_cast<IForgeHost*>(app);
    return host ? host->ForgeContext() : nullptr;
}

int CForgeContext::ProfileInt(const char* entry, int fallback) const {
    return m_application.ProfileInt(ForgeIds::Section, entry, fallback);
}

CString CForgeContext::ProfileString(const char* entry, const CString& fallback) const {
    return m_application.ProfileString(ForgeIds::Section, entry, fallback);
}

void CForgeContext::WriteProfileInt(const char* entry, int value) const {
    m_application.StoreProfileInt(ForgeIds::Section, entry, value);
}

void CForgeContext::WriteProfileString(const char* entry, const CString& value) const {
    m_application.StoreProfileString(ForgeIds::Section, entry, value);
}

void CForgeContext::Beep() {
    ::MessageBeep(0xFFFFFFFF);
}

void CForgeContext::ShowSystemModalMessage(UINT textId) {
    AfxMessageBox(textId, MB_OK | MB_SYSTEMMODAL);
}

// Null text goes on as an empty string, so the hook need not test for it.
void CForgeContext::SetStatusPaneText(const char* text) {
    if (m_frame.setStatusText)
        m_frame.setStatusText(text ? text : "");
}

int CForgeContext::GetProgressOfferedWidth() const {
    return m_frame.progressOfferedWidth ? m_frame.progressOfferedWidth() : 0;
}

bool CForgeContext::FindOrCreateProgress(int width, int height) {
    return m_frame.findOrCreateProgress && m_frame.findOrCreateProgress(width, height);
}

bool CForgeContext::HasProgress() const {
    return m_frame.hasProgress && m_frame.hasProgress();
}

void CForgeContext::SetProgressRange(int range) {
    if (m_frame.setProgressRange)
        m_frame.setProgressRange(range);
}

int CForgeContext::GetProgressRange() const {
    return m_frame.progressRange ? m_frame.progressRange() : 0;
}

void CForgeContext::SetProgressPos(int position) {
    if (m_frame.setProgressPos)
        m_frame.setProgressPos(position);
}

void CForgeContext::RemoveProgress() {
    if (m_frame.removeProgress)
        m_frame.removeProgress();
}

void CForgeContext::RecalcStatusBarAndRedraw() {
    if (m_frame.recalcAndRedraw)
        m_frame.recalcAndRedraw();
}

// Waiting events are handled for up to 5 milliseconds, which can be several despite the name.
// Their handlers run inside the caller's loop, so program state can change across this call.
void CForgeContext::PumpOneMessage() {
    // The window thread's waiting events, so a long loop keeps the window alive.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

COLORREF CForgeContext::GetNewLineColor() const {
    return m_ownColours.ThreadIndexToRGB(m_ownValues.lineColorIndex);
}

void CForgeContext::DrawXorFrame(CDC* dc, const RECT& frame, UINT handleMask) {
    if (!dc)
        return;
    DrawDragFocusRect(frame, dc, true);
    ViewGeometry geometry;
    CRect clip;
    dc->GetClipBox(&clip);
    geometry.visible = clip;
    DrawSelectionHandles(frame, dc, geometry, handleMask);
}

void CForgeContext::DrawXorRect(CDC* dc, const RECT& rect) {
    if (dc)
        DrawDragFocusRect(rect, dc, true);
}

void CForgeContext::DrawPointMarkers(CDC* dc, const POINT* points, int count, const CDWordArray* selected,
                                     int startIndex, int flags) {
    if (!dc || !points || count <= 0)
        return;
    // The selection counts from the start of a longer series while points begins at startIndex, so
    // its entries are rebased: with startIndex 10, entries 8, 12 and 15 become marks 2 and 5.
    // Entries below the start are dropped, as the unsigned subtraction would wrap.
    CPSelIndex marked;
    if (selected)
        for (INT_PTR i = 0; i < selected->GetSize(); ++i)
            if (int(selected->GetAt(i)) >= startIndex)
                marked.Add(selected->GetAt(i) - DWORD(startIndex));
    CRect clip;
    dc->GetClipBox(&clip);
    DrawPointHandles(dc, clip, points, count, marked, flags);
}

void CForgeContext::DrawXorPolyline(CDC* dc, const POINT* points, int count, const CDWordArray* marked) {
    if (!dc || !points || count < 2)
        return;
    // The picked line lies on its own black stroke: an inverting pen would wipe it out. An XOR
    // pen in the selection colour shows it orange there and the dragged copy on the paper in
    // the colour's complement; drawn twice it still removes itself.
    CPen pen(PS_SOLID, 1, RGB(255, 64, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    const int old = dc->SetROP2(R2_XORPEN);
    dc->Polyline(points, count);
    // The old pen goes back before the local CPen is destroyed: a pen still selected into a device
    // context must not be deleted.
    dc->SetROP2(old);
    dc->SelectObject(oldPen);
    if (marked)
        for (INT_PTR i = 0; i < marked->GetSize(); ++i)
            if (int(marked->GetAt(i)) < count)
                DrawPointMark(1, dc, points[marked->GetAt(i)].x, points[marked->GetAt(i)].y);
}

void CForgeContext::DrawSnapMarker(CDC* dc, POINT at) {
    if (!dc)
        return;
    const int old = dc->SetROP2(R2_NOT);
    dc->SelectStockObject(NULL_BRUSH);
    // Rectangle leaves out its right and bottom edges, so +6 centres the box: x = 100 covers 95 to
    // 105, 11 pixels.
    dc->Rectangle(at.x - 5, at.y - 5, at.x + 6, at.y + 6);
    dc->SetROP2(old);
}

bool CForgeContext::IsTracingView(CDC* dc) const {
    return isTracingView && isTracingView(dc);
}

bool CForgeContext::RunHoleDialog(COthc& engine, AreaItem& copy, int zoom, bool& changed) {
    // Set before the runner is tested, so the caller reads false and not an old value when no
    // dialog is installed.
    changed = false;
    return runHoleDialog && runHoleDialog(engine, copy, zoom, changed);
}

void CForgeContext::GetStampDialogValues(CTilePat& pattern, int& width, int& height, int& angle) const {
    // Without a stamp window the caller gets zeros, and pattern stays as it was passed in.
    width = height = angle = 0;
    if (stampDialogValues)
        stampDialogValues(pattern, width, height, angle);
}

std::string CForgeContext::LoadText(UINT textId) const {
    return AfxLoadString(textId).GetString();
}

void CForgeContext::ShowMessage(UINT textId) {
    AfxMessageBox(textId, MB_OK);
}
