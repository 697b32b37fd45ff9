// The design page the engine and the view share (its turn, its place in the model, the image
// transform), the progress display and the small routines.
#include "EngineFixture.h"

#include "platform/core/strings/String.h"

#include <cmath>

namespace {

class PageAndProgressTest : public ::testing::Test {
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
    CPageGeometry page;
    CTraceProgress progress{program};
};

TEST_F(PageAndProgressTest, TheTurnRuleKeepsSquareAndListedPages) {
    struct Case {
        int width, height;
        CPoint extent;
    } cases[] = {{130, 50, {520, 200}}, {130, 60, {520, 240}}, {360, 60, {1440, 240}}, {90, 80, {360, 320}},
                 {200, 300, {1200, 800}}, {100, 100, {400, 400}}, {360, 200, {800, 1440}}};
    for (const Case& c : cases) {
        CPageGeometry g;
        g.SetSheetSettings(c.width, c.height, nullptr, nullptr, 0.0f);
        g.SetSheetRotate90(1);
        CPoint extent;
        EXPECT_EQ(g.GetSheetExtent(&extent), 4);
        EXPECT_EQ(extent, c.extent) << c.width << " x " << c.height;
    }
    page.SetSheetSettings(100, 100, nullptr, nullptr, 0.0f);
    page.SetSheetRotate90(1);
    EXPECT_EQ(page.GetSheetRotate90(), 0) << "a square page does not take the flag";
}

TEST_F(PageAndProgressTest, SettersStoreOnlyPositiveValues) {
    const CPoint origin(30, 40);
    page.SetSheetSettings(200, 150, &origin, nullptr, 0.5f);
    page.SetSheetSettings(-1, 0, nullptr, nullptr, -2.0f);
    EXPECT_EQ(page.GetSheetWidth(), 200);
    EXPECT_EQ(page.GetSheetHeight(), 150);
    EXPECT_EQ(page.GetScrollOrigin(), origin);
    EXPECT_EQ(page.GetPrecision(), 0.5f);
    page.SetViewTransform(nullptr, nullptr, 123.7f, 0.0f, 0.3f);
    EXPECT_EQ(page.GetCustomWidth(), 123.7f);
    EXPECT_EQ(page.GetCustomHeight(), 0.0f);
    EXPECT_EQ(page.GetPrecision(), 0.3f);
    CPoint custom;
    page.GetCustomSheetExtent(&custom);
    EXPECT_EQ(custom, CPoint(494, 0)) << "123.7 x 4 truncated";
}

TEST_F(PageAndProgressTest, ThePageLiesCentredInTheModel) {
    page.SetSheetSettings(360, 200, nullptr, nullptr, 0.0f);
    int width = 0, left = 0, top = 0, height = 0;
    EXPECT_EQ(page.GetStandardSheetRectInModel(&width, &left, &top, &height), 200);
    EXPECT_EQ(CRect(left, top, left + width, top + height), CRect(8400, 10000, 15600, 14000));
    int onlyLeft = 0;
    page.GetStandardSheetRectInModel(nullptr, &onlyLeft, nullptr, nullptr);
    EXPECT_EQ(onlyLeft, 8400);
    page.SetViewTransform(nullptr, nullptr, 100.0f, 50.0f, 0.0f);
    EXPECT_EQ(page.GetSheetRectInModel(&height, &width, &left, &top), 200);
    EXPECT_EQ(CRect(left, top, left + width, top + height), CRect(11000, 11500, 13000, 12500));
}

TEST_F(PageAndProgressTest, TheImageTransformPlacesTracedCoordinatesCentred) {
    page.SetSheetSettings(200, 100, nullptr, nullptr, 0.0f);
    const int size[2] = {800, 400};
    page.SetImageTransform(size, 100.0f, 0.5f, 0, 0);
    EXPECT_FLOAT_EQ(page.GetImageScaleX(), 0.625f);
    EXPECT_FLOAT_EQ(page.GetImageScaleY(), 0.625f);
    // 5 model units per image pixel: 800 traced units (100 pixels) span 500 units about the centre.
    EXPECT_EQ(page.GetImageOffsetX(), 12000 - 2000);
    EXPECT_EQ(page.GetImageOffsetY(), 12000 - 1000);
    EXPECT_FLOAT_EQ(page.GetReductionFactor(), 2.5f);
    page.SetImageTransform(size, 50.0f, 1.0f, 16, 8);
    EXPECT_FLOAT_EQ(page.GetImageScaleX(), 0.3125f);
    EXPECT_EQ(page.GetImageOffsetX(), 12000 + 40 - 1000);
    EXPECT_EQ(page.GetImageOffsetY(), 12000 + 20 - 500);
    page.ResetImageTransform();
    EXPECT_FLOAT_EQ(page.GetImageScaleX(), 0.621875f);
    EXPECT_FLOAT_EQ(page.GetImageScaleY(), 0.621875f);
    EXPECT_EQ(page.GetImageOffsetX(), 12000 + 40 - 1000) << "the offsets stay";
}

TEST_F(PageAndProgressTest, ProgressStopsAt31AndShowsItsPercentage) {
    progress.SetProgress(11, 0);
    EXPECT_TRUE(program.progress);
    EXPECT_EQ(program.progressWidth, 150) << "at most 150 pixels of the 200 offered";
    EXPECT_EQ(program.progressHeight, 22);
    EXPECT_EQ(program.progressRange, 11);
    EXPECT_EQ(program.statusTexts.back(), "Tracing  0%");
    for (int i = 0; i < 32; ++i)
        progress.SetProgress(0, -1);
    EXPECT_EQ(progress.GetProgressPos(), 31);
    EXPECT_EQ(progress.GetProgressRange(), 11);
    // The position passed the range: the percentage stays as it was shown last.
    EXPECT_EQ(program.statusTexts.back(), "Tracing     ");
    progress.SetProgress(40, 4);
    EXPECT_EQ(progress.GetProgressRange(), 31);
    EXPECT_EQ(program.statusTexts.back(), "Tracing 12%");
    EXPECT_EQ(program.progressPos, 4);
    progress.EndProgress();
    EXPECT_FALSE(program.progress);
    EXPECT_EQ(progress.GetProgressPos(), 0);
    EXPECT_EQ(progress.GetProgressRange(), 0);
    EXPECT_EQ(program.statusTexts.back(), "");
}

TEST_F(PageAndProgressTest, ANarrowStatusBarShowsOnlyTheText) {
    program.offeredWidth = 19;
    progress.SetProgress(3, 1);
    EXPECT_FALSE(program.progress);
    EXPECT_EQ(program.statusTexts.back(), "Tracing     ");
}

TEST_F(PageAndProgressTest, TheMessagePumpRunsEvery32Rows) {
    for (int row = 0; row < 65; ++row)
        progress.CountRowAndPump();
    EXPECT_EQ(program.pumps, 3) << "rows 0, 32 and 64";
}

TEST_F(PageAndProgressTest, RoundFloatRectWidensEmptyEdges) {
    RECT r;
    CPageGeometry::RoundFloatRect(&r, 2.5f, -2.5f, 2.6f, -2.6f);
    EXPECT_EQ(CRect(r), CRect(3, -3, 4, -2));
    CPageGeometry::RoundFloatRect(&r, 0.4f, 0.6f, 10.49f, 20.5f);
    EXPECT_EQ(CRect(r), CRect(0, 1, 10, 21));
}

TEST_F(PageAndProgressTest, RotationsTurnAboutTheCentre) {
    int out[2];
    CPageGeometry::RotatePointAboutInt(110, 100, 100, 100, 3.14159265358979 / 2, out);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[1], 110);
    float x, y;
    CPageGeometry::RotateAbout(110.0f, 100.0f, 100.0f, 100.0f, 3.14159265358979, x, y);
    EXPECT_NEAR(x, 90.0f, 1e-4);
    EXPECT_NEAR(y, 100.0f, 1e-4);
    EXPECT_EQ(CPageGeometry::GetSystemZoomLimit(), 2000);
}

} // namespace
