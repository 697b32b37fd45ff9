// The auto punch windows on a painted picture: the settings dialog's Apply rules and the colour
// count it shows, the marker colour of the thinning, the fitting and the click mapping of the
// pages, the thinning dialog's OK, and the fixed attributes of the objects.
#include "editor/ui/image/autopunch/APunchDialogs.h"
#include "editor/ui/image/autopunch/AutoPunchObjects.h"
#include "editor/ui/image/autopunch/FullAuto.h"

#include "charts/ColData.h"

#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A white 24-bit picture, each pixel's blue, green and red then given by paint.
std::vector<BYTE> Picture(int w, int h, const std::function<void(BYTE* pixel, int x, int y)>& paint) {
    const int stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> dib(40 + std::size_t(stride) * std::size_t(h), 255);
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = w;
    header.biHeight = h;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::memcpy(dib.data(), &header, 40);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            paint(dib.data() + 40 + std::size_t(stride) * std::size_t(y) + std::size_t(x) * 3, x, y);
    return dib;
}

std::vector<BYTE> TwoColours(int w, int h) {
    return Picture(w, h, [w](BYTE* p, int x, int) {
        if (x >= w / 3 && x < 2 * w / 3) {
            p[0] = 200;
            p[1] = 20;
            p[2] = 20;
        }
    });
}

// The settings dialog over the analysis of the picture, as the wizard opens it without Back.
void Prepare(CAPunchSetupAPunchDlg& dialog, CFullAuto& analysis, const std::vector<BYTE>& dib) {
    CSegmentor& engine = analysis.Engine();
    ASSERT_EQ(engine.SetDIBData(dib.data(), dib.size()), 1);
    engine.CopyBMPData_DataToOriginal();
    dialog.m_pAnalysis = &analysis;
    dialog.m_pEngine = &engine;
    dialog.m_nShowBack = 0;
}

struct AutoPunchDialogs : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(AutoPunchDialogs, ApplyFollowsTheSlidersAndTheCountShownIsTheNumberFound) {
    CFullAuto analysis(0);
    CSegmentor& engine = analysis.Engine();
    CAPunchSetupAPunchDlg dialog;
    ASSERT_NO_FATAL_FAILURE(Prepare(dialog, analysis, TwoColours(90, 60)));
    ASSERT_TRUE(dialog.Create(CAPunchSetupAPunchDlg::IDD, nullptr));
    EXPECT_FALSE(dialog.GetDlgItem(CAPunchSetupAPunchDlg::kBack)->IsWindowVisible()) << "show-Back 0 hides Back";
    dialog.RunFirstAnalysis();
    EXPECT_EQ(dialog.m_bFirstPaint, 0);
    EXPECT_TRUE(engine.HasOutlines());
    EXPECT_EQ(dialog.m_nColorCount, 2u) << "ten asked, two found";
    EXPECT_EQ(dialog.GetDlgItemInt(CAPunchSetupAPunchDlg::kCount, nullptr, FALSE), 2u);
    CWnd* apply = dialog.GetDlgItem(CAPunchSetupAPunchDlg::kApply);
    // Greyed, Apply says the picture shows these settings; live, it has no tip.
    const auto why = [&] { return dialog.m_Greyed.Why(apply); };
    EXPECT_FALSE(apply->IsWindowEnabled());
    EXPECT_EQ(why(), CAPunchSetupAPunchDlg::kApplied);
    dialog.NoiseSlider().SetPos(3);
    dialog.UpdateApply();
    EXPECT_TRUE(apply->IsWindowEnabled());
    EXPECT_EQ(why(), 0u);
    dialog.NoiseSlider().SetPos(1);
    dialog.UpdateApply();
    EXPECT_FALSE(apply->IsWindowEnabled()) << "a slider moved back disables Apply";
    EXPECT_EQ(why(), CAPunchSetupAPunchDlg::kApplied);
    // Only the count changed: segmented again without noise reduction.
    dialog.SetDlgItemText(CAPunchSetupAPunchDlg::kCount, "1");
    dialog.UpdateApply();
    EXPECT_TRUE(apply->IsWindowEnabled());
    dialog.OnApply();
    EXPECT_EQ(engine.m_nColorsFound, 1);
    EXPECT_EQ(dialog.m_nNoiseLevel, 1);
    EXPECT_FALSE(apply->IsWindowEnabled());
    EXPECT_EQ(why(), CAPunchSetupAPunchDlg::kApplied);
    // After a thinning Apply starts from the reference picture, sliders unchanged or not.
    dialog.SetDlgItemText(CAPunchSetupAPunchDlg::kCount, "10");
    engine.SetThinningFlag(1);
    dialog.OnApply();
    EXPECT_EQ(engine.IsThinning(), 0);
    EXPECT_EQ(engine.m_nColorsFound, 2);
    // The slider positions are kept when the dialog is cancelled.
    dialog.SensitivitySlider().SetPos(35);
    dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(dialog.m_nSensitivity, 35);
    dialog.DestroyWindow();
}

