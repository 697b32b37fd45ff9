/*
 * Shows figures as a horizontal strip of small frames in a dialog, where they are selected and
 * then reordered by dragging or with buttons. A frame passes clicks and drags up to the strip,
 * which holds the frame vector, the anchor and the drag state. Moves are computed on index lists
 * by the FilmStrip functions, applied to the windows, and written back to the order list.
 * Selection lives twice, as a flag in the frame and a figure list in the dialog, and Select and
 * Deselect keep both in step. Frame positions are stored unscrolled and become client positions
 * through ScrollOffset.
 */
#include "fontmaker/view/FilmDialog.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/parts/GlyphParts.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/letters/FntObj.h"

#include "geometry/EMath.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/resources/ResourceStrings.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/tooltips/PromptAndTip.h"

#include <algorithm>

using namespace FilmStrip;
using namespace GlyphIds;

// ---- one frame ----

IMPLEMENT_DYNCREATE(CFilmSubWnd, CView)

BEGIN_MESSAGE_MAP(CFilmSubWnd, CView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CFilmSubWnd::CFilmSubWnd() = default;
CFilmSubWnd::~CFilmSubWnd() = default;

// Gives null when the parent is not a strip, so callers test the result before using it.
CFilmWindow* CFilmSubWnd::Strip() const {
    return dynamic_cast<CFilmWindow*>(GetParent());
}

CFilmDialog* CFilmSubWnd::Dialog() const {
    CFilmWindow* strip = Strip();
    return strip ? strip->Dialog() : nullptr;
}

// A click on a frame is no view's activation: the frame lives in a dialog.
int CFilmSubWnd::OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message) {
    return CWnd::OnMouseActivate(topWindow, hitTest, message);
}

// The early return keeps a repeated call, as a band sweep makes, from repainting the frame and
// notifying the dialog again. The figure must be in the list before SelectionChanged, which hands
// that list to the view for highlighting.
void CFilmSubWnd::Select() {
    if (m_bSelected)
        return;
    m_bSelected = TRUE;
    m_nBorder = 3;
    Invalidate(FALSE);
    if (CFilmDialog* dialog = Dialog()) {
        auto& selected = dialog->SelectedFigures();
        if (std::find(selected.begin(), selected.end(), m_pFigure) == selected.end())
            selected.push_back(m_pFigure);
        dialog->SelectionChanged();
    }
}

// Undoes Select in the same order: flag and border first, then the list, and the notice to the
// dialog last, so the view is given the list without this figure.
void CFilmSubWnd::Deselect() {
    if (!m_bSelected)
        return;
    m_bSelected = FALSE;
    m_nBorder = 0;
    Invalidate(FALSE);
    if (CFilmDialog* dialog = Dialog()) {
        auto& selected = dialog->SelectedFigures();
        selected.erase(std::remove(selected.begin(), selected.end(), m_pFigure), selected.end());
        dialog->SelectionChanged();
    }
}

void CFilmSubWnd::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    // 0 is the plain border, 2 the raised one under the pointer, and 3 the red and blue double
    // line of a selected frame. Cases 2 and 3 shrink the rectangle for the inner line and must
    // grow it back, as its size is used for scaling below.
    switch (m_nBorder) {
    case 2:
        dc->Draw3dRect(&client, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_WINDOWFRAME));
        client.DeflateRect(1, 1);
        dc->Draw3dRect(&client, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNSHADOW));
        client.InflateRect(1, 1);
        break;
    case 3:
        dc->Draw3dRect(&client, RGB(255, 0, 0), RGB(255, 0, 0));
        client.DeflateRect(1, 1);
        dc->Draw3dRect(&client, RGB(0, 0, 255), RGB(0, 0, 255));
        client.InflateRect(1, 1);
        break;
    default:
        dc->Draw3dRect(&client, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE));
        break;
    }
    CFilmWindow* strip = Strip();
    if (!m_pFigure || !strip)
        return;
    const CFilmDialog* dialog = strip->Dialog();
    // When fitting, the figure is scaled to its own bounds; otherwise the strip's common box gives
    // every frame one scale, so sizes can be compared between frames.
    const CRect m = dialog && dialog->m_bFitFrames ? *m_pFigure->GetBoundRect() : strip->m_rcCommon;
    const int w = client.Width(), h = client.Height();
    int s = 0, v = 0;
    // Compares proportions without dividing. With a 60 by 70 client and a 300 by 100 box, 6000 <
    // 21000, so the width is the tighter side: s is 300 units drawn on v = 58 pixels, one pixel
    // spared at either edge for the border.
    if (long(w) * m.Height() < long(m.Width()) * h)
        s = m.Width(), v = w - 2;
    else
        s = m.Height(), v = h - 2;
    // A box without size would give a zero window extent, which cannot be mapped.
    if (s == 0)
        s = 1;
    const int oldMode = dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(s, s);
    dc->SetViewportExt(v, v);
    // Centres the box in the square of s units. For a box from 0 to 100 in height and s = 300, the
    // origin is 0 - (0 + 300 - 100) / 2 = -100, which leaves 100 units above and below.
    dc->SetWindowOrg(m.left - (m.left + s - m.right) / 2, m.top - (m.top + s - m.bottom) / 2);
    m_pFigure->Draw(dc, 1);
    dc->SetMapMode(oldMode);
}

