/*
 * Both functions step one pitch at a time from the lower coordinate and stroke one dash per step,
 * so ends given in descending order draw nothing.
 */
#include "editor/model/print/worksheet/DashedLines.h"

#include "platform/gdi/dc/DC.h"

#include <algorithm>

namespace {

constexpr int kDashLength = 30;
constexpr int kDashPitch = 40;

} // namespace

void DrawDashedLineH(CDC* dc, int x0, int x1, int y) {
    for (int x = x0; x < x1; x += kDashPitch) {
        dc->MoveTo(x, y);
        dc->LineTo(std::min(x + kDashLength, x1), y);
    }
}

void DrawDashedLineV(CDC* dc, int x, int y0, int y1) {
    for (int y = y0; y < y1; y += kDashPitch) {
        dc->MoveTo(x, y);
        dc->LineTo(x, std::min(y + kDashLength, y1));
    }
}
