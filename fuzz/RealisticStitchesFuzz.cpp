// The realistic renderer on any stitch runs a design file could give: points anywhere in 32 bits,
// runs without points, empty or inverted extents, any thread width and background. The bitmap has
// the output size, or there is none for an output side of 0 or above the largest.
#include "fuzz/support/FuzzCheck.h"

#include "fuzz/layouts/RealisticStitchesLayout.h"

#include "makerlibs/truerender/Truerender.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

int FuzzRealisticStitches(const uint8_t* data, size_t size) {
    RealisticStitchesLayout::Input in;
    if (!RealisticStitchesLayout::Read({data, size}, in))
        return 0;
    // Small pictures keep each input quick; the side limit itself is checked without drawing.
    const int width = in.width > TR_MaxOutputSide ? in.width : in.width % 97;
    const int height = in.height > TR_MaxOutputSide ? in.height : in.height % 97;
    TR_ControlData control;
    control.shadow = in.control & 1;
    control.sheen = (in.control >> 1) & 1;
    control.brightness = in.control >> 2;
    control.threadThickness = in.thickness;
    control.contrast = in.contrast;
    control.backgroundIndex = in.background;
    TR_Extent extent{in.extent[0], in.extent[1], in.extent[2], in.extent[3], 0, 0, 32};
    TR_BitmapDraw bitmap;
    bitmap.outputWidth = width;
    bitmap.outputHeight = height;
    // Exact-size copies, so that the sanitizers see any read past a run.
    std::vector<TR_StitchRun> runs;
    for (const RealisticStitchesLayout::Run& r : in.runs)
        runs.push_back({r.color, 0, int(r.points.size()), r.points.empty() ? nullptr : r.points.data()});
    TR_StitchRunList list{int(runs.size()), int(runs.size()), runs.data()};
    TR_Parameter p;
    p.control = &control;
    p.runs = &list;
    p.extent = &extent;
    p.bitmap = &bitmap;
    CBitmap result;
    const bool made = result.Attach(TR_RenderToBitmap(&p));
    const bool expected = width > 0 && height > 0 && width <= TR_MaxOutputSide && height <= TR_MaxOutputSide;
    FUZZ_CHECK(made == expected);
    if (made) {
        const QImage* image = BitmapImage(result);
        FUZZ_CHECK(image && image->width() == width && image->height() == height);
    }
    return 0;
}
