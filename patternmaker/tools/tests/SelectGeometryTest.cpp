// The select tool's arithmetic: handle drags by side and corner, the motif's smallest scale, the
// factors and fixed point of a finished scale, the rotate angle and its fit, the template's place.
#include "patternmaker/tools/SelectGeometry.h"
#include "patternmaker/view/TemplatePictureDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using namespace selectgeometry;

namespace {

ScaleInput Input(CRect selection, CRect motifMinimum = CRect(0, 0, 0, 0), bool motif = false) {
    ScaleInput in;
    in.selection = selection;
    in.tile = CRect(0, 0, 1024, 1024);
    in.gridStep = 1;
    in.motifMinimum = motifMinimum;
    in.motif = motif;
    return in;
}

} // namespace

TEST(SelectGeometry, HandleDragsGiveTheRectangles) {
    const CRect s(100, 100, 500, 300);
    struct Case {
        int handle;
        CPoint drag;
        bool shift;
        CRect expected;
    };
    const Case cases[] = {
        {5, {700, 200}, false, {100, 100, 700, 300}},
        // An extent below the minimum of 15 grows to it, in the drag's direction.
        {5, {105, 200}, false, {100, 100, 115, 300}},
        // Pulled across the fixed edge by less than 15: 15 beyond it.
        {5, {95, 200}, false, {85, 100, 100, 300}},
        // Pulled across the fixed edge: mirrored beyond it.
        {9, {1024, 200}, false, {500, 100, 1024, 300}},
        {3, {300, 50}, false, {100, 50, 500, 300}},
        // With Shift the opposite edge mirrors the dragged one about the centre.
        {5, {600, 200}, true, {0, 100, 600, 300}},
        {7, {300, 1100}, false, {100, 100, 500, 1024}},
        // Corner handles keep the ratio: the height decides here.
        {2, {300, 200}, false, {300, 200, 500, 300}},
        {6, {700, 400}, false, {100, 100, 700, 400}},
        {4, {700, 0}, false, {100, 0, 700, 300}},
        {8, {0, 350}, false, {0, 100, 500, 350}},
    };
    for (const Case& c : cases) {
        CPoint dragged;
        EXPECT_EQ(CalcScaledRect(Input(s), c.handle, c.drag, c.shift, &dragged), c.expected)
            << "handle " << c.handle << " to (" << c.drag.x << ", " << c.drag.y << ")";
        EXPECT_TRUE(CRect(0, 0, 1025, 1025).PtInRect(dragged));
    }
    // Pulled across by less than 15 and so out of the tile: 15 from the fixed edge on its own side.
    EXPECT_EQ(CalcScaledRect(Input(CRect(100, 100, 1015, 300)), 9, {1020, 200}, false), CRect(1000, 100, 1015, 300));
}

TEST(SelectGeometry, AMotifIsNotScaledNarrowerThan256) {
    // A motif from x 100 to x 612: factor 256 / 512.
    const CRect s(100, 400, 612, 600);
    const CRect m = MotifMinimumRect(s, 5, 0.5);
    EXPECT_EQ(m, CRect(100, 400, 356, 600));
    EXPECT_EQ(MotifMinimumRect(s, 9, 0.5), CRect(356, 400, 612, 600));
    EXPECT_EQ(MotifMinimumRect(s, 3, 0.5), CRect(0, 0, 0, 0));
    EXPECT_EQ(CalcScaledRect(Input(s, m, true), 5, {200, 500}, false), m);
    // The top and bottom handles are not held that way.
    EXPECT_EQ(CalcScaledRect(Input(s, CRect(0, 0, 0, 0), true), 3, {300, 550}, false), CRect(100, 550, 612, 600));
    const ScaleResult r = ScaleFactors(s, CRect(100, 400, 200, 600), 5, {200, 500}, false, true, 0.5);
    EXPECT_FLOAT_EQ(r.sx, 0.5f);
    EXPECT_FLOAT_EQ(r.sy, 1.0f);
}