void CFilmSubWnd::OnLButtonDown(UINT flags, CPoint point) {
    m_ptDown = point;
    m_bButtonDown = TRUE;
    // The strip decides what the click selects, since a Shift range involves other frames and the
    // anchor. This runs before any drag test, so OnMouseMove sees the selection the click
    // produced.
    if (CFilmWindow* strip = Strip())
        strip->OnFrameClick(*this, flags);
}

void CFilmSubWnd::OnLButtonUp(UINT flags, CPoint point) {
    m_bButtonDown = FALSE;
    m_bDragged = FALSE;
    if (CFilmDialog* dialog = Dialog())
        dialog->UpdateButtons();
    CView::OnLButtonUp(flags, point);
}

void CFilmSubWnd::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // A drag needs a selected frame, so a Ctrl click that deselected it starts none. The distance
    // is the sum of both axes and must exceed 10: 5 + 5 does not start a drag, 6 + 5 does.
    if (m_bButtonDown && m_bSelected && (flags & MK_LBUTTON) &&
        std::abs(point.x - m_ptDown.x) + std::abs(point.y - m_ptDown.y) > 10) {
        // The hover capture is given up before StartDrag takes the capture for the strip, which
        // from then on receives the moves and the button release. That is also why m_bButtonDown
        // is cleared here.
        if (m_bHover) {
            m_bHover = FALSE;
            ::ReleaseCapture();
        }
        m_bDragged = TRUE;
        m_bButtonDown = FALSE;
        if (CFilmWindow* strip = Strip()) {
            CPoint p = point;
            // The strip works in its own client coordinates, so the point is converted from the
            // frame's.
            MapWindowPoints(strip, &p, 1);
            strip->StartDrag(*this, p);
        }
        return;
    }
    // Between the press and the start of a drag the hover state stays as it is.
    if (m_bButtonDown)
        return;
    if (client.PtInRect(point)) {
        if (!m_bHover) {
            m_bHover = TRUE;
            // The capture lets the frame see the pointer leave: moves outside its window still
            // arrive here, fail the PtInRect test and remove the hover border.
            SetCapture();
            m_nBorder = m_bSelected ? 3 : 2;
            Invalidate(FALSE);
        }
    } else if (m_bHover) {
        m_bHover = FALSE;
        ::ReleaseCapture();
        m_nBorder = m_bSelected ? 3 : 0;
        Invalidate(FALSE);
    }
}

// ---- the strip ----

IMPLEMENT_DYNCREATE(CFilmWindow, CScrollView)

