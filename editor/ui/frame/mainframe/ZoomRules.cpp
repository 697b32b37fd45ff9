/*
 * Computes zoom as the ratio of the client's physical size to the design extent it shows.
 * PixelsToTenthMillimetres turns pixels into tenths of a millimetre, and the percentage and extent
 * functions build on it with the calibrated screen size. Nothing is stored between calls: the
 * caller passes sizes and metrics each time. Percentages go to and from slider positions through a
 * logarithmic scale.
 */
#include "editor/ui/frame/mainframe/ZoomRules.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ZoomRules {

namespace {

// The calibrated size is rounded to whole millimetres before it is used: 300 mm at 1.05 gives 315.
int PhysicalMillimetres(int millimetres, float calibration) {
    return CEMath::round(double(float(millimetres) * calibration));
}

} // namespace

double PixelsToTenthMillimetres(int pixels, int millimetres, int resolution) {
    if (resolution <= 0)
        return 0.0;
    return double(pixels * millimetres * 10) / double(resolution);
}

int Percentage(CSize client, CSize visible, const CScreenMetrics& screen) {
    const int hmm = PhysicalMillimetres(screen.horzSizeMm, screen.calibration);
    const int vmm = PhysicalMillimetres(screen.vertSizeMm, screen.calibration);
    // The shorter side decides. A 1000 x 800 client on an uncalibrated screen 270 mm and 1080
    // pixels high is 2000 tenths high; with 4000 visible the result is 50.
    if (client.cy <= client.cx) {
        if (visible.cy <= 0)
            return 0;
        return CEMath::round(PixelsToTenthMillimetres(client.cy, vmm, screen.vertRes) / visible.cy * 100.0);
    }
    if (visible.cx <= 0)
        return 0;
    return CEMath::round(PixelsToTenthMillimetres(client.cx, hmm, screen.horzRes) / visible.cx * 100.0);
}

int SliderPosition(int percentage) {
    // A percentage that rounds to 0 has no logarithm: it stands at the slider's lowest end.
    if (percentage <= 0)
        return kSliderMin;
    // 100 gives 50 * 2 = 100, 5 gives 35 and 2000 gives 165, the last two being the slider's ends.
    return CEMath::round(50.0 * std::log10(double(percentage)));
}

double PercentageOfPosition(int position) {
    return std::pow(10.0, double(position) / 50.0);
}

CString PercentText(int percentage) {
    char text[32];
    std::snprintf(text, sizeof text, "%4d%%", percentage);
    return CString(text);
}

CSize ActualSizeExtent(CSize client, const CScreenMetrics& screen, int minimum) {
    const int hmm = PhysicalMillimetres(screen.horzSizeMm, screen.calibration);
    const int vmm = PhysicalMillimetres(screen.vertSizeMm, screen.calibration);
    // The minimum is applied last, so it wins over kLargestExtent.
    const auto limit = [minimum](int extent) { return std::max(std::min(extent, kLargestExtent), minimum); };
    return CSize(limit(CEMath::round(PixelsToTenthMillimetres(client.cx, hmm, screen.horzRes))),
                 limit(CEMath::round(PixelsToTenthMillimetres(client.cy, vmm, screen.vertRes))));
}

CSize ExtentAtPercentage(CSize client, const CScreenMetrics& screen, double percentage) {
    const int hmm = PhysicalMillimetres(screen.horzSizeMm, screen.calibration);
    const int vmm = PhysicalMillimetres(screen.vertSizeMm, screen.calibration);
    // Zero or less cannot serve as the divisor below, so the largest extent stands in.
    if (percentage <= 0.0)
        return CSize(kLargestExtent, kLargestExtent);
    return CSize(CEMath::round(PixelsToTenthMillimetres(client.cx, hmm, screen.horzRes) / percentage * 100.0),
                 CEMath::round(PixelsToTenthMillimetres(client.cy, vmm, screen.vertRes) / percentage * 100.0));
}

BOOL SelectionExtent(const CRect& selection, int minimum, CSize& extent, CPoint& centre) {
    if (selection.left == 0 && selection.top == 0 && selection.right == 0 && selection.bottom == 0)
        return FALSE;
    // With a minimum of 200, a size of 199 becomes 200 and a size of 200 becomes 250.
    const auto axis = [minimum](int size) { return size < minimum ? minimum : size + 50; };
    extent = CSize(axis(selection.Width()), axis(selection.Height()));
    centre = CPoint((selection.left + selection.right) / 2, (selection.top + selection.bottom) / 2);
    return TRUE;
}

} // namespace ZoomRules
