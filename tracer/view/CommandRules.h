// The view commands' arithmetic without windows: the underlay levels and their slider positions,
// the place of the traced image under the figures, the rectangle a cut repaints, where the
// view's tool windows first stand, and the grid size the ribbon's edit gives.
#pragma once

#include "platform/core/base/Rect.h"

#include <algorithm>

namespace CommandRules {

inline constexpr int kUnderlayDarkest = 32841;
inline constexpr int kUnderlayOff = 32845;

// 32850 steps off -> darkest -> grey -> light grey -> lightest -> off.
inline int NextUnderlayLevel(int level) {
    if (level == kUnderlayOff || level < kUnderlayDarkest || level > kUnderlayOff)
        return kUnderlayDarkest;
    return level + 1;
}

// The slider shows the darkest level at 4 and off at 0.
inline int SliderOfLevel(int level) {
    if (level < kUnderlayDarkest || level > kUnderlayOff)
        return 0;
    return kUnderlayOff - level;
}

// The level a slider position selects; another position keeps the current one.
inline int LevelOfSlider(int position, int current) {
    if (position < 0 || position > 4)
        return current;
    return kUnderlayOff - position;
}

// What a cut repaints (logical pixels): the selection's bounds raised by 16 pixels at the top, so
// that the size label drawn above the frame goes too, and grown by 8 on every side for its handles.
inline CRect CutRepaintRect(const CRect& selection) {
    CRect r = selection;
    r.top -= 16;
    r.InflateRect(8, 8);
    return r;
}

// Where the whole line image lies in model units, when its ink (image pixels, top row 0) gave
// figures bounded by lines: the ink's scale carried to the image's edges. Empty without ink.
inline CRect ImageModelRect(const CRect& ink, int imageWidth, int imageHeight, const CRect& lines) {
    if (ink.Width() <= 0 || ink.Height() <= 0)
        return CRect(0, 0, 0, 0);
    const double sx = double(lines.Width()) / ink.Width(), sy = double(lines.Height()) / ink.Height();
    const int left = int(lines.left - ink.left * sx), top = int(lines.top - ink.top * sy);
    return CRect(left, top, left + int(imageWidth * sx), top + int(imageHeight * sy));
}

// The numeric dialogs measure in tenths of a millimetre; the figures in model units, 20 to the
// millimetre. The width and height are rounded once, so that the frame keeps its size.
inline CRect TenthsOfModelFrame(float left, float top, float right, float bottom) {
    const auto half = [](float v) { return int(v >= 0.0f ? (v + 1.0f) / 2.0f : (v - 1.0f) / 2.0f); };
    const int l = half(left), t = half(top);
    return CRect(l, t, l + half(right - left), t + half(bottom - top));
}

// The scale dialog's answer as the factors of the selection: a side below 1 that is the smaller
// one keeps its size; kept proportions take the mean of both.
inline void ScaleDialogFactors(float oldWidth, float oldHeight, float newWidth, float newHeight, bool keepProportions,
                               float& sx, float& sy) {
    sx = oldWidth < 1.0f && oldWidth < oldHeight ? 1.0f : newWidth / oldWidth;
    sy = oldHeight < 1.0f && oldHeight <= oldWidth ? 1.0f : newHeight / oldHeight;
    if (keepProportions && oldWidth > 0.0f && oldHeight >= 1.0f)
        sx = sy = (sx + sy) / 2.0f;
}

// Where a tool window of the view (the attribute setting window, the stamp window) first stands,
// in screen pixels: beside the main window where the work area has room for it, right of it
// before left of it, level with the view's top; else in the view's top right corner. Centred
// over the view it would hide the middle of the page, where the design lies that its tools
// are used on. The window keeps its size and stays in the work area.
inline CRect ToolWindowPlace(const CRect& window, const CRect& frame, const CRect& view, const CRect& area) {
    const int w = window.Width(), h = window.Height();
    int left = view.right - w;
    if (frame.right + w <= area.right)
        left = frame.right;
    else if (frame.left - w >= area.left)
        left = frame.left - w;
    left = std::max(area.left, std::min(left, area.right - w));
    const int top = std::max(area.top, std::min(view.top, area.bottom - h));
    return CRect(left, top, left + w, top + h);
}

// The grid size edit (3805) holds tenths of a millimetre: the grid size in millimetres its value
// gives (not positive: none, the grid keeps its size), and the profile's "gridsize" of a grid
// size, in hundredths.
inline float GridSizeOfEdit(int tenths) {
    return float(tenths) / 10.0f;
}
inline int GridSizeProfileValue(float millimetres) {
    return int(millimetres * 100.0f + 0.5f);
}

} // namespace CommandRules