BEGIN_MESSAGE_MAP(CFilmWindow, CScrollView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CFilmWindow::CFilmWindow() = default;
CFilmWindow::~CFilmWindow() = default;

CFilmDialog* CFilmWindow::Dialog() const {
    return dynamic_cast<CFilmDialog*>(GetParent());
}

int CFilmWindow::OnCreate(LPCREATESTRUCT cs) {
    if (CScrollView::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // The width is taken before UpdateScrollSizes, and later kept current by OnSize, because
    // parking and the drawing of numbers depend on it.
    m_nClientWidth = client.Width();
    UpdateScrollSizes();
    return 0;
}

// The frames go with their windows, after the strip's.
void CFilmWindow::OnDestroy() {
    m_Frames.clear();
    CScrollView::OnDestroy();
}

// Goes straight to CWnd, past the view classes, for the same reason as in the frames.
int CFilmWindow::OnMouseActivate(CWnd* topWindow, UINT hitTest, UINT message) {
    return CWnd::OnMouseActivate(topWindow, hitTest, message);
}

void CFilmWindow::OnSize(UINT type, int cx, int cy) {
    CScrollView::OnSize(type, cx, cy);
    m_nClientWidth = cx;
    ShowScrollBar(SB_VERT, FALSE);
    // The scale follows the page, which is the client width.
    UpdateScrollSizes();
}

int CFilmWindow::IndexOf(const CFilmSubWnd* frame) const {
    const auto it = std::find(m_Frames.begin(), m_Frames.end(), frame);
    return it == m_Frames.end() ? -1 : int(it - m_Frames.begin());
}

// The distance in pixels by which the strip is scrolled. On a wide strip a scroll unit stands for
// m_fScrollScale pixels, so position 100 at scale 2.5 means 250. Code that needs pixels must use
// this and not the raw scroll position.
int CFilmWindow::ScrollOffset() const {
    if (!GetSafeHwnd())
        return 0;
    const int position = GetScrollPosition().x;
    return IsWide() ? int(float(position) * m_fScrollScale) : position;
}

// The true position in client coordinates, even far out of view. Hit tests, band selection and the
// numbers use this one; the index must be valid.
CRect CFilmWindow::VisibleRect(int i) const {
    CRect r = m_Frames[size_t(i)]->m_Logical;
    r.OffsetRect(-ScrollOffset(), 0);
    return r;
}

// Where the window is really put. On a wide strip this can differ from VisibleRect, so it must not
// be used to work out where a frame belongs.
CRect CFilmWindow::PlacedRect(int i) const {
    const CRect visible = VisibleRect(i);
    return IsWide() ? ParkedRect(visible, m_nClientWidth) : visible;
}

void CFilmWindow::UpdateScrollSizes() {
    if (!GetSafeHwnd())
        return;
    // The range stops at kScrollLimit however long the strip is; the scale computed below makes up
    // for the part that was cut off. Both depend on the total width and the page, so this runs
    // after a change to either.
    SetScrollSizes(MM_TEXT, CSize(std::min(m_nTotalWidth, kScrollLimit), kHeight), CSize(5 * kWidth, kHeight),
                   CSize(kWidth / 2, kHeight));
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // Reset first, so that a strip that is no longer wide, or whose scroll data cannot be read,
    // goes back to one pixel per unit.
    m_fScrollScale = 1.0f;
    if (IsWide() && GetScrollInfo(SB_HORZ, &info, SIF_ALL))
        m_fScrollScale = FilmStrip::ScrollScale(m_nTotalWidth, int(info.nPage), info.nMax);
}

void CFilmWindow::PlaceFrames() {
    for (int i = 0; i < FrameCount(); ++i) {
        CFilmSubWnd* frame = m_Frames[size_t(i)];
        if (!frame->GetSafeHwnd())
            continue;
        const CRect placed = PlacedRect(i);
        CRect now;
        frame->GetWindowRect(&now);
        ScreenToClient(&now);
        // Windows already in place are left alone. OnPaint calls this on each repaint, and moving
        // them regardless would cause needless repainting.
        if (now != placed)
            frame->MoveWindow(placed, TRUE);
    }
}

void CFilmWindow::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // Kept from before the scroll, so that OnTimer can tell how many pixels the strip has really
    // moved, which is zero at the end of the range.
    m_nPrevScroll = ScrollOffset();
    CScrollView::OnHScroll(code, pos, bar);
}

// A scroll moves the frames with the pixels; beyond the scroll range a unit is more than a pixel,
// and the frames are placed anew by the repaint.
BOOL CFilmWindow::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
    const BOOL scrolled = CScrollView::OnScrollBy(sizeScroll, doScroll);
    if (scrolled && doScroll && IsWide())
        Invalidate(TRUE);
    return scrolled;
}

void CFilmWindow::DestroyFrames() {
    // The vector is emptied before any window is destroyed, so code that runs during the
    // destruction finds no frames in m_Frames rather than dying ones.
    const std::vector<CFilmSubWnd*> frames = std::move(m_Frames);
    m_Frames.clear();
    // Each frame deletes itself with its window.
    for (CFilmSubWnd* frame : frames)
        if (frame->GetSafeHwnd())
            frame->DestroyWindow();
}

void CFilmWindow::RebuildFrames() {
    DestroyFrames();
    // The width starts over at one margin, and AddFrame adds a margin and a frame width for each
    // figure: three figures give 4 * kMargin + 3 * kWidth.
    m_nTotalWidth = kMargin;
    UpdateScrollSizes();
    Invalidate(TRUE);
    // AddFrame only reads the figures. It must not publish the order, because that would clear the
    // list being walked here.
    if (m_pOrder)
        for (CFntObj* figure : *m_pOrder)
            AddFrame(figure);
}

void CFilmWindow::AddFrame(CFntObj* figure) {
    m_nTotalWidth += kMargin + kWidth;
    UpdateScrollSizes();
    SetScrollPos(SB_HORZ, GetScrollPos(SB_HORZ), TRUE);
    auto* frame = static_cast<CFilmSubWnd*>(RUNTIME_CLASS(CFilmSubWnd)->CreateObject());
    if (!frame)
        return;
    frame->SetFigure(figure);
    // The new frame takes the slot after the last one; FrameCount is still the old count, as the
    // frame joins m_Frames only at the end.
    frame->m_Logical = FrameRect(FrameCount());
    CRect placed = frame->m_Logical;
    placed.OffsetRect(-ScrollOffset(), 0);
    if (IsWide())
        placed = ParkedRect(placed, m_nClientWidth);
    // A view that could not be made has deleted itself.
    if (!frame->Create(nullptr, "SubWnd", WS_CHILD | WS_VISIBLE, placed, this, UINT(FrameCount() + 1)))
        return;
    // Reached only with a window made, so a failed creation leaves no dangling pointer in the
    // vector.
    m_Frames.push_back(frame);
}

// Called after m_Frames has been reordered. The slots are given out again by index, then the
// windows are moved, and the order is written back last.
void CFilmWindow::LayoutFrames() {
    for (int i = 0; i < FrameCount(); ++i)
        m_Frames[size_t(i)]->m_Logical = FrameRect(i);
    PlaceFrames();
    PublishOrder();
    Invalidate(TRUE);
}

