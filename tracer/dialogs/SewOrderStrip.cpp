/*
 * Shows the sewing order as a row of child windows and turns mouse input into selections and moves
 * in the shared CSewOrderModel. A press on a frame goes through FramePressed to the model's Click;
 * a long enough move makes the frame give up its capture and send a mouse move to the strip, which
 * then runs the drag until the button goes up. A press on the strip's own surface starts the band
 * instead. Model places are strip pixels and become client pixels by subtracting PixelOffset.
 * Attach must come before BuildFrames, which makes no frames without a model.
 */
#include "tracer/dialogs/SewOrderStrip.h"

#include "tracer/dialogs/SewOrderDlg.h"
#include "tracer/engine/model/Geocore.h"
#include "tracer/engine/model/Items.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Font.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Strip = CSewOrderModel;

// The rectangle fitted into the client area with a 1-pixel margin on its longer side, centred.
void SetFilmThumbnailMapping(CDC* dc, const CRect& client, const CRect& shown) {
    // MM_ISOTROPIC shrinks one viewport extent to keep the proportions, and it does so against the
    // window extent, so SetWindowExt has to come before SetViewportExt. A design of 200 by 100 in
    // a client of 100 by 100 gets a viewport of 98 by 98, cut by GDI to 98 by 49, with both
    // centres on the same point.
    dc->SetMapMode(MM_ISOTROPIC);
    const int w = std::max(1, shown.Width()), h = std::max(1, shown.Height());
    dc->SetWindowOrg(shown.left + w / 2, shown.top + h / 2);
    dc->SetWindowExt(w, h);
    const int cw = std::max(1, client.Width() - 2), ch = std::max(1, client.Height() - 2);
    dc->SetViewportOrg(client.left + client.Width() / 2, client.top + client.Height() / 2);
    dc->SetViewportExt(cw, ch);
}

// Left and top drop their fraction while right and bottom round to the nearest whole: for positive
// values, 10.6 becomes 10 on the left but 11 on the right.
CRect FilmItemExtent(const TraceItem& item) {
    return CRect(int(item.extent.left), int(item.extent.top), int(item.extent.right + 0.5f),
                 int(item.extent.bottom + 0.5f));
}

} // namespace

// ---- one frame ----

IMPLEMENT_DYNCREATE(CFilmSubWndTF, CView)

BEGIN_MESSAGE_MAP(CFilmSubWndTF, CView)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CFilmSubWndTF::CFilmSubWndTF() = default;
CFilmSubWndTF::~CFilmSubWndTF() = default;

CFilmWindowTF* CFilmSubWndTF::Strip() const {
    return dynamic_cast<CFilmWindowTF*>(GetParent());
}

// A frame that loses its selection while it holds the mouse capture falls back to hot, not normal,
// because the pointer is still over it. An unchanged state returns early, so SyncSelection can run
// over the whole strip without making unchanged frames flicker.
void CFilmSubWndTF::SetSelected(BOOL selected) {
    const int state = selected ? BorderSelected : (m_bCaptured ? BorderHot : BorderNormal);
    if (state == m_nState)
        return;
    m_nState = state;
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

// The press still arrives as a button message, but the activation stays where it was.
int CFilmSubWndTF::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_NOACTIVATE;
}

void CFilmSubWndTF::OnDraw(CDC*) {}

void CFilmSubWndTF::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CFilmWindowTF* strip = Strip();
    CFilmDialogTF* dialog = strip ? strip->Dialog() : nullptr;
    // The page colour is an index of the default palette, as the view's page.
    CBrush page(dialog ? dialog->PageColour() : RGB(255, 255, 255));
    dc.FillRect(&client, &page);
    CRect inside = client;
    inside.DeflateRect(2, 2);
    if (dialog) {
        // DrawContents changes the mapping mode and origins of the DC. Without the restore, the
        // border below would be drawn in design units instead of pixels.
        const int saved = dc.SaveDC();
        DrawContents(&dc, inside);
        dc.RestoreDC(saved);
    }
    // The border: flat, hot (raised edges) or selected (red outside, blue inside).
    CRect outer = client, inner = client;
    inner.DeflateRect(1, 1);
    switch (m_nState) {
    case BorderHot:
        dc.Draw3dRect(outer, GetSysColor(COLOR_3DHIGHLIGHT), GetSysColor(COLOR_WINDOWFRAME));
        dc.Draw3dRect(inner, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW));
        break;
    case BorderSelected:
        dc.Draw3dRect(outer, RGB(255, 0, 0), RGB(255, 0, 0));
        dc.Draw3dRect(inner, RGB(0, 0, 255), RGB(0, 0, 255));
        break;
    default:
        dc.Draw3dRect(outer, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(inner, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
        break;
    }
}

