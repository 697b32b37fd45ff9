// The zoom arithmetic of the frame: the percentage at which the view shows the design against its
// real size on the screen, the slider's logarithmic scale, and the visible extents (tenths of a
// millimetre) of actual size, of a percentage and of a selection.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

namespace ZoomRules {

// The screen as its device reports it, and its calibration (1.0 for an uncalibrated screen).
struct CScreenMetrics {
    int horzSizeMm = 0;
    int vertSizeMm = 0;
    int horzRes = 0;
    int vertRes = 0;
    float calibration = 1.0f;
};

constexpr int kLargestExtent = 12000;
constexpr int kSliderMin = 35;
constexpr int kSliderMax = 165;

// The real size in tenths of a millimetre of n pixels of a screen mm wide over res pixels.
double PixelsToTenthMillimetres(int pixels, int millimetres, int resolution);
// The zoom percentage of a view whose client shows the visible extent; 0 when either is empty.
int Percentage(CSize client, CSize visible, const CScreenMetrics& screen);
// The slider's position of a percentage: round(50 log10 p), the lowest position for p <= 0.
int SliderPosition(int percentage);
// The percentage a slider position stands for.
double PercentageOfPosition(int position);
// "%4d%%".
CString PercentText(int percentage);
// The extents that show the client at actual size, within minimum .. 12000.
CSize ActualSizeExtent(CSize client, const CScreenMetrics& screen, int minimum);
// The extents that show the client at the percentage.
CSize ExtentAtPercentage(CSize client, const CScreenMetrics& screen, double percentage);
// The extents and centre that show a selection; FALSE for the empty rectangle (all four 0).
BOOL SelectionExtent(const CRect& selection, int minimum, CSize& extent, CPoint& centre);

} // namespace ZoomRules
