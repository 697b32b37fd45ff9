// The frame's stored placement: the normal rectangle in RectText's form (left, top, right, bottom)
// in "Sysenv" "Rect", and the minimised and maximised flags "icon" and "max".
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/strings/String.h"

#include <vector>

namespace FramePlacement {

// The rectangle of a stored text that cannot be read.
inline CRect DefaultRect() { return CRect(10, 10, 1000, 730); }
// The rectangle of a first start: three quarters of the primary work area each way (never
// smaller than the default rectangle while the area holds it), centred on it. No work areas:
// the default rectangle.
CRect FirstStartRect(const std::vector<CRect>& workAreas);
// The stored text (written by RectText::Format) split on blanks: exactly four whole numbers (a sign
// allowed) give the rectangle; anything else, or a rectangle without size, gives the default.
CRect StoredRect(const CString& text);
// The rectangle moved (and, when larger, shrunk) onto the work area it overlaps most, or onto the
// first work area (the primary screen's) when it overlaps none. No work areas: unchanged.
CRect KeepOnScreen(const CRect& rect, const std::vector<CRect>& workAreas);
// The normal rectangle of the first activation: the stored one (none stored: the first start's),
// or for a second editor the stored size at the window's present top-left corner; kept on the
// screens.
CRect NormalRect(const CString& stored, BOOL firstInstance, CPoint presentTopLeft, const std::vector<CRect>& workAreas);
// The available areas of the screens, the primary screen's first.
std::vector<CRect> ScreenWorkAreas();

} // namespace FramePlacement