// Draws the group's objects in the order of the entries, so later ones cover earlier ones. It uses
// the strip and the dialog unchecked: OnPaint calls it only when both exist. A stale index draws
// nothing.
void CFilmSubWndTF::DrawContents(CDC* dc, const CRect& inside) {
    CFilmWindowTF* strip = Strip();
    CFilmDialogTF* dialog = strip->Dialog();
    CSewOrderModel* model = strip->Model();
    if (!model || m_nIndex < 0 || m_nIndex >= int(model->Frames().size()))
        return;
    const CSewOrderModel::Frame& frame = model->Frames()[size_t(m_nIndex)];
    // The same scale in every frame, or each frame's own objects filling it.
    CRect shown = dialog->DesignBounds();
    if (dialog->IsZoomed()) {
        CRect own(0, 0, 0, 0);
        for (const SewOrderEntry& e : frame.entries)
            if (e.object) {
                // UnionRect ignores an empty rectangle, so the empty start value does not pull the
                // origin into the union.
                CRect u;
                u.UnionRect(own, FilmItemExtent(*e.object));
                own = u;
            }
        // When no object gives an extent, the frame keeps the scale of the whole design.
        if (!own.IsRectEmpty())
            shown = own;
    }
    if (shown.IsRectEmpty())
        return;
    SetFilmThumbnailMapping(dc, inside, shown);
    const COLORREF page = dialog->PageColour();
    CBrush pageBrush(page);
    for (const SewOrderEntry& e : frame.entries) {
        const TraceItem* item = e.object;
        if (!item || !item->points)
            continue;
        const COLORREF colour = dialog->ColourOf(e.colour);
        const std::vector<CPoint> points =
            CGeocore::NewWorldPoints(item->points.get(), item->frame, item->scaleX, item->scaleY);
        const int n = int(item->points->size());
        if (e.area) {
            // An area needs three points and a line two, and the computed points must cover the n
            // that are passed to GDI; otherwise the object is left out and the rest of the group
            // is still drawn.
            if (n < 3 || int(points.size()) < n)
                continue;
            CBrush brush(colour);
            CBrush* oldBrush = dc->SelectObject(&brush);
            CPen* oldPen = static_cast<CPen*>(dc->SelectStockObject(NULL_PEN));
            dc->Polygon(points.data(), n);
            // The unsewn holes show the page.
            dc->SelectObject(&pageBrush);
            // Holes are painted over the filled area rather than cut out of it. Children of
            // another regionKind than 0 are left alone, so the area's own colour stays visible
            // there.
            for (const TraceItem* h = item->child; h; h = h->next) {
                const AreaItem* hole = AsArea(h);
                if (!hole || hole->regionSew.regionKind != 0 || !hole->points || hole->points->size() < 3)
                    continue;
                const std::vector<CPoint> holePoints =
                    CGeocore::NewWorldPoints(hole->points.get(), hole->frame, hole->scaleX, hole->scaleY);
                if (holePoints.size() >= hole->points->size())
                    dc->Polygon(holePoints.data(), int(hole->points->size()));
            }
            // The old pen and brush go back in before the local brush is destroyed, since GDI
            // cannot delete an object that is still selected into a DC.
            dc->SelectObject(oldPen);
            dc->SelectObject(oldBrush);
        } else if (const LineItem* line = AsLine(item)) {
            if (n < 2 || int(points.size()) < n)
                continue;
            CPen pen(PS_SOLID, CGeocore::LineDrawWidth(line->lineSew, 1000), colour);
            CPen* oldPen = dc->SelectObject(&pen);
            dc->Polyline(points.data(), n);
            dc->SelectObject(oldPen);
        }
    }
}