// Rewrites the list given through SetOrderList, so it changes with each move and not first when OK
// is pressed. The dialog's parent is then redrawn to show the new order.
void CFilmWindow::PublishOrder() {
    if (!m_pOrder)
        return;
    m_pOrder->clear();
    for (CFilmSubWnd* frame : m_Frames)
        m_pOrder->push_back(frame->Figure());
    if (CFilmDialog* dialog = Dialog())
        if (CWnd* view = dialog->GetParent())
            view->Invalidate(FALSE);
}

// Describes the strip for the FilmStrip functions: the indexes in their present order and, in
// parallel, the selection flags. Three frames with the middle one selected give figures 0, 1, 2
// and flags false, true, false.
FilmStrip::Order CFilmWindow::CurrentOrder() const {
    FilmStrip::Order order;
    for (int i = 0; i < FrameCount(); ++i) {
        order.figures.push_back(i);
        order.selected.push_back(m_Frames[size_t(i)]->IsSelected() != 0);
    }
    return order;
}

// The indexes refer to m_Frames as it stood at CurrentOrder, so no frame may be added or removed
// in between. Frames A, B, C with figures 2, 0, 1 become C, A, B.
void CFilmWindow::ApplyOrder(const FilmStrip::Order& order, int anchor) {
    std::vector<CFilmSubWnd*> frames;
    for (int i : order.figures)
        frames.push_back(m_Frames[size_t(i)]);
    m_Frames = frames;
    m_nAnchor = anchor;
    LayoutFrames();
}

// Moves the selection behind frame m_nInsertAfter, which FindInsertPosition or SetInsertion must
// have set beforehand. The insertion flag is cleared afterwards so that a later drag does not
// reuse this place.
void CFilmWindow::MoveSelectedFrames() {
    FilmStrip::Order order = CurrentOrder();
    const int anchor = FilmStrip::MoveSelected(order, m_nInsertAfter, m_nAnchor);
    ApplyOrder(order, anchor);
    m_bInsertionSet = FALSE;
}

void CFilmWindow::MoveSelectedEarlier() {
    FilmStrip::Order order = CurrentOrder();
    const int anchor = FilmStrip::MoveEarlier(order, m_nAnchor);
    ApplyOrder(order, anchor);
}

void CFilmWindow::MoveSelectedLater() {
    FilmStrip::Order order = CurrentOrder();
    const int anchor = FilmStrip::MoveLater(order, m_nAnchor);
    ApplyOrder(order, anchor);
}

BOOL CFilmWindow::CanMoveEarlier() const {
    return FilmStrip::CanMoveEarlier(CurrentOrder());
}

BOOL CFilmWindow::CanMoveLater() const {
    return FilmStrip::CanMoveLater(CurrentOrder());
}

void CFilmWindow::FindInsertPosition(int x) {
    std::vector<CRect> visible;
    for (int i = 0; i < FrameCount(); ++i)
        visible.push_back(VisibleRect(i));
    // Without a result the last marker and insertion place stay in force.
    if (const auto insertion = FilmStrip::FindInsertPosition(x, visible)) {
        m_nMarkerX = insertion->markerX;
        m_nInsertAfter = insertion->after;
        m_bInsertionSet = TRUE;
    }
}

void CFilmWindow::SelectFramesInBand(BOOL keep) {
    // The band may be drawn in either direction, hence the normalizing. Height plays no part: a
    // frame is in when its centre lies in the half-open range, so for a band from 10 to 60 a
    // centre at 10 is in and one at 60 is out.
    CRect band(m_ptBandStart, m_ptBandEnd);
    band.NormalizeRect();
    for (int i = 0; i < FrameCount(); ++i) {
        const int c = VisibleRect(i).CenterPoint().x;
        if (c >= band.left && c < band.right) {
            m_Frames[size_t(i)]->Select();
            // The anchor ends up on the rightmost frame inside the band, from which a later Shift
            // click extends.
            m_nAnchor = i;
        } else if (!keep) {
            m_Frames[size_t(i)]->Deselect();
        }
    }
}

void CFilmWindow::RedrawFrames() {
    for (CFilmSubWnd* frame : m_Frames)
        frame->Invalidate(TRUE);
}

void CFilmWindow::OnFrameClick(CFilmSubWnd& frame, UINT flags) {
    const int index = IndexOf(&frame);
    if (index < 0)
        return;
    // Ctrl toggles this one frame and moves the anchor to it, leaving the others as they are.
    if (flags & MK_CONTROL) {
        m_nAnchor = index;
        if (frame.IsSelected())
            frame.Deselect();
        else
            frame.Select();
    } else if (flags & MK_SHIFT) {
        for (CFilmSubWnd* f : m_Frames)
            f->Deselect();
        // The anchor may be unset or lie past the end of the strip; the clicked frame then becomes
        // the anchor and the whole selection.
        if (m_nAnchor < 0 || m_nAnchor >= FrameCount()) {
            m_nAnchor = index;
            frame.Select();
        } else {
            // The range runs in either direction and includes both ends: anchor 4 and a click on 2
            // select 4, 3 and 2. The anchor stays, so the next Shift click measures from the same
            // frame.
            const int step = index >= m_nAnchor ? 1 : -1;
            for (int i = m_nAnchor;; i += step) {
                m_Frames[size_t(i)]->Select();
                if (i == index)
                    break;
            }
        }
    } else if (!frame.IsSelected()) {
        for (CFilmSubWnd* f : m_Frames)
            f->Deselect();
        m_nAnchor = index;
        frame.Select();
    }
}

