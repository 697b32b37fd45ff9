// The editing view's mapping of design units onto the screen and the printer, the conversions
// between design units, device pixels and background-image pixels, the scroll sizes, the
// scroll bars, the wheel and the keeping of the view centre across window changes.
#include "editor/ui/view/HoopdeskView.h"

#include "geometry/Units.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/print/MinimumZoom.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/printing/PrintInfo.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/UiTypes.h"

#include <algorithm>

// ---- mapping ----

void CHoopdeskView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
    CScrollView::OnPrepareDC(dc, info);
    // The mode is set after the base call, which prepares the DC in its own mode. It must come
    // before the extents, since Windows ignores extents in the fixed modes, and the window extent
    // must precede the viewport extent for Windows to keep both axes at one scale.
    dc->SetMapMode(MM_ISOTROPIC);
    if (!dc->IsPrinting()) {
        CRect client;
        if (GetSafeHwnd())
            GetClientRect(&client);
        dc->SetWindowExt(m_sizeViewExt);
        dc->SetViewportExt(client.Width(), client.Height());
        dc->SetWindowOrg(kViewOrigin, kViewOrigin);
        return;
    }
    m_fPrintScale = ComputePrintScale(info);
    // One inch of paper, given by the device's LOGPIXELS values, shows m_fPrintScale inches of
    // design. A scale of 1 prints actual size; 1.3846154 prints at about 72 percent.
    const int extent = Units::Truncate(m_fPrintScale * Units::kTenthsPerInch);
    dc->SetWindowExt(extent, extent);
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    // Ends the print loop once the page lies outside the chosen range; a preview is exempt.
    if (info && !info->m_bPreview && (info->m_nCurPage > info->GetToPage() || info->m_nCurPage < info->GetFromPage()))
        info->m_bContinuePrinting = FALSE;
}

float CHoopdeskView::ComputePrintScale(const CPrintInfo* info) const {
    if (m_pFrame->GetPrintType() != 0)
        return 1.0f;
    const CHoopdeskDoc* document = GetHoopdeskDoc();
    // The sheet decides the scale only for page 1. Other pages, and sheets matching no case below,
    // use the actual-size setting at the end.
    if (info && info->m_nCurPage == 1 && document) {
        const CWrkSheet& sheet = document->m_WrkSheet;
        int custom = 0, sheetId = 0, rotate = 0, partial = 0, bk = 0, pg = 0;
        UserHoopInfo userHoop{};
        CSize customSize;
        float overlap = 0.0f;
        sheet.GetSheet(&custom, &sheetId, &userHoop, &rotate, &customSize, &partial, &overlap, &bk, &pg);
        if (custom || sheet.IsHoop19()) {
            const CSize size = custom ? customSize : sheet.GetSheetSize();
            // The longer side decides, and the result never drops below 1, so a small sheet is not
            // enlarged: 344 by 100 gives 2.0, while 150 by 120 gives 1.0.
            return std::max(1.0f, float(std::max(size.cx, size.cy)) / 172.0f);
        }
        if (sheet.IsHoop13())
            return 1.6923077f;
        if (sheet.IsHoop12())
            return 1.0f;
    }
    return m_pFrame->GetPrintActualSize() ? 1.0f : 1.3846154f;
}

// ---- conversions ----

void CHoopdeskView::LogicalToDeviceRect(CRect& rect) const {
    auto* self = const_cast<CHoopdeskView*>(this);
    CClientDC dc(self);
    // Uses the same preparation as painting, so the result follows the current zoom and scroll
    // position.
    self->OnPrepareDC(&dc, nullptr);
    dc.LPtoDP(&rect);
    // Callers get left no greater than right and top no greater than bottom, even for a rectangle
    // passed in reversed. DeviceToLogicalRect does not do this.
    rect.NormalizeRect();
}

void CHoopdeskView::LogicalToDevicePoint(CPoint& point) const {
    auto* self = const_cast<CHoopdeskView*>(this);
    CClientDC dc(self);
    self->OnPrepareDC(&dc, nullptr);
    dc.LPtoDP(&point);
}