// Records the press before telling the strip. FramePressed changes the model's selection at once,
// and OnMouseMove later reads that result to decide whether a drag may start.
void CFilmSubWndTF::OnLButtonDown(UINT flags, CPoint point) {
    m_bPressed = TRUE;
    m_ptPress = point;
    m_bDragStarted = FALSE;
    if (CFilmWindowTF* strip = Strip())
        strip->FramePressed(*this, flags);
}

void CFilmSubWndTF::OnLButtonUp(UINT, CPoint) {
    m_bPressed = FALSE;
}

void CFilmSubWndTF::OnMouseMove(UINT flags, CPoint point) {
    CFilmWindowTF* strip = Strip();
    if (!strip)
        return;
    if ((flags & MK_LBUTTON) && m_bPressed) {
        // The distance is the sum of both axes: 6 across and 4 down make 10 and are still a click,
        // 6 and 5 make 11 and start the drag. Clearing m_bPressed makes the handover happen once
        // per press.
        if (std::abs(point.x - m_ptPress.x) + std::abs(point.y - m_ptPress.y) > 10) {
            m_bPressed = FALSE;
            if (m_bCaptured) {
                m_bCaptured = FALSE;
                ::ReleaseCapture();
            }
            const CSewOrderModel* model = strip->Model();
            // A frame that the click has just deselected does not start a drag. The flag must be
            // set before SendMessage, because the strip looks for it within that very call.
            m_bDragStarted = model && m_nIndex < int(model->Frames().size()) &&
                             model->Frames()[size_t(m_nIndex)].selected;
            CPoint at = point;
            // The strip expects the pointer in its own client coordinates, not in those of the
            // frame.
            MapWindowPoints(strip, &at, 1);
            strip->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        }
        return;
    }
    const BOOL selected = m_nState == BorderSelected;
    CRect client;
    GetClientRect(&client);
    if (!m_bCaptured) {
        if (!client.PtInRect(point) || (flags & MK_LBUTTON))
            return;
        // The capture is what lets the frame notice the pointer leaving it: moves outside still
        // arrive here, and the first one ends the hot state below. With the button held no capture
        // is taken, so a passing band or drag keeps its own.
        SetCapture();
        m_bCaptured = TRUE;
        m_nState = selected ? BorderSelected : BorderHot;
        Invalidate(FALSE);
        return;
    }
    if (!client.PtInRect(point)) {
        m_bCaptured = FALSE;
        ::ReleaseCapture();
        m_nState = selected ? BorderSelected : BorderNormal;
        Invalidate(FALSE);
    }
}

// ---- the strip ----

IMPLEMENT_DYNCREATE(CFilmWindowTF, CScrollView)

BEGIN_MESSAGE_MAP(CFilmWindowTF, CScrollView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CFilmWindowTF::CFilmWindowTF() = default;

CFilmWindowTF::~CFilmWindowTF() {
    DestroyFrames();
}

// The horizontal scroll bar style is added whatever the caller asks for.
BOOL CFilmWindowTF::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                           UINT id, CCreateContext* context) {
    return CScrollView::Create(className, windowName, style | WS_HSCROLL, rect, parent, id, context);
}

void CFilmWindowTF::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    UpdateScrollSizes();
}

void CFilmWindowTF::Attach(CFilmDialogTF& dialog, CSewOrderModel& model, BOOL colour) {
    m_pDialog = &dialog;
    m_pModel = &model;
    m_bColourWindow = colour;
}

int CFilmWindowTF::OnCreate(LPCREATESTRUCT cs) {
    if (CScrollView::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    m_nClientWidth = client.Width();
    return 0;
}

int CFilmWindowTF::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_NOACTIVATE;
}

// The new width must be stored first, as both the scroll ratio and the places of parked frames are
// computed from it.
void CFilmWindowTF::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    m_nClientWidth = cx;
    UpdateScrollSizes();
    PlaceFrames();
}

CFilmSubWndTF* CFilmWindowTF::Frame(int index) const {
    return index >= 0 && index < int(m_Frames.size()) ? m_Frames[size_t(index)].get() : nullptr;
}

