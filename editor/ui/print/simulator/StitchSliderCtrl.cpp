/*
 * Paints a row of colour bands and a thumb over what the base slider draws. SetColorBands stores a
 * colour and a share per entry and forces a repaint; OnPaint lays the bands out anew from the
 * current client size, so no pixel positions are kept between paints. The thumb comes last, from
 * the range and position the base class holds.
 */
#include "editor/ui/print/simulator/StitchSliderCtrl.h"

#include "geometry/EMath.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/messages/MessageMap.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CStitchSliderCtrl, CSliderCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// The thumb's half width and the channel's height, in pixels.
constexpr int kSliderThumbHalf = 5;
constexpr int kSliderChannelHeight = 8;

} // namespace

void CStitchSliderCtrl::SetColorBands(const COLORREF* colors, const int* counts, int count, int total) {
    // Clearing first means that null arrays or a total of 0 leave no old bands. Counts 30 and 10
    // of 40 are stored as 0.75 and 0.25.
    m_BandColors.clear();
    m_BandFractions.clear();
    if (total > 0 && colors && counts)
        for (int i = 0; i < count; ++i) {
            m_BandColors.push_back(colors[i]);
            m_BandFractions.push_back(float(counts[i]) / float(total));
        }
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

std::vector<CStitchSliderCtrl::Band> CStitchSliderCtrl::LayBands(int left, int width) const {
    std::vector<Band> bands;
    const int right = left + width;
    // w and f are the pixels and the share still to give out, so later bands absorb rounding.
    // Width 100 with shares 0.5, 0.25, 0.25 gives 50, then 50 * 0.25 / 0.5 = 25, then 25.
    int w = width;
    float f = 1.0f;
    int x = left;
    const int n = int(m_BandColors.size());
    for (int i = 0; i < n; ++i) {
        const COLORREF color = m_BandColors[size_t(i)];
        float fraction = m_BandFractions[size_t(i)];
        if (i + 1 < n && m_BandColors[size_t(i) + 1] == color) {
            fraction += m_BandFractions[size_t(i) + 1];
            ++i;
        }
        // Rounding can leave no fraction for the last bands: they keep their one pixel.
        int bandWidth = f > 0.0f ? CEMath::round(double(w) * double(fraction) / double(f)) : 1;
        bandWidth = std::max(bandWidth, 1);
        Band band{x, std::min(x + bandWidth, right), color};
        x += bandWidth;
        w -= bandWidth;
        f -= fraction;
        // A band that no longer fits is left out: three equal shares in a width of 2 give two
        // bands, and the third takes w to -1.
        if (w < 0)
            break;
        bands.push_back(band);
    }
    return bands;
}

void CStitchSliderCtrl::DrawChannel(CDC* dc, CRect channel) const {
    dc->DrawEdge(&channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    for (const Band& band : LayBands(channel.left, channel.Width()))
        DrawBand(dc, band.left, channel.top, band.right, channel.bottom, band.color);
}

void CStitchSliderCtrl::DrawBand(CDC* dc, int left, int top, int right, int bottom, COLORREF color) {
    CPen* oldPen = nullptr;
    CBrush* oldBrush = nullptr;
    while (right > left && bottom > top) {
        CPen pen(PS_SOLID, 1, color);
        CBrush brush(color);
        CPen* previousPen = dc->SelectObject(&pen);
        CBrush* previousBrush = dc->SelectObject(&brush);
        if (!oldPen) {
            oldPen = previousPen;
            oldBrush = previousBrush;
        }
        dc->Rectangle(left, top, right, bottom);
        // The first pen and brush go back in each round, because the round's own are destroyed at
        // its end.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        ++top;
        --bottom;
        const auto lighter = [](BYTE part) { return BYTE(part + 2 >= 255 ? 255 : part + 2); };
        color = RGB(lighter(GetRValue(color)), lighter(GetGValue(color)), lighter(GetBValue(color)));
    }
}

// The margins keep the thumb inside at both ends. A client of 210 x 30 gives (5, 11, 205, 19).
CRect CStitchSliderCtrl::GetChannelRect() const {
    CRect client;
    GetClientRect(&client);
    const int top = client.top + (client.Height() - kSliderChannelHeight) / 2;
    return CRect(client.left + kSliderThumbHalf, top, client.right - kSliderThumbHalf, top + kSliderChannelHeight);
}

void CStitchSliderCtrl::OnLButtonDown(UINT flags, CPoint point) {
    if (m_bEmpty)
        return;
    CSliderCtrl::OnLButtonDown(flags, point);
}

BOOL CStitchSliderCtrl::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CStitchSliderCtrl::OnPaint() {
    // The control's own slider first; the channel's bands and the thumb go over it.
    Default();
    // Default has already validated the update region, so a paint context would be clipped to
    // nothing here.
    CClientDC dc(this);
    const CRect channel = GetChannelRect();
    DrawChannel(&dc, channel);
    int low = 0, high = 0;
    GetRange(low, high);
    // An empty range would divide by zero below.
    if (high <= low)
        return;
    CRect client;
    GetClientRect(&client);
    // The product is 64 bits wide against overflow. Channel 5 to 205, range 0 to 1000 and position
    // 250 give x = 55 and a thumb from 51 to 60.
    const int x = channel.left + int((long long)(GetPos() - low) * channel.Width() / (high - low));
    CRect thumb(x - kSliderThumbHalf + 1, client.top + 2, x + kSliderThumbHalf, client.bottom - 2);
    dc.FillSolidRect(&thumb, IsWindowEnabled() ? ::GetSysColor(COLOR_BTNFACE) : ::GetSysColor(COLOR_3DLIGHT));
    dc.DrawEdge(&thumb, EDGE_RAISED, BF_RECT);
}
