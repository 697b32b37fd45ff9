// Rectangle, point and path helpers of the preview dialogs and the face montage; no state.
// Rectangles and points are device or design coordinates alike.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CDC;

// Draws text centred with word breaks, vertically centred in rect (whose top the callers keep 0),
// on the background colour.
void DrawCenteredMessage(CDC* dc, const CString& text, CRect rect, COLORREF background);

// Maps r from the frame `from` to the frame `to`; a frame without width (height) puts every left
// and right (top and bottom) at the target's centre.
void MapRectBetween(const CRect& to, const CRect& from, CRect& r);
// The rectangle with b's proportions that starts at a's first corner, in the direction a was
// drawn: no larger than a, or with grow no smaller.
void FitRectToAspect(const CRect& a, const CRect& b, CRect& result, BOOL grow);
// Square about the centre with the shorter side's length, keeping the orientation.
void MakeRectSquare(CRect& r);
// Shifts r back into bounds; one wider than them is aligned on the side it left them by.
void KeepRectInside(const CRect& bounds, CRect& r);
// Turns the points by 90, 180 or 270 degrees (or the negative ones) about the rectangle's
// centre; any other angle leaves them.
void RotatePointsQuarter(const CRect& rect, POINT* points, int count, int angle);

// The file-name part of path: after the last "\", ":" or "/" (a trail byte of a double-byte
// character is none), or the whole path.
const char* FindFileNamePart(const char* path);
// Sets the extension of the name part: the text after its last period up to the end, a line
// feed or a tab becomes ext; a name without a period gets "." and ext. Returns TRUE.
BOOL ReplaceFileExtension(CString& path, const char* ext);
// folder, a separator unless it ends with one (none for an empty folder), the name, and, when
// ext is given, that extension. The path is never cut.
CString MakeFilePath(const CString& folder, const char* name = nullptr, const char* ext = nullptr);
