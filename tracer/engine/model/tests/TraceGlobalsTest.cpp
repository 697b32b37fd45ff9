// The program-wide values of the engine's drawing: the page, its turn, its place in the model, the
// image transform, the progress display and the small routines.
#include "EngineFixture.h"

#include "platform/core/strings/String.h"

#include <cmath>

namespace {

class TraceGlobalsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The progress texts come from the program's resources.
        SetStringResourceLoader([](UINT id, CString& out) {
            if (id != 8051)
                return false;
            out = "Tracing ";
            return true;
        });
    }
    void TearDown() override { SetStringResourceLoader(nullptr); }

    RecordingProgram program;
    CTraceGlobals globals{program};
};

TEST_F(TraceGlobalsTest, TheTurnRuleKeepsSquareAndListedPages) {
    struct Case {
        int width, height;
        CPoint extent;
    } cases[] = {{130, 50, {520, 200}}, {130, 60, {520, 240}}, {360, 60, {1440, 240}}, {90, 80, {360, 320}},
                 {200, 300, {1200, 800}}, {100, 100, {400, 400}}, {360, 200, {800, 1440}}};
    for (const Case& c : cases) {
        CTraceGlobals g(program);
        g.SetSheetSettings(c.width, c.height, nullptr, nullptr, 0.0f);
        g.SetSheetRotate90(1);
        CPoint extent;
        EXPECT_EQ(g.GetSheetExtent(&extent), 4);
        EXPECT_EQ(extent, c.extent) << c.width << " x " << c.height;
    }
    globals.SetSheetSettings(100, 100, nullptr, nullptr, 0.0f);
    globals.SetSheetRotate90(1);
    EXPECT_EQ(globals.GetSheetRotate90(), 0) << "a square page does not take the flag";
}

TEST_F(TraceGlobalsTest, SettersStoreOnlyPositiveValues) {
    const CPoint origin(30, 40);
    globals.SetSheetSettings(200, 150, &origin, nullptr, 0.5f);
    globals.SetSheetSettings(-1, 0, nullptr, nullptr, -2.0f);
    EXPECT_EQ(globals.GetSheetWidth(), 200);
    EXPECT_EQ(globals.GetSheetHeight(), 150);
    EXPECT_EQ(globals.GetScrollOrigin(), origin);
    EXPECT_EQ(globals.GetPrecision(), 0.5f);
    globals.SetViewTransform(nullptr, nullptr, 123.7f, 0.0f, 0.3f);
    EXPECT_EQ(globals.GetCustomWidth(), 123.7f);
    EXPECT_EQ(globals.GetCustomHeight(), 0.0f);
    EXPECT_EQ(globals.GetPrecision(), 0.3f);
    CPoint custom;
    globals.GetCustomSheetExtent(&custom);
    EXPECT_EQ(custom, CPoint(494, 0)) << "123.7 x 4 truncated";
}

TEST_F(TraceGlobalsTest, ThePageLiesCentredInTheModel) {
    globals.SetSheetSettings(360, 200, nullptr, nullptr, 0.0f);
    int width = 0, left = 0, top = 0, height = 0;
    EXPECT_EQ(globals.GetStandardSheetRectInModel(&width, &left, &top, &height), 200);
    EXPECT_EQ(CRect(left, top, left + width, top + height), CRect(8400, 10000, 15600, 14000));
    int onlyLeft = 0;
    globals.GetStandardSheetRectInModel(nullptr, &onlyLeft, nullptr, nullptr);
    EXPECT_EQ(onlyLeft, 8400);
    globals.SetViewTransform(nullptr, nullptr, 100.0f, 50.0f, 0.0f);
    EXPECT_EQ(globals.GetSheetRectInModel(&height, &width, &left, &top), 200);
    EXPECT_EQ(CRect(left, top, left + width, top + height), CRect(11000, 11500, 13000, 12500));
}

