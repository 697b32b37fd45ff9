// Realistic thread rendering: the band of one stitch and its blend, a fill that is one tone
// whichever way it was sewn, the order of stitches, the segments, the background, the output size,
// repeatability, hostile records, and drawing under a mapping.
#include "makerlibs/truerender/Truerender.h"
#include "makerlibs/truerender/ThreadBands.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/qt/QtBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr TR_Point kSep = TR_SegmentSeparator;

// One design for a call: runs over point lists it owns.
struct Design {
    std::vector<std::vector<TR_Point>> points;
    std::vector<TR_StitchRun> runs;
    TR_StitchRunList list;

    void Add(COLORREF color, std::vector<TR_Point> pts) {
        points.push_back(std::move(pts));
        TR_StitchRun run;
        run.color = color;
        runs.push_back(run);
    }
    const TR_StitchRunList* List() {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            runs[i].points = points[i].data();
            runs[i].pointCount = int(points[i].size());
        }
        list.runCount = int(runs.size());
        list.segmentCount = int(runs.size());
        list.runs = runs.data();
        return &list;
    }
};

struct Call {
    TR_ControlData control;
    TR_Extent extent{0, 0, 200, 200, 200, 200, 32};
    TR_BitmapDraw bitmap;
    Call() {
        bitmap.outputWidth = 200;
        bitmap.outputHeight = 200;
        // 125 tenths of the standard thread: 1 mm, 10 design units, 10 pixels at one per unit.
        control.threadThickness = 125;
    }
    TR_Parameter Parameter(Design& design) {
        TR_Parameter p;
        p.control = &control;
        p.runs = design.List();
        p.extent = &extent;
        p.bitmap = &bitmap;
        return p;
    }
};

// The rendered picture, or a null image when no bitmap came back.
QImage Render(Call& call, Design& design) {
    const TR_Parameter p = call.Parameter(design);
    CBitmap bitmap;
    if (!bitmap.Attach(TR_RenderToBitmap(&p)))
        return QImage();
    return BitmapImage(bitmap)->copy();
}

int Level(QRgb c) {
    return qRed(c) + qGreen(c) + qBlue(c);
}

bool IsWhite(QRgb c) {
    return (c & 0xffffff) == 0xffffff;
}

TEST(ThreadBand, HasTheThreadsWidthAndIsLightestBeforeItsMiddle) {
    Call call;
    Design design;
    design.Add(RGB(200, 40, 40), {kSep, {40, 100}, {160, 100}});
    const QImage image = Render(call, design);
    ASSERT_FALSE(image.isNull());
    int covered = 0;
    for (int y = 0; y < 200; ++y)
        covered += IsWhite(image.pixel(100, y)) ? 0 : 1;
    EXPECT_GE(covered, 10);
    EXPECT_LE(covered, 11);
    // Along the thread: dark at its ends, the light colour at 45 % of its length.
    const int peak = 40 + 54; // 0.45 of 120
    EXPECT_GT(Level(image.pixel(peak, 100)), Level(image.pixel(42, 100)) + 60);
    EXPECT_GT(Level(image.pixel(peak, 100)), Level(image.pixel(157, 100)) + 60);
    EXPECT_GE(Level(image.pixel(peak, 100)), Level(image.pixel(peak + 20, 100)));
    // Across it the same colour: no light from a side.
    EXPECT_EQ(image.pixel(peak, 97), image.pixel(peak, 102));
    // Square ends: nothing beyond the needle points, the corner of the end covered.
    EXPECT_TRUE(IsWhite(image.pixel(38, 100)));
    EXPECT_FALSE(IsWhite(image.pixel(40, 96)));
}

TEST(ThreadBand, TheBlendIsABellOfFocusFortyFivePercent) {
    EXPECT_EQ(Truerender::BellBlend(0.0), 0.0);
    EXPECT_EQ(Truerender::BellBlend(1.0), 0.0);
    EXPECT_NEAR(Truerender::BellBlend(0.45), 1.0, 1e-3);
    // It rises and falls as a normal distribution's curve: slowly at first.
    EXPECT_LT(Truerender::BellBlend(0.1), 0.25);
    EXPECT_GT(Truerender::BellBlend(0.3), 0.45);
    EXPECT_GT(Truerender::BellBlend(0.4), Truerender::BellBlend(0.3));
    EXPECT_GT(Truerender::BellBlend(0.5), Truerender::BellBlend(0.7));
}