void CFilmWindow::StartDrag(CFilmSubWnd& frame, CPoint point) {
    // Nothing is started when the selection cannot move either way.
    if (!CanMoveEarlier() && !CanMoveLater())
        return;
    m_rcDragAnchor = frame.m_Logical;
    m_bDrag = TRUE;
    m_ptBandEnd = point;
    SetTimer(kScrollTimer, 100, nullptr);
    SetCapture();
    // The outlines are kept in strip coordinates and shifted by the scroll offset when drawn, so a
    // scroll during the drag needs no correction to them.
    m_DragRects.clear();
    for (CFilmSubWnd* f : m_Frames)
        if (f->IsSelected())
            m_DragRects.push_back(f->m_Logical);
    // Must come before the drawing, which uses the marker position found here.
    FindInsertPosition(point.x);
    CClientDC dc(this);
    DrawDragFeedback(&dc);
}

// DrawFocusRect inverts pixels, so a second call with the same points erases the band. The points
// must therefore not change between the two calls, and the flag records which state the screen is
// in.
void CFilmWindow::DrawBand(CDC* dc) {
    CRect band(m_ptBandStart, m_ptBandEnd);
    band.NormalizeRect();
    dc->DrawFocusRect(&band);
    m_bBandShown = !m_bBandShown;
}

void CFilmWindow::DrawDragFeedback(CDC* dc) {
    const int oldRop = dc->SetROP2(R2_NOT);
    for (CRect r : m_DragRects) {
        r.OffsetRect(-ScrollOffset(), 0);
        dc->DrawFocusRect(&r);
    }
    LOGBRUSH brush{BS_SOLID, RGB(255, 0, 0), 0};
    CPen marker(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 3, &brush);
    CPen* old = dc->SelectObject(&marker);
    // This mode too restores the pixels when the same line is drawn twice, so the whole feedback
    // is removed by a second call with unchanged outlines, marker and scroll offset.
    dc->SetROP2(R2_NOTXORPEN);
    const int x = m_nMarkerX;
    // A stem across the height of the strip with a short bar at either end. LineTo leaves out its
    // end point, so going from x - 3 to x + 4 is centred on x.
    dc->MoveTo(x - 3, kTop - 3);
    dc->LineTo(x + 4, kTop - 3);
    dc->MoveTo(x, kTop - 1);
    dc->LineTo(x, kTop + kHeight + 1);
    dc->MoveTo(x - 3, kTop + kHeight + 2);
    dc->LineTo(x + 4, kTop + kHeight + 2);
    dc->SelectObject(old);
    dc->SetROP2(oldRop);
    m_bFeedbackShown = !m_bFeedbackShown;
}

