// The segmentation engine on painted pictures: regions, their outlines in both forms, the
// background, the thread lists, the marks and the thinning.
#include "makerlibs/segmentor/Segmentor.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// A packed 24-bit bottom-up picture painted by a function of the pixel (y from the top).
std::vector<BYTE> Paint(int w, int h, const std::function<COLORREF(int, int)>& colour) {
    // Rows are padded to a multiple of 4 bytes, as a DIB requires: w = 5 needs 15 bytes and takes
    // 16, while w = 60 needs 180 and gets no padding. With h = 3 the first block is 40 + 16 * 3 =
    // 88 bytes.
    const int stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> dib(40 + std::size_t(stride) * std::size_t(h), 0);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(dib.data(), &header, 40);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = colour(x, y);
            // Row h - 1 - y turns the painter's top-down y into the bottom-up order that a
            // positive biHeight stands for: with h = 3 the top row is stored last, at 40 + 2 *
            // stride.
            BYTE* p = dib.data() + 40 + std::size_t(stride) * std::size_t(h - 1 - y) + std::size_t(x) * 3;
            // DIB pixels are stored blue, green, red, the reverse of the RGB macro's arguments.
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return dib;
}

// Measures from the pixel's centre, hence the 0.5. A disc centred on whole coordinates therefore
// comes out symmetrical: around cx = 30 with r = 15 the columns run from 15 to 44, 15 on either
// side.
bool InDisc(int x, int y, double cx, double cy, double r) {
    return std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= r;
}

// White with a red and a green disc and a blue ring around a white hole.
std::vector<BYTE> ThreeShapes() {
    // The shapes span about x 10 to 50, 62 to 98 and 108 to 152, so none touches another or the
    // picture's edge. The white around them stays one connected region, while the white inside the
    // ring is cut off from it. The region and polygon counts in the tests rest on this.
    return Paint(160, 100, [](int x, int y) {
        if (InDisc(x, y, 30, 50, 20))
            return RGB(220, 20, 20);
        if (InDisc(x, y, 80, 50, 18))
            return RGB(20, 180, 40);
        if (InDisc(x, y, 130, 50, 22) && !InDisc(x, y, 130, 50, 9))
            return RGB(30, 40, 210);
        return RGB(255, 255, 255);
    });
}

// Runs the sequence the tests share: rectangle, picture, copy, sensitivity, segmentation,
// outlines. Options a test wants in force, such as SetOutputLineType or NoiseReduction, are set
// before calling it. A failed ASSERT in here ends only this helper, so the calling test still runs
// on.
void Segment(CSegmentor& engine, const std::vector<BYTE>& dib, int colours = 10) {
    // For the 160 x 100 picture this makes 10 real units per pixel on both axes; pictures of other
    // proportions are stretched to the same rectangle.
    engine.SetImageRealRect(-800, -500, 800, 500);
    ASSERT_EQ(engine.SetDIBData(dib.data(), dib.size()), 1);
    engine.CopyBMPData_DataToOriginal();
    engine.SetSegmentationSensitivity(60);
    ASSERT_EQ(engine.DoSegmentation(colours, CDWordArray(), 1.5, 0, nullptr), 1);
    engine.CopyOutlines();
}

