/*
 * Previews one filled area at a fixed zoom and lets clicks switch the areas inside it between
 * filled and empty. OnInitDialog works out three rectangles on which the rest depends: the area in
 * zoomed units, the preview without its border, and the part of it that is drawn in. Paint maps
 * the area into the preview from these and the scroll position, and ClickAt applies the reverse
 * mapping, so the two must change together.
 */
#include "tracer/dialogs/HoleFillDlg.h"

#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Rgn.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/MessageMap.h"

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(CHfildlg, CDialog)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CHfildlg::CHfildlg(COthc& model, AreaItem& region, int zoom, CWnd* parent)
    : CDialog(IDD, parent), m_model(model), m_region(region), m_nZoom(std::max(zoom, 1)) {}

BOOL CHfildlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_preview.SubclassDlgItem(kPreview, this);
    m_preview.m_Paint = [this](CDC* dc, const CRect& client) { Paint(dc, client); };
    m_preview.m_Click = [this](CPoint point) { ClickAt(point); };
    CRect client;
    m_preview.GetClientRect(&client);
    m_rcInner = client;
    m_rcInner.DeflateRect(1, 1);
    // The zoom is in thousandths: at 1500 a coordinate of 200 becomes 300.
    const auto scaled = [this](float v) { return int(std::lround(double(v) * m_nZoom / 1000.0)); };
    m_rcRegion = CRect(scaled(m_region.extent.left), scaled(m_region.extent.top), scaled(m_region.extent.right),
                       scaled(m_region.extent.bottom));
    auto setUp = [this](int id, int size, int inner, int bit) {
        auto* bar = static_cast<CScrollBar*>(GetDlgItem(id));
        // Without an excess the bar is disabled and its bit set in m_nScrollOff (1 horizontal, 2
        // vertical), which makes Scroll ignore that direction.
        const int excess = size - inner;
        if (excess < 1) {
            if (bar)
                bar->EnableWindow(FALSE);
            m_nScrollOff |= bit;
        } else if (bar) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMax = size;
            info.nPage = UINT(inner);
            bar->SetScrollInfo(&info);
        }
    };
    setUp(kHScroll, m_rcRegion.Width(), m_rcInner.Width(), 1);
    setUp(kVScroll, m_rcRegion.Height(), m_rcInner.Height(), 2);
    // A smaller area is centred in the preview.
    m_rcDraw = m_rcInner;
    if (m_rcRegion.Width() < m_rcInner.Width()) {
        // An area 100 wide in an inner rectangle 300 wide that starts at 1 is drawn from 101 to
        // 201.
        m_rcDraw.left = m_rcInner.left + (m_rcInner.Width() - m_rcRegion.Width()) / 2;
        m_rcDraw.right = m_rcDraw.left + m_rcRegion.Width();
    }
    if (m_rcRegion.Height() < m_rcInner.Height()) {
        m_rcDraw.top = m_rcInner.top + (m_rcInner.Height() - m_rcRegion.Height()) / 2;
        m_rcDraw.bottom = m_rcDraw.top + m_rcRegion.Height();
    }
    return TRUE;
}

void CHfildlg::Paint(CDC* dc, const CRect&) {
    CBrush white(RGB(255, 255, 255));
    // The background is filled before the origin moves, because m_rcInner is in client
    // coordinates. The clip region is in device units, so the later shift does not move it.
    dc->FillRect(&m_rcInner, &white);
    CRgn clip;
    clip.CreateRectRgnIndirect(&m_rcInner);
    dc->SelectClipRgn(&clip);
    // The area's scrolled box lands in the drawing rectangle.
    const CPoint origin = dc->SetViewportOrg(m_rcDraw.left - m_rcRegion.left - m_scroll.x,
                                             m_rcDraw.top - m_rcRegion.top - m_scroll.y);
    TraceViewInfo view;
    view.zoom = m_nZoom;
    // The visible part is given in the area's own zoomed coordinates, the ones in force once the
    // origin has moved.
    view.clip = CRect(m_rcRegion.left + m_scroll.x, m_rcRegion.top + m_scroll.y,
                      m_rcRegion.left + m_scroll.x + m_rcInner.Width(), m_rcRegion.top + m_scroll.y + m_rcInner.Height());
    m_model.DrawArea(dc, &m_region, view);
    m_model.DrawHoleOutlines(&m_region, dc, m_nZoom);
    // The device context belongs to the caller, so its origin and clipping are put back.
    dc->SetViewportOrg(origin);
    dc->SelectClipRgn(nullptr);
}

void CHfildlg::ClickAt(CPoint point) {
    if (!m_rcInner.PtInRect(point))
        return;
    // With m_rcRegion.left 40, m_rcDraw.left 101 and no scrolling, a click at 101 gives 40 before
    // the zoom is taken out. The product is formed in 64 bits against overflow, and the
    // constructor keeps the zoom at 1 or more, so the division is defined.
    const int x = int(std::int64_t(point.x + m_scroll.x + m_rcRegion.left - m_rcDraw.left) * 1000 / m_nZoom);
    const int y = int(std::int64_t(point.y + m_scroll.y + m_rcRegion.top - m_rcDraw.top) * 1000 / m_nZoom);
    if (COthc::ToggleHoleAt(&m_region, x, y)) {
        // The flag stays set even when a second click undoes the first.
        m_bChanged = 1;
        m_preview.Invalidate(FALSE);
    }
}

void CHfildlg::Scroll(bool horizontal, UINT code, UINT pos) {
    const int size = horizontal ? m_rcRegion.Width() : m_rcRegion.Height();
    const int inner = horizontal ? m_rcInner.Width() : m_rcInner.Height();
    if (m_nScrollOff & (horizontal ? 1 : 2))
        return;
    const int excess = std::max(1, size - inner);
    int& position = horizontal ? m_scroll.x : m_scroll.y;
    // The vertical codes have the same values as these horizontal ones, so one switch serves both
    // bars. With an excess of 160 a line step moves 10 and a page step 80.
    switch (code) {
    case SB_LINELEFT: position -= std::max(1, excess / 16); break;
    case SB_LINERIGHT: position += std::max(1, excess / 16); break;
    case SB_PAGELEFT: position -= std::max(1, excess / 2); break;
    case SB_PAGERIGHT: position += std::max(1, excess / 2); break;
    case SB_THUMBTRACK: position = int(pos); break;
    default: return;
    }
    position = std::clamp(position, 0, std::max(0, size - 1));
    if (auto* bar = static_cast<CScrollBar*>(GetDlgItem(horizontal ? kHScroll : kVScroll)))
        bar->SetScrollPos(position);
    m_preview.Invalidate(FALSE);
}

void CHfildlg::OnHScroll(UINT code, UINT pos, CScrollBar*) {
    Scroll(true, code, pos);
}

void CHfildlg::OnVScroll(UINT code, UINT pos, CScrollBar*) {
    Scroll(false, code, pos);
}