// The frames stand where the scroll position puts them; the numbers go under those in view.
void CFilmWindow::OnDraw(CDC* dc) {
    CFilmDialog* dialog = Dialog();
    if (!dialog)
        return;
    CFont* font = dialog->GetFont();
    CFont* old = font ? dc->SelectObject(font) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    for (int i = 0; i < FrameCount(); ++i) {
        const CRect v = VisibleRect(i);
        // Frames well out of view are skipped, with about 100 pixels of slack on either side.
        if (v.left < -99 || v.right >= m_nClientWidth + 100)
            continue;
        CString number;
        number.Format("%d", i + 1);
        CRect text(v.left, v.bottom, v.right, v.bottom + dialog->TextHeight());
        // This call only measures: it shrinks the rectangle to the text, which is then moved under
        // the middle of the frame. A frame centred at 150 and a text centred at 112 give a shift
        // of 38.
        dc->DrawText(number, &text, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        text.OffsetRect(v.CenterPoint().x - text.CenterPoint().x, 0);
        // A number too wide for its frame keeps its first digits, as it may not begin left of the
        // frame.
        if (text.left < v.left + 2)
            text.OffsetRect(v.left + 2 - text.left, 0);
        dc->DrawText(number, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
    if (old)
        dc->SelectObject(old);
}

// Painted in client pixels: beyond the scroll range the scroll position is not the pixel offset.
void CFilmWindow::OnPaint() {
    CPaintDC dc(this);
    PlaceFrames();
    OnDraw(&dc);
    // After a repaint the inverted marks count as gone, so the next mouse move draws new ones
    // without first trying to erase.
    m_bBandShown = FALSE;
    m_bFeedbackShown = FALSE;
}

void CFilmWindow::OnLButtonDown(UINT, CPoint point) {
    // A press on the strip itself, beside the frames, starts a selection band. The timer scrolls
    // while the pointer is held past an edge, and the capture keeps moves coming from out there.
    SetTimer(kScrollTimer, 100, nullptr);
    m_ptBandStart = m_ptBandEnd = point;
    m_bBand = TRUE;
    SetCapture();
    CClientDC dc(this);
    m_bBandShown = FALSE;
    DrawBand(&dc);
}

void CFilmWindow::OnMouseMove(UINT flags, CPoint point) {
    if (!(flags & MK_LBUTTON))
        return;
    CClientDC dc(this);
    if (m_bBand) {
        // The old band is erased before its end point changes; otherwise the inverted lines would
        // stay behind.
        if (m_bBandShown)
            DrawBand(&dc);
        SelectFramesInBand((flags & (MK_SHIFT | MK_CONTROL)) != 0);
        m_ptBandEnd = point;
        DrawBand(&dc);
        return;
    }
    if (m_bDrag) {
        if (m_bFeedbackShown)
            DrawDragFeedback(&dc);
        m_ptBandEnd = point;
        FindInsertPosition(point.x);
        // The pointer is turned into a strip position before it is compared: at 130 with an offset
        // of 200 and an anchor centre of 300, dx is 30. Outlines and anchor shift by the same
        // amount, so they keep their distances from one another.
        const int dx = point.x + ScrollOffset() - m_rcDragAnchor.CenterPoint().x;
        for (CRect& r : m_DragRects)
            r.OffsetRect(dx, 0);
        m_rcDragAnchor.OffsetRect(dx, 0);
        DrawDragFeedback(&dc);
    }
}

void CFilmWindow::OnLButtonUp(UINT, CPoint point) {
    KillTimer(kScrollTimer);
    if (m_bBand) {
        m_bBand = FALSE;
        ::ReleaseCapture();
        if (m_bBandShown) {
            CClientDC dc(this);
            DrawBand(&dc);
        }
        m_ptBandEnd = point;
        SelectFramesInBand(FALSE);
    } else if (m_bDrag) {
        m_bDrag = FALSE;
        m_DragRects.clear();
        // A drag that found no insertion place on the way tries once more at the point of release.
        if (!m_bInsertionSet)
            FindInsertPosition(point.x);
        MoveSelectedFrames();
        ::ReleaseCapture();
        Invalidate(TRUE);
        // OK is disabled when the dialog opens and becomes available through a drop like this or a
        // move button.
        if (CFilmDialog* dialog = Dialog())
            dialog->EnableOk();
    }
    if (CFilmDialog* dialog = Dialog())
        dialog->UpdateButtons();
}

// While a band or a drag is past an edge the strip scrolls a line; the band's start and the marker
// keep to their frames, and the feedback, which the scroll smeared, is drawn anew.
void CFilmWindow::OnTimer(UINT_PTR id) {
    if (id != kScrollTimer) {
        CScrollView::OnTimer(id);
        return;
    }
    if (!m_bBand && !m_bDrag)
        return;
    // During a drag m_ptBandEnd holds the pointer too, so one test serves both modes. SendMessage
    // returns after the scroll is done, so the offset below is already the new one.
    if (m_ptBandEnd.x > m_nClientWidth)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    else if (m_ptBandEnd.x < 0)
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    else
        return;
    const int scrolled = ScrollOffset() - m_nPrevScroll;
    if (scrolled == 0)
        return;
    m_ptBandStart.x -= scrolled;
    m_nMarkerX -= scrolled;
    Invalidate(TRUE);
    // The repaint is forced now, which also clears the shown flags; the drawing that follows thus
    // starts from a fresh picture and sets its flag correctly.
    UpdateWindow();
    CClientDC dc(this);
    if (m_bBand)
        DrawBand(&dc);
    else
        DrawDragFeedback(&dc);
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CFilmDialog, CDialog)
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(CFilmDialog::kToStart, &CFilmDialog::OnToStart)
    ON_BN_CLICKED(CFilmDialog::kEarlier, &CFilmDialog::OnEarlier)
    ON_BN_CLICKED(CFilmDialog::kLater, &CFilmDialog::OnLater)
    ON_BN_CLICKED(CFilmDialog::kToEnd, &CFilmDialog::OnToEnd)
    ON_BN_CLICKED(CFilmDialog::kFitFrames, &CFilmDialog::OnFitFrames)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFF, &CFilmDialog::OnToolTipNeedText)
END_MESSAGE_MAP()

CFilmDialog::CFilmDialog(CGlyphwrightView* view, std::vector<CFntObj*>& order)
    : CDialog(kTemplate, view), m_pView(view), m_Order(order) {}

// A button's string is "prompt\ntip": the prompt goes to the main frame's status bar, the tip to
// the tooltip. The buttons are tools by window handle; ids 0 to 2 (OK, Cancel) have none.
BOOL CFilmDialog::OnToolTipNeedText(UINT, NMHDR* header, LRESULT* result) {
    if (!header)
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    const UINT id = (info->uFlags & TTF_IDISHWND) ? UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)))
                                                  : UINT(header->idFrom);
    if (id <= 2)
        return FALSE;
    const PromptAndTip text = SplitPromptAndTip(AfxLoadString(id));
    SetToolTipText(*info, text.tip);
    // Without a view the main window is tried, and a window that is no glyph frame simply gets no
    // prompt.
    if (auto* frame = dynamic_cast<IGlyphFrame*>(m_pView ? m_pView->GetParentFrame() : AfxGetMainWnd()))
        frame->SetStatusInfo(text.prompt);
    if (result)
        *result = 0;
    return TRUE;
}