void CHoopdeskView::DeviceToLogicalRect(CRect& rect) const {
    auto* self = const_cast<CHoopdeskView*>(this);
    CClientDC dc(self);
    self->OnPrepareDC(&dc, nullptr);
    dc.DPtoLP(&rect);
}

void CHoopdeskView::DeviceToLogicalPoint(CPoint& point) const {
    MapDeviceToLogical(point);
}

CPoint CHoopdeskView::DeviceToLogicalPoint(CPoint device) const {
    // Works on the by-value copy, so the caller's point is unchanged, unlike in the overload
    // above.
    MapDeviceToLogical(device);
    return device;
}

void CHoopdeskView::MapDeviceToLogical(CPoint& point) const {
    auto* self = const_cast<CHoopdeskView*>(this);
    CClientDC dc(self);
    self->OnPrepareDC(&dc, nullptr);
    dc.DPtoLP(&point);
}

void CHoopdeskView::DesignToImagePoint(CPoint& point) const {
    m_Image.DesignToPixels(m_sizeSnakesImage, point);
}

void CHoopdeskView::DesignToImagePoints(CArray<CPoint, CPoint>& points) const {
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        DesignToImagePoint(points[i]);
}

void CHoopdeskView::ImageToDesignPoint(CPoint& point) const {
    m_Image.PixelsToDesign(m_sizeSnakesImage, point);
}

void CHoopdeskView::ImageToDesignFPoints(CArray<CFPoint, CFPoint>& points) const {
    m_Image.PixelsToDesign(m_sizeSnakesImage, points);
}

int CHoopdeskView::GetMinimumZoom() const {
    // The leading :: selects the free function; without it the method would call itself.
    return ::GetMinimumZoom();
}

void CHoopdeskView::GetViewZoom(int& horizontal, int& vertical) const {
    // These are the extents in design units given to the mapping, so a smaller number means a
    // closer zoom.
    horizontal = m_sizeViewExt.cx;
    vertical = m_sizeViewExt.cy;
}

CRect CHoopdeskView::GetClientRectInDesign() const {
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    DeviceToLogicalRect(client);
    return client;
}

// ---- scroll sizes and centring ----

void CHoopdeskView::UpdateScrollSizes() {
    CRect client;
    if (GetSafeHwnd())
        GetClientRect(&client);
    // The size of the whole view span in pixels at this zoom: with an extent of half the span, a
    // client 800 wide gives 1600. A zero extent falls back to kViewSpan instead of being used as a
    // divisor.
    const int cx = m_sizeViewExt.cx ? MulDiv(kViewSpan, client.Width(), m_sizeViewExt.cx) : kViewSpan;
    const int cy = m_sizeViewExt.cy ? MulDiv(kViewSpan, client.Height(), m_sizeViewExt.cy) : kViewSpan;
    // MulDiv returns -1 on overflow, which is replaced by kViewSpan. The smaller axis wins because
    // the isotropic mapping uses the tighter scale for both: 1600 and 1200 give a 1200 square.
    int total = std::min(cx < 0 ? kViewSpan : cx, cy < 0 ? kViewSpan : cy);
    const CSize page(client.Width() / 2, client.Height() / 2);
    const CSize line(client.Width() / 10, client.Height() / 10);
    // MM_TEXT, because the total is already in pixels.
    SetScrollSizes(MM_TEXT, CSize(total, total), page, line);
    // From here on OnWindowPosChanging records the view centre and OnSize restores it.
    m_bScrollSizesSet = TRUE;
}

void CHoopdeskView::ScrollToCenter(CPoint designPoint) {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    ScrollToCenter(&dc, designPoint);
}