// The strip owns the frame objects, and their empty PostNcDestroy keeps the window from deleting
// them. The window is therefore destroyed first and the object freed by clear(). A frame that
// holds the capture gives it up before it goes.
void CFilmWindowTF::DestroyFrames() {
    for (auto& frame : m_Frames)
        if (frame->GetSafeHwnd()) {
            if (CWnd::GetCapture() == frame.get())
                ::ReleaseCapture();
            frame->DestroyWindow();
        }
    m_Frames.clear();
}

void CFilmWindowTF::BuildFrames() {
    DestroyFrames();
    // The scroll sizes come before the frames, because StripToClient depends on the scroll
    // position and the ratio set here.
    UpdateScrollSizes();
    if (!m_pModel || !GetSafeHwnd())
        return;
    const int n = int(m_pModel->Frames().size());
    m_Frames.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        auto frame = std::unique_ptr<CFilmSubWndTF>(
            static_cast<CFilmSubWndTF*>(RUNTIME_CLASS(CFilmSubWndTF)->CreateObject()));
        if (!frame)
            break;
        // Index and rectangle are set before Create. A failed Create ends the loop, so the frames
        // that exist have no gaps and m_Frames[i] shows the model's frame i.
        frame->m_nIndex = i;
        const int left = m_pModel->FrameLeft(i);
        frame->m_rcFrame = CRect(left, Strip::kMargin, left + Strip::kFrame, Strip::kMargin + Strip::kFrame);
        CRect place = StripToClient(frame->m_rcFrame);
        if (m_pModel->TotalWidth() > Strip::kMaxScroll)
            place.OffsetRect(Strip::ParkedLeft(place.left, m_nClientWidth) - place.left, 0);
        if (!frame->Create(nullptr, "SubWnd", WS_CHILD | WS_VISIBLE, place, this, UINT(i + 1)))
            break;
        frame->SetSelected(m_pModel->Frames()[size_t(i)].selected);
        m_Frames.push_back(std::move(frame));
    }
    Invalidate(TRUE);
}

// The model may already hold fewer frames than there are windows, until BuildFrames runs again;
// windows beyond its end are skipped.
void CFilmWindowTF::SyncSelection() {
    if (!m_pModel)
        return;
    for (auto& frame : m_Frames)
        if (frame->m_nIndex < int(m_pModel->Frames().size()))
            frame->SetSelected(m_pModel->Frames()[size_t(frame->m_nIndex)].selected);
}

void CFilmWindowTF::RepaintFrames() {
    for (auto& frame : m_Frames)
        if (frame->GetSafeHwnd())
            frame->Invalidate(TRUE);
}

// The scroll bar's range stops at kMaxScroll. A wider strip gets a ratio that stretches the scroll
// position over its full width. Page and maximum are read back after SetScrollSizes, since that
// call determines them; if reading fails, the client width and kMaxScroll stand in.
void CFilmWindowTF::UpdateScrollSizes() {
    if (!GetSafeHwnd() || !m_pModel)
        return;
    const int total = m_pModel->TotalWidth();
    SetScrollSizes(MM_TEXT, CSize(std::min(total, Strip::kMaxScroll), Strip::kFrame),
                   CSize(5 * Strip::kFrame, Strip::kFrame), CSize(Strip::kFrame / 2, Strip::kFrame));
    ShowScrollBar(SB_VERT, FALSE);
    m_dScrollRatio = 1.0;
    if (total > Strip::kMaxScroll) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        int page = m_nClientWidth, maximum = Strip::kMaxScroll;
        if (GetScrollInfo(SB_HORZ, &info, SIF_ALL)) {
            page = int(info.nPage);
            maximum = info.nMax;
        }
        m_dScrollRatio = Strip::ScrollRatio(total, page, maximum);
    }
}

// Every conversion between strip and client pixels in this class rests on this value. With a ratio
// of 2.5, scroll position 101 hides int(252.5) = 252 strip pixels.
int CFilmWindowTF::PixelOffset() const {
    if (!GetSafeHwnd())
        return 0;
    const int position = GetScrollPosition().x;
    return m_dScrollRatio != 1.0 ? int(position * m_dScrollRatio) : position;
}