TEST(SegmentorEngine, RefusesBlocksThatAreNotPacked24BitPicturesOfTheirSize) {
    const std::vector<BYTE> good = Paint(5, 3, [](int, int) { return RGB(1, 2, 3); });
    // A case either passes a size smaller than the block or damages one header field in place. The
    // byte offsets are those of BITMAPINFOHEADER: 0 biSize, 4 biWidth, 8 biHeight, 14 biBitCount,
    // 16 biCompression.
    struct Case {
        const char* name;
        std::function<void(std::vector<BYTE>&)> spoil;
        std::size_t size;
    };
    // The two size cases sit one byte below a limit: 39 against the 40-byte header, and 87 against
    // the 88 bytes of the 5 x 3 picture. The huge width, 1 << 30, gives rows of more than 3 * 10^9
    // bytes, beyond a 32-bit int, so the check must not wrap round to a small size.
    const std::vector<Case> cases = {
        {"short header", [](std::vector<BYTE>&) {}, 39},
        {"rows cut", [](std::vector<BYTE>&) {}, 40 + 16 * 3 - 1},
        {"header size", [](std::vector<BYTE>& d) { d[0] = 12; }, good.size()},
        {"32 bits", [](std::vector<BYTE>& d) { d[14] = 32; }, good.size()},
        {"compressed", [](std::vector<BYTE>& d) { d[16] = 1; }, good.size()},
        {"top-down", [](std::vector<BYTE>& d) { int h = -3; std::memcpy(d.data() + 8, &h, 4); }, good.size()},
        {"huge", [](std::vector<BYTE>& d) { int w = 1 << 30; std::memcpy(d.data() + 4, &w, 4); }, good.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy and a fresh engine for each case keep one case's damage, or a picture
        // loaded earlier, from deciding the next result.
        std::vector<BYTE> block = good;
        c.spoil(block);
        CSegmentor engine;
        EXPECT_EQ(engine.SetDIBData(block.data(), c.size), 0);
        EXPECT_FALSE(engine.HasDIBData());
    }
    // The unspoiled block has to load, otherwise an engine that refused everything would pass the
    // cases above.
    CSegmentor engine;
    EXPECT_EQ(engine.SetDIBData(good.data(), good.size()), 1);
    EXPECT_EQ(engine.GetDIBSize(), CSize(5, 3));
}

TEST(SegmentorEngine, RegionsComeInBothFormsAlikeWithClosedRingsInsideTheRealRectangle) {
    CSegmentor engine;
    Segment(engine, ThreeShapes());
    EXPECT_LE(engine.m_nColorsFound, 10);
    short count = 0;
    COLORREF* colours = nullptr;
    engine.GetColorList(&count, &colours, 0);
    // Four colours but five regions: the white inside the ring is a region of its own that shares
    // its colour with the ground.
    EXPECT_EQ(count, 4);
    // The list comes back as an array that the caller has to release with delete[].
    delete[] colours;
    CGTRegions curved, straight;
    engine.GetRegions(&curved, 1);
    engine.GetRegions(&straight, 0);
    // White (with the three shapes and the blue ring's hole as holes), red, green, blue, the hole.
    ASSERT_EQ(straight.Count(), 5);
    ASSERT_EQ(curved.Count(), straight.Count());
    // One outer outline plus one hole each for the red disc, the green disc and the blue ring. The
    // white inside the ring lies beyond the ring, so it adds no polygon here.
    EXPECT_EQ(straight.m_regions[0].m_polygons.size(), 4u);
    for (int r = 0; r < straight.Count(); ++r) {
        SCOPED_TRACE(r);
        const CGTRegion& a = straight.m_regions[std::size_t(r)];
        const CGTRegion& b = curved.m_regions[std::size_t(r)];
        EXPECT_EQ(a.m_nColor, b.m_nColor);
        ASSERT_EQ(a.m_polygons.size(), b.m_polygons.size());
        // Both forms go through the same checks; the address compared at the end of the loop tells
        // which form, and so which line kind, is expected.
        for (const CGTRegion* region : {&a, &b})
            for (const CGTPolygon& polygon : region->m_polygons) {
                ASSERT_GT(polygon.m_nCount, 1);
                EXPECT_EQ(polygon.m_nCount, int(polygon.m_lines.size()));
                for (std::size_t k = 0; k < polygon.m_lines.size(); ++k) {
                    const CGTLine& l = polygon.m_lines[k];
                    // The index wraps, so the last line has to end where the first one starts. The
                    // comparison is exact: a closing gap of a rounding error would fail.
                    const CGTLine& next = polygon.m_lines[(k + 1) % polygon.m_lines.size()];
                    EXPECT_EQ(l.m_fEndX, next.m_fStartX);
                    EXPECT_EQ(l.m_fEndY, next.m_fStartY);
                    // Checking the start points covers the end points too, as each end equals the
                    // next start. The control points of curves are not held to the rectangle here.
                    EXPECT_GE(l.m_fStartX, -800);
                    EXPECT_LE(l.m_fStartX, 800);
                    EXPECT_GE(l.m_fStartY, -500);
                    EXPECT_LE(l.m_fStartY, 500);
                    EXPECT_EQ(l.m_nKind, region == &b ? 1 : 0);
                }
            }
    }
    // The regions follow their first pixel from the top row: white first.
    EXPECT_EQ(straight.m_regions[0].m_nColor, 1);
}

TEST(SegmentorEngine, NeighboursShareTheirBordersExactlyInBothForms) {
    CSegmentor engine;
    Segment(engine, Paint(60, 50, [](int x, int y) { return InDisc(x, y, 30, 25, 15) ? RGB(200, 0, 0) : RGB(255, 255, 255); }));
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        CGTRegions regions;
        engine.GetRegions(&regions, kind);
        ASSERT_EQ(regions.Count(), 2);
        ASSERT_EQ(regions.m_regions[0].m_polygons.size(), 2u);
        // Polygon 0 of the white region is its outer outline, so the disc's hole is polygon 1.
        const CGTPolygon& hole = regions.m_regions[0].m_polygons[1];
        const CGTPolygon& disc = regions.m_regions[1].m_polygons[0];
        ASSERT_EQ(hole.m_lines.size(), disc.m_lines.size());
        // The hole runs the disc's outline the other way round, section for section.
        std::vector<std::array<float, 8>> a, b;
        for (const CGTLine& l : disc.m_lines)
            a.push_back({l.m_fStartX, l.m_fStartY, l.m_fCtrl1X, l.m_fCtrl1Y, l.m_fCtrl2X, l.m_fCtrl2Y, l.m_fEndX, l.m_fEndY});
        // Each line of the hole is read backwards. A disc section P, c1, c2, Q appears in the hole
        // as Q, c2, c1, P, and reading that from its end gives P, c1, c2, Q again.
        for (const CGTLine& l : hole.m_lines)
            b.push_back({l.m_fEndX, l.m_fEndY, l.m_fCtrl2X, l.m_fCtrl2Y, l.m_fCtrl1X, l.m_fCtrl1Y, l.m_fStartX, l.m_fStartY});
        // The two rings may begin at different sections, so both lists are sorted before the
        // comparison, which allows no rounding difference.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b);
    }
}

