// CTwoColorSliderCtrl: a trackbar of the gradation-pattern dialog whose thumb stays inside an
// allowed part of its range. A vertical one counts from the bottom: its top end is the maximum.
// Its channel shows the lower colour below the thumb and the upper colour above it.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/controls/SliderCtrl.h"

class CDC;

namespace TwoColorSliderRules {
// Where the channel of height h turns from the upper to the lower colour, from its top, at a
// position of the 0..100 scale.
int SplitOffset(int position, int height);
// The colour one step lighter: 2 added to each channel, at most 255.
COLORREF Lighter(COLORREF color);
} // namespace TwoColorSliderRules

class CTwoColorSliderCtrl : public CSliderCtrl {
public:
    // The range and the allowed part alike.
    void SetRange(int min, int max, BOOL redraw = FALSE);
    void SetLimits(int min, int max);
    int GetPos() const;
    void SetPos(int pos);
    // The thumb back into the allowed part.
    void ClampPos();
    // Repaints after the owner changed the colours.
    void Refresh();
    // The shaded fill of a part of the channel: lighter towards its centre line.
    static void FillShaded(CDC* dc, CRect rect, COLORREF color);
    // The channel with its two colours split at the thumb.
    void DrawChannel(CDC* dc, CRect channel);

    COLORREF m_crLower = RGB(255, 255, 255);
    COLORREF m_crUpper = RGB(255, 255, 255);
    int m_nAllowedMin = 0;
    int m_nAllowedMax = 100;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL IsVertical() const;
};