CRect CFilmWindowTF::StripToClient(const CRect& strip) const {
    CRect client = strip;
    client.OffsetRect(-PixelOffset(), 0);
    return client;
}

// -100 means that there is no separator to draw. A real one scrolled that far left is skipped by
// OnPaint as well, and it would be out of view anyway.
int CFilmWindowTF::SeparatorClientX() const {
    if (!m_pModel || !m_bColourWindow || m_pModel->SeparatorX() <= -100)
        return -100;
    return m_pModel->SeparatorX() - PixelOffset();
}

// Compares each window's present place with the wanted one and moves it only on a difference.
// OnPaint calls this every time, so needless moves would cause repaint after repaint.
void CFilmWindowTF::PlaceFrames() {
    if (!m_pModel)
        return;
    const BOOL park = m_pModel->TotalWidth() > Strip::kMaxScroll;
    for (auto& frame : m_Frames) {
        if (!frame->GetSafeHwnd())
            continue;
        CRect place = StripToClient(frame->m_rcFrame);
        if (park)
            place.OffsetRect(Strip::ParkedLeft(place.left, m_nClientWidth) - place.left, 0);
        CRect now;
        frame->GetWindowRect(&now);
        ScreenToClient(&now);
        if (now != place)
            frame->MoveWindow(&place, TRUE);
    }
}

// The base class shifts the child windows by scroll bar units, which differ from strip pixels when
// the ratio is not 1; PlaceFrames then puts them right. The numbers and the separator are painted
// on the strip itself and need the full repaint.
void CFilmWindowTF::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CScrollView::OnHScroll(code, pos, bar);
    PlaceFrames();
    Invalidate(TRUE);
}

void CFilmWindowTF::OnDraw(CDC*) {}