// The page's colour list shows the thread each colour of the picture becomes: the result takes,
// for each segment colour, the chart's nearest thread, and a list that showed another one (a purple
// for a pure blue) made the user pick colours the design would not have.
TEST_F(AutoPunchDialogs, ThePageListsTheThreadsTheResultIsSewnIn) {
    // Beside each colour's nearest thread by its red, green and blue, one that a perceptual
    // distance ranks nearer: a list kind of its own would show the second.
    CChartData threads("EMBROIDERY", "EMBROIDERY", 1, 0);
    const COLORREF shades[] = {RGB(237, 23, 31), RGB(254, 55, 15), RGB(10, 85, 163),
                               RGB(78, 41, 144), RGB(47, 126, 32), RGB(255, 255, 255)};
    for (UINT i = 0; i < std::size(shades); ++i)
        threads.AddData(CThreadCol(CString(("00" + std::to_string(i)).c_str()), shades[i], "", 10, "EMBROIDERY", 200 + i));
    CColData colours;
    colours.SetDefaultColorNames();
    colours.AddChart(0, &threads);
    colours.SetCurrentChart(0);
    const int chart = 0;
    AutoPunch::Host host;
    host.colours = &colours;
    CFullAuto analysis(0, &host);
    // Thirds of pure red, pure green and pure blue.
    const std::vector<BYTE> dib = Picture(90, 60, [](BYTE* p, int x, int) {
        p[0] = p[1] = p[2] = 0;
        p[2 - x / 30] = 255;
    });
    CSegmentor& engine = analysis.Engine();
    CAPunchSetupAPunchDlg dialog;
    ASSERT_NO_FATAL_FAILURE(Prepare(dialog, analysis, dib));
    dialog.m_nChartIndex = AutoPunch::ListIndexOfChart(chart, colours.GetChartNum(), colours.GetSysChartNum());
    ASSERT_TRUE(dialog.Create(CAPunchSetupAPunchDlg::IDD, nullptr));
    dialog.RunFirstAnalysis();
    // What the editor makes of the segment colours (the segment colours as the regions number them).
    short count = 0;
    COLORREF* segments = nullptr;
    engine.GetColorList(&count, &segments, 1);
    std::set<COLORREF> sewn;
    for (int i = 0; i < count; ++i) {
        const UINT id = colours.GetNearestColorID(chart, segments[i]);
        for (int t = 0; t < colours.GetThreadNum(chart); ++t)
            if (colours.GetID(chart, t) == id)
                sewn.insert(colours.GetColor(chart, t));
    }
    delete[] segments;
    ASSERT_EQ(count, 3);
    const CAPunchColorList& list = dialog.Sheet()->m_pSegPage->m_RegionList;
    std::set<COLORREF> listed;
    for (int i = 0; i < list.GetColorCount(); ++i)
        listed.insert(list.GetColor(i));
    EXPECT_EQ(listed, sewn);
    dialog.DestroyWindow();
}

TEST_F(AutoPunchDialogs, TheThinningDialogListsEveryColourCrossedAndEnablesOkOnAClick) {
    CFullAuto analysis(1);
    const std::vector<BYTE> dib = TwoColours(90, 60);
    CSegmentor& engine = analysis.Engine();
    ASSERT_EQ(engine.SetDIBData(dib.data(), dib.size()), 1);
    engine.DoSegmentation(10, CDWordArray(), 1.5, 0, nullptr);
    engine.CopyOutlines();
    CAPunchThinningDlg dialog;
    dialog.m_pEngine = &engine;
    ASSERT_TRUE(dialog.Create(CAPunchThinningDlg::IDD, nullptr));
    ASSERT_EQ(dialog.m_List.GetColorCount(), 2);
    EXPECT_EQ(dialog.m_List.IsCrossed(0), 1);
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)), CAPunchThinningDlg::kNothingThinned);
    CWordArray before;
    engine.StoreRegionsOnlyThinningFlag(before);
    dialog.m_List.ToggleItem(1);
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(IDOK)), 0u);
    CWordArray after;
    engine.StoreRegionsOnlyThinningFlag(after);
    EXPECT_NE(before[0] + before[1] + before[2], after[0] + after[1] + after[2]) << "the uncrossed colour is thinned";
    // The page restores the marks on Cancel.
    engine.SetRegionsOnlyThinningFlag(before);
    engine.StoreRegionsOnlyThinningFlag(after);
    EXPECT_EQ(after[1], before[1]);
    dialog.DestroyWindow();
}

TEST(AutoPunchPages, TheMarkerStepsDownFromWhitePastTheRegionColours) {
    EXPECT_EQ(AutoPunch::MarkerColour({RGB(0, 0, 0)}), RGB(255, 255, 255));
    EXPECT_EQ(AutoPunch::MarkerColour({RGB(255, 255, 255)}), RGB(239, 255, 255));
    EXPECT_EQ(AutoPunch::MarkerColour({RGB(255, 255, 255), RGB(239, 255, 255)}), RGB(223, 255, 255));
    std::vector<COLORREF> taken;
    for (int r = 255; r >= 15; r -= 16)
        taken.push_back(RGB(BYTE(r), 255, 255));
    EXPECT_EQ(AutoPunch::MarkerColour(taken), RGB(15, 239, 255)) << "then green steps down";
    std::vector<COLORREF> all;
    int r = 255, g = 255, b = 255;
    for (;;) {
        all.push_back(RGB(BYTE(r), BYTE(g), BYTE(b)));
        if (r > 15)
            r -= 16;
        else if (g > 15)
            g -= 16;
        else if (b > 15)
            b -= 16;
        else
            break;
    }
    EXPECT_EQ(AutoPunch::MarkerColour(all), RGB(255, 255, 255));
}