void CHoopdeskView::ScrollToCenter(CDC* dc, const CPoint& designPoint) {
    // Twice: the scroll bars coming or going change the client size.
    for (int pass = 0; pass < 2; ++pass) {
        dc->SetWindowOrg(0, 0);
        OnPrepareDC(dc, nullptr);
        UpdateScrollSizes();
    }
    CRect client;
    GetClientRect(&client);
    dc->DPtoLP(&client);
    // Finds the left edge that puts the point in the middle: for x = 0 with 2000 units visible, 0
    // + 5000 - 1000 = 4000.
    int x = designPoint.x + 5000 - client.Width() / 2;
    int y = designPoint.y + 5000 - client.Height() / 2;
    // At the full span the axis starts at its origin, whatever point was asked for.
    if (m_sizeViewExt.cx == kViewSpan)
        x = 0;
    if (m_sizeViewExt.cy == kViewSpan)
        y = 0;
    const CSize viewport = dc->GetViewportExt();
    const CSize window = dc->GetWindowExt();
    // Scroll positions are in pixels, so the design offset is scaled: 4000 with a viewport of 800
    // and a window of 2000 gives 1600.
    x = window.cx ? MulDiv(x, viewport.cx, window.cx) : 0;
    y = window.cy ? MulDiv(y, viewport.cy, window.cy) : 0;
    // The outer max also covers a total of 0, where the upper bound would be -1.
    x = std::max(0, std::min(x, int(m_totalDev.cx) - 1));
    y = std::max(0, std::min(y, int(m_totalDev.cy) - 1));
    if (GetScrollLimit(SB_HORZ) >= 0 && GetScrollLimit(SB_VERT) >= 0)
        ScrollToPosition(CPoint(x, y));
    if (m_nDisplayMode == 2)
        m_bQuickPaint = TRUE;
    else
        m_bRedraw = TRUE;
    InvalidateViewRect(FALSE, nullptr);
    m_pFrame->UpdateReferenceVisibleArea();
    m_pFrame->RedrawRulers(TRUE, TRUE);
    RefreshSewingOrderWindow();
    m_pFrame->RefreshZoomDisplay(TRUE);
}

// ---- window changes ----

void CHoopdeskView::OnWindowPosChanging(WINDOWPOS* pos) {
    if (m_bScrollSizesSet && GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        CPoint centre = client.CenterPoint();
        MapDeviceToLogical(centre);
        // A shift under 2 units on both axes, such as (100,100) to (101,99), keeps the stored
        // centre and returns before the frame recompute and the base call.
        if (std::abs(centre.x - m_ptCenter.x) < 2 && std::abs(centre.y - m_ptCenter.y) < 2)
            return;
        m_ptCenter = centre;
    }
    // The frame recompute sends this message again: without the guard it would ask again
    // without end whenever the centre is not known yet.
    if (GetSafeHwnd() && !m_bInFrameRecompute) {
        m_bInFrameRecompute = TRUE;
        // The flags keep position, size, order and activation; Windows only recalculates the
        // frame.
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        m_bInFrameRecompute = FALSE;
    }
    CScrollView::OnWindowPosChanging(pos);
}

void CHoopdeskView::OnSize(UINT type, int cx, int cy) {
    // The stored size is the last one handled, so small steps add up: from 800, a width of 801 is
    // skipped but 802 is handled.
    if (std::abs(cx - m_szClient.cx) < 2 && std::abs(cy - m_szClient.cy) < 2)
        return;
    m_szClient = CSize(cx, cy);
    if (m_bScrollSizesSet) {
        CClientDC dc(this);
        // ScrollToCenter recomputes the scroll sizes itself, so the base handler is needed only
        // until they are first set.
        ScrollToCenter(&dc, m_ptCenter);
    } else {
        CScrollView::OnSize(type, cx, cy);
    }
}

// ---- scroll bars and wheel ----

void CHoopdeskView::EraseToolFeedbackBeforeScroll(BOOL withLayoutCopy) {
    const int tool = m_pTools->m_nCurrentTool;
    // Must run before the view moves, while the feedback still matches the scroll position it was
    // drawn at. The wheel passes FALSE, having already returned if a layout copy is active.
    if (tool == TOOL_PUNCH || tool == TOOL_CURVE || tool == TOOL_SPLIT || (withLayoutCopy && tool == TOOL_LAYOUT_COPY))
        if (CEmbTool* current = m_pTools->Find(tool))
            current->EraseFeedback(this);
}

