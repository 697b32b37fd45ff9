/*
 * Flattens a stitch list into the linked records that the thread renderer takes. One pass over the
 * segments copies the needle points into a buffer per colour run, a second pass stores each
 * buffer's address and length in its run, and the parameter record is then pointed at the rest.
 * Those pointers lead into the returned object itself, so it must outlive their use, and a copy of
 * it would still point into the original.
 */
#include "tracer/stitches/RealisticRender.h"

#include "charts/ColData.h"
#include "stitch/model/Sew.h"

#include "platform/core/base/UnitConversions.h"

#include <cstring>
#include <new>

// A list without stitch segments still gives a result, with zero runs and zero segments.
std::unique_ptr<RealisticRenderInput> BuildRenderInput(const CSew& stitches, const CColData& colours, HDC dc,
                                                       int lineWidth, int contrast, int brightness, int pageColour) {
    try {
        auto in = std::make_unique<RealisticRenderInput>();
        in->control.threadThickness = lineWidth * 10;
        in->control.contrast = contrast * 10;
        in->control.brightness = brightness;
        in->control.backgroundIndex = pageColour;
        std::strncpy(in->control.styleName, "DEFAULT", sizeof in->control.styleName - 1);
        in->control.unitsPerInch = Units::kTenthsPerInch;
        CRect box;
        stitches.GetMinRect(&box, 1);
        in->bitmap.left = box.left;
        in->bitmap.right = box.right;
        in->bitmap.top = box.top;
        in->bitmap.bottom = box.bottom;
        in->extent.left = box.left;
        in->extent.top = box.top;
        in->extent.right = box.right;
        in->extent.bottom = box.bottom;
        in->extent.width = box.Width();
        in->extent.height = box.Height();
        in->extent.colorDepth = 32;
        // One run per change of thread colour; every stitch segment adds the separator and its
        // needle points, other segments nothing.
        int segments = 0;
        COLORREF last = 0;
        for (int i = 0; i < stitches.GetSize(); ++i) {
            const CSewSeg seg = stitches.GetAt(i);
            if (seg.GetType() != SewSegStitch)
                continue;
            const COLORREF rgb = colours.GetRGBValue(seg.GetColor());
            // Zero is also the value of black, so the empty test is what opens the first run when
            // the first thread is RGB(0, 0, 0). Runs follow the sewing order: colours A, B, A make
            // three runs, while neighbouring colour indexes with the same RGB share one.
            if (in->points.empty() || rgb != last) {
                in->points.emplace_back();
                in->runs.push_back(TR_StitchRun{rgb, 0, 0, nullptr});
                last = rgb;
            }
            std::vector<TR_Point>& run = in->points.back();
            run.push_back(TR_SegmentSeparator);
            const CPoints points = seg.GetPoints();
            for (int k = 0; k < points.GetSize(); ++k) {
                CPoint p;
                points.GetAt(k, &p);
                run.push_back(TR_Point{p.x, p.y});
            }
            // A segment of 5 needle points adds 6 to its run's point count but 1 here.
            ++segments;
        }
        // Addresses are taken only now, because each push_back above may move a buffer.
        for (size_t r = 0; r < in->runs.size(); ++r) {
            in->runs[r].pointCount = int(in->points[r].size());
            in->runs[r].points = in->points[r].data();
        }
        in->list.runCount = int(in->runs.size());
        in->list.segmentCount = segments;
        in->list.runs = in->runs.data();
        in->parameter.dc = dc;
        in->parameter.control = &in->control;
        in->parameter.runs = &in->list;
        in->parameter.extent = &in->extent;
        in->parameter.bitmap = &in->bitmap;
        return in;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