TEST(SegmentorEngine, TheColourCountBoundsTheColoursAndTheRunIsRepeatable) {
    const std::vector<BYTE> dib = ThreeShapes();
    CSegmentor two;
    Segment(two, dib, 2);
    EXPECT_LE(two.m_nColorsFound, 2);
    CSegmentor once, again;
    Segment(once, dib);
    // OpenCV's thread count belongs to the whole process, so it is saved and put back for later
    // tests. A failed ASSERT inside Segment returns only from Segment, so the restoring line is
    // still reached.
    const int threads = cv::getNumThreads();
    cv::setNumThreads(1);
    Segment(again, dib);
    cv::setNumThreads(threads);
    ASSERT_EQ(once.RegionCount(), again.RegionCount());
    // Samples a grid of 15 rows by 23 columns, 345 pixels. Equal region numbers are required, not
    // just equal shapes, so the numbering may not depend on the thread count either.
    for (int y = 0; y < 100; y += 7)
        for (int x = 0; x < 160; x += 7)
            EXPECT_EQ(once.RegionAt(x, y), again.RegionAt(x, y));
}

TEST(SegmentorEngine, OneThreadColourStandsForEveryColour) {
    CSegmentor engine;
    Segment(engine, ThreeShapes());
    COLORREF only = RGB(90, 90, 90);
    // The engine gets the address of a local variable, which has to stay alive during the calls
    // below.
    engine.m_pThreadColors = &only;
    engine.m_nThreadColors = 1;
    // With a single thread colour the nearest one is the same by any measure, so the three list
    // kinds must agree.
    for (int kind : {CSegmentor::kListRGB, CSegmentor::kListLab, CSegmentor::kListLightness}) {
        engine.SetNearestThreadColorList(kind);
        short count = 0;
        COLORREF* colours = nullptr;
        engine.GetColorList(&count, &colours, 2);
        // There is still one entry per picture colour: four entries that map to the same thread
        // are not merged into one.
        ASSERT_EQ(count, 4);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(colours[i], only);
        delete[] colours;
        COLORREF any = RGB(1, 200, 3);
        // The argument is read as the colour to look up and overwritten with the thread colour
        // found.
        engine.GetNearestThreadColorFromList(&any);
        EXPECT_EQ(any, only);
    }
}

TEST(SegmentorEngine, TheBackgroundIsLeftOutAndEnclosesOneSilhouettePerShape) {
    CSegmentor engine;
    engine.SetOutputLineType(0);
    Segment(engine, Paint(80, 60, [](int x, int y) { return InDisc(x, y, 40, 30, 20) ? RGB(0, 0, 160) : RGB(250, 250, 250); }));
    CGTRegions silhouettes;
    // The last argument selects the form: 1 gives the outline around the disc as one polygon, 0
    // gives the background area itself, with its outer edge and the disc as a hole, hence two
    // polygons.
    engine.GetBackgroundRegions(&silhouettes, 1);
    ASSERT_EQ(silhouettes.Count(), 1);
    ASSERT_EQ(silhouettes.m_regions[0].m_polygons.size(), 1u);
    CGTRegions areas;
    engine.GetBackgroundRegions(&areas, 0);
    ASSERT_EQ(areas.Count(), 1);
    EXPECT_EQ(areas.m_regions[0].m_polygons.size(), 2u);
    engine.MarkBackground();
    CGTRegions left;
    engine.GetRegions(&left, 0);
    ASSERT_EQ(left.Count(), 1);
    // A click on the disc (rows counted from the bottom) leaves it out as well, a second brings it back.
    EXPECT_EQ(engine.MarkRegion(40, 30, 0), 1);
    // The same list is passed again, so a count of 0 also shows that GetRegions replaces what the
    // list held.
    engine.GetRegions(&left, 0);
    EXPECT_EQ(left.Count(), 0);
    EXPECT_EQ(engine.MarkRegion(40, 30, 0), 1);
    // Column 400 lies outside the 80-pixel picture, so no region is hit and the result is 0.
    EXPECT_EQ(engine.MarkRegion(400, 30, 0), 0);
}

