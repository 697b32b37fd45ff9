#include "editor/ui/io/PreviewRules.h"

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/PreviewArea.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewRulesTest, StitchPreviewMappings) {
    struct MapCase {
        int rw, rh, left, top, width, height, margin;
        StitchPreviewMapping want;
    };
    const MapCase cases[] = {
        {200, 200, 0, 0, 2000, 1000, 2, {2000, 198, -10, -510}},  // the open dialog's margin
        {300, 200, 0, 0, 1000, 1000, 0, {1000, 200, -250, 0}},    // the large preview's whole area
        {200, 200, 100, -300, 1000, 2000, 2, {2000, 198, -410, -310}},
        {200, 200, 0, 0, 0, 0, 2, {0, 198, 0, 0}},                // an empty extent draws nothing
    };
    for (const MapCase& c : cases) {
        const StitchPreviewMapping m = MapStitchPreview(c.rw, c.rh, c.left, c.top, c.width, c.height, c.margin);
        EXPECT_EQ(m.e, c.want.e);
        EXPECT_EQ(m.v, c.want.v);
        EXPECT_EQ(m.x0, c.want.x0) << c.width << "x" << c.height;
        EXPECT_EQ(m.y0, c.want.y0) << c.width << "x" << c.height;
    }
}

TEST(PreviewRulesTest, PictureFits) {
    struct FitCase {
        int w, h, maximum;
        int cx, cy;
    };
    const FitCase cases[] = {
        {8000, 2000, 4096, 4096, 1024},
        {5000, 2000, 512, 512, 204},
        {32, 16, 4096, 128, 64},
        {16, 40, 4096, 64, 160},
        {300, 200, 4096, 300, 200},
        {4000, 10, 4096, 4096, 10},  // the minimum would make it 25600 long
        {10, 4000, 4096, 10, 4096},
        {100000, 1, 4096, 4096, 1},  // never truncated to nothing
        {64, 64, 4096, 64, 64},
    };
    for (const FitCase& c : cases) {
        const auto size = FitPictureSize(c.w, c.h, PictureMinSide, c.maximum);
        ASSERT_TRUE(size) << c.w << "x" << c.h;
        EXPECT_EQ(size->cx, c.cx) << c.w << "x" << c.h;
        EXPECT_EQ(size->cy, c.cy) << c.w << "x" << c.h;
    }
    EXPECT_FALSE(FitPictureSize(0, 10));
    EXPECT_FALSE(FitPictureSize(10, 0));
    EXPECT_FALSE(FitPictureSize(-1, 10));
}

TEST(PreviewRulesTest, PictureDrawRectangles) {
    struct DrawCase {
        CRect client;
        int pw, ph;
        CRect want;
    };
    const DrawCase cases[] = {
        {{0, 0, 102, 102}, 300, 200, {1, 18, 101, 84}},
        {{0, 0, 102, 102}, 200, 300, {18, 1, 84, 101}},
        {{0, 0, 102, 52}, 100, 100, {26, 1, 76, 51}},
    };
    for (const DrawCase& c : cases) {
        const CRect r = PictureDrawRect(c.client, c.pw, c.ph);
        EXPECT_EQ(r.left, c.want.left);
        EXPECT_EQ(r.top, c.want.top);
        EXPECT_EQ(r.right, c.want.right);
        EXPECT_EQ(r.bottom, c.want.bottom);
    }
}

} // namespace

// A preview asked for a rectangle inside a larger picture (a dialog's frame) is drawn there,
// the design centred in it, and nothing outside it is touched.
TEST(PreviewRulesTest, AStitchPreviewIsDrawnInsideItsRectangleWhereverItLies) {
    CSew sew;
    CPoints points;
    for (CPoint p : {CPoint(0, 0), CPoint(200, 0), CPoint(200, 100), CPoint(0, 100), CPoint(0, 0)})
        points.Add(p);
    sew.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
    CMorvSew design;
    design.SetSewAndMask(sew, CMask(0, 100, 200, 100, 0, 0, 0, 0));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(300, 200, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    constexpr COLORREF kOutside = RGB(10, 200, 10);
    dc.FillSolidRect(0, 0, 300, 200, kOutside);
    const CRect area(120, 60, 220, 160);
    ASSERT_TRUE(DrawStitchPreview(&dc, area, design, nullptr, 0, FALSE));
    // A stitch on the design's right or bottom edge lands on the pixel just after the rectangle.
    const CRect reach(area.left, area.top, area.right + 1, area.bottom + 1);
    int inside = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const bool changed = dc.GetPixel(x, y) != kOutside;
            if (!reach.PtInRect(CPoint(x, y)))
                ASSERT_FALSE(changed) << x << "," << y;
            inside += changed;
        }
    // The design's box, 100 by 50 in the 100 by 100 rectangle, lies across its middle.
    EXPECT_GE(inside, 90 * 45);
    EXPECT_NE(dc.GetPixel(170, 110), kOutside);
    EXPECT_EQ(dc.GetPixel(170, 70), kOutside);
    dc.SelectObject(old);
}
