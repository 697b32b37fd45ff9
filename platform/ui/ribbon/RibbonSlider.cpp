/*
 * Maps a position in a range to a thumb on a horizontal channel and back, and turns mouse input
 * into position changes and commands. OnAfterChangeRect splits the element's rectangle into the
 * channel and the optional zoom buttons, and drawing and hit tests then use those parts. A press
 * only records the part under the pointer; a move, the release or a repeat tick changes the
 * position through SetPos, which limits it and moves the thumb, and then sends the command.
 */
#include "platform/ui/ribbon/RibbonSlider.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/looks/VisualManager.h"
#include "platform/ui/ribbon/RibbonBar.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CMFCRibbonSlider, CMFCRibbonBaseElement)

namespace {
constexpr int kZoomButton = 16;
constexpr int kThumbWidth = 8;
constexpr int kThumbHeight = 14;
constexpr int kRepeatDelay = 100;
} // namespace

CMFCRibbonSlider::CMFCRibbonSlider() = default;

CMFCRibbonSlider::CMFCRibbonSlider(UINT id, int width) : m_nWidth(width) {
    m_nID = id;
}

void CMFCRibbonSlider::SetRange(int min, int max) {
    // Ends in the wrong order are swapped, so m_nMin <= m_nMax holds for the clamps and the thumb
    // arithmetic in the other methods.
    m_nMin = std::min(min, max);
    m_nMax = std::max(min, max);
    m_nPos = std::clamp(m_nPos, m_nMin, m_nMax);
    SetThumbRect();
}

void CMFCRibbonSlider::SetPos(int pos, BOOL redraw) {
    m_nPos = std::clamp(pos, m_nMin, m_nMax);
    SetThumbRect();
    if (redraw)
        Redraw();
}

CSize CMFCRibbonSlider::GetRegularSize(CDC*) {
    const int row = m_pRibbonBar ? m_pRibbonBar->GetRowHeight() : 22;
    // The zoom buttons add to the width instead of shortening the channel: a width of 100 becomes
    // 132 plus the margins.
    return CSize(m_nWidth + (m_bZoomButtons ? 2 * kZoomButton : 0) + 2 * m_szMargin.cx, row);
}

void CMFCRibbonSlider::OnAfterChangeRect(CDC*) {
    // Cleared first, so that a slider without zoom buttons, or one that is hidden, keeps no old
    // button rectangles that GetHitTest could still hit.
    m_rectZoomOut.SetRectEmpty();
    m_rectZoomIn.SetRectEmpty();
    m_rectSlider = m_rect;
    if (m_rect.IsRectEmpty()) {
        m_rectThumb.SetRectEmpty();
        return;
    }
    m_rectSlider.DeflateRect(m_szMargin.cx, 0);
    if (m_bZoomButtons) {
        const int top = m_rect.top + (m_rect.Height() - kZoomButton) / 2;
        m_rectZoomOut = CRect(m_rectSlider.left, top, m_rectSlider.left + kZoomButton, top + kZoomButton);
        m_rectZoomIn = CRect(m_rectSlider.right - kZoomButton, top, m_rectSlider.right, top + kZoomButton);
        // The channel ends where the buttons begin, so the three parts never overlap.
        m_rectSlider.left = m_rectZoomOut.right;
        m_rectSlider.right = m_rectZoomIn.left;
    }
    SetThumbRect();
}

void CMFCRibbonSlider::SetThumbRect() {
    if (m_rectSlider.IsRectEmpty()) {
        m_rectThumb.SetRectEmpty();
        return;
    }
    // The thumb's left edge travels the channel's width less the thumb's own. With a channel of
    // 100 pixels the travel is 92, so position 50 of 0 to 100 puts the thumb 46 pixels in. An
    // empty range leaves it at the left end.
    const int travel = m_rectSlider.Width() - kThumbWidth;
    const int range = m_nMax - m_nMin;
    const int offset = range > 0 ? int(std::lround(double(m_nPos - m_nMin) * travel / range)) : 0;
    const int left = m_rectSlider.left + offset;
    const int top = m_rectSlider.top + (m_rectSlider.Height() - kThumbHeight) / 2;
    m_rectThumb = CRect(left, top, left + kThumbWidth, top + kThumbHeight);
}

int CMFCRibbonSlider::GetPosFromPoint(int x) const {
    const int travel = m_rectSlider.Width() - kThumbWidth;
    if (travel <= 0)
        return m_nPos;
    // The inverse of SetThumbRect, taking x as the middle of the thumb: 50 pixels into a channel
    // of 100 gives (50 - 4) / 92, half the range. Points beyond the ends give values outside 0 to
    // 1, which the clamp below brings back.
    const double part = double(x - m_rectSlider.left - kThumbWidth / 2) / travel;
    const int pos = m_nMin + int(std::lround(part * (m_nMax - m_nMin)));
    return std::clamp(pos, m_nMin, m_nMax);
}

