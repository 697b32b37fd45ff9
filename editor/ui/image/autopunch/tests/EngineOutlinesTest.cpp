// The engine's regions as the auto punch conversion takes them: every region becomes a record in
// its fitted form without repair, no ring meets a point twice, the records and the background
// cover the picture, small specks and edge blends are gone, enclosed background counts as
// background, and the regions come grouped by colour.
#include "editor/ui/image/autopunch/FullAuto.h"

#include "makerlibs/segmentor/Segmentor.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Painter = std::function<COLORREF(int, int)>;

// Row 0 of the painter is the top of the picture. A DIB with a positive height stores its bottom
// row first, so row y goes to stored row h - 1 - y: with h = 40, y = 0 lands in row 39. Tests that
// hand a row back to the engine have to turn it over the same way.
std::vector<BYTE> Paint(int w, int h, const Painter& colour) {
    // Each DIB row is padded to a multiple of four bytes. A row 135 pixels wide holds 405 bytes
    // and takes 408; without the padding every following row would be read shifted.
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
            BYTE* p = dib.data() + 40 + std::size_t(stride) * std::size_t(h - 1 - y) + std::size_t(x) * 3;
            // A 24-bit DIB keeps its bytes as blue, green, red, the reverse of the order in RGB().
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return dib;
}

constexpr COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(210, 30, 30), kBlue = RGB(30, 40, 200);

// Segments as the wizard's first analysis does: no noise level, the background marked.
void Analyse(CSegmentor& engine, const std::vector<BYTE>& dib, int w, int h, double unitsPerPixel, int colours,
             int sensitivity = 65) {
    // The real size sets the scale for everything measured as an area: 135 pixels at 5.0 units
    // give 675 units, and one pixel then counts 25 square units. The same drawing can therefore
    // have specks at one scale and none at another.
    engine.SetImageRealRect(0, 0, int(std::lround(w * unitsPerPixel)), int(std::lround(h * unitsPerPixel)));
    // ASSERT returns from the enclosing function without a value, so this helper has to be void
    // and gets the engine by reference instead of returning it.
    ASSERT_EQ(engine.SetDIBData(dib.data(), dib.size()), 1);
    engine.CopyBMPData_DataToOriginal();
    engine.SetSegmentationSensitivity(sensitivity);
    ASSERT_EQ(engine.DoSegmentation(colours, CDWordArray(), 1.5, 0, nullptr), 1);
    // The background is marked before the outlines are copied; the tests read both kinds of
    // regions only after this helper has run.
    engine.MarkBackground();
    engine.CopyOutlines();
}