void CHoopdeskView::ScrollBarMessage(int bar, UINT code, UINT pos, CScrollBar* scrollBar) {
    EraseToolFeedbackBeforeScroll(TRUE);
    if (code != SB_ENDSCROLL)
        m_bQuickPaint = TRUE;
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) {
        // The message carries 16 bits of position; the bar keeps all 32.
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        // Position 70000 would arrive in the message as 4464. While the thumb is dragged the live
        // value is nTrackPos; if the query fails, the message's own position is used.
        if (GetScrollInfo(bar, &info, SIF_ALL))
            pos = UINT(code == SB_THUMBTRACK ? info.nTrackPos : info.nPos);
    }
    if (bar == SB_HORZ)
        CScrollView::OnHScroll(code, pos, scrollBar);
    else
        CScrollView::OnVScroll(code, pos, scrollBar);
    m_pFrame->UpdateReferenceVisibleArea();
    RefreshSewingOrderWindow();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    m_pFrame->RedrawRulers(bar == SB_HORZ, bar == SB_VERT);
}

void CHoopdeskView::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    ScrollBarMessage(SB_HORZ, code, pos, scrollBar);
}

void CHoopdeskView::OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    ScrollBarMessage(SB_VERT, code, pos, scrollBar);
}

BOOL CHoopdeskView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // Wheel messages carry screen coordinates, while the mouse handlers of the tools called below
    // are given client ones.
    ScreenToClient(&point);
    const int tool = m_pTools->m_nCurrentTool;
    if ((flags & MK_LBUTTON) || (tool == TOOL_CIRCLE && IsCircleFigureInProgress()) ||
        (tool == TOOL_LAYOUT_COPY && m_pTools->m_bLayoutCopyActive))
        return FALSE;
    if (flags & MK_CONTROL) {
        CEmbTool* zoom = nullptr;
        if (delta < 1) {
            // Both axes at the full span means there is nothing left to zoom out to.
            if (m_sizeViewExt.cx == kViewSpan && m_sizeViewExt.cy == kViewSpan) {
                m_pFrame->Beep();
                return FALSE;
            }
            zoom = m_pTools->Find(TOOL_ZOOM_OUT);
        } else {
            if (m_sizeViewExt.cx <= GetMinimumZoom() && m_sizeViewExt.cy <= GetMinimumZoom()) {
                m_pFrame->Beep();
                return FALSE;
            }
            zoom = m_pTools->Find(TOOL_ZOOM_IN);
        }
        if (zoom) {
            // Zooms by playing a click of the zoom tool at the wheel position, so no zoom
            // arithmetic is repeated here.
            zoom->OnLButtonDown(this, flags, point);
            zoom->OnLButtonUp(this, flags, point);
        }
        CRect client;
        GetClientRect(&client);
        // Moves the cursor to the middle of the client area, so the next wheel step hands the zoom
        // tool that point.
        CPoint centre = client.CenterPoint();
        ClientToScreen(&centre);
        SetCursorPos(centre.x, centre.y);
        return FALSE;
    }
    // Scrolls by half the wheel distance: 120 becomes 60, and a delta of 1 or -1 becomes 0 and is
    // dropped. At either end of the bar the method returns before any feedback is erased.
    const int d = delta / 2;
    if (d == 0 || (d < 0 && GetScrollPos(SB_VERT) >= GetScrollLimit(SB_VERT)) || (d > 0 && GetScrollPos(SB_VERT) == 0))
        return FALSE;
    EraseToolFeedbackBeforeScroll(FALSE);
    // As for the scroll bars: the paint within the scroll moves the kept picture and draws what
    // came into sight; a plain paint there would copy the picture of before the scroll.
    m_bQuickPaint = TRUE;
    const BOOL result = DoMouseWheel(flags, short(d), point);
    // The reference window shows the whole design: only its frame of the visible area moves.
    m_pFrame->UpdateReferenceVisibleArea();
    m_pFrame->RedrawRulers(FALSE, TRUE);
    RefreshSewingOrderWindow();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return result;
}