TEST(ThreadBand, ThinThreadsStillCoverAPixel) {
    Call call;
    call.control.threadThickness = 1;
    Design design;
    design.Add(RGB(0, 0, 200), {kSep, {40, 100}, {160, 100}});
    const QImage image = Render(call, design);
    int covered = 0;
    for (int y = 95; y < 105; ++y)
        covered += IsWhite(image.pixel(100, y)) ? 0 : 1;
    EXPECT_GE(covered, 1);
    EXPECT_LE(covered, 2);
}

// A stitch that all but lies along a row: where the band's row stretch reaches past any pixel
// count, it is cut to the canvas, and the row the stitch lies on is drawn.
TEST(ThreadBand, AStitchNearlyAlongARowReachesNoFurtherThanTheCanvas) {
    std::vector<std::uint32_t> pixels(64 * 32, 0xffffffffu);
    const Truerender::Canvas canvas{pixels.data(), 64, 32, 64};
    Truerender::ThreadLook look;
    const std::vector<Truerender::Stitch> stitches = {{-1.0e6, 16.0, 1.0e6, 16.0 + 1.0e-5, 0}};
    Truerender::DrawStitches(canvas, stitches, {look}, 1.5);
    int drawn = 0;
    for (int x = 0; x < 64; ++x)
        drawn += pixels[std::size_t(16 * 64 + x)] != 0xffffffffu ? 1 : 0;
    EXPECT_EQ(drawn, 64);
}

// A 40 mm fill of rows 0.4 mm apart, entered in its middle: the upper half sewn upwards, then the
// lower half downwards, each row stitches of 4 mm in turn left and right. Both halves are one
// tone: nothing in the drawing depends on the way the rows were laid.
TEST(ThreadBand, AFillSewnFromItsMiddleOutwardsIsOneTone) {
    Design design;
    std::vector<TR_Point> points{kSep};
    auto row = [&](int y, bool rightwards) {
        for (int i = 0; i <= 10; ++i) {
            const int x = rightwards ? i * 40 : 400 - i * 40;
            // The rows' stitches are staggered by a third, as tatami's are.
            points.push_back({std::clamp(x + (y / 4 % 3) * 13 - 13, 0, 400), y});
        }
    };
    bool right = true;
    for (int y = 200; y >= 0; y -= 4, right = !right)
        row(y, right);
    for (int y = 204; y <= 400; y += 4, right = !right)
        row(y, right);
    design.Add(RGB(40, 110, 200), points);
    Call call;
    call.control.threadThickness = 62; // 0.5 mm: the rows overlap a little, as sewn
    call.extent = {0, 0, 400, 400, 400, 400, 32};
    call.bitmap.outputWidth = 400;
    call.bitmap.outputHeight = 400;
    const QImage image = Render(call, design);
    auto meanLevel = [&](int top, int bottom) {
        double sum = 0;
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 20; x < 380; ++x, ++n)
                sum += Level(image.pixel(x, y));
        return sum / n;
    };
    // The first row (y 200) and the bands beside it.
    const double above = meanLevel(150, 198), below = meanLevel(203, 251);
    EXPECT_NEAR(above / below, 1.0, 0.02) << above << " / " << below;
}

TEST(ThreadBand, LaterStitchLiesOnTop) {
    for (bool redFirst : {true, false}) {
        Call call;
        Design design;
        const std::vector<TR_Point> across{kSep, {40, 100}, {160, 100}};
        const std::vector<TR_Point> down{kSep, {100, 40}, {100, 160}};
        if (redFirst) {
            design.Add(RGB(220, 0, 0), across);
            design.Add(RGB(0, 0, 220), down);
        } else {
            design.Add(RGB(0, 0, 220), down);
            design.Add(RGB(220, 0, 0), across);
        }
        const QImage image = Render(call, design);
        const QRgb crossing = image.pixel(100, 100);
        SCOPED_TRACE(redFirst);
        if (redFirst)
            EXPECT_GT(qBlue(crossing), qRed(crossing) + 50);
        else
            EXPECT_GT(qRed(crossing), qBlue(crossing) + 50);
    }
}