CFilmDialog::~CFilmDialog() = default;

IGlyphProgram* CFilmDialog::Program() const {
    return m_pView ? m_pView->Program() : nullptr;
}

BOOL CFilmDialog::CreateFilmWindow() {
    CRect client;
    GetClientRect(&client);
    // This is the lower edge, not the height, since the strip begins at 2. With text 13 high and a
    // scroll bar of 17 the edge is at 102 and the strip is 100 high, the same as in FitStrip.
    const int stripHeight = m_nTextHeight + ::GetSystemMetrics(SM_CYHSCROLL) + 72;
    auto* strip = static_cast<CFilmWindow*>(RUNTIME_CLASS(CFilmWindow)->CreateObject());
    if (!strip)
        return FALSE;
    // A view that could not be made has deleted itself; one that was made goes with its window.
    if (!strip->Create(nullptr, "FilmWindow", WS_CHILD | WS_VISIBLE, CRect(5, 2, client.Width() - 5, stripHeight), this, kStrip))
        return FALSE;
    m_pStrip = strip;
    return TRUE;
}

// The steps depend on each other: the text height sizes the strip, the strip's rectangle places
// the buttons, and their right end gives the least width of the dialog. If the strip cannot be
// made, the dialog still opens but the rest is skipped.
BOOL CFilmDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    {
        CClientDC dc(this);
        CWnd* parent = GetParent();
        CFont* font = parent ? parent->GetFont() : nullptr;
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        CRect r(0, 0, 0, 0);
        dc.DrawText("100", &r, DT_CALCRECT);
        m_nTextHeight = std::max(1, r.Height());
        if (old)
            dc.SelectObject(old);
    }
    if (!CreateFilmWindow())
        return TRUE;
    CRect client;
    GetClientRect(&client);
    {
        CWaitCursor wait;
        m_pStrip->SetOrderList(&m_Order);
        CRect common(0, 0, 0, 0);
        bool first = true;
        for (CFntObj* f : m_Order) {
            // The common box is the union of the shape boxes and is set before the frames are
            // made, because they scale their drawing by it. The first box is taken as it is, so
            // the empty starting rectangle at 0, 0 has no influence.
            const CRect s = *f->GetShapeRect();
            if (first)
                common = s, first = false;
            else
                common.UnionRect(CRect(common), s);
        }
        m_pStrip->m_rcCommon = common;
        m_pStrip->RebuildFrames();
    }
    static constexpr UINT kIcons[5] = {202, 198, 199, 201, 200};
    // Runs parallel to kIcons and to m_Buttons. Index 0 must stay the fit button, as OnFitFrames
    // and the restored state below address it by that index.
    static constexpr int kIds[5] = {kFitFrames, kToStart, kEarlier, kLater, kToEnd};
    IGlyphProgram* app = Program();
    m_Tips.Create(this);
    for (int i = 0; i < 5; ++i) {
        m_Buttons[i].SubclassDlgItem(kIds[i], this);
        if (app && m_Buttons[i].m_hWnd)
            m_Buttons[i].SetIcon(app->ResourceIcon(kIcons[i]));
        // The text is asked for when the tip shows (OnToolTipNeedText).
        if (m_Tips.GetSafeHwnd() && m_Buttons[i].m_hWnd)
            m_Tips.AddTool(&m_Buttons[i]);
    }
    if (m_Tips.GetSafeHwnd())
        m_Tips.Activate(TRUE);
    // The strip opens with nothing selected and nothing moved; UpdateButtons and EnableOk switch
    // these on later.
    for (int id : {int(kToStart), int(kEarlier), int(kLater), int(kToEnd), int(IDOK)})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(FALSE);
    // Layout: the buttons under the strip, OK and Cancel beside them.
    CRect strip;
    m_pStrip->GetWindowRect(&strip);
    ScreenToClient(&strip);
    int x = strip.left;
    const int top = strip.bottom + 5;
    CWnd* fit = GetDlgItem(kFitFrames);
    if (fit)
        fit->MoveWindow(x, top, 26, 22);
    x += 26 + 10;
    for (int id : {int(kToStart), int(kEarlier), int(kLater), int(kToEnd)}) {
        if (CWnd* w = GetDlgItem(id))
            w->MoveWindow(x, top, 26, 22);
        // The place advances even if a button is missing, so the others keep their positions.
        x += 26;
    }
    x += 150;
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    CRect okRect(0, 0, 50, 22);
    if (ok) {
        ok->GetWindowRect(&okRect);
        ok->MoveWindow(x, top, okRect.Width(), okRect.Height());
    }
    x += okRect.Width() + 20;
    if (cancel)
        cancel->MoveWindow(x, top, okRect.Width(), okRect.Height());
    x += okRect.Width();
    CRect window;
    GetWindowRect(&window);
    // The difference between the outer and client sizes is the border and title, added because the
    // window is sized by its outer measure.
    const int frameX = window.Width() - client.Width(), frameY = window.Height() - client.Height();
    const int width = x + 8 + frameX;
    const int height = std::max(top + okRect.Height(), top + 22) + 8 + frameY;
    m_MinSize = CSize(width, height);
    CRect parent(0, 0, 0, 0);
    if (CWnd* p = GetParent())
        p->GetWindowRect(&parent);
    int stored = app ? app->ProfileInt(SysenvSection, "FilmDialogWidth", width) : width;
    // A stored width is taken within the laid-out width and the desktop's.
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // The upper bound is raised to at least the laid-out width, since clamp needs its bounds in
    // order: with a layout of 600 on a desktop of 500 the result is 600.
    stored = std::clamp(stored, width, std::max(width, int(work.Width())));
    SetWindowPos(nullptr, parent.left + 20, parent.top + 20, stored, height, SWP_NOZORDER);
    if (app && (app->ProfileInt(SysenvSection, "FilmDialogButtonState", 0) & 1)) {
        m_Buttons[0].SetCheck(1);
        // SetCheck sends no click, so the flag is set here and the frames are redrawn by hand.
        m_bFitFrames = TRUE;
        m_pStrip->RedrawFrames();
    }
    return TRUE;
}

