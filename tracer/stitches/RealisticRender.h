// The realistic stitch preview's records for the thread renderer: the control values from the
// program's realistic settings (line width and contrast x 10, the page colour as background), the
// stitch runs grouped by thread colour, and the stitches' bounds.
#pragma once

#include "makerlibs/truerender/Truerender.h"

#include <memory>
#include <vector>

class CColData;
class CSew;

struct RealisticRenderInput {
    TR_ControlData control;
    TR_BitmapDraw bitmap;
    TR_Extent extent;
    std::vector<TR_StitchRun> runs;
    std::vector<std::vector<TR_Point>> points;
    TR_StitchRunList list;
    TR_Parameter parameter;
};

// Null when memory fails (nothing is kept then).
std::unique_ptr<RealisticRenderInput> BuildRenderInput(const CSew& stitches, const CColData& colours, HDC dc,
                                                       int lineWidth, int contrast, int brightness, int pageColour);
