// The photo stitch dialogs on a small thread database: the stale steps of the line dialogs and
// what a refresh recomputes, the hatch dialog's angle, units, range message and colour modes, a
// chart without threads, and the usable thread list's limit.
#include "editor/ui/image/photo/BlindParamsDlg.h"
#include "editor/ui/image/photo/PhotoThreads.h"
#include "editor/ui/image/photo/PhotoWizard.h"
#include "editor/ui/image/photo/SketchEditListDlg.h"
#include "editor/ui/image/photo/SketchParamsDlg.h"

#include "charts/ChartData.h"
#include "charts/ColData.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

class PhotoDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    void SetUp() override {
        // Chart 0: black, red, blue; chart 1: sixty greys; chart 2: none.
        CChartData three("EMBROIDERY", "EMBROIDERY", 1, 0);
        three.AddData(CThreadCol("001", RGB(0, 0, 0), "Black", 10, "EMBROIDERY", 200));
        three.AddData(CThreadCol("002", RGB(220, 20, 30), "Red", 10, "EMBROIDERY", 201));
        three.AddData(CThreadCol("003", RGB(20, 40, 220), "Blue", 10, "EMBROIDERY", 202));
        CChartData greys("Greys", "", 0, 0);
        for (int i = 0; i < 60; ++i)
            greys.AddData(CThreadCol(CString(std::to_string(i).c_str()), RGB(i * 4, i * 4, i * 4), "Grey", 0, "", UINT(300 + i)));
        CChartData empty("Empty", "", 0, 0);
        colours.SetDefaultColorNames();
        colours.AddChart(0, &three);
        colours.AddChart(1, &greys);
        colours.AddChart(2, &empty);
        colours.SetCurrentChart(0);
        // A gradient with a dark disc.
        picture.AllocTrueBMP(120, 80, 255);
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool disc = (x - 40) * (x - 40) + (y - 40) * (y - 40) < 400;
                const BYTE g = disc ? 20 : BYTE(60 + x);
                picture.SetColorDot(x, y, RGBQUAD{g, g, BYTE(disc ? 200 : g), 0});
            }
    }
    template <class Dialog>
    void FillHatch(Dialog& dialog, CPhotoWizard& wizard, int inch) {
        wizard.m_rcWork = CRect(0, 0, 120, 80);
        dialog.m_bInch = inch;
        dialog.m_fDensity = inch ? float(params.density * 25.4) : params.density;
        dialog.m_fLength = inch ? float(params.length / 25.4) : params.length;
        dialog.m_nAngle = params.angle;
        dialog.m_pColData = &colours;
        dialog.m_pEngine = &wizard.Hatch();
        dialog.m_pParams = &params;
        dialog.m_pWorkRect = &wizard.m_rcWork;
        dialog.m_pMask = &mask;
        dialog.m_pSource = &picture;
        dialog.m_nPlacedWidth = 600, dialog.m_nPlacedHeight = 400;
    }
    static void Click(CWnd& dialog, UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(dialog.GetDlgItem(int(id))->GetSafeHwnd()));
    }
    static CString Text(CWnd& dialog, UINT id) {
        CString text;
        dialog.GetDlgItemText(int(id), text);
        return text;
    }
    CColData colours;
    CBitmapEx picture, mask;
    HatchParams params;
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(PhotoDialogs, TheHatchAngleIsTurnedIntoADegreeAndTheInchValuesAreStoredInMillimetres) {
    CPhotoWizard wizard(&colours, 1, RGB(255, 255, 255));
    CBlindColParamsDlg dialog;
    FillHatch(dialog, wizard, 1);
    dialog.m_pColorTable = wizard.ColorTable();
    dialog.m_nThreadTotal = wizard.ThreadTotal();
    ASSERT_TRUE(dialog.Create(CBlindColParamsDlg::IDD, nullptr));
    EXPECT_EQ(Text(dialog, CBlindParamsBase::kDensity), "114");
    EXPECT_EQ(Text(dialog, CBlindParamsBase::kDensityUnit), AfxLoadString(854));
    for (const auto& [typed, shown] : {std::pair{"370", 10}, std::pair{"-10", 350}, std::pair{"359", 359}}) {
        dialog.SetDlgItemText(CBlindParamsBase::kAngle, typed);
        ASSERT_TRUE(dialog.UpdateData(TRUE));
        EXPECT_EQ(dialog.m_nAngle, shown) << typed;
        EXPECT_EQ(Text(dialog, CBlindParamsBase::kAngle), CString(std::to_string(shown).c_str()));
    }
    dialog.SetDlgItemText(CBlindParamsBase::kDensity, "64");
    dialog.SetDlgItemText(CBlindParamsBase::kLength, "0.05");
    EXPECT_FALSE(dialog.IsUpToDate());
    dialog.RefreshPreview();
    EXPECT_NEAR(params.density, 64 / 25.4, 1e-4);
    EXPECT_NEAR(params.length, 1.27, 1e-4);
    EXPECT_TRUE(dialog.IsUpToDate());
    EXPECT_EQ(Text(dialog, CBlindParamsBase::kLength), "0.05");
    dialog.DestroyWindow();
}

