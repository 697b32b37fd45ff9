// The reference window's rules: how the design's extent maps onto the window, which part of the
// visible-area frame lies under the mouse, the rectangles that moving the frame, drawing a new
// one and dragging a corner give, the extents a released rectangle sets, and the stored window
// rectangle kept on the work area.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/WorkArea.h"
#include "platform/core/strings/String.h"

#include <optional>
#include <vector>

namespace ReferenceRules {

// Hit codes: nothing, the frame's border, and its corners.
constexpr int HitNone = 0;
constexpr int HitBorder = 1;
constexpr int HitTopLeft = 2;
constexpr int HitTopRight = 4;
constexpr int HitBottomRight = 6;
constexpr int HitBottomLeft = 8;
constexpr int kLargestExtent = 12000;

// What the window shows of the design: the union of its objects' bound rectangles (the page
// when there are none), united with the page in page view.
CRect DesignExtent(const std::optional<CRect>& objects, const CRect& page, bool objectView);
// The design extent with its margin: the longer side / 20, at least 10 units.
CRect WithMargin(const CRect& extent);
struct CMapping {
    CSize windowExtent;
    CSize viewportExtent;
    CPoint windowOrigin;
};
// The extent fitted to a client of the size, keeping its aspect and centred.
CMapping FitToClient(const CRect& extent, CSize client);
// Design to pixels and back under the mapping.
CPoint ToDevice(const CMapping& mapping, CPoint design);
CRect ToDevice(const CMapping& mapping, const CRect& design);

int HitTest(const CRect& frame, CPoint point);
// The areas to repaint when the frame (pixels) moves away: its four edges, each enlarged by 4
// pixels; when none of them meets the client area, one pixel at its top right corner instead, so
// that a paint always follows.
std::vector<CRect> FrameEdgeAreas(const CRect& frame, CSize client);
// The frame moved by the point's offset from the anchor, kept inside the limit rectangle.
CRect MoveRect(const CRect& frame, CPoint anchor, CPoint point, const CRect& limit);
// A new rectangle from the anchor to the point with the aspect (width per height), at least
// minW x minH.
CRect NewRect(CPoint anchor, CPoint point, double aspect, int minW, int minH);
// The frame with the corner of the hit code at the point and the aspect kept, at least
// minW x minH from the fixed corner.
CRect CornerRect(const CRect& frame, int hit, CPoint point, double aspect, int minW, int minH);
// The visible extent on one axis for a released rectangle's size s there: current is the extent
// now, minimum the view's smallest.
int ExtentForSize(int s, int current, int minimum);
// "RefWndRect" (written by RectText::Format): four integers split by blanks, ordered; none for a
// text that is not that.
std::optional<CRect> ParseStoredRect(const CString& text);
// The rectangle kept on the work area, the top-left corner winning.
using ::KeepOnWorkArea;

} // namespace ReferenceRules
