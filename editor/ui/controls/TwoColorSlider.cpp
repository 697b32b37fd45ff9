/*
 * Turns the stock trackbar into one that can count upwards from the bottom, keeps its thumb inside
 * an allowed part and paints a two-coloured channel. Callers see logical positions, while the base
 * control holds raw ones, which are mirrored when the style is vertical. WindowProc lets the base
 * class handle input first and then pulls the thumb back between the limits. DrawChannel splits
 * the channel at the logical position and has FillShaded paint both parts.
 */
#include "editor/ui/controls/TwoColorSlider.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>

namespace TwoColorSliderRules {

// The cut to int rounds down: position 33 in a height of 80 gives 53.6, so 53.
int SplitOffset(int position, int height) {
    return int((1.0 - double(position) / 100.0) * double(height));
}

COLORREF Lighter(COLORREF color) {
    const auto up = [](int channel) { return std::min(channel + 2, 255); };
    return RGB(up(GetRValue(color)), up(GetGValue(color)), up(GetBValue(color)));
}

} // namespace TwoColorSliderRules

BOOL CTwoColorSliderCtrl::IsVertical() const {
    return (GetStyle() & TBS_VERT) != 0;
}

// Widens the allowed part to the whole range again, so SetLimits has to come after this call.
void CTwoColorSliderCtrl::SetRange(int min, int max, BOOL redraw) {
    m_nAllowedMin = min;
    m_nAllowedMax = max;
    CSliderCtrl::SetRange(min, max, redraw);
}

void CTwoColorSliderCtrl::SetLimits(int min, int max) {
    m_nAllowedMin = min;
    m_nAllowedMax = max;
}

// Mirrored within the range: in 0..100 a raw 70 reads as 30. SetPos applies the same formula, so
// the two undo each other.
int CTwoColorSliderCtrl::GetPos() const {
    const int raw = CSliderCtrl::GetPos();
    return IsVertical() ? GetRangeMax() + GetRangeMin() - raw : raw;
}

void CTwoColorSliderCtrl::SetPos(int pos) {
    CSliderCtrl::SetPos(IsVertical() ? GetRangeMax() + GetRangeMin() - pos : pos);
    Invalidate();
}

void CTwoColorSliderCtrl::ClampPos() {
    const int pos = GetPos();
    if (pos < m_nAllowedMin)
        SetPos(m_nAllowedMin);
    else if (pos > m_nAllowedMax)
        SetPos(m_nAllowedMax);
}

void CTwoColorSliderCtrl::Refresh() {
    // The base version is called, since the class's own SetRange would reset the allowed part.
    CSliderCtrl::SetRange(GetRangeMin(), GetRangeMax(), TRUE);
    Invalidate();
}

// Each pass paints over the last one, a pixel narrower on both sides and a step lighter. A width
// of 10 takes five passes, the innermost 8 lighter per channel; an empty rectangle draws nothing.
void CTwoColorSliderCtrl::FillShaded(CDC* dc, CRect rect, COLORREF color) {
    while (!rect.IsRectEmpty()) {
        CPen pen(PS_SOLID, 1, color);
        CBrush brush(color);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Rectangle(&rect);
        // The old objects go back before the pen and brush of this pass are destroyed.
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        rect.left += 1;
        rect.right -= 1;
        color = TwoColorSliderRules::Lighter(color);
    }
}

void CTwoColorSliderCtrl::DrawChannel(CDC* dc, CRect channel) {
    channel.InflateRect(5, 0);
    dc->DrawEdge(&channel, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    channel.InflateRect(1, 0);
    const int split = TwoColorSliderRules::SplitOffset(GetPos(), channel.Height());
    FillShaded(dc, CRect(channel.left, channel.top, channel.right, channel.top + split), m_crUpper);
    FillShaded(dc, CRect(channel.left, channel.top + split, channel.right, channel.bottom), m_crLower);
}

LRESULT CTwoColorSliderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_MOUSEWHEEL:
    case WM_TIMER: {
        const int before = CSliderCtrl::GetPos();
        const LRESULT result = CSliderCtrl::WindowProc(message, wParam, lParam);
        // The base handling may have led to the window's end; nothing below may touch it then.
        if (!GetSafeHwnd())
            return result;
        // The thumb moved: its old and new places are painted again.
        if (CSliderCtrl::GetPos() != before)
            Invalidate(TRUE);
        ClampPos();
        return result;
    }
    default:
        return CSliderCtrl::WindowProc(message, wParam, lParam);
    }
}
