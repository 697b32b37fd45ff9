/*
 * Draws a fixed-size bar whose filled part follows a position kept between two range ends.
 * SetRange and SetPos hold the position inside the range, and OnDraw turns it into a fill
 * rectangle for the visual manager. In endless mode the fill is empty and the manager gets a flag
 * instead.
 */
#include "platform/ui/ribbon/RibbonProgressBar.h"

#include "platform/ui/looks/VisualManager.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CMFCRibbonProgressBar, CMFCRibbonBaseElement)

CMFCRibbonProgressBar::CMFCRibbonProgressBar(UINT id, int width, int height, BOOL vertical)
    : m_nWidth(width), m_nHeight(height), m_bVertical(vertical) {
    m_nID = id;
}

void CMFCRibbonProgressBar::SetRange(int min, int max) {
    m_nMin = min;
    m_nMax = max;
    // The ends may come in falling order, but std::clamp needs its lower bound first.
    m_nPos = std::clamp(m_nPos, std::min(min, max), std::max(min, max));
    Redraw();
}

void CMFCRibbonProgressBar::SetPos(int pos, BOOL redraw) {
    m_nPos = std::clamp(pos, std::min(m_nMin, m_nMax), std::max(m_nMin, m_nMax));
    if (redraw)
        Redraw();
}

CSize CMFCRibbonProgressBar::GetRegularSize(CDC*) {
    return m_bVertical ? CSize(m_nHeight, m_nWidth) : CSize(m_nWidth, m_nHeight);
}

void CMFCRibbonProgressBar::OnDraw(CDC* dc) {
    if (m_rect.IsRectEmpty())
        return;
    CRect bar = m_rect;
    bar.DeflateRect(m_szMargin.cx, m_szMargin.cy + 1);
    CRect done = bar;
    done.DeflateRect(1, 1);
    // Widened before subtracting, so that ends far apart don't overflow int; a zero range is
    // caught below, before the division.
    const long long range = std::abs(static_cast<long long>(m_nMax) - m_nMin);
    if (m_bInfiniteMode || range == 0) {
        done.SetRectEmpty();
    } else if (m_bVertical) {
        // Fills from the bottom up: 20 pixels of height, range 0 to 100 and position 25 give 5
        // pixels. A range of 100 down to 0 at position 75 also fills a quarter, since both
        // distances are absolute.
        done.top = done.bottom - int(done.Height() * std::abs(static_cast<long long>(m_nPos) - m_nMin) / range);
    } else {
        done.right = done.left + int(done.Width() * std::abs(static_cast<long long>(m_nPos) - m_nMin) / range);
    }
    CMFCVisualManager::GetInstance()->OnDrawRibbonProgressBar(dc, bar, done, m_bInfiniteMode);
}

void CMFCRibbonProgressBar::CopyFrom(const CMFCRibbonBaseElement& source) {
    CMFCRibbonBaseElement::CopyFrom(source);
    if (const auto* progress = dynamic_cast<const CMFCRibbonProgressBar*>(&source)) {
        m_nWidth = progress->m_nWidth;
        m_nHeight = progress->m_nHeight;
        m_bVertical = progress->m_bVertical;
        m_nMin = progress->m_nMin;
        m_nMax = progress->m_nMax;
        m_nPos = progress->m_nPos;
        m_bInfiniteMode = progress->m_bInfiniteMode;
    }
}
