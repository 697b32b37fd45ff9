// The drawing routines the tracing view and the engine share: the background, the design page
// with its grid and border, the selection handles, the turned frame of a transform, the point
// handles of an outline being edited and the lines drawn while points are dragged. The
// arithmetic is integer where the view's own is; the exclusive-or modes are the drawing layer's.
#pragma once

#include "shared/PSelIndex.h"

#include "platform/core/base/Rect.h"

class CDC;
class CThreadColours;
class CTraceProgramValues;

// What the view owns and hands to every routine that turns model into screen: the visible
// rectangle in logical units, the scroll position and the zoom in thousandths.
struct ViewGeometry {
    CRect visible{0, 0, 0, 0};
    CPoint scroll{0, 0};
    int zoom = 1000;
};

// The page rectangle at the zoom for a page of width x height millimetres, centred in the model
// space of zoom x 24000 / 1000 units.
CRect SheetRectAtZoom(int zoom, int width, int height);

// The routines that read the program's stage, colours and grid setting.
class CSheetPainter {
public:
    CSheetPainter(const CTraceProgramValues& values, CThreadColours& colours) : m_values(values), m_colours(colours) {}

    // Grid and axes on the page (only in mode 5 with the grid flag), then the page's border when
    // it is in view. Returns 0 without a grid, else 1 plus the doublings of the grid spacing
    // that brought it to 5 device units or more.
    int DrawSheetGrid(CDC* dc, float gridSize, const ViewGeometry& geometry, int mode, int gridFlag, int width,
                      int height);
    void FillViewBackground(CDC* dc, const RECT& rect);
    void DrawSheetPage(CDC* dc, const ViewGeometry& geometry, int width, int height);
    // The outline and a drop shadow of max(shadow, 1) lines to the lower right.
    void DrawSheetBorder(CDC* dc, const RECT& rect, int shadow);

private:
    bool SewAttrStage() const;
    const CTraceProgramValues& m_values;
    CThreadColours& m_colours;
};

// The page's outline and its shadow of max(shadow, 1) lines, in the white stock pen when white
// (a black page on black), else the black one.
void DrawPageBorder(CDC* dc, const RECT& rect, int shadow, bool white);
// Up to eight inverted 8 x 8 handle squares around rect (flags 0x1 ... 0x80 clockwise from the
// upper left, as far as they lie near the visible rectangle) and, with 0x100, the red rotation knob.
void DrawSelectionHandles(const RECT& rect, CDC* dc, const ViewGeometry& geometry, UINT flags);
// A focus rectangle, widened by 4 unless exact.
void DrawDragFocusRect(const RECT& rect, CDC* dc, bool exact);
// The frame turned by angle radians about its centre, not-exclusive-or.
void DrawRotatedFrame(CDC* dc, const RECT& rect, double angle);
// The handles of an outline's points: the end points by their types (flags & 2 for the first,
// (flags >> 1) & 2 for the last: red when 2), selected points filled, a point repeated later
// drawn once. Drawing twice restores the pixels.
void DrawPointHandles(CDC* dc, const RECT& visible, const POINT* points, int count, const CPSelIndex& selected,
                      int flags);
void DrawPointBox(CDC* dc, int type, int x, int y);
void DrawPointMark(int type, CDC* dc, int x, int y);
// Lines from the first point to every other, inverting; the mode before is restored and returned.
int DrawXorSpokes(CDC* dc, const POINT* points, int count);
// Each segment that touches a selected point, once, in green not-exclusive-or.
void DrawSelectedPointEdges(const POINT* points, CDC* dc, int count, CPSelIndex selected, bool closed);
