// The picture-to-embroidery wizards' kinds and the area they work on: which command asks for which
// kind, how each kind prepares its picture, and the routines that keep the chosen area, turn it
// into a 250 x 250 one-bit mask. Free of windows: the view's
// wizard entry and the mask pages call them.
#pragma once

#include "geometry/FPoint.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <functional>
#include <optional>

class CBitmapEx;

namespace ImageWizard {

// The conversion kinds; kAsk lets the user choose.
enum Type : int {
    kAsk = -1,
    kAutoPunch = 0,
    kRotLineMono = 1,
    kRotLineColor2 = 2,
    kRotLineColor3 = 3,
    kRotLineColor4 = 4,
    kHatchMono = 5,
    kHatchColor = 6,
    kToTraceforge = 7,
    kCross8 = 8,
    kCross9 = 9,
    kCross10 = 10,
};

// The kind of a wizard command of the ribbon (8411 to 8424); nothing for any other command.
std::optional<int> TypeOfCommand(UINT command);
// A stored kind outside 0 to 10 reads as 0.
int StoredType(int value);
// How a kind prepares its picture: -1 as it is (colour), else the grey variant of ConvToGray.
int GreyVariant(int type);
// Kinds 1 and 5 lighten the picture on the threshold page; the others use the placement page.
bool UsesThresholdPage(int type);

// The area settings the view keeps between runs.
struct Area {
    int kind = 0;                 // 0 rectangle, 1 free outline, 2 to 15 the view's shapes
    CRect work{0, 0, 0, 0};       // the working rectangle in picture pixels
    CSize reference{0, 0};        // the picture size the rectangles hold for
    CRect saved{0, 0, 0, 0};      // the user's rectangle while the free outline is in use
    CFPoints outline;             // the free outline, thousandths of the whole picture
    CFPoints outlineInBox;        // the same in thousandths of its own box
};

// Keeps the working and the saved rectangle in step with a picture of W x H pixels.
void RescaleAreaRects(Area& area, int width, int height);
// The box of the outline on a W x H picture; the outline becomes thousandths of that box.
CRect OutlineToWorkingRect(int width, int height, CFPoints& outline);

// What building a mask gave.
enum class MaskResult { Made, None, NoMemory };
// A 250 x 250 one-bit mask of the outline (thousandths of the working rectangle): 1 inside, 0
// outside. None without points; NoMemory when a picture could not be had (the mask stays empty).
MaskResult RasteriseOutlineMask(CBitmapEx& mask, const CFPoints& outline);
// The mask of a kind: none for 0, the outline in its box for 1, the shape of the table else.
MaskResult BuildAreaMask(CBitmapEx& mask, int kind, const Area& area, const CFPoints* shapes, int shapeCount);
// The outline of a kind in thousandths of the working rectangle; null for 0 (and out of range).
const CFPoints* OutlineShape(int kind, const Area& area, const CFPoints* shapes, int shapeCount);

// The RGB of a page background id: 100 to 103 are the fixed ones, any other a thread id.
COLORREF BackgroundRGB(int id, const std::function<COLORREF(int threadId)>& threadColor);

// The line a-b clipped to the rectangle (right and bottom taken at right - 1 and bottom - 1): false
// when nothing of it is to be drawn, else the ends moved onto the borders they crossed.
bool ClipLine(const CRect& clip, CPoint& a, CPoint& b);

} // namespace ImageWizard