TEST(SegmentorEngine, NoiseReductionJoinsSmallRegionsToTheirLongestNeighbour) {
    // Spots of 2 x 2 pixels in a blue field beside a white one.
    const std::vector<BYTE> dib = Paint(60, 40, [](int x, int y) {
        // The conditions x > 2 and y > 2 drop the spots at the edges. What remains starts at x =
        // 10 and 20 and y = 10, 20 and 30: six spots of 4 pixels, each surrounded by blue, so
        // joining them to a neighbour leaves just the blue and the white field.
        if (x < 30)
            return (x % 10 < 2 && y % 10 < 2 && x > 2 && y > 2) ? RGB(255, 255, 255) : RGB(0, 0, 200);
        return RGB(255, 255, 255);
    });
    CSegmentor engine;
    engine.NoiseReduction(0);
    Segment(engine, dib);
    const int noisy = engine.RegionCount();
    CSegmentor quiet;
    quiet.NoiseReduction(100.0);
    Segment(quiet, dib);
    EXPECT_GT(noisy, 2);
    EXPECT_EQ(quiet.RegionCount(), 2);
}

TEST(SegmentorEngine, AThickLineMarkedForThinningBecomesACentreLine) {
    const std::vector<BYTE> dib = Paint(100, 60, [](int x, int y) {
        // A bar of 7 rows by 81 columns whose middle row is 30.
        return (y >= 27 && y <= 33 && x >= 10 && x <= 90) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    });
    CSegmentor engine;
    Segment(engine, dib);
    ASSERT_EQ(engine.RegionCount(), 2);
    // Counted from the bottom as in the other clicks, row 30 of 60 is row 29 from the top, inside
    // the bar's rows 27 to 33.
    EXPECT_EQ(engine.MarkRegion(50, 30, 1), 1);
    CWordArray marks;
    engine.StoreRegionsOnlyThinningFlag(marks);
    // One mark per region, so the unmarked white ground has an entry too.
    ASSERT_EQ(marks.GetSize(), 2);
    EXPECT_EQ(engine.SetLineColorList(), 1);
    std::vector<BYTE> picture;
    std::vector<int> buffer;
    // The picture and the buffer made here travel together through the remaining steps:
    // ThinningAndFat works on both, the picture is then loaded as the engine's new input, and the
    // buffer goes into the second segmentation and the tracing.
    ASSERT_EQ(engine.MakeThinningTmpBitmap(&picture, &buffer), 1);
    short count = 0;
    COLORREF* lines = nullptr;
    engine.GetLineColorList(&count, &lines, 0);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(engine.ThinningAndFat(&picture, &buffer, lines[0], RGB(239, 255, 255)), 1);
    delete[] lines;
    // From here the engine works on the thinned picture, and the second segmentation replaces the
    // two regions of the first by one.
    engine.SetThinningFlag(1);
    ASSERT_EQ(engine.SetDIBData(picture.data(), picture.size()), 1);
    engine.DoSegmentation(2, CDWordArray(), 1.5, 1, &buffer);
    EXPECT_FALSE(buffer.empty());
    EXPECT_EQ(engine.RegionCount(), 1);
    EXPECT_GE(engine.DoTraceThinningLine(buffer, picture, 0.85), 1);
    CGTThinLines thin;
    engine.GetThinLines(&thin);
    ASSERT_GE(thin.Count(), 1);
    const CGTLine& first = thin.m_lines[0].m_pieces[0].m_polygon.m_lines.front();
    EXPECT_EQ(first.m_nKind, 1);
    EXPECT_EQ(thin.m_lines[0].m_nColor, 1);
    // A click on the line skips it.
    EXPECT_EQ(engine.MarkLine(50, 29), 1);
    // Row 29 from the bottom is row 30 from the top, the bar's middle. The lines are fetched again
    // because the earlier copy was taken before the click.
    engine.GetThinLines(&thin);
    EXPECT_EQ(thin.m_lines[0].m_pieces[0].m_nSkip, 1);
}

} // namespace