int CMFCRibbonSlider::GetHitTest(CPoint point) const {
    if (m_rectZoomIn.PtInRect(point))
        return nZoomIn;
    if (m_rectZoomOut.PtInRect(point))
        return nZoomOut;
    // The whole channel counts as the thumb, so a click beside the thumb moves it there.
    if (m_rectSlider.PtInRect(point))
        return nThumb;
    return nNone;
}

void CMFCRibbonSlider::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const UINT disabled = m_bIsDisabled ? AFX_LOOK_DISABLED : 0;
    const auto partState = [&](int part) {
        UINT state = disabled;
        if (m_nHighlighted == part)
            state |= AFX_LOOK_HOT;
        if (m_nPressed == part)
            state |= AFX_LOOK_PRESSED;
        return state;
    };
    const int middle = m_rectSlider.top + m_rectSlider.Height() / 2;
    look->OnDrawRibbonSliderChannel(dc, CRect(m_rectSlider.left + 2, middle - 1, m_rectSlider.right - 2, middle + 1));
    look->OnDrawRibbonSliderThumb(dc, m_rectThumb, partState(nThumb));
    if (m_bZoomButtons) {
        look->OnDrawRibbonSliderZoomButton(dc, m_rectZoomOut, FALSE, partState(nZoomOut));
        look->OnDrawRibbonSliderZoomButton(dc, m_rectZoomIn, TRUE, partState(nZoomIn));
    }
}

void CMFCRibbonSlider::OnLButtonDown(CPoint point) {
    if (m_bIsDisabled)
        return;
    m_nPressed = GetHitTest(point);
    // OnLButtonUp compares the two, so a click must work even if no mouse move came before it.
    m_nHighlighted = m_nPressed;
    Redraw();
}

void CMFCRibbonSlider::OnLButtonUp(CPoint point) {
    // A release away from the pressed part does nothing. A thumb drag that ends off the slider
    // loses nothing by this, as OnMouseMove has already set and sent its last position.
    if (m_bIsDisabled || m_nPressed == nNone || m_nPressed != m_nHighlighted)
        return;
    switch (m_nPressed) {
    case nZoomIn:
        SetPos(m_nPos + m_nPageSize);
        break;
    case nZoomOut:
        SetPos(m_nPos - m_nPageSize);
        break;
    default:
        SetPos(GetPosFromPoint(point.x));
        break;
    }
    NotifyCommand();
}

void CMFCRibbonSlider::OnMouseMove(CPoint point) {
    if (m_bIsDisabled)
        return;
    const int hit = GetHitTest(point);
    if (hit != m_nHighlighted) {
        m_nHighlighted = hit;
        Redraw();
    }
    // Only x counts here, so a drag goes on while the pointer is above or below the channel. The
    // command is sent only when the position really changes, not for each move.
    if (m_nPressed == nThumb) {
        const int pos = GetPosFromPoint(point.x);
        if (pos != m_nPos) {
            SetPos(pos);
            NotifyCommand();
        }
    }
}

void CMFCRibbonSlider::OnHighlight(BOOL highlight) {
    // With the highlight gone, a held zoom button stops stepping and its release is ignored.
    if (!highlight)
        m_nHighlighted = nNone;
    CMFCRibbonBaseElement::OnHighlight(highlight);
}

BOOL CMFCRibbonSlider::IsAutoRepeatMode(int& delay) const {
    delay = kRepeatDelay;
    return m_nPressed == nZoomIn || m_nPressed == nZoomOut;
}

BOOL CMFCRibbonSlider::OnAutoRepeat() {
    if (m_bIsDisabled)
        return FALSE;
    // The pointer has left the held button: no step, but still TRUE, so that stepping can go on
    // once it is back.
    if (m_nPressed != m_nHighlighted)
        return TRUE;
    if (m_nPressed == nZoomIn)
        SetPos(m_nPos + m_nPageSize);
    else if (m_nPressed == nZoomOut)
        SetPos(m_nPos - m_nPageSize);
    else
        return FALSE;
    NotifyCommand();
    return TRUE;
}

void CMFCRibbonSlider::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonBaseElement::CopyFrom(source);
    const auto* slider = dynamic_cast<const CMFCRibbonSlider*>(&source);
    if (!slider)
        return;
    // Settings and position are copied, but not the pressed and highlighted parts or the
    // rectangles, which a copy gets from its own layout and mouse input.
    m_nWidth = slider->m_nWidth;
    m_nMin = slider->m_nMin;
    m_nMax = slider->m_nMax;
    m_nPos = slider->m_nPos;
    m_nPageSize = slider->m_nPageSize;
    m_bZoomButtons = slider->m_bZoomButtons;
}