TEST_F(PhotoDialogs, ADensityOutOfRangeIsToldThenClampedAndOkAfterARefreshDoesNotComputeAgain) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    CBlindMonoParamsDlg dialog;
    FillHatch(dialog, wizard, 0);
    dialog.m_bDarkestFirst = 1;
    dialog.m_nThread = 201;
    ASSERT_TRUE(dialog.Create(CBlindMonoParamsDlg::IDD, nullptr));
    EXPECT_EQ(dialog.m_nThread, 200u) << "the darkest thread of the current chart";
    EXPECT_EQ(dialog.m_bDarkestFirst, 0);
    // Refresh greyed while the preview is current, and says so; live once a value changes.
    CWnd* refresh = dialog.GetDlgItem(CBlindParamsBase::kRefresh);
    EXPECT_FALSE(refresh->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(refresh), CBlindParamsBase::kPreviewShown);
    const int runs = dialog.m_nHatchRuns;
    {
        UiTest::MessageBoxes boxes;
        dialog.SetDlgItemText(CBlindParamsBase::kDensity, "9");
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CBlindParamsBase::kDensity, EN_KILLFOCUS),
                           LPARAM(dialog.GetDlgItem(CBlindParamsBase::kDensity)->GetSafeHwnd()));
        EXPECT_EQ(boxes.Texts().size(), 1u) << "the range message";
    }
    EXPECT_EQ(Text(dialog, CBlindParamsBase::kDensity), "5.0");
    EXPECT_TRUE(refresh->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(refresh), 0u);
    dialog.RefreshPreview();
    EXPECT_EQ(dialog.m_Greyed.Why(refresh), CBlindParamsBase::kPreviewShown);
    EXPECT_EQ(dialog.m_nHatchRuns, runs + 1);
    EXPECT_FLOAT_EQ(params.density, 5.0f);
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.m_nHatchRuns, runs + 1) << "up to date: OK does not compute";
    // One colour: one group.
    EXPECT_EQ(wizard.Hatch().GetRLines()->count, 1);
    dialog.DestroyWindow();
}

