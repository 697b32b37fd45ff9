// The one drawing of thread (ThreadBands.h) onto a device context, as the stitch lists' shaded
// look draws it (CSewSeg::DrawReal, CSew::Draw). Built into the libraries that draw stitches, so
// that the stitch model draws as the renderer does without needing the renderer.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

class CDC;

namespace Truerender {

// One stitch segment as the stitch lists draw it: its needle points in the context's logical
// units and its thread's light and dark colour (CColData::GetTruerenderColor).
struct ThreadSegment {
    const POINT* points = nullptr;
    int count = 0;
    COLORREF light = 0;
    COLORREF dark = 0;
};

// The segments drawn as thread over what the device context shows, under its mapping; width is
// the thread's width in logical units. The part of the clip box they may reach is read from the
// context, drawn over and put back through its clip. FALSE, with nothing drawn, for a context
// without pixels to read (a printer).
BOOL DrawSegmentsOnContext(CDC* dc, const ThreadSegment* segments, int count, double width);

} // namespace Truerender