// Shoelace formula: the cross products of neighbouring points add up to twice the signed area. The
// modulo closes the ring from the last point to the first, and a repeated closing point would add
// nothing. The absolute value makes the winding irrelevant, so holes and outer rings are measured
// alike. An empty line gives 0.
double RingArea(const CPolylineBufI& line) {
    double area = 0;
    for (int i = 0; i < line.m_nCount; ++i) {
        const CPoint p = line.m_pBuf[std::size_t(i)], q = line.m_pBuf[std::size_t((i + 1) % line.m_nCount)];
        // The left factor is widened to double first, so that the product of two coordinates is
        // not formed as an int.
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(area) / 2;
}

// Polyline 0 is the outer ring and the others are holes in it. A 100 x 100 square with a 30 x 30
// hole counts 10000 - 900 = 9100. The record needs at least one polyline.
double RecordArea(const APElement& record) {
    double area = RingArea(record.m_Polylines[0]);
    for (INT_PTR k = 1; k < record.m_Polylines.GetSize(); ++k)
        area -= RingArea(record.m_Polylines[k]);
    return area;
}

// No lattice point is met twice by the rings of one region, holes included.
void ExpectSimpleRings(const CGTRegions& straight, const std::string& what) {
    // The set is made anew for each region but shared by all its rings. That way a hole touching
    // the outer ring is caught, while neighbouring regions may still share the points of their
    // common border. Start points are enough, because in a closed ring the end of each line is the
    // start of the next.
    for (const CGTRegion& region : straight.m_regions) {
        std::set<std::pair<float, float>> seen;
        for (const CGTPolygon& polygon : region.m_polygons)
            for (const CGTLine& line : polygon.m_lines)
                EXPECT_TRUE(seen.insert({line.m_fStartX, line.m_fStartY}).second)
                    << what << ": a ring passes (" << line.m_fStartX << ", " << line.m_fStartY << ") twice";
    }
}

// Both forms give one record per region, each passing the check without repair.
void ExpectEveryRegionARecord(CSegmentor& engine, const std::string& what) {
    // The second argument of GetRegions picks the form: 1 gives the fitted curves, 0 the straight
    // outlines along the pixel borders.
    CGTRegions curved, straight;
    engine.GetRegions(&curved, 1);
    engine.GetRegions(&straight, 0);
    // Fatal because the loop at the end indexes both lists with the same r.
    ASSERT_EQ(curved.Count(), straight.Count()) << what;
    ExpectSimpleRings(straight, what);
    APElementList records;
    // The null last argument leaves out the straight regions a failed curve could be replaced by,
    // so a region that fails the check is missing from the count instead of being quietly
    // repaired.
    ConvertRegionsToOutlines(curved, records, 1, nullptr);
    EXPECT_EQ(int(records.size()), curved.Count()) << what << ": fitted form";
    // The same list is used again: the conversion replaces what it holds, otherwise this count
    // would come out as the sum of both forms.
    ConvertRegionsToOutlines(straight, records, 0, nullptr);
    EXPECT_EQ(int(records.size()), straight.Count()) << what << ": straight form";
    for (int r = 0; r < curved.Count(); ++r)
        EXPECT_EQ(curved.m_regions[std::size_t(r)].m_nColor, straight.m_regions[std::size_t(r)].m_nColor) << what;
}

// Both bounds belong to the box: 4 to 19 is 16 pixels, and a box starting at 20 is its direct
// neighbour.
bool In(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

TEST(EngineOutlines, CornerContactsLeaveNoPointMetTwiceAndTheFittedFormPassesTheCheck) {
    struct Case {
        const char* name;
        Painter paint;
    };
    // The pictures are built so that areas of one colour meet only at a pixel corner. There a
    // tracer can pass the same lattice point twice, as with the squares 4 to 19 and 20 to 35,
    // which share just the point (20, 20).
    const std::vector<Case> cases = {
        {"a region touching itself at a corner",
         [](int x, int y) { return In(x, y, 4, 4, 19, 19) || In(x, y, 20, 20, 35, 35) ? kRed : kWhite; }},
        {"a hole touching the outer ring",
         [](int x, int y) {
             // The corner pixel is cut out of the square, so the outer ring turns at lattice point
             // (5, 5), which is also the corner of the hole that begins at pixel 5.
             if (x == 4 && y == 4)
                 return kWhite;
             return In(x, y, 4, 4, 35, 35) && !In(x, y, 5, 5, 14, 14) ? kRed : kWhite;
         }},
        {"two holes touching",
         [](int x, int y) {
             // The holes end at 19 and begin at 20, so their rings share the point (20, 20).
             return In(x, y, 4, 4, 35, 35) && !In(x, y, 8, 8, 19, 19) && !In(x, y, 20, 20, 31, 31) ? kRed : kWhite;
         }},
        {"a 2 x 2 checkerboard", [](int x, int y) { return (x < 20) == (y < 20) ? kRed : kBlue; }},
        {"a checkerboard of blocks inside a frame",
         [](int x, int y) {
             if (!In(x, y, 4, 4, 35, 35))
                 return kWhite;
             // Blocks of 4 pixels fill the 32-pixel frame 8 by 8, which makes 7 x 7 = 49 inner
             // points where four blocks meet corner to corner.
             return ((x - 4) / 4 + (y - 4) / 4) % 2 ? kRed : kBlue;
         }},
    };
    for (const Case& c : cases) {
        CSegmentor engine;
        // At 10 units a pixel a 4 x 4 block measures 1600 square units, far above the 100 that the
        // photo test requires of a record, so the blocks are not lost as specks.
        Analyse(engine, Paint(40, 40, c.paint), 40, 40, 10.0, 4);
        ExpectEveryRegionARecord(engine, c.name);
    }
}

TEST(EngineOutlines, ARegionWithAHundredAndFiftyHolesIsKeptInItsFittedForm) {
    // 15 x 10 white dots of 3 x 3 pixels in a red square.
    const auto paint = [](int x, int y) {
        if (!In(x, y, 5, 5, 5 + 15 * 8, 5 + 10 * 8))
            return kWhite;
        // The pattern repeats every 8 pixels: the first dot covers pixels 8 to 10, the next 16 to
        // 18, with 5 red pixels between. At 5 units a pixel a dot measures 15 x 15 = 225 square
        // units, large enough not to be merged as a speck.
        const int u = (x - 5) % 8, v = (y - 5) % 8;
        const bool dot = u >= 3 && u <= 5 && v >= 3 && v <= 5 && x < 5 + 15 * 8 && y < 5 + 10 * 8;
        return dot ? kWhite : kRed;
    };
    CSegmentor engine;
    Analyse(engine, Paint(135, 95, paint), 135, 95, 5.0, 4);
    CGTRegions curved;
    engine.GetRegions(&curved, 1);
    // A single region means that the white dots count as background although red encloses them;
    // they show up only as holes.
    ASSERT_EQ(curved.Count(), 1);
    // One outer ring and 150 holes.
    EXPECT_EQ(curved.m_regions[0].m_polygons.size(), 151u);
    APElementList records;
    ConvertRegionsToOutlines(curved, records, 1, nullptr);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->m_Polylines.GetSize(), 151);
}

// A photo-like picture made by a fixed formula: smooth waves of every hue with a little grain.
COLORREF Photo(int x, int y) {
    // Each channel swings 110 around 128, that is from 18 to 238.
    const double r = 128 + 110 * std::sin(x * 0.013 + 2.0 * std::sin(y * 0.021));
    const double g = 128 + 110 * std::sin(y * 0.017 + 1.5 * std::cos(x * 0.009));
    const double b = 128 + 110 * std::sin((x + y) * 0.011 + std::sin(x * 0.03) * std::cos(y * 0.027));
    // The products overflow for most pixels. In unsigned arithmetic that wraps in a defined way,
    // so the grain is the same on each run, and one value from -10 to 10 goes to all three
    // channels.
    const unsigned hash = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
    const double grain = double(hash % 21) - 10.0;
    // With the grain the values stay between 8 and 248, so nothing is cut off now; the clamp keeps
    // the cast to BYTE in range should the amplitudes be raised.
    auto clamp = [](double v) { return BYTE(std::clamp(v, 0.0, 255.0)); };
    return RGB(clamp(r + grain), clamp(g + grain), clamp(b + grain));
}

TEST(EngineOutlines, APhotoGivesARecordPerRegionAndRecordsWithTheBackgroundCoverThePicture) {
    const int w = 1000, h = 750;
    CSegmentor engine;
    Analyse(engine, Paint(w, h, Photo), w, h, 1.0, 10);
    CGTRegions curved, straight, background;
    engine.GetRegions(&curved, 1);
    engine.GetRegions(&straight, 0);
    engine.GetBackgroundRegions(&background, 0);
    ASSERT_GT(curved.Count(), 10);
    APElementList records, fallback, backgroundRecords;
    ConvertRegionsToOutlines(curved, records, 1, nullptr);
    EXPECT_EQ(int(records.size()), curved.Count());
    // With the straight forms on offer the count must stay the same: a fallback may replace a
    // region but neither add nor lose one.
    ConvertRegionsToOutlines(curved, fallback, 1, &straight);
    EXPECT_EQ(int(fallback.size()), curved.Count());
    ConvertRegionsToOutlines(background, backgroundRecords, 1, nullptr);
    double covered = 0;
    for (const auto& record : records)
        covered += RecordArea(*record);
    for (const auto& record : backgroundRecords)
        covered += RecordArea(*record);
    EXPECT_EQ(backgroundRecords.size(), std::size_t(background.Count()));
    // The curves only approximate the pixel borders, hence the tolerance of half a percent: 3750
    // of 750000 square units.
    EXPECT_NEAR(covered, double(w) * h, 0.005 * w * h);
    // Nothing the conversion would drop as too small to sew.
    for (const auto& record : records)
        EXPECT_GE(RecordArea(*record), 100.0);
}

TEST(EngineOutlines, TheCrossStitchFormCoversThePictureWithNoMoreColoursThanAsked) {
    // As the cross stitch conversion asks: straight outlines without fallback, both lists.
    const int w = 500, h = 375;
    const std::vector<BYTE> dib = Paint(w, h, Photo);
    for (const int asked : {2, 5, 8}) {
        // A fresh engine for each count keeps the colours and marks of one run out of the next. It
        // is set up by hand because the line type, the sensitivity and the third segmentation
        // argument differ from those in Analyse.
        CSegmentor engine;
        engine.SetOutputLineType(0);
        ASSERT_EQ(engine.SetDIBData(dib.data(), dib.size()), 1);
        engine.SetImageRealRect(0, 0, w * 2, h * 2);
        engine.SetSegmentationSensitivity(60);
        ASSERT_EQ(engine.DoSegmentation(asked, CDWordArray(), 1.0, 0, nullptr), 1);
        engine.MarkBackground();
        CGTRegions regions, background;
        engine.GetRegions(&regions, 0);
        engine.GetBackgroundRegions(&background, 0);
        APElementList records, backgroundRecords;
        ConvertRegionsToOutlines(regions, records, 0, nullptr);
        ConvertRegionsToOutlines(background, backgroundRecords, 0, nullptr);
        EXPECT_EQ(int(records.size()), regions.Count()) << asked;
        EXPECT_EQ(int(backgroundRecords.size()), background.Count()) << asked;
        double covered = 0;
        for (const auto& record : records)
            covered += RecordArea(*record);
        for (const auto& record : backgroundRecords)
            covered += RecordArea(*record);
        // The real rectangle is twice the pixel size in each direction, so every pixel counts 4
        // square units.
        EXPECT_NEAR(covered, 4.0 * w * h, 0.005 * 4.0 * w * h) << asked;
        short count = 0;
        COLORREF* colours = nullptr;
        // GetColorList allocates the array and the caller frees it with delete[], even when only
        // the count is wanted.
        engine.GetColorList(&count, &colours, 1);
        delete[] colours;
        EXPECT_LE(count, asked);
    }
}

TEST(EngineOutlines, AnAntiAliasedDiscOnWhiteIsOneRegionAtTenColours) {
    const auto disc = [](int x, int y) {
        int inside = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                inside += std::hypot(x + (i + 0.5) / 4 - 150, y + (j + 0.5) / 4 - 150) <= 100 ? 1 : 0;
        // The share of 16 sample points inside the circle blends the disc colour into white. With
        // 8 of them inside, t is 0.5 and the pixel becomes RGB(228, 148, 158).
        const double t = inside / 16.0;
        return RGB(BYTE(std::lround(255 - t * (255 - 200))), BYTE(std::lround(255 - t * (255 - 40))),
                   BYTE(std::lround(255 - t * (255 - 60))));
    };
    CSegmentor engine;
    // Ten colours are asked for although the drawing has two, which leaves room for the edge
    // blends to claim colours of their own.
    Analyse(engine, Paint(300, 300, disc), 300, 300, 1.0, 10);
    CGTRegions regions;
    engine.GetRegions(&regions, 0);
    EXPECT_EQ(regions.Count(), 1);
    short count = 0;
    COLORREF* colours = nullptr;
    engine.GetColorList(&count, &colours, 0);
    EXPECT_EQ(count, 2) << "the edge's blends leave the colour list";
    delete[] colours;
}

TEST(EngineOutlines, TheCountersOfAnOAreBackgroundButTheWhiteOfAnEyeIsNot) {
    const auto paint = [](int x, int y) {
        // Dividing x by 1.3 widens the ring into an ellipse: the outer edge reaches 71.5 pixels
        // sideways and 55 up and down.
        const double o = std::hypot((x - 70) / 1.3, y - 80.0);
        if (o >= 35 && o <= 55)
            return RGB(0, 0, 0);
        const double eye = std::hypot((x - 220) / 1.6, y - 80.0);
        if (eye <= 12)
            return RGB(40, 90, 200);
        if (eye <= 26)
            return kWhite;
        if (eye <= 50)
            return RGB(230, 180, 150);
        return kWhite;
    };
    CSegmentor engine;
    Analyse(engine, Paint(300, 160, paint), 300, 160, 2.0, 4);
    short count = 0;
    COLORREF* colours = nullptr;
    engine.GetColorList(&count, &colours, 1);
    CGTRegions regions;
    engine.GetRegions(&regions, 0);
    int white = 0, black = 0;
    for (const CGTRegion& region : regions.m_regions) {
        // Region colours count from 1, the array from 0.
        const COLORREF c = colours[region.m_nColor - 1];
        if (GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200)
            ++white;
        // Blue need not be tested: the iris has a red of 40 as well, but its green of 90 keeps it
        // out.
        if (GetRValue(c) < 60 && GetGValue(c) < 60)
            ++black;
    }
    delete[] colours;
    EXPECT_EQ(black, 1);
    EXPECT_EQ(white, 1) << "the eye's white is sewn, the O's counter is not";
    // The O, the skin, the white of the eye and the iris.
    EXPECT_EQ(regions.Count(), 4);
    // A click on the counter brings it back (rows counted from the bottom).
    EXPECT_EQ(engine.MarkRegion(70, 160 - 1 - 80, 0), 1);
    engine.GetRegions(&regions, 0);
    EXPECT_EQ(regions.Count(), 5);
}

TEST(EngineOutlines, RegionsComeGroupedByColourInBothForms) {
    // Red and blue discs in turns across two rows.
    const auto paint = [](int x, int y) {
        for (int k = 0; k < 8; ++k) {
            // Four discs to a row, the second row moved 25 to the right: disc 5 is centred on
            // (100, 90). Centres 50 apart with a radius of 18 leave white between the discs, so
            // none of them merge.
            const int cx = 25 + (k % 4) * 50 + (k / 4) * 25, cy = 30 + (k / 4) * 60;
            if (std::hypot(x - cx, y - cy) <= 18)
                return k % 2 ? kBlue : kRed;
        }
        return kWhite;
    };
    CSegmentor engine;
    Analyse(engine, Paint(240, 120, paint), 240, 120, 2.0, 4);
    CGTRegions curved, straight;
    engine.GetRegions(&curved, 1);
    engine.GetRegions(&straight, 0);
    ASSERT_EQ(curved.Count(), 8);
    ASSERT_EQ(straight.Count(), 8);
    for (int r = 0; r < 8; ++r) {
        EXPECT_EQ(curved.m_regions[std::size_t(r)].m_nColor, straight.m_regions[std::size_t(r)].m_nColor);
        // Colour numbers that never fall from one region to the next mean that each colour forms
        // one unbroken run.
        if (r > 0)
            EXPECT_LE(curved.m_regions[std::size_t(r - 1)].m_nColor, curved.m_regions[std::size_t(r)].m_nColor);
    }
    // Within one colour the regions follow their first pixel: left to right on the top row.
    EXPECT_LT(straight.m_regions[0].m_polygons[0].m_lines[0].m_fStartY,
              straight.m_regions[2].m_polygons[0].m_lines[0].m_fStartY);
}

TEST(EngineOutlines, SpecksUnderASquareMillimetreJoinTheirNeighbourAtNoiseLevelZero) {
    // Single dark pixels on white at 1 unit a pixel: 1 square unit each.
    const auto paint = [](int x, int y) {
        // This gives 10 columns by 11 rows, 110 specks, of which 20 lie inside the red square.
        // Both cases are covered: a speck has to take the colour around it, be it white or red.
        if (x % 17 == 5 && y % 13 == 4)
            return RGB(0, 0, 0);
        return In(x, y, 40, 40, 120, 100) ? kRed : kWhite;
    };
    CSegmentor engine;
    Analyse(engine, Paint(160, 140, paint), 160, 140, 1.0, 4);
    CGTRegions regions;
    engine.GetRegions(&regions, 0);
    // Only the red square is left. A speck that survived would add a region of its own.
    EXPECT_EQ(regions.Count(), 1);
}

} // namespace