TEST_F(PhotoDialogs, ColourModesChooseFromTheChartAndAChartWithoutThreadsKeepsThemAndSaysSoOnce) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    CBlindColParamsDlg dialog;
    FillHatch(dialog, wizard, 0);
    dialog.m_pColorTable = wizard.ColorTable();
    dialog.m_nThreadTotal = wizard.ThreadTotal();
    dialog.m_nColorMode = 0;
    dialog.m_nChart = 0;
    ASSERT_TRUE(dialog.Create(CBlindColParamsDlg::IDD, nullptr));
    // Thread... waits for a colour slot clicked, and says so.
    EXPECT_FALSE(dialog.GetDlgItem(CBlindParamsBase::kPickThread)->IsWindowEnabled());
    EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(CBlindParamsBase::kPickThread)),
              CBlindParamsBase::kNoSlot);
    // Three threads from the picture: the fourth slot takes the chart's thread 0 (3 mod 3).
    EXPECT_EQ(params.threads[3], 200u);
    EXPECT_EQ(wizard.Hatch().GetRLines()->count, 4);
    // Both lists open as wide as their longest text, the chart names' with room for a scroll bar.
    for (const UINT id : {CBlindColParamsDlg::kChart, CBlindColParamsDlg::kMode}) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(int(id)));
        CClientDC dc(combo);
        CFont* old = dc.SelectObject(combo->GetFont());
        int widest = 0;
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            widest = std::max(widest, int(dc.GetTextExtent(text).cx));
        }
        dc.SelectObject(old);
        const int scrollBar = id == CBlindColParamsDlg::kChart ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
        EXPECT_GE(combo->GetDroppedWidth(), widest + 10 + scrollBar) << id;
    }
    dialog.m_nColorMode = 2; // RGBK
    dialog.ApplyColorMode();
    EXPECT_EQ(params.threads[0], 201u);
    EXPECT_EQ(params.threads[2], 202u);
    EXPECT_EQ(params.threads[3], 200u);
    const HatchParams before = params;
    dialog.m_nChart = 2;
    dialog.m_nColorMode = 0;
    UiTest::MessageBoxes boxes;
    dialog.ApplyColorMode();
    dialog.ApplyColorMode();
    EXPECT_EQ(boxes.Texts().size(), 1u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(params.threads[k], before.threads[k]);
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
    // Greyed by the empty chart, OK and the mode say to choose another.
    for (const UINT id : {UINT(IDOK), CBlindColParamsDlg::kMode})
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(int(id))), CBlindParamsBase::kEmptyChart) << id;
    dialog.DestroyWindow();
}

class SketchDialogs : public PhotoDialogs {
protected:
    void Prepare(CPhotoWizard& wizard) {
        wizard.m_rcWork = CRect(0, 0, 120, 80);
        wizard.Generator().SetBMPOrg(&picture);
        wizard.Generator().SetBMPOrgRect(wizard.m_rcWork);
        CRect rect(-1, 0, 0, 0);
        ASSERT_EQ(wizard.PrepareFeatureImage(rect, &param), 1);
        param.outputWidth = 60, param.outputHeight = 40;
        flags.assign(size_t(wizard.ThreadTotal()) + 1, 0);
        param.useFlags = flags.data();
    }
    // The thread list with 48 greys usable and 12 available.
    void OpenThreadList(CSketchEditListDlg& list, CPhotoWizard& wizard) {
        list.m_nThreadTotal = wizard.ThreadTotal();
        list.m_Flags.assign(size_t(wizard.ThreadTotal()), 0);
        for (int i = 0; i < 48; ++i)
            list.m_Flags[size_t(3 + i)] = 1;
        list.m_pWizard = &wizard;
        list.m_nChart = 1;
        list.m_pColData = &colours;
        ASSERT_TRUE(list.Create(CSketchEditListDlg::IDD, nullptr));
    }
    template <class Dialog>
    void Fill(Dialog& dialog, CPhotoWizard& wizard) {
        dialog.m_fPitch = 3.0f;
        dialog.m_pColData = &colours;
        dialog.m_pGenerator = &wizard.Generator();
        dialog.m_pParam = &param;
        dialog.m_pSource = &picture;
        dialog.m_pMask = &mask;
        dialog.m_pWorkRect = &wizard.m_rcWork;
        dialog.m_pColorTable = wizard.ColorTable();
        dialog.m_nThreadTotal = wizard.ThreadTotal();
        dialog.m_pWizard = &wizard;
        dialog.m_UseFlags.assign(size_t(wizard.ThreadTotal()), 0);
        dialog.m_UseFlags[0] = 1;
    }
    RotateLineParam param;
    std::vector<int> flags;
};

