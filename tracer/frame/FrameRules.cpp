#include "tracer/frame/FrameRules.h"

#include "tracer/document/StageRules.h"

#include <cstdlib>

namespace FrameRules {

std::optional<CRect> ParseRect(const CString& text) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = StageRules::FieldAt(text, i * 5);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    const CRect rect(values[0], values[1], values[2], values[3]);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return std::nullopt;
    return rect;
}

CString FormatRect(const CRect& rect) {
    CString text;
    text.Format("%04d %04d %04d %04d", rect.left, rect.top, rect.right, rect.bottom);
    return text;
}

std::optional<int> ProgressPercent(int lo, int hi, int position) {
    const int range = std::abs(hi - lo);
    if (range <= 0 || range < position)
        return std::nullopt;
    return position * 100 / range;
}

} // namespace FrameRules
