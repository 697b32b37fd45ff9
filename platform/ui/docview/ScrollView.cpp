/*
 * Scrolls a view over contents larger than its window. Sizes given in a mapping mode are converted
 * once to device pixels, and all scrolling is then done in pixels. The scroll bars hold the
 * current position; no member copies it. Bar messages become a scroll code for OnScroll, which
 * turns it into a distance for OnScrollBy, while the wheel goes to OnScrollBy directly. Drawing
 * follows because OnPrepareDC shifts the origin by the bars' position.
 */
#include "platform/ui/docview/ScrollView.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QStyle>

#include <climits>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

int BarExtent() {
    QStyle* style = QApplication::style();
    return style ? style->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
}

// Reads the window style, so it tells whether the bar is there now, not whether it is needed.
bool BarShown(const CWnd* wnd, int bar) {
    return (wnd->GetStyle() & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

} // namespace

CScrollView::CScrollView() = default;
CScrollView::~CScrollView() = default;

// May be called before the window exists; the sizes are then kept, and the first OnSize sets up
// the bars.
void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line) {
    m_nMapMode = mapMode;
    m_totalLog = total;
    // Logical sizes to device pixels with the mapping mode; the mapping modes with y up give
    // negative heights, which count by their size.
    CClientDC dc(nullptr);
    dc.SetMapMode(mapMode);
    CSize totalDev = total, pageDev = page, lineDev = line;
    dc.LPtoDP(&totalDev);
    dc.LPtoDP(&pageDev);
    dc.LPtoDP(&lineDev);
    m_totalDev = CSize(std::abs(totalDev.cx), std::abs(totalDev.cy));
    m_pageDev = CSize(std::abs(pageDev.cx), std::abs(pageDev.cy));
    m_lineDev = CSize(std::abs(lineDev.cx), std::abs(lineDev.cy));
    // The page must be settled before the line, which is derived from it: a total width of 1000
    // pixels gives a page of 100 and a line of 10.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd)
        UpdateBars();
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

// Pixels equal logical units in MM_TEXT, and mode 0 means no sizes have been set, so both skip the
// conversion. In modes with y up the result has a y of zero or below.
CPoint CScrollView::GetScrollPosition() const {
    CPoint pos = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CClientDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.DPtoLP(&pos);
    }
    return pos;
}

void CScrollView::GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const {
    mapMode = m_nMapMode;
    total = m_totalDev;
    page = m_pageDev;
    line = m_lineDev;
}

void CScrollView::ScrollToPosition(POINT logical) {
    CPoint pos(logical);
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
        CClientDC dc(nullptr);
        dc.SetMapMode(m_nMapMode);
        dc.LPtoDP(&pos);
        // Bar positions are not negative, while a logical y below the top is negative in modes
        // with y up; it converts to its distance from the top.
        pos.y = std::abs(pos.y);
    }
    ScrollToDevicePosition(pos);
}

void CScrollView::ScrollToDevicePosition(POINT device) {
    const int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, device.x);
    // The position is read back because the bar limits it. Asked to go from 50 to 500 with a limit
    // of 116, it stops at 116, and the window must move by -66, not -450.
    const int x = GetScrollPos(SB_HORZ);
    const int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, device.y);
    const int y = GetScrollPos(SB_VERT);
    ScrollWindow(xOrig - x, yOrig - y);
}

void CScrollView::CheckScrollBars(BOOL& hasHorzBar, BOOL& hasVertBar) const {
    hasHorzBar = BarShown(this, SB_HORZ);
    hasVertBar = BarShown(this, SB_VERT);
}

// Gives the size the client area would have with both bars hidden, so UpdateBars can decide from
// the same starting point whatever is shown now.
BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& scrollBarSizes) {
    CRect client;
    GetClientRect(&client);
    size = client.Size();
    scrollBarSizes = CSize(BarExtent(), BarExtent());
    // The client area as it would be without the bars.
    if (BarShown(this, SB_VERT))
        size.cx += scrollBarSizes.cx;
    if (BarShown(this, SB_HORZ))
        size.cy += scrollBarSizes.cy;
    return size.cx > scrollBarSizes.cx && size.cy > scrollBarSizes.cy;
}