TEST_F(SketchDialogs, EachChangeMarksItsStepsAndARefreshRecomputesOnlyThose) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    Prepare(wizard);
    CSketchMonoParamsDlg dialog;
    Fill(dialog, wizard);
    ASSERT_TRUE(dialog.Create(CSketchMonoParamsDlg::IDD, nullptr));
    EXPECT_EQ(dialog.GetDirtyBits(), 0);
    EXPECT_EQ(dialog.m_nDirectionRuns, 1);
    EXPECT_FALSE(dialog.GetDlgItem(CSketchParamsBase::kRefresh)->IsWindowEnabled());
    // The line mode: directions and colours, the candidates stay.
    const BOOL staleBefore = dialog.AreCandidatesStale();
    UiTest::Click(dialog.GetDlgItem(CSketchParamsBase::kJumps), CPoint(4, 4));
    EXPECT_EQ(dialog.GetDirtyBits(), 2 | 8);
    EXPECT_EQ(dialog.AreCandidatesStale(), staleBefore);
    EXPECT_TRUE(dialog.GetDlgItem(CSketchParamsBase::kRefresh)->IsWindowEnabled());
    dialog.RefreshPreview();
    EXPECT_EQ(dialog.m_nResampleRuns, 1) << "nothing asked for a resample";
    EXPECT_EQ(dialog.m_nDirectionRuns, 2);
    EXPECT_EQ(dialog.m_nColourRuns, 2);
    EXPECT_EQ(param.reduceJumps, 1);
    // The pitch: resample, directions and colours; in tenths and through the scale.
    dialog.SetDlgItemText(CSketchParamsBase::kPitch, "4.5");
    EXPECT_EQ(dialog.GetDirtyBits(), 1 | 2 | 8);
    EXPECT_TRUE(dialog.AreCandidatesStale());
    Click(dialog, IDOK);
    EXPECT_EQ(dialog.m_nResampleRuns, 2) << "OK after a change computes first";
    EXPECT_EQ(param.pitch, 45);
    EXPECT_DOUBLE_EQ(param.outputScale, 3.5);
    EXPECT_EQ(param.lineLength, 16) << "round(45 x 3.5 / 10)";
    dialog.DestroyWindow();
}

TEST_F(SketchDialogs, AutomaticColoursTakeAtMostTheChartAndAChartWithoutThreadsKeepsThePreviousOnes) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    Prepare(wizard);
    {
        CSketchParamsDlg dialog;
        Fill(dialog, wizard);
        dialog.m_nChart = 0;
        dialog.m_nColorCount = 10;
        ASSERT_TRUE(dialog.Create(CSketchParamsDlg::IDD, nullptr));
        int chosen = 0;
        for (int flag : dialog.m_UseFlags)
            chosen += flag;
        EXPECT_GE(chosen, 1);
        EXPECT_LE(chosen, 3) << "ten asked of a chart of three";
        EXPECT_EQ(dialog.GetListCount(), chosen);
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        dialog.DestroyWindow();
    }
    CSketchParamsDlg dialog;
    Fill(dialog, wizard);
    dialog.m_nChart = 2;
    UiTest::MessageBoxes boxes;
    ASSERT_TRUE(dialog.Create(CSketchParamsDlg::IDD, nullptr));
    dialog.RefreshPreview();
    EXPECT_EQ(boxes.Texts().size(), 1u) << "told once";
    EXPECT_EQ(dialog.m_UseFlags[0], 1) << "the previous thread stays";
    EXPECT_EQ(dialog.GetListCount(), 1);
    dialog.DestroyWindow();
}

