// A line image's byte image through the tracing engine's image side: the ink planes split by a
// thickness taken from the input, the region tracer over the areas plane (outlines with holes,
// then its measuring over a copy), and the thinning and tree scan over the lines plane. Every
// point handed out lies inside the plane, in eighths of a pixel.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "tracer/engine/SilentTraceProgram.h"

#include "tracer/engine/TraceProgress.h"
#include "tracer/engine/image/InkPlanes.h"
#include "tracer/engine/image/LineTracer.h"

#include <vector>

namespace {

void CheckInside(const std::vector<CPoint>& points, int width, int height) {
    for (CPoint p : points)
        FUZZ_CHECK(p.x >= -8 && p.y >= -8 && p.x <= 8 * width + 8 && p.y <= 8 * height + 8);
}

void CheckTree(const TraceNode& node, int width, int height, int depth) {
    FUZZ_CHECK(depth <= CHldi::kMaxNodes + 1);
    FUZZ_CHECK(node.nChildren >= 0 && node.nChildren <= 4);
    for (int i = 0; i < node.nChildren; ++i) {
        const TraceNode& child = *node.children[i].node;
        FUZZ_CHECK(child.parent == &node);
        FUZZ_CHECK(child.branch && !child.branch->empty());
        CheckInside(*child.branch, width, height);
        CheckTree(child, width, height, depth + 1);
    }
}

} // namespace

int FuzzTracePlanes(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int width = 4 * (1 + input.Byte() % 32); // byte images have no row padding
    const int height = 1 + input.Byte() % 128;
    const int thickness = input.Byte() % 12;
    const int smoothing = 1 + input.Byte() % 8;
    const int shortContours = input.Byte() & 1;
    // The pixels one bit each, the rest paper.
    std::vector<uint8_t> image(size_t(width) * height, 0);
    const auto bits = input.Rest();
    for (size_t i = 0; i < image.size() && i / 8 < bits.size(); ++i)
        image[i] = bits[i / 8] >> (i % 8) & 1;

    CSilentTraceProgram program;
    CTraceProgress progress(program);
    CArdi ardi(progress);
    if (ardi.Prepare(image.data(), width, height, RECT{0, 0, width, height}, thickness) != 1)
        return 0;
    const int w = ardi.m_nWinWidth, h = ardi.m_nWinHeight;
    std::vector<uint8_t> areas(ardi.m_pAreas, ardi.m_pAreas + size_t(w) * h);
    std::vector<uint8_t> lines(ardi.m_pLines, ardi.m_pLines + size_t(w) * h);
    ardi.FreeSlots();

    std::vector<uint8_t> measured = areas;
    {
        COlza tracer(progress);
        tracer.Begin(measured.data(), w, h, smoothing, shortContours);
        int area = 0;
        for (int guard = 0; guard < w * h && tracer.MeasureNextComponent(area) > 0; ++guard)
            FUZZ_CHECK(area > 0 && area <= w * h);
    }
    {
        COlza tracer(progress);
        tracer.Begin(areas.data(), w, h, smoothing, shortContours);
        for (int guard = 0; guard < w * h; ++guard) {
            const int items = tracer.NextRegion();
            if (items <= 0)
                break;
            for (int i = 0; i < items; ++i)
                CheckInside(tracer.Items()[i].points, w, h);
            tracer.FreeItems();
        }
        tracer.End();
    }
    if (thickness > 0) {
        CHldi tracer(program, progress);
        if (tracer.MarkLineInk(lines.data(), w, h, 1) == 0 && tracer.Thin() == 0) {
            tracer.BeginTrees(smoothing);
            for (int guard = 0; guard < w * h; ++guard) {
                const int nodes = tracer.NextTree();
                if (nodes <= 0)
                    break;
                CheckTree(tracer.Root(), w, h, 0);
                tracer.FreeTree();
            }
            tracer.EndTrees();
        }
    }
    return 0;
}