TEST_F(TraceGlobalsTest, TheImageTransformPlacesTracedCoordinatesCentred) {
    globals.SetSheetSettings(200, 100, nullptr, nullptr, 0.0f);
    const int size[2] = {800, 400};
    globals.SetImageTransform(size, 100.0f, 0.5f, 0, 0);
    EXPECT_FLOAT_EQ(globals.GetImageScaleX(), 0.625f);
    EXPECT_FLOAT_EQ(globals.GetImageScaleY(), 0.625f);
    // 5 model units per image pixel: 800 traced units (100 pixels) span 500 units about the centre.
    EXPECT_EQ(globals.GetImageOffsetX(), 12000 - 2000);
    EXPECT_EQ(globals.GetImageOffsetY(), 12000 - 1000);
    EXPECT_FLOAT_EQ(globals.GetReductionFactor(), 2.5f);
    globals.SetImageTransform(size, 50.0f, 1.0f, 16, 8);
    EXPECT_FLOAT_EQ(globals.GetImageScaleX(), 0.3125f);
    EXPECT_EQ(globals.GetImageOffsetX(), 12000 + 40 - 1000);
    EXPECT_EQ(globals.GetImageOffsetY(), 12000 + 20 - 500);
    globals.ResetImageTransform();
    EXPECT_FLOAT_EQ(globals.GetImageScaleX(), 0.621875f);
    EXPECT_FLOAT_EQ(globals.GetImageScaleY(), 0.621875f);
    EXPECT_EQ(globals.GetImageOffsetX(), 12000 + 40 - 1000) << "the offsets stay";
}

TEST_F(TraceGlobalsTest, ProgressStopsAt31AndShowsItsPercentage) {
    globals.SetProgress(11, 0);
    EXPECT_TRUE(program.progress);
    EXPECT_EQ(program.progressWidth, 150) << "at most 150 pixels of the 200 offered";
    EXPECT_EQ(program.progressHeight, 22);
    EXPECT_EQ(program.progressRange, 11);
    EXPECT_EQ(program.statusTexts.back(), "Tracing  0%");
    for (int i = 0; i < 32; ++i)
        globals.SetProgress(0, -1);
    EXPECT_EQ(globals.GetProgressPos(), 31);
    EXPECT_EQ(globals.GetProgressRange(), 11);
    // The position passed the range: the percentage stays as it was shown last.
    EXPECT_EQ(program.statusTexts.back(), "Tracing     ");
    globals.SetProgress(40, 4);
    EXPECT_EQ(globals.GetProgressRange(), 31);
    EXPECT_EQ(program.statusTexts.back(), "Tracing 12%");
    EXPECT_EQ(program.progressPos, 4);
    globals.EndProgress();
    EXPECT_FALSE(program.progress);
    EXPECT_EQ(globals.GetProgressPos(), 0);
    EXPECT_EQ(globals.GetProgressRange(), 0);
    EXPECT_EQ(program.statusTexts.back(), "");
}

TEST_F(TraceGlobalsTest, ANarrowStatusBarShowsOnlyTheText) {
    program.offeredWidth = 19;
    globals.SetProgress(3, 1);
    EXPECT_FALSE(program.progress);
    EXPECT_EQ(program.statusTexts.back(), "Tracing     ");
}

TEST_F(TraceGlobalsTest, TheMessagePumpRunsEvery32Rows) {
    for (int row = 0; row < 65; ++row)
        globals.CountRowAndPump();
    EXPECT_EQ(program.pumps, 3) << "rows 0, 32 and 64";
}

TEST_F(TraceGlobalsTest, RoundFloatRectWidensEmptyEdges) {
    RECT r;
    CTraceGlobals::RoundFloatRect(&r, 2.5f, -2.5f, 2.6f, -2.6f);
    EXPECT_EQ(CRect(r), CRect(3, -3, 4, -2));
    CTraceGlobals::RoundFloatRect(&r, 0.4f, 0.6f, 10.49f, 20.5f);
    EXPECT_EQ(CRect(r), CRect(0, 1, 10, 21));
}

TEST_F(TraceGlobalsTest, RotationsTurnAboutTheCentre) {
    int out[2];
    CTraceGlobals::RotatePointAboutInt(110, 100, 100, 100, 3.14159265358979 / 2, out);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], 110);
    float x, y;
    CTraceGlobals::RotateAbout(110.0f, 100.0f, 100.0f, 100.0f, 3.14159265358979, x, y);
    EXPECT_NEAR(x, 90.0f, 1e-4);
    EXPECT_NEAR(y, 100.0f, 1e-4);
    EXPECT_EQ(CTraceGlobals::GetSystemZoomLimit(), 2000);
}

} // namespace