TEST(SelectGeometry, ScaleFactorsAndFixedPoints) {
    const CRect old(100, 100, 500, 300);
    const ScaleResult corner = ScaleFactors(old, CRect(100, 100, 700, 400), 6, {700, 400}, false, false, 0);
    EXPECT_FLOAT_EQ(corner.sx, 1.5f);
    EXPECT_FLOAT_EQ(corner.sy, 1.5f);
    EXPECT_FLOAT_EQ(corner.fx, 100);
    EXPECT_FLOAT_EQ(corner.fy, 100);
    // The left handle pulled across the right edge: a mirror about that edge.
    const CRect n = CalcScaledRect(Input(old), 9, {600, 200}, false);
    EXPECT_EQ(n, CRect(500, 100, 600, 300));
    const ScaleResult across = ScaleFactors(old, n, 9, {600, 200}, false, false, 0);
    EXPECT_FLOAT_EQ(across.sx, -0.25f);
    EXPECT_FLOAT_EQ(across.fx, 500);
    EXPECT_FLOAT_EQ(across.sy, 1.0f);
    // With Shift the fixed point is the centre.
    const ScaleResult centred = ScaleFactors(old, CRect(0, 100, 600, 300), 5, {600, 200}, true, false, 0);
    EXPECT_FLOAT_EQ(centred.fx, 300);
    EXPECT_FLOAT_EQ(centred.fy, 200);
}

TEST(SelectGeometry, RotateAngleAndFit) {
    const CRect s(100, 100, 300, 300);
    EXPECT_NEAR(RotateAngle(s, {300, 200}, false), 90.0f, 0.01f);
    EXPECT_NEAR(RotateAngle(s, {300, 190}, true), 90.0f, 0.01f);
    EXPECT_NEAR(RotateAngle(s, {200, 300}, false), 180.0f, 0.01f);
    CLine inside(CPoints{});
    inside.m_Points.Add(CPoint(100, 200));
    inside.m_Points.Add(CPoint(300, 200));
    CObList lines;
    lines.AddTail(&inside);
    EXPECT_TRUE(RotationFits(lines, 90, {200, 200}, CRect(0, 0, 1024, 1024)));
    CLine edge(CPoints{});
    edge.m_Points.Add(CPoint(0, 0));
    edge.m_Points.Add(CPoint(1024, 0));
    CObList atEdge;
    atEdge.AddTail(&edge);
    EXPECT_FALSE(RotationFits(atEdge, 30, {512, 0}, CRect(0, 0, 1024, 1024)));
    EXPECT_EQ(RotatePoint({300, 200}, 90, {200, 200}), CPoint(200, 300));
}

TEST(SelectGeometry, TemplatePictureFitsTheTile) {
    const CRect tile(0, 0, 1024, 1024);
    EXPECT_EQ(FitPictureIntoTile(tile, 2000, 1000), CRect(0, 256, 1024, 768));
    EXPECT_EQ(FitPictureIntoTile(tile, 1000, 2000), CRect(256, 0, 768, 1024));
    EXPECT_EQ(FitPictureIntoTile(tile, 3, 3), tile);
    EXPECT_EQ(FitPictureIntoTile(tile, 0, 10), CRect(0, 0, 0, 0));
}

TEST(SelectGeometry, TemplatePreviewLimitByTheFilesDepth) {
    EXPECT_EQ(CSmithTemplateDialog::LimitForDepth(24), 1024);
    EXPECT_EQ(CSmithTemplateDialog::LimitForDepth(16), 512);
    EXPECT_EQ(CSmithTemplateDialog::LimitForDepth(15), 512);
    EXPECT_EQ(CSmithTemplateDialog::LimitForDepth(0), 1024);
    const auto folder = std::filesystem::temp_directory_path() / ("smith-depth-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto write = [&](const char* name, unsigned headerSize, int bits) {
        unsigned char head[54] = {'B', 'M'};
        head[14] = static_cast<unsigned char>(headerSize);
        head[headerSize == 12 ? 24 : 28] = static_cast<unsigned char>(bits);
        std::ofstream((folder / name).string(), std::ios::binary).write(reinterpret_cast<char*>(head), sizeof head);
        return CString((folder / name).string().c_str());
    };
    EXPECT_EQ(CSmithTemplateDialog::BmpFileDepth(write("a.bmp", 40, 16)), 16);
    EXPECT_EQ(CSmithTemplateDialog::BmpFileDepth(write("b.bmp", 12, 8)), 8);
    std::ofstream((folder / "c.png").string()) << "not a bmp at all, but long enough to be read";
    EXPECT_EQ(CSmithTemplateDialog::BmpFileDepth(CString((folder / "c.png").string().c_str())), 0);
    EXPECT_EQ(CSmithTemplateDialog::BmpFileDepth(CString((folder / "none.bmp").string().c_str())), 0);
    std::filesystem::remove_all(folder);
}