BOOL CFilmWindowTF::OnEraseBkgnd(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CFilmWindowTF::OnPaint() {
    CPaintDC dc(this);
    PlaceFrames();
    if (!m_pModel || !m_pDialog)
        return;
    CRect client;
    GetClientRect(&client);
    const int textHeight = m_pDialog->TextHeight();
    const int top = Strip::kMargin, numbers = top + Strip::kFrame;
    CFont* font = m_pDialog->GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < int(m_pModel->Frames().size()); ++i) {
        const int left = m_pModel->FrameLeft(i) - PixelOffset();
        // Numbers of frames wholly outside the client area are not drawn; the thumbnails are
        // windows and paint themselves.
        if (left + Strip::kFrame < 0 || left > client.right)
            continue;
        CString number;
        number.Format("%d", i + 1);
        CRect band(left, numbers, left + Strip::kFrame, numbers + textHeight);
        dc.DrawText(number, &band, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
    const int separator = SeparatorClientX();
    if (separator > -100) {
        dc.FillSolidRect(separator - 5, top, 10, Strip::kFrame + textHeight, GetSysColor(COLOR_BTNFACE));
        dc.FillSolidRect(separator - 1, top, 2, Strip::kFrame + textHeight, GetSysColor(COLOR_BTNSHADOW));
    }
}

// ---- selection, band and drag ----

void CFilmWindowTF::Notify() {
    // The borders are updated before the dialog is told, so they already match the model when it
    // reacts.
    SyncSelection();
    if (m_pDialog)
        m_pDialog->OnStripSelectionChanged();
}

void CFilmWindowTF::FramePressed(CFilmSubWndTF& frame, UINT flags) {
    if (!m_pModel)
        return;
    m_pModel->Click(frame.m_nIndex, (flags & MK_CONTROL) != 0, (flags & MK_SHIFT) != 0);
    Notify();
}

// Mouse moves call this again and again during a drag. Setting a running timer anew would restart
// its 100 ms, and steady movement could hold off the scrolling. If SetTimer fails, m_bTimer stays
// false and the next call tries again.
void CFilmWindowTF::StartTimer() {
    if (!m_bTimer && GetSafeHwnd())
        m_bTimer = SetTimer(kScrollTimer, 100) != 0;
}

void CFilmWindowTF::StopTimer() {
    if (m_bTimer && GetSafeHwnd())
        KillTimer(kScrollTimer);
    m_bTimer = FALSE;
}

// The start is kept in strip pixels and the pointer in client pixels, so the band grows when the
// strip scrolls. Start 300, offset 120 and pointer 50 give 180 to 50, which NormalizeRect turns
// into 50 to 180. DrawFocusRect inverts pixels: drawing the stored m_rcBand a second time removes
// the band.
void CFilmWindowTF::DrawBand(CDC* dc) {
    const int offset = PixelOffset();
    m_rcBand = CRect(m_ptBandStart.x - offset, m_ptBandStart.y, m_ptPointer.x, m_ptPointer.y);
    m_rcBand.NormalizeRect();
    dc->DrawFocusRect(&m_rcBand);
}

void CFilmWindowTF::OnLButtonDown(UINT, CPoint point) {
    if (!m_pModel)
        return;
    StartTimer();
    m_ptBandStart = CPoint(point.x + PixelOffset(), point.y);
    m_ptPointer = point;
    m_bBanding = TRUE;
    // With the capture, moves and the release still arrive when the pointer is beyond the edges,
    // where OnTimer scrolls.
    SetCapture();
    CClientDC dc(this);
    DrawBand(&dc);
}

// Draws by inverting, so a second call with the same rectangles, marker and scroll offset takes
// the feedback off again. None of these may change between the two calls unless a repaint has
// cleared the picture.
void CFilmWindowTF::DrawDragFeedback(CDC* dc) {
    const int oldMix = dc->SetROP2(R2_NOT);
    for (const CRect& rect : m_DragRects) {
        const CRect client = StripToClient(rect);
        dc->DrawFocusRect(&client);
    }
    if (m_bInsertion) {
        // The red marker from 3 pixels above the frames to 2 below, with short bars at its ends.
        dc->SetROP2(R2_NOTXORPEN);
        CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
        CPen* oldPen = dc->SelectObject(&pen);
        const int x = m_nMarkerX - PixelOffset();
        const int top = Strip::kMargin - 3, bottom = Strip::kMargin + Strip::kFrame + 2;
        dc->MoveTo(x, top);
        dc->LineTo(x, bottom);
        dc->MoveTo(x - 3, top);
        dc->LineTo(x + 4, top);
        dc->MoveTo(x - 3, bottom);
        dc->LineTo(x + 4, bottom);
        dc->SelectObject(oldPen);
    }
    dc->SetROP2(oldMix);
}

// When the model offers no place, m_nAnchor and m_nMarkerX keep their former values; they count
// only while m_bInsertion is set.
void CFilmWindowTF::FindInsertion(int clientX) {
    m_bInsertion = FALSE;
    if (!m_pModel)
        return;
    if (const std::optional<CSewOrderModel::Insertion> at = m_pModel->InsertionFor(clientX + PixelOffset())) {
        m_bInsertion = TRUE;
        m_nAnchor = at->anchor;
        m_nMarkerX = at->markerX;
    }
}

void CFilmWindowTF::TrackDrag(CPoint point) {
    {
        CClientDC dc(this);
        DrawDragFeedback(&dc); // the old feedback off again
    }
    FindInsertion(point.x);
    // The rectangles follow the pointer, the drag rectangle's centre under it.
    const CRect client = StripToClient(m_rcDrag);
    // Strip and client coordinates differ by a plain shift, so an offset measured in one holds in
    // the other. With the centre at 150 and the pointer at 170, all rectangles move 20 to the
    // right and keep their distances.
    const CSize offset(point.x - client.CenterPoint().x, point.y - client.CenterPoint().y);
    m_rcDrag.OffsetRect(offset);
    for (CRect& rect : m_DragRects)
        rect.OffsetRect(offset);
    CClientDC dc(this);
    DrawDragFeedback(&dc);
}

void CFilmWindowTF::OnMouseMove(UINT flags, CPoint point) {
    if (!m_pModel)
        return;
    if (m_bBanding) {
        {
            // The old band comes off before Notify lets the frames repaint, and the new one is
            // drawn afterwards. Otherwise the inversion would meet changed pixels and leave
            // traces.
            CClientDC dc(this);
            dc.DrawFocusRect(&m_rcBand);
        }
        m_ptPointer = point;
        const int offset = PixelOffset();
        m_pModel->SelectInBand(m_ptBandStart.x, point.x + offset, (flags & (MK_CONTROL | MK_SHIFT)) != 0);
        Notify();
        CClientDC dc(this);
        DrawBand(&dc);
        return;
    }
    if (!(flags & MK_LBUTTON))
        return;
    m_ptPointer = point;
    if (!m_bDragging) {
        // The frame that handed over the drag has marked itself. The mark is used up here, so it
        // cannot start another drag later.
        for (auto& frame : m_Frames)
            if (frame->m_bDragStarted) {
                frame->m_bDragStarted = FALSE;
                m_rcDrag = frame->m_rcFrame;
                m_bDragging = TRUE;
            }
        if (!m_bDragging)
            return;
    }
    StartTimer();
    // The first move collects the rectangles of the selected frames and draws them in place; there
    // is no old feedback to take off yet. Later moves go to TrackDrag.
    if (m_bFirstDragMove) {
        SetCapture();
        m_DragRects.clear();
        for (auto& frame : m_Frames)
            if (frame->m_nIndex < int(m_pModel->Frames().size()) && m_pModel->Frames()[size_t(frame->m_nIndex)].selected)
                m_DragRects.push_back(frame->m_rcFrame);
        FindInsertion(point.x);
        m_bFirstDragMove = FALSE;
        CClientDC dc(this);
        DrawDragFeedback(&dc);
        return;
    }
    TrackDrag(point);
}

// Resets the state for the next drag but leaves m_bInsertion alone, as OnLButtonUp still needs it.
void CFilmWindowTF::EndDrag() {
    StopTimer();
    m_bDragging = FALSE;
    m_bFirstDragMove = TRUE;
    m_DragRects.clear();
    if (CWnd::GetCapture() == this)
        ::ReleaseCapture();
}

void CFilmWindowTF::OnLButtonUp(UINT flags, CPoint point) {
    if (!m_pModel)
        return;
    if (m_bBanding) {
        StopTimer();
        m_bBanding = FALSE;
        if (CWnd::GetCapture() == this)
            ::ReleaseCapture();
        m_pModel->SelectInBand(m_ptBandStart.x, point.x + PixelOffset(), (flags & (MK_CONTROL | MK_SHIFT)) != 0);
        Invalidate(TRUE);
        Notify();
        return;
    }
    if (!m_bDragging)
        return;
    // Read before EndDrag, which sets the flag back to TRUE. The insertion place is then looked up
    // once more at the point of release.
    const BOOL first = m_bFirstDragMove;
    EndDrag();
    if (!first)
        FindInsertion(point.x);
    const BOOL moved = !first && m_bInsertion;
    m_bInsertion = FALSE;
    // The feedback is not inverted away here, since EndDrag has dropped its rectangles; the
    // repaint clears it.
    Invalidate(TRUE);
    if (moved) {
        // The model is reordered first, so the dialog finds the new order when it is told.
        m_pModel->MoveAfter(m_nAnchor);
        if (m_pDialog)
            m_pDialog->OnStripMoved();
    }
}

void CFilmWindowTF::OnTimer(UINT_PTR id) {
    if (id != kScrollTimer)
        return CScrollView::OnTimer(id);
    if (!m_bBanding && !m_bDragging)
        return;
    CRect client;
    GetClientRect(&client);
    // SendMessage returns after OnHScroll has run, so the difference of the two offsets shows
    // whether the strip really scrolled.
    const int before = PixelOffset();
    if (m_ptPointer.x > client.right)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    else if (m_ptPointer.x < 0)
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    else
        return;
    const int moved = PixelOffset() - before;
    // At the end of the range nothing was repainted and the feedback is still on screen; drawing
    // it again would erase it.
    if (moved == 0)
        return;
    // The band's start and the marker are strip coordinates: they move with the strip. The
    // repaint took the old feedback away; it is drawn anew at the scrolled place.
    UpdateWindow();
    CClientDC dc(this);
    if (m_bBanding) {
        DrawBand(&dc);
    } else if (!m_bFirstDragMove) {
        FindInsertion(m_ptPointer.x);
        DrawDragFeedback(&dc);
    }
}
