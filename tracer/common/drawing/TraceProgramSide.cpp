/*
 * Passes the engine's frame and spoke drawing on to the shared routines unless an argument is
 * missing.
 */
#include "tracer/common/drawing/TraceProgramSide.h"

#include "tracer/common/drawing/SheetDrawing.h"

void CTraceProgramSide::DrawXorRotatedFrame(CDC* dc, const RECT& frame, double angle) {
    if (dc)
        DrawRotatedFrame(dc, frame, angle);
}

void CTraceProgramSide::DrawXorSpokes(CDC* dc, const POINT* points, int count) {
    // The leading :: is needed, as the plain name would find this member and call it again.
    if (dc && points && count > 1)
        ::DrawXorSpokes(dc, points, count);
}