TEST(ThreadBand, SegmentsAreNotJoined) {
    Call call;
    Design design;
    // Two stitch segments in one run: nothing between (60, 50) and (140, 150).
    design.Add(RGB(0, 0, 0), {kSep, {40, 50}, {60, 50}, kSep, {140, 150}, {160, 150}});
    const QImage image = Render(call, design);
    EXPECT_FALSE(IsWhite(image.pixel(50, 50)));
    EXPECT_FALSE(IsWhite(image.pixel(150, 150)));
    EXPECT_TRUE(IsWhite(image.pixel(100, 100)));
    // Within a segment every pair of points is one stitch.
    Design joined;
    joined.Add(RGB(0, 0, 0), {kSep, {40, 50}, {60, 50}, {140, 150}, {160, 150}});
    EXPECT_FALSE(IsWhite(Render(call, joined).pixel(100, 100)));
}

TEST(Background, IsThePaletteEntryOfTheIndex) {
    struct Case {
        int index;
        QRgb expected;
    };
    const Case cases[] = {{19, qRgb(255, 255, 255)}, {7, qRgb(192, 192, 192)}, {0, qRgb(0, 0, 0)},
                          {20, qRgb(255, 255, 255)}, {-1, qRgb(255, 255, 255)}};
    for (const Case& c : cases) {
        Call call;
        call.control.backgroundIndex = c.index;
        Design none;
        const QImage image = Render(call, none);
        SCOPED_TRACE(c.index);
        ASSERT_FALSE(image.isNull());
        for (QPoint at : {QPoint(0, 0), QPoint(100, 100), QPoint(199, 199)})
            EXPECT_EQ(image.pixel(at) & 0xffffff, c.expected & 0xffffff);
    }
}

TEST(Output, HasExactlyTheRequestedSize) {
    const QSize sizes[] = {{600, 600}, {300, 100}, {1, 1}, {1, TR_MaxOutputSide}};
    for (QSize size : sizes) {
        Call call;
        call.bitmap.outputWidth = size.width();
        call.bitmap.outputHeight = size.height();
        Design design;
        design.Add(RGB(10, 10, 200), {kSep, {0, 0}, {200, 200}});
        const QImage image = Render(call, design);
        EXPECT_EQ(image.size(), size);
    }
}

TEST(Output, ExtentIsFittedAndCentred) {
    // A 200 × 100 extent in a 200 × 200 bitmap lies in the middle half.
    Call call;
    call.extent = {0, 0, 200, 100, 200, 100, 32};
    Design design;
    design.Add(RGB(0, 0, 0), {kSep, {20, 0}, {180, 0}});
    const QImage image = Render(call, design);
    EXPECT_FALSE(IsWhite(image.pixel(100, 51)));
    EXPECT_TRUE(IsWhite(image.pixel(100, 40)));
}

TEST(Output, EqualCallsGiveEqualPixels) {
    // Enough stitches on a tall picture to be drawn in bands.
    Design design;
    std::vector<TR_Point> points{kSep};
    // A walk of short stitches back and forth over the whole extent.
    for (int i = 0; i < 2100; ++i)
        points.push_back({(i * 7) % 1000 + (i % 2) * 12, (i / 140) * 45 + (i % 3) * 9});
    design.Add(RGB(30, 120, 200), points);
    design.Add(RGB(230, 180, 20), {kSep, {0, 0}, {1000, 1000}, {0, 1000}});
    Call call;
    call.extent = {0, 0, 1000, 1000, 1000, 1000, 32};
    call.bitmap.outputWidth = 500;
    call.bitmap.outputHeight = 900;
    const QImage first = Render(call, design);
    const QImage second = Render(call, design);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first == second);
}

