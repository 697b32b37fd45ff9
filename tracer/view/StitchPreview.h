// What the tracing view asks of the stitch preview of the last stage (its painters, the simulator
// and the marching outline of the sewing-attribute stage): the program sets one when that part is
// there; without one the view has no stage 7 and no timer 2.
#pragma once

#include "platform/core/base/Rect.h"

class CDC;
class CTraceforgeView;

class IStitchPreview {
public:
    virtual ~IStitchPreview() = default;
    // Paints stage 7 into the view's client rectangle (plain, realistic or simulator).
    virtual void Paint(CTraceforgeView& view, CDC* dc, const CRect& client) = 0;
    // The marching outline's step on timer 2 in stage 6.
    virtual void StepAnts(CTraceforgeView& view, CDC* dc) = 0;
};