// The colour page's greyed controls say why, step by step: the thread list while the colours are
// chosen automatically, the chart and count while they are not, Refresh while the preview is
// current, and OK over an empty thread list. Live, they have no tip.
TEST_F(SketchDialogs, TheColourPagesGreyedControlsSayWhy) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    Prepare(wizard);
    using D = CSketchParamsDlg;
    struct Step {
        const char* state;
        std::function<void(D&)> act;
        UINT editList, chart, refresh, ok;
    };
    const Step steps[] = {
        {"opened, the colours chosen automatically", [](D&) {}, D::kListByHand, 0, D::kPreviewShown, 0},
        {"automatic colours unticked",
         [](D& d) { UiTest::Click(d.GetDlgItem(D::kAutoColour), CPoint(4, 4)); }, 0, D::kAutomaticOnly,
         D::kPreviewShown, 0},
        {"the pitch changed", [](D& d) { d.SetDlgItemText(D::kPitch, "4.5"); }, 0, D::kAutomaticOnly, 0, 0},
        {"refreshed", [](D& d) { d.RefreshPreview(); }, 0, D::kAutomaticOnly, D::kPreviewShown, 0},
    };
    const auto check = [](D& dialog, const char* state, UINT id, UINT why) {
        CWnd* control = dialog.GetDlgItem(int(id));
        EXPECT_EQ(control->IsWindowEnabled() != FALSE, why == 0) << state << ": control " << id;
        EXPECT_EQ(dialog.m_Greyed.Why(control), why) << state << ": control " << id;
    };
    {
        D dialog;
        Fill(dialog, wizard);
        dialog.m_nChart = 0;
        ASSERT_TRUE(dialog.Create(D::IDD, nullptr));
        for (const Step& step : steps) {
            step.act(dialog);
            check(dialog, step.state, D::kEditList, step.editList);
            for (UINT id : {D::kChart, D::kCount, D::kCountSpin})
                check(dialog, step.state, id, step.chart);
            check(dialog, step.state, D::kRefresh, step.refresh);
            check(dialog, step.state, IDOK, step.ok);
        }
        dialog.DestroyWindow();
    }
    // Threads chosen by hand, none of them usable: OK says to add some.
    D dialog;
    Fill(dialog, wizard);
    dialog.m_bAutoColor = 0;
    dialog.m_UseFlags.assign(dialog.m_UseFlags.size(), 0);
    ASSERT_TRUE(dialog.Create(D::IDD, nullptr));
    check(dialog, "no thread usable", IDOK, D::kNoThreads);
    dialog.DestroyWindow();
}

TEST_F(SketchDialogs, ThePitchIsKeptWithinItsLimitsInEitherUnit) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    Prepare(wizard);
    for (int inch : {0, 1}) {
        CSketchMonoParamsDlg dialog;
        Fill(dialog, wizard);
        dialog.m_bInch = inch;
        dialog.m_fPitch = inch ? 0.12f : 3.0f;
        ASSERT_TRUE(dialog.Create(CSketchMonoParamsDlg::IDD, nullptr));
        {
            UiTest::MessageBoxes boxes;
            dialog.SetDlgItemText(CSketchParamsBase::kPitch, inch ? "0.4" : "11");
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CSketchParamsBase::kPitch, EN_KILLFOCUS),
                               LPARAM(dialog.GetDlgItem(CSketchParamsBase::kPitch)->GetSafeHwnd()));
            EXPECT_EQ(boxes.Texts().size(), 1u);
        }
        EXPECT_EQ(Text(dialog, CSketchParamsBase::kPitch), inch ? "0.39" : "10.0");
        EXPECT_EQ(Text(dialog, CSketchParamsBase::kUnit), AfxLoadString(inch ? 842 : 841));
        dialog.DestroyWindow();
    }
}