// Decides which bars are needed, limits the position to the new range and moves the contents if
// the position changed.
void CScrollView::UpdateBars() {
    if (m_bInsideUpdate || !m_hWnd)
        return;
    // Showing or hiding a bar changes the client area and can bring another OnSize, which calls
    // back here; the flag ends that inner call at once.
    m_bInsideUpdate = TRUE;
    CSize client, bars;
    GetTrueClientSize(client, bars);
    // A bar is needed when the total does not fit; one bar can make the other needed.
    bool needH = m_totalDev.cx > client.cx;
    bool needV = m_totalDev.cy > client.cy;
    // Example with bars of 16, a client of 200 by 200 and a total of 190 by 300: the height needs
    // a vertical bar, which leaves 184 of width, so 190 no longer fits and the horizontal bar is
    // needed too.
    if (needH && !needV)
        needV = m_totalDev.cy > client.cy - bars.cy;
    if (needV && !needH)
        needH = m_totalDev.cx > client.cx - bars.cx;
    const CSize visible(client.cx - (needV ? bars.cx : 0), client.cy - (needH ? bars.cy : 0));
    const CPoint before = GetDeviceScrollPosition();
    CPoint pos = before;
    // The furthest position is the total less the visible part, and at least 0: 300 - 184 = 116.
    pos.x = std::clamp(pos.x, LONG(0), LONG(std::max<LONG>(m_totalDev.cx - visible.cx, 0)));
    pos.y = std::clamp(pos.y, LONG(0), LONG(std::max<LONG>(m_totalDev.cy - visible.cy, 0)));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE | SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
    // The range is inclusive, hence the - 1. With the page set, the furthest position is nMax -
    // nPage + 1: 299 - 184 + 1 = 116, the same limit as above. A range of 0 to 0 stands for a bar
    // that is not needed.
    info.nMax = needH ? m_totalDev.cx - 1 : 0;
    info.nPage = needH ? UINT(std::max<LONG>(visible.cx, 0)) : 0;
    info.nPos = needH ? pos.x : 0;
    SetScrollInfo(SB_HORZ, &info, TRUE);
    info.nMax = needV ? m_totalDev.cy - 1 : 0;
    info.nPage = needV ? UINT(std::max<LONG>(visible.cy, 0)) : 0;
    info.nPos = needV ? pos.y : 0;
    SetScrollInfo(SB_VERT, &info, TRUE);
    // Moves the pixels already on screen by what the bars really accepted.
    const CPoint after = GetDeviceScrollPosition();
    if (after != before)
        ScrollWindow(before.x - after.x, before.y - after.y);
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    // Mode 0, before any SetScrollSizes, is drawn as MM_TEXT.
    dc->SetMapMode(m_nMapMode > 0 ? m_nMapMode : MM_TEXT);
    CPoint origin(0, 0);
    // A printed page keeps its origin at 0, so the screen's scroll position does not shift it.
    if (!dc->IsPrinting()) {
        origin = -GetDeviceScrollPosition();
        // Centring replaces the scroll offset only on an axis where the contents are smaller than
        // the client area: 300 pixels in 400 start at 50.
        if (m_bCenter) {
            CRect client;
            GetClientRect(&client);
            if (m_totalDev.cx < client.Width())
                origin.x = (client.Width() - m_totalDev.cx) / 2;
            if (m_totalDev.cy < client.Height())
                origin.y = (client.Height() - m_totalDev.cy) / 2;
        }
    }
    dc->SetViewportOrg(origin);
    CView::OnPrepareDC(dc, info);
}

// Works out a target for each axis from its own byte. A byte matching no case, such as 0xFF,
// leaves that axis where it is.
BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
    const int xOrig = GetScrollPos(SB_HORZ), yOrig = GetScrollPos(SB_VERT);
    int x = xOrig, y = yOrig;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    switch (LOBYTE(scrollCode)) {
    case SB_TOP:
        x = 0;
        break;
    case SB_BOTTOM:
        // Simply "as far as possible"; OnScrollBy cuts it to the bar's limit.
        x = INT_MAX;
        break;
    case SB_LINEUP:
        x -= m_lineDev.cx;
        break;
    case SB_LINEDOWN:
        x += m_lineDev.cx;
        break;
    case SB_PAGEUP:
        x -= m_pageDev.cx;
        break;
    case SB_PAGEDOWN:
        x += m_pageDev.cx;
        break;
    case SB_THUMBTRACK:
        // The 32-bit position of the thumb, not the message's 16 bits.
        x = GetScrollInfo(SB_HORZ, &info, SIF_TRACKPOS) ? info.nTrackPos : int(pos);
        break;
    default:
        break;
    }
    switch (HIBYTE(scrollCode)) {
    case SB_TOP:
        y = 0;
        break;
    case SB_BOTTOM:
        y = INT_MAX;
        break;
    case SB_LINEUP:
        y -= m_lineDev.cy;
        break;
    case SB_LINEDOWN:
        y += m_lineDev.cy;
        break;
    case SB_PAGEUP:
        y -= m_pageDev.cy;
        break;
    case SB_PAGEDOWN:
        y += m_pageDev.cy;
        break;
    case SB_THUMBTRACK:
        y = GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS) ? info.nTrackPos : int(pos);
        break;
    default:
        break;
    }
    // The difference is taken in 64 bits and limited to half the int range, so neither it nor
    // OnScrollBy's sum of position and distance overflows when the target is INT_MAX.
    const BOOL scrolled = OnScrollBy(CSize(int(std::clamp<long long>(0LL + x - xOrig, INT_MIN / 2, INT_MAX / 2)),
                                           int(std::clamp<long long>(0LL + y - yOrig, INT_MIN / 2, INT_MAX / 2))),
                                     doScroll);
    if (scrolled && doScroll)
        UpdateWindow();
    return scrolled;
}