TEST(HostileInput, GivesTheBackgroundOrNoBitmap) {
    struct Case {
        const char* name;
        int width, height;
        bool bitmap;
    };
    const Case sizes[] = {{"zero width", 0, 100, false},      {"zero height", 100, 0, false},
                          {"negative", -5, 100, false},       {"too wide", TR_MaxOutputSide + 1, 10, false},
                          {"too high", 10, TR_MaxOutputSide + 1, false}, {"largest", TR_MaxOutputSide, 2, true}};
    for (const Case& c : sizes) {
        Call call;
        call.bitmap.outputWidth = c.width;
        call.bitmap.outputHeight = c.height;
        Design design;
        design.Add(RGB(0, 0, 0), {kSep, {0, 0}, {200, 200}});
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(call, design).isNull(), !c.bitmap);
    }

    // Points at the int32 extremes, runs without points, a count beyond none.
    Call call;
    Design design;
    design.Add(RGB(0, 0, 0), {kSep, {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}});
    design.Add(RGB(0, 0, 0), {});
    design.Add(RGB(0, 0, 0), {kSep});
    const TR_Parameter p = call.Parameter(design);
    std::vector<TR_StitchRun> runs(p.runs->runs, p.runs->runs + p.runs->runCount);
    runs.push_back({RGB(0, 0, 0), 0, 5, nullptr});
    runs.push_back({RGB(0, 0, 0), 0, -3, nullptr});
    TR_StitchRunList list{int(runs.size()), 0, runs.data()};
    TR_Parameter hostile = p;
    hostile.runs = &list;
    call.control.threadThickness = INT_MAX;
    call.control.unitsPerInch = INT_MIN;
    call.control.brightness = 99;
    call.control.lightX = 1e30f;
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.Attach(TR_RenderToBitmap(&hostile)));
    EXPECT_EQ(BitmapImage(bitmap)->size(), QSize(200, 200));

    // No runs at all, a negative count, an empty or extreme extent: the background.
    struct ExtentCase {
        TR_Extent extent;
        int runCount;
        bool background; // else only the size is checked
    };
    const ExtentCase extents[] = {{{0, 0, 200, 200, 200, 200, 32}, -1, true},
                                  {{50, 50, 50, 50, 0, 0, 32}, 1, true},
                                  {{0, 0, 0, 200, 0, 200, 32}, 1, true},
                                  {{INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 32}, 1, false},
                                  {{INT_MAX, INT_MAX, INT_MIN, INT_MIN, 0, 0, 32}, 1, false}};
    for (const ExtentCase& e : extents) {
        Call c;
        c.extent = e.extent;
        Design d;
        d.Add(RGB(0, 0, 0), {kSep, {0, 0}, {1, 1}});
        TR_Parameter q = c.Parameter(d);
        TR_StitchRunList l = *q.runs;
        l.runCount = e.runCount;
        q.runs = &l;
        CBitmap b;
        ASSERT_TRUE(b.Attach(TR_RenderToBitmap(&q)));
        const QImage image = BitmapImage(b)->copy();
        EXPECT_EQ(image.size(), QSize(200, 200));
        if (!e.background)
            continue;
        bool allWhite = true;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                allWhite = allWhite && IsWhite(image.pixel(x, y));
        EXPECT_TRUE(allWhite);
    }

    // Records missing.
    TR_Parameter empty;
    EXPECT_EQ(TR_RenderToBitmap(nullptr), nullptr);
    EXPECT_EQ(TR_RenderToBitmap(&empty), nullptr);
    EXPECT_FALSE(TR_DrawRealistically(nullptr));
    EXPECT_FALSE(TR_DrawRealistically(&empty));
}

TEST(DrawRealistically, DrawsUnderTheContextsMapping) {
    QImage surface(200, 200, QImage::Format_RGB32);
    surface.fill(Qt::red);
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateImageDC(&surface)));
    // Two logical units per pixel, logical (100, 100) at the top-left pixel.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(2, 2);
    dc.SetViewportExt(1, 1);
    dc.SetWindowOrg(100, 100);
    const int saved = dc.SaveDC();

    Call call;
    call.control.threadThickness = 250; // 20 logical units: 10 pixels
    call.control.backgroundIndex = 7;
    Design design;
    design.Add(RGB(0, 0, 200), {kSep, {180, 300}, {420, 300}});
    TR_Parameter p = call.Parameter(design);
    p.dc = dc.GetSafeHdc();
    ASSERT_TRUE(TR_DrawRealistically(&p));
    dc.RestoreDC(saved);
    // The stitch runs from pixel (40, 100) to (160, 100); the rest is the background.
    EXPECT_GT(qBlue(surface.pixel(100, 100)), qRed(surface.pixel(100, 100)) + 50);
    int covered = 0;
    for (int y = 80; y < 120; ++y)
        covered += qBlue(surface.pixel(100, y)) == 192 && qRed(surface.pixel(100, y)) == 192 ? 0 : 1;
    EXPECT_GE(covered, 10);
    EXPECT_LE(covered, 11);
    EXPECT_EQ(surface.pixel(10, 10) & 0xffffff, 0xc0c0c0u);
    EXPECT_EQ(surface.pixel(180, 100) & 0xffffff, 0xc0c0c0u);
    // The context's own mapping is left as it was.
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(100, 100));
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    dc.DeleteDC();
}

} // namespace