TEST_F(SketchDialogs, TheThreadListTakesAtMostFiftyAndOkWaitsForAMove) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    CSketchEditListDlg list;
    ASSERT_NO_FATAL_FAILURE(OpenThreadList(list, wizard));
    EXPECT_FALSE(list.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_EQ(list.UsableRows().size(), 48u);
    ASSERT_EQ(list.AvailableRows().size(), 12u);
    for (int row = 0; row < 3; ++row)
        list.Available().SetItemSelected(row, TRUE);
    list.UpdateButtons();
    EXPECT_FALSE(list.GetDlgItem(CSketchEditListDlg::kAdd)->IsWindowEnabled());
    list.Available().SetItemSelected(2, FALSE);
    list.UpdateButtons();
    EXPECT_TRUE(list.GetDlgItem(CSketchEditListDlg::kAdd)->IsWindowEnabled());
    list.AddSelected();
    EXPECT_EQ(list.UsableRows().size(), 50u);
    EXPECT_TRUE(list.GetDlgItem(IDOK)->IsWindowEnabled());
    int selected = 0;
    for (int row = 0; row < list.Usable().GetItemCount(); ++row)
        selected += list.Usable().IsItemSelected(row) ? 1 : 0;
    EXPECT_EQ(selected, 2) << "the moved threads are selected in their new list";
    // Both lists in the generator's colour order: by descending luminosity of the greys.
    for (size_t i = 1; i < list.UsableRows().size(); ++i)
        EXPECT_GT(list.UsableRows()[i - 1], list.UsableRows()[i]);
    list.DestroyWindow();
}

// Each greyed button of the thread list says what to select or move first, step by step; a live
// one has no tip, and the pointer resting on the greyed OK shows it.
TEST_F(SketchDialogs, TheThreadListsGreyedButtonsSayWhy) {
    CPhotoWizard wizard(&colours, 0, RGB(255, 255, 255));
    CSketchEditListDlg list;
    ASSERT_NO_FATAL_FAILURE(OpenThreadList(list, wizard));
    using D = CSketchEditListDlg;
    const auto select = [&](CThreadListCtrl& rows, int count) {
        for (int row = 0; row < rows.GetItemCount(); ++row)
            rows.SetItemSelected(row, row < count);
        list.UpdateButtons();
    };
    struct Step {
        const char* state;
        std::function<void()> act;
        UINT add, remove, ok;
    };
    const Step steps[] = {
        {"opened", [] {}, D::kAddNeedsSelection, D::kRemoveNeedsSelection, D::kOkUnchanged},
        {"three threads picked beside 48 usable", [&] { select(list.Available(), 3); }, D::kAddTooMany,
         D::kRemoveNeedsSelection, D::kOkUnchanged},
        {"two picked", [&] { select(list.Available(), 2); }, 0, D::kRemoveNeedsSelection, D::kOkUnchanged},
        {"the two added", [&] { list.AddSelected(); }, D::kAddNeedsSelection, 0, 0},
        {"all fifty usable picked and removed",
         [&] {
             select(list.Usable(), list.Usable().GetItemCount());
             list.RemoveSelected();
         },
         0, D::kRemoveNeedsSelection, D::kOkNoneUsable},
        {"another chart chosen", [&] { list.OnChartChanged(); }, D::kAddNeedsSelection,
         D::kRemoveNeedsSelection, D::kOkNoneUsable},
    };
    for (const Step& step : steps) {
        step.act();
        for (const auto& [id, why] :
             {std::pair{D::kAdd, step.add}, {D::kRemove, step.remove}, {UINT(IDOK), step.ok}}) {
            CWnd* button = list.GetDlgItem(int(id));
            EXPECT_EQ(button->IsWindowEnabled() != FALSE, why == 0) << step.state << ": button " << id;
            EXPECT_EQ(list.m_Greyed.Why(button), why) << step.state << ": button " << id;
        }
    }
    list.ShowWindow(SW_SHOW);
    UiTest::RestOn(&list, list.GetDlgItem(IDOK));
    EXPECT_TRUE(UiTest::TipShows(AfxLoadString(D::kOkNoneUsable)))
        << "the tip shows \"" << UiTest::ShownTip() << "\"";
    QToolTip::hideText();
    list.DestroyWindow();
}

} // namespace