// The single place where bar and wheel distances are limited. Returns whether the position
// changes; with doScroll FALSE it only answers that and moves nothing.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
    // An axis without a bar does not scroll, whatever distance is asked for.
    if (!BarShown(this, SB_HORZ))
        sizeScroll.cx = 0;
    if (!BarShown(this, SB_VERT))
        sizeScroll.cy = 0;
    const int xOrig = GetScrollPos(SB_HORZ), yOrig = GetScrollPos(SB_VERT);
    const int x = std::clamp(xOrig + sizeScroll.cx, 0, std::max(GetScrollLimit(SB_HORZ), 0));
    const int y = std::clamp(yOrig + sizeScroll.cy, 0, std::max(GetScrollLimit(SB_VERT), 0));
    if (x == xOrig && y == yOrig)
        return FALSE;
    if (doScroll) {
        // Contents move against the scroll: going from 20 to 50 shifts the pixels by -30.
        ScrollWindow(-(x - xOrig), -(y - yOrig));
        if (x != xOrig)
            SetScrollPos(SB_HORZ, x);
        if (y != yOrig)
            SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

// With Shift or Control held the wheel is left unhandled. A vertical bar takes the wheel; the
// horizontal one gets it only when there is no vertical bar.
BOOL CScrollView::DoMouseWheel(UINT flags, short delta, CPoint) {
    if (flags & (MK_SHIFT | MK_CONTROL))
        return FALSE;
    const bool vertical = BarShown(this, SB_VERT), horizontal = BarShown(this, SB_HORZ);
    if (!vertical && !horizontal)
        return FALSE;
    constexpr int kLinesPerNotch = 3;
    BOOL scrolled;
    if (vertical) {
        // Turning away from the user gives a positive delta and scrolls up, hence the minus. One
        // notch of 120 with a line of 10 pixels gives -30, which a page of 20 would cut to -20.
        int displacement = MulDiv(-delta, kLinesPerNotch, WHEEL_DELTA) * m_lineDev.cy;
        displacement = std::clamp(displacement, -int(m_pageDev.cy), int(m_pageDev.cy));
        scrolled = OnScrollBy(CSize(0, displacement), TRUE);
    } else {
        int displacement = MulDiv(-delta, kLinesPerNotch, WHEEL_DELTA) * m_lineDev.cx;
        displacement = std::clamp(displacement, -int(m_pageDev.cx), int(m_pageDev.cx));
        scrolled = OnScrollBy(CSize(displacement, 0), TRUE);
    }
    if (scrolled)
        UpdateWindow();
    return scrolled;
}

void CScrollView::FillOutsideRect(CDC* dc, CBrush* brush) {
    CRect client;
    GetClientRect(&client);
    const CPoint origin = -GetDeviceScrollPosition();
    // The contents' rectangle in client pixels; it starts at negative coordinates once scrolled.
    CRect inside(origin, m_totalDev);
    // The fill works in plain client pixels, so mode and origins are reset for it and restored
    // afterwards for the caller's drawing.
    dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    if (inside.right < client.right)
        dc->FillRect(CRect(inside.right, client.top, client.right, client.bottom), brush);
    // Ends at the contents' right edge, because the strip to the right has already been filled to
    // full height.
    if (inside.bottom < client.bottom)
        dc->FillRect(CRect(client.left, inside.bottom, std::min(inside.right, client.right), client.bottom), brush);
    dc->RestoreDC(-1);
}

// Changes the frame by the difference between contents and client area. With a client of 400 by
// 300 and a total of 300 by 500, shrinkOnly gives -100 and 0; otherwise the height also grows by
// 200.
void CScrollView::ResizeParentToFit(BOOL shrinkOnly) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    CRect client, frameRect;
    GetClientRect(&client);
    frame->GetWindowRect(&frameRect);
    CSize grow(m_totalDev.cx - client.Width(), m_totalDev.cy - client.Height());
    if (shrinkOnly) {
        grow.cx = std::min<LONG>(grow.cx, 0);
        grow.cy = std::min<LONG>(grow.cy, 0);
    }
    frame->SetWindowPos(nullptr, 0, 0, frameRect.Width() + grow.cx, frameRect.Height() + grow.cy,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    // Until sizes have been set there is no range to work out, so the bars are left alone.
    if (m_nMapMode > 0)
        UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    if (scrollBar)
        return; // a scroll bar control's message is not this view's scrolling
    // The other axis must get 0xFF, not 0: SB_LINEUP is 0, so a zero byte would scroll that axis
    // by a line as well.
    OnScroll(MAKEWORD(BYTE(code), 0xFF), pos);
}

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    if (scrollBar)
        return;
    OnScroll(MAKEWORD(0xFF, BYTE(code)), pos);
}

BOOL CScrollView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    return DoMouseWheel(flags, delta, point);
}