TEST(AutoPunchPages, TheRasterIsFittedIntoTheFrameAndClicksMapToItsPixels) {
    const CRect area(1, 1, 201, 101);
    // A wide raster keeps the frame's width; a tall one its height.
    EXPECT_EQ(AutoPunch::FitRaster(area, CSize(400, 100)), CRect(1, 24, 201, 73));
    EXPECT_EQ(AutoPunch::FitRaster(area, CSize(100, 400)), CRect(87, 1, 111, 101));
    const CRect fitted(0, 0, 100, 50);
    EXPECT_EQ(AutoPunch::FrameToPixel(CPoint(49, 24), 1.0, 0, 0, fitted, CSize(200, 100)), CPoint(100, 50));
    // Zoomed twice with the scroll positions: the same pixel from another point.
    EXPECT_EQ(AutoPunch::FrameToPixel(CPoint(48, 28), 2.0, 25, 10, fitted, CSize(200, 100)), CPoint(100, 50));
    // Beside the fitted picture the formulas give a pixel outside it.
    EXPECT_LT(AutoPunch::FrameToPixel(CPoint(150, 24), 1.0, 0, 0, fitted, CSize(200, 100)).x, 400);
    EXPECT_GT(AutoPunch::FrameToPixel(CPoint(150, 24), 1.0, 0, 0, fitted, CSize(200, 100)).x, 200);
}

TEST(AutoPunchObjects, TheFixedAttributesOfRegionsHolesAndCentreLines) {
    const CPathAttributes defaults;
    const CPathAttributes fill = AutoPunch::RegionAttributes(defaults, 0, 7, true, false, 90);
    EXPECT_EQ(fill.GetInt(PathAttr::RegionDensity), 45);
    EXPECT_EQ(fill.GetInt(PathAttr::LineZigzagDensity), 45);
    EXPECT_EQ(fill.GetInt(PathAttr::RegionUndersew), 1);
    EXPECT_EQ(fill.GetInt(PathAttr::RegionDirectionType), 0);
    EXPECT_EQ(fill.GetInt(PathAttr::RegionDirectionAngle), 90);
    EXPECT_EQ(fill.GetInt(PathAttr::RegionPullCompensation), 3);
    EXPECT_EQ(fill.GetInt(PathAttr::RegionColor2), 7) << "the thread nearest to red";
    EXPECT_EQ(fill.GetInt(PathAttr::LineZigzagWidth), 20);
    const CPathAttributes satin = AutoPunch::RegionAttributes(defaults, 0x411, 7, true, true, 45);
    EXPECT_EQ(satin.GetInt(PathAttr::RegionDensity), 40);
    EXPECT_EQ(satin.GetInt(PathAttr::RegionUndersew), 0);
    EXPECT_EQ(satin.GetInt(PathAttr::RegionDirectionType), 1);
    const CPathAttributes hole = AutoPunch::RegionAttributes(defaults, 0, 7, false, false, 45);
    EXPECT_EQ(hole.GetInt(PathAttr::RegionPullCompensation), 0);
    const CPathAttributes line = AutoPunch::LineAttributes(defaults, 0, 7);
    EXPECT_EQ(line.GetInt(PathAttr::LineZigzagWidth), 10) << "1.0 mm zig-zag";
    EXPECT_EQ(line.GetInt(PathAttr::RegionUndersew), 0);
    EXPECT_EQ(line.GetInt(PathAttr::RegionDirectionAngle), 45);
    EXPECT_EQ(line.GetInt(PathAttr::RegionPullCompensation), 0);
    EXPECT_EQ(line.GetInt(PathAttr::RegionFillPitch), 40);
    EXPECT_EQ(line.GetInt(PathAttr::RegionNetFillInterval), 30);
}

TEST(AutoPunchCharts, ListIndexesCountTheUserChartsFirst) {
    // Ten charts, four of them system charts: index 0 is chart 4, index 6 chart 0.
    EXPECT_EQ(AutoPunch::ChartOfListIndex(0, 10, 4), 4);
    EXPECT_EQ(AutoPunch::ChartOfListIndex(5, 10, 4), 9);
    EXPECT_EQ(AutoPunch::ChartOfListIndex(6, 10, 4), 0);
    for (int chart = 0; chart < 10; ++chart)
        EXPECT_EQ(AutoPunch::ChartOfListIndex(AutoPunch::ListIndexOfChart(chart, 10, 4), 10, 4), chart);
}

} // namespace
