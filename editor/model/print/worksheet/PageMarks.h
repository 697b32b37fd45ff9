// The marks of work-sheet pages of hoops sewn in several parts: the partial-hoop outlines with
// their column and row letters on the overview page, the diagram of a multi-position hoop beside
// a printed position, and the picture that tells which half a half page shows.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

struct CPrintPage;

class CPageMarks {
public:
    static void PrintPartialAreaLines(const CPrintPage& page);
    // position 0, 1, 2: the first, centre or last position.
    static void PrintPositionDiagram(const CPrintPage& page, int position);
    // rect: the hoop or part in logical units; width x height: the size in mm of what is printed
    // in halves.
    static void PrintHalfMarker(const CPrintPage& page, const RECT* rect, int width, int height, BOOL firstHalf);
};