BOOL CFilmDialog::PreTranslateMessage(MSG* msg) {
    // The tooltip has to see the mouse messages before they are dispatched, to know when the
    // pointer rests on a button.
    if (m_Tips.GetSafeHwnd())
        m_Tips.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CFilmDialog::OnGetMinMaxInfo(MINMAXINFO* info) {
    if (m_MinSize.cx > 0) {
        info->ptMinTrackSize = CPoint(m_MinSize.cx, m_MinSize.cy);
        // Least and greatest height are the same, so the user can resize the dialog in width only.
        if (m_MinSize.cy > 0)
            info->ptMaxTrackSize.y = m_MinSize.cy;
    }
}

void CFilmDialog::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    FitStrip(cx);
}

void CFilmDialog::FitStrip(int clientWidth) {
    // A size message can arrive while there is no strip yet, hence the test. The width is kept at
    // 1 or more however narrow the dialog gets.
    if (m_pStrip && m_pStrip->m_hWnd)
        m_pStrip->MoveWindow(5, 2, std::max(1, clientWidth - 10), m_nTextHeight + ::GetSystemMetrics(SM_CYHSCROLL) + 72 - 2);
}

void CFilmDialog::OnDestroy() {
    CRect window;
    GetWindowRect(&window);
    if (IGlyphProgram* app = Program()) {
        // The outer width is stored, the same measure OnInitDialog reads back, and it is stored
        // whether the dialog closed with OK or Cancel.
        app->StoreProfileInt(SysenvSection, "FilmDialogWidth", window.Width());
        app->StoreProfileInt(SysenvSection, "FilmDialogButtonState", m_bFitFrames ? 1 : 0);
    }
    if (m_Tips.GetSafeHwnd())
        m_Tips.DestroyWindow();
    m_pStrip = nullptr; // it goes with its window
    CDialog::OnDestroy();
}

// Runs once for every frame whose state changes, so selecting a range updates the view's highlight
// and the buttons several times.
void CFilmDialog::SelectionChanged() {
    if (m_pView)
        m_pView->SetHighlightedObjects(m_Selected);
    UpdateButtons();
}

void CFilmDialog::UpdateButtons() {
    if (!m_pStrip)
        return;
    // Both buttons of a direction share one condition: what can go one place earlier can also go
    // to the start.
    const BOOL earlier = m_pStrip->CanMoveEarlier(), later = m_pStrip->CanMoveLater();
    for (int id : {int(kToStart), int(kEarlier)})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(earlier);
    for (int id : {int(kLater), int(kToEnd)})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(later);
}

void CFilmDialog::EnableOk() {
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
}

void CFilmDialog::OnToStart() {
    if (!m_pStrip)
        return;
    // -1 stands for the place before the first frame, and the move then runs just as after a drag.
    m_pStrip->SetInsertion(-1);
    m_pStrip->MoveSelectedFrames();
    // The move has changed what can still go either way, so the buttons are checked again.
    UpdateButtons();
    EnableOk();
}

void CFilmDialog::OnEarlier() {
    if (!m_pStrip)
        return;
    m_pStrip->MoveSelectedEarlier();
    UpdateButtons();
    EnableOk();
}

void CFilmDialog::OnLater() {
    if (!m_pStrip)
        return;
    m_pStrip->MoveSelectedLater();
    UpdateButtons();
    EnableOk();
}

void CFilmDialog::OnToEnd() {
    if (!m_pStrip)
        return;
    // The index of the last frame, so the selection lands behind it: with 5 frames this is 4.
    m_pStrip->SetInsertion(m_pStrip->FrameCount() - 1);
    m_pStrip->MoveSelectedFrames();
    UpdateButtons();
    EnableOk();
}

void CFilmDialog::OnFitFrames() {
    // The flag follows the button, and the redraw makes the frames pick their scale again.
    m_bFitFrames = m_Buttons[0].GetCheck() != 0;
    if (m_pStrip)
        m_pStrip->RedrawFrames();
}
