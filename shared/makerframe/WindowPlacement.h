// The maker programs' stored window rectangles: the text "%04d %04d %04d %04d" (left, top, right,
// bottom) read at character offsets 0, 5, 10 and 15, and the shift that brings a rectangle back
// into the desktop's work area with its size kept.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <optional>

namespace MakerPlacement {

CString FormatRect(const CRect& rect);
// Each field is read bounded (an optional sign and at most four digits, within its five places);
// nothing when the text is empty or a field is malformed, so that the caller takes its default.
std::optional<CRect> ParseRect(const CString& text);
// Normalised, then moved left when beyond the right edge, up when beyond the bottom, right when
// before the left edge, down when above the top.
CRect ShiftIntoWorkArea(CRect rect, const CRect& workArea);

} // namespace MakerPlacement
