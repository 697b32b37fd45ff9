// The numeric rotate, size and offset dialogs and their number-only edit, headless: values in and
// out, the units, the limits and refusals, and the preview that Apply shows and OK or Cancel take
// back (seen through a recording host).
#include "editor/ui/dialogs/NumEdit.h"
#include "editor/ui/dialogs/NumSetRotate.h"
#include "editor/ui/dialogs/NumSetSize.h"
#include "editor/ui/dialogs/OffsetDlg.h"

#include "platform/ui/controls/Edit.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The view as the dialogs see it: a selection rectangle and a record of the preview's edits.
class RecordingNumericHost : public INumericDialogHost {
public:
    // Fixed answers like this one give the dialogs a stable place on the screen; the fields below
    // are what a test varies.
    CPoint GetMainWindowOrigin() override { return CPoint(100, 50); }
    int GetUnit() override { return unit; }
    CRect GetSelectionOutlineRect() override { return outline; }
    CRect GetSelectionFrameRect() override { return frame; }
    CRect GetSelectionDeviceRect() override { return CRect(10, 10, 20, 20); }
    int GetSelectionMaxLineWidth() override { return maxLineWidth; }
    BOOL SelectionHasStitchObjects() override { return stitches; }
    void InvalidateViewRect(const CRect&) override { ++invalidations; }
    void MarkPictureStale() override { ++staleMarks; }
    // Nothing is turned here, the call is only recorded. Angle and pivot go in side by side, so
    // the same index in both vectors describes one call, and a test can add the angles up to see
    // whether the selection ended where it began.
    void RotateSelectionNoUndo(int cx, int cy, float angle) override {
        rotations.push_back(angle);
        pivots.push_back(CPoint(cx, cy));
    }
    // Always succeeds, so in these tests a size preview counts as shown as soon as the dialog asks
    // for it.
    BOOL PreviewSelectionSize(float sx, float sy, BOOL pattern) override {
        sizes.push_back({sx, sy, pattern});
        return TRUE;
    }
    // Counts the call but leaves `sizes` alone: that vector is the history of previews asked for,
    // not the one now on show.
    void TakeBackSizePreview() override { ++sizeTakeBacks; }
    // The call is recorded before the answer is given, so a refused preview still appears in
    // `offsets`. Setting `offsetsResult` to FALSE plays a selection that yields no outlines.
    BOOL PreviewOffsetOutlines(float distance, int count, int option) override {
        offsets.push_back({distance, count, option});
        return offsetsResult;
    }
    void TakeBackOffsetPreview() override { ++offsetTakeBacks; }

    // Filled by position in PreviewSelectionSize, so the order of the members has to match the
    // braces there. The same goes for OffsetCall.
    struct SizeCall {
        float sx, sy;
        BOOL pattern;
    };
    struct OffsetCall {
        float distance;
        int count, option;
    };
    // 0 stands for millimetres and 1 for inches, as the size tests use it.
    int unit = 0;
    CRect outline{0, 0, 0, 0};
    // In tenths of a millimetre whatever the unit: 1000 x 500 is shown as 100.0 x 50.0 mm. A test
    // that needs another frame sets it before it constructs the dialog, because the size limits
    // are worked out by then.
    CRect frame{0, 0, 1000, 500};
    // Tenths of a millimetre as well: 10 is a 1 mm line, which raises the smallest size from 2.0
    // to 3.0 mm.
    int maxLineWidth = 0;
    BOOL stitches = FALSE;
    BOOL offsetsResult = TRUE;
    int invalidations = 0;
    int staleMarks = 0;
    std::vector<float> rotations;
    std::vector<CPoint> pivots;
    std::vector<SizeCall> sizes;
    int sizeTakeBacks = 0;
    std::vector<OffsetCall> offsets;
    int offsetTakeBacks = 0;
};

// Dialog templates and strings come from a resource library loaded once for the suite. The helpers
// drive a dialog through the messages a user's actions would cause, so the tests exercise its
// handlers rather than call them.
class NumericDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // Points resource lookups back at the program itself, so that suites run later in the same
    // process don't go on reading from this library.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    static CString Text(CWnd& dialog, UINT id) {
        CString text;
        dialog.GetDlgItemText(int(id), text);
        return text;
    }
    // A control that doesn't exist reads as disabled, so looking one up needs no null check in the
    // tests.
    static BOOL Enabled(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        return item && item->IsWindowEnabled();
    }
    // A button as the user presses it: a disabled one does nothing.
    static void Press(CWnd& dialog, UINT id) {
        // The enabled check has to be made here because a sent WM_COMMAND reaches the handler even
        // when the button is greyed. Tests that want to get past a greyed button send the message
        // themselves. The message doesn't toggle a check box either, so callers set its state with
        // CheckDlgButton first.
        CWnd* button = dialog.GetDlgItem(int(id));
        ASSERT_NE(button, nullptr);
        if (button->IsWindowEnabled())
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(button->GetSafeHwnd()));
    }
    // One step of an up-down control as a click on its upper or lower arrow.
    static void Step(CWnd& dialog, UINT spinId, bool up) {
        CWnd* spin = dialog.GetDlgItem(int(spinId));
        ASSERT_NE(spin, nullptr);
        CRect client;
        spin->GetClientRect(&client);
        // Two pixels in from the top or bottom edge, halfway across, lands on the arrow meant
        // whatever the size of the control.
        UiTest::Click(spin, CPoint(client.Width() / 2, up ? 2 : client.Height() - 2));
        UiTest::ProcessEvents();
    }
    // Leaving an edit as the focus moving on does.
    static void Leave(CWnd& dialog, UINT editId) {
        // Only the notification is sent and the focus stays where it was. SendMessage returns
        // after the handler has run, so the caller can check the fields at once.
        CWnd* edit = dialog.GetDlgItem(int(editId));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(editId, EN_KILLFOCUS), LPARAM(edit->GetSafeHwnd()));
    }
    // Runs the dialog modally and presses the button once it shows, after the script.
    template <typename Dialog, typename Script> static int RunModal(Dialog& dialog, UINT button, Script script) {
        // DoModal doesn't return until the dialog closes, so the script has to be queued before
        // it. The captures by reference hold because this frame stays alive for as long as DoModal
        // runs. If the dialog never shows, the callback gives up without pressing anything.
        UiTest::After(20, [&] {
            if (!UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); }))
                return;
            script();
            // Cancel is sent straight to the dialog and needs no live button. Any other button
            // goes through Press, which does nothing when it is greyed, so the script must have
            // made OK live or the dialog stays open.
            if (button == IDCANCEL)
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            else
                Press(dialog, button);
        });
        return int(dialog.DoModal());
    }

    static inline HINSTANCE s_library = nullptr;
};

// ---- the number-only edit

TEST_F(NumericDialogs, TheNumberEditLetsOnlyTheAllowedKeysThrough) {
    // The edit filters single characters and does not parse a number: "1..5" and "--" pass whole
    // when their characters are allowed, while "a1b2 ,3" loses the letters, the space and the
    // comma and leaves "123". Refusing a malformed number is left to Apply, as the offset test
    // with "1..5" shows.
    const struct {
        BOOL minus, point;
        const char* typed;
        const char* shown;
    } cases[] = {
        {FALSE, FALSE, "-1.5", "15"},   {TRUE, FALSE, "-1.5", "-15"}, {FALSE, TRUE, "-1.5", "1.5"},
        {TRUE, TRUE, "1..5", "1..5"},   {TRUE, TRUE, "a1b2 ,3", "123"}, {TRUE, TRUE, "--", "--"},
    };
    for (const auto& c : cases) {
        COffsetDlg dialog;
        ASSERT_TRUE(dialog.Create(COffsetDlg::IDD, nullptr));
        dialog.m_DistanceEdit.SetAllowedChars(c.minus, c.point);
        // The dialog opens with a distance already in the field; without clearing it the typed
        // characters would mix with "5.0".
        dialog.SetDlgItemText(COffsetDlg::DistanceEditId, "");
        UiTest::Type(&dialog.m_DistanceEdit, c.typed);
        EXPECT_EQ(Text(dialog, COffsetDlg::DistanceEditId), CString(c.shown)) << c.typed;
        dialog.DestroyWindow();
    }
    // An edit nobody has configured allows both the minus and the point, even before it has a
    // window.
    CNumEdit edit;
    EXPECT_TRUE(edit.m_bMinus && edit.m_bPoint);
    // 8 is backspace and 127 is delete. They must pass the filter, or a wrong digit could not be
    // erased.
    EXPECT_TRUE(edit.IsAllowedChar(8));
    EXPECT_TRUE(edit.IsAllowedChar(127));
}

// ---- rotate

TEST_F(NumericDialogs, RotateAnglesAreNormalisedIntoOneTurn) {
    // Results lie in 0 to 359. In C++ -45 % 360 stays -45, so a negative remainder needs a further
    // 360 to become 315, while -360 and 360 must both end at 0 and not at 360. 725 is two turns
    // and 5.
    const int cases[][2] = {{-90, 270}, {360, 0}, {-360, 0}, {-45, 315}, {725, 5}, {0, 0}, {359, 359}};
    for (const auto& c : cases)
        EXPECT_EQ(CNumSetRotate::NormalizeAngle(c[0]), c[1]) << c[0];
}

// The host is turned by 360 minus the angle to show a preview and by the angle itself to take it
// back, so a preview and its take-back add up to one full turn. The expected lists below follow
// from that.
TEST_F(NumericDialogs, RotateApplyPreviewsTheTypedAngleOnceAndCancelCompletesTheTurn) {
    RecordingNumericHost host;
    // The sums of the edges are odd, which shows how the pivot is rounded: (-11 + 40) / 2 = 14.5
    // becomes 14 and (20 + 61) / 2 = 40.5 becomes 40.
    host.outline = CRect(-11, 20, 40, 61);
    CNumSetRotate dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(CNumSetRotate::IDD, nullptr));
    EXPECT_EQ(dialog.m_ptPivot, CPoint(14, 40));
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_FALSE(Enabled(dialog, CNumSetRotate::ApplyId));
    // Each greyed button says why in its tip; a live one has none.
    const auto why = [&](UINT id) { return dialog.m_Greyed.Why(dialog.GetDlgItem(int(id))); };
    // Why answers the string id of the tip, or 0 for a live control. 9760 is given while no new
    // angle has been entered, 9761 further down once the typed angle is the one already previewed.
    EXPECT_EQ(why(IDOK), 9760u);
    EXPECT_EQ(why(CNumSetRotate::ApplyId), 9760u);

    dialog.SetDlgItemText(CNumSetRotate::AngleEditId, "-45");
    EXPECT_TRUE(Enabled(dialog, CNumSetRotate::ApplyId));
    EXPECT_EQ(why(IDOK), 0u);
    EXPECT_EQ(why(CNumSetRotate::ApplyId), 0u);
    Press(dialog, CNumSetRotate::ApplyId);
    // The empty preview is taken back first (a turn by 0), then 360 - 315.
    EXPECT_EQ(host.rotations, (std::vector<float>{0.0f, 45.0f}));
    EXPECT_EQ(host.pivots.back(), CPoint(14, 40));
    // Apply writes the normalised angle back, so -45 reads 315 from here on and agrees with the
    // stored preview angle.
    EXPECT_EQ(Text(dialog, CNumSetRotate::AngleEditId), CString("315"));
    EXPECT_EQ(dialog.m_nPreviewAngle, 315);
    EXPECT_FALSE(Enabled(dialog, CNumSetRotate::ApplyId));
    EXPECT_EQ(why(CNumSetRotate::ApplyId), 9761u);

    // The same angle again changes nothing.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CNumSetRotate::ApplyId, BN_CLICKED), 0);
    // The message above went past the greyed button, so it is the handler that has to notice the
    // repeat. The count stays at the two turns of the first Apply.
    EXPECT_EQ(host.rotations.size(), 2u);

    dialog.SetDlgItemText(CNumSetRotate::AngleEditId, "90");
    Press(dialog, CNumSetRotate::ApplyId);
    // 315 undoes the first preview, since 45 + 315 is a full turn, and 360 - 90 = 270 then shows
    // the new one. Without the take-back the second angle would be added to the first.
    EXPECT_EQ(host.rotations, (std::vector<float>{0.0f, 45.0f, 315.0f, 270.0f}));

    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_EQ(host.rotations.size(), 5u);
    EXPECT_EQ(host.rotations.back(), 90.0f);
    // 0 + 45 + 315 + 270 + 90 = 720, two whole turns, so the selection is back where it started.
    // Floats hold these whole numbers exactly, which makes the int conversion harmless.
    float total = 0.0f;
    for (const float a : host.rotations)
        total += a;
    EXPECT_EQ(int(total) % 360, 0);
    EXPECT_EQ(dialog.m_nPreviewAngle, 0);
    dialog.DestroyWindow();
}

// OK ends with no preview left: 360 - 30 = 330 shows it and 30 takes it back. The selection is as
// it was, and the angle is handed over in m_nAngle alone.
TEST_F(NumericDialogs, RotateOkTakesThePreviewBackAndAnswersTheAngle) {
    RecordingNumericHost host;
    CNumSetRotate dialog(nullptr, &host);
    const int result = RunModal(dialog, IDOK, [&] {
        dialog.SetDlgItemText(CNumSetRotate::AngleEditId, "30");
        Press(dialog, CNumSetRotate::ApplyId);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_nAngle, 30);
    EXPECT_EQ(host.rotations, (std::vector<float>{0.0f, 330.0f, 30.0f}));
}

TEST_F(NumericDialogs, RotateStepsStartFromTheTypedAngleAndWrapAtAFullTurn) {
    // No host is given: creating the dialog and stepping must work without one.
    CNumSetRotate dialog;
    ASSERT_TRUE(dialog.Create(CNumSetRotate::IDD, nullptr));
    // One step past either end wraps: 359 up gives 0 and 0 down gives 359. A typed -90 counts as
    // 270, so one up shows 271. The rows share one dialog, so each step has to start from the text
    // and not from the result before it.
    const struct {
        const char* typed;
        bool up;
        const char* shown;
    } cases[] = {{"359", true, "0"}, {"0", false, "359"}, {"-90", true, "271"}, {"12", true, "13"}};
    for (const auto& c : cases) {
        dialog.SetDlgItemText(CNumSetRotate::AngleEditId, c.typed);
        Step(dialog, CNumSetRotate::AngleSpinId, c.up);
        EXPECT_EQ(Text(dialog, CNumSetRotate::AngleEditId), CString(c.shown)) << c.typed;
    }
    dialog.DestroyWindow();
}

// ---- size

TEST_F(NumericDialogs, SizeLimitsFollowTheSelectionAndTheUnit) {
    // Frames are in tenths of a millimetre, limits in the unit shown, and percentages are limits
    // over the present size, rounded. In the first row 30 mm gives 3 / 30 = 10 and 1000 / 30 =
    // 3333 percent, and 60 mm gives 5 and 1667. A side that can't be sized gets its present size
    // as both limits and 100 percent. In inches the 2 mm minimum becomes 0.08, and so 8 percent.
    const struct {
        CRect frame;
        int maxLineWidth, unit;
        // Whether the dialog starts with proportions kept, which these rows expect only where both
        // sides can be sized.
        BOOL proportional;
        float minWidth, maxWidth, minHeight, maxHeight;
        int minWidthPercent, maxWidthPercent, minHeightPercent, maxHeightPercent;
    } cases[] = {
        // Both sides sizable: 3.0 mm smallest with a 1 mm line.
        {CRect(0, 0, 300, 600), 10, 0, TRUE, 3.0f, 1000.0f, 3.0f, 1000.0f, 10, 3333, 5, 1667},
        // A vertical line: the width stays as it is.
        {CRect(0, 0, 0, 500), 0, 0, FALSE, 0.0f, 0.0f, 2.0f, 1000.0f, 100, 100, 4, 2000},
        // A flat selection: the height stays.
        {CRect(0, 0, 400, 5), 0, 0, FALSE, 2.0f, 1000.0f, 0.5f, 0.5f, 5, 2500, 100, 100},
        // Nothing to size.
        {CRect(0, 0, 0, 0), 0, 0, FALSE, 0.0f, 0.0f, 0.0f, 0.0f, 100, 100, 100, 100},
        // In inches: 25.4 mm is one inch, the largest size 39.37.
        {CRect(0, 0, 254, 254), 0, 1, TRUE, 0.08f, 39.37f, 0.08f, 39.37f, 8, 3937, 8, 3937},
    };
    for (const auto& c : cases) {
        RecordingNumericHost host;
        host.frame = c.frame;
        host.maxLineWidth = c.maxLineWidth;
        host.unit = c.unit;
        // The limits are read without creating a window: the constructor works them out from the
        // host, so the host has to be set up first.
        CNumSetSize dialog(nullptr, &host);
        const CNumSetSize::Limits& f = dialog.m_Free;
        const CString at = CString("frame ") + std::to_string(c.frame.right).c_str() + "x" +
                           std::to_string(c.frame.bottom).c_str();
        EXPECT_EQ(dialog.m_bProportional, c.proportional) << at;
        EXPECT_FLOAT_EQ(f.minWidth, c.minWidth) << at;
        EXPECT_FLOAT_EQ(f.maxWidth, c.maxWidth) << at;
        EXPECT_FLOAT_EQ(f.minHeight, c.minHeight) << at;
        EXPECT_FLOAT_EQ(f.maxHeight, c.maxHeight) << at;
        EXPECT_EQ(f.minWidthPercent, c.minWidthPercent) << at;
        EXPECT_EQ(f.maxWidthPercent, c.maxWidthPercent) << at;
        EXPECT_EQ(f.minHeightPercent, c.minHeightPercent) << at;
        EXPECT_EQ(f.maxHeightPercent, c.maxHeightPercent) << at;
    }
}

// With proportions kept one percentage serves both sides. The lower limit is therefore the larger
// of the two minimums, 10 over 5, and the upper limit the smaller of the two maximums, 1667 under
// 3333.
TEST_F(NumericDialogs, SizeProportionalLimitsTakeTheTighterBoundOfBothSides) {
    RecordingNumericHost host;
    host.frame = CRect(0, 0, 300, 600); // 30 x 60 mm
    host.maxLineWidth = 10;
    CNumSetSize dialog(nullptr, &host);
    const CNumSetSize::Limits& p = dialog.m_Proportional;
    // The narrow side reaches its 3 mm first, the tall side its 1000 mm.
    EXPECT_EQ(p.minWidthPercent, 10);
    EXPECT_EQ(p.minHeightPercent, 10);
    EXPECT_FLOAT_EQ(p.minWidth, 3.0f);
    // At 10 percent the 60 mm side comes to 6 mm, well above its own 3 mm minimum, because the
    // narrow side has already stopped the shrinking.
    EXPECT_FLOAT_EQ(p.minHeight, 6.0f);
    EXPECT_EQ(p.maxWidthPercent, 1667);
    EXPECT_EQ(p.maxHeightPercent, 1667);
    EXPECT_FLOAT_EQ(p.maxHeight, 1000.0f);
    // Half the height limit, as 30 is half of 60. The rounded 1667 percent would give 500.1, so
    // the size has to come from the exact ratio.
    EXPECT_FLOAT_EQ(p.maxWidth, 500.0f);
}

TEST_F(NumericDialogs, SizeWithProportionsFollowsTheEditedWidth) {
    RecordingNumericHost host;
    host.frame = CRect(0, 0, 1000, 500); // 100 x 50 mm
    CNumSetSize dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(CNumSetSize::IDD, nullptr));
    EXPECT_TRUE(dialog.m_bPercentMode);
    EXPECT_EQ(dialog.IsDlgButtonChecked(CNumSetSize::ProportionalId), 1u);
    EXPECT_EQ(Text(dialog, CNumSetSize::WidthEditId), CString("100.0"));
    EXPECT_EQ(Text(dialog, CNumSetSize::WidthPercentEditId), CString("100"));
    // String 841 labels millimetres and 842 inches.
    EXPECT_EQ(Text(dialog, CNumSetSize::UnitLabelId), AfxLoadString(841));
    // Percent mode with proportions: only the width percent is open.
    EXPECT_TRUE(Enabled(dialog, CNumSetSize::WidthPercentEditId));
    EXPECT_FALSE(Enabled(dialog, CNumSetSize::HeightPercentEditId));
    EXPECT_FALSE(Enabled(dialog, CNumSetSize::WidthEditId));
    EXPECT_FALSE(Enabled(dialog, CNumSetSize::PatternId));

    // Switches from percentages to sizes. Here both size edits open although proportions are kept,
    // unlike percent mode, where the height percent stays greyed.
    Press(dialog, CNumSetSize::SizeModeId);
    EXPECT_TRUE(Enabled(dialog, CNumSetSize::WidthEditId));
    EXPECT_TRUE(Enabled(dialog, CNumSetSize::HeightEditId));
    dialog.SetDlgItemText(CNumSetSize::WidthEditId, "150");
    Leave(dialog, CNumSetSize::WidthEditId);
    // 150 of 100 mm is a factor of 1.5, so the height goes from 50 to 75.0 mm and both percentages
    // read 150.
    EXPECT_EQ(Text(dialog, CNumSetSize::HeightEditId), CString("75.0"));
    EXPECT_EQ(Text(dialog, CNumSetSize::WidthPercentEditId), CString("150"));
    EXPECT_EQ(Text(dialog, CNumSetSize::HeightPercentEditId), CString("150"));
    float sx = 0.0f, sy = 0.0f;
    // The factors are available without any Apply, so they come from the values entered and not
    // from a preview.
    dialog.ScaleFactors(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.5f);
    EXPECT_FLOAT_EQ(sy, 1.5f);
    dialog.DestroyWindow();
}

// A width of 0 allows no ratio of new to old, so the horizontal factor has to stay exactly 1 while
// the height goes from 40 to 80 mm, a factor of 2.
TEST_F(NumericDialogs, SizeOfAVerticalLineKeepsItsWidth) {
    RecordingNumericHost host;
    host.frame = CRect(0, 0, 0, 400);
    CNumSetSize dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(CNumSetSize::IDD, nullptr));
    EXPECT_FALSE(Enabled(dialog, CNumSetSize::WidthPercentEditId));
    EXPECT_FALSE(Enabled(dialog, CNumSetSize::ProportionalId));
    Press(dialog, CNumSetSize::SizeModeId);
    EXPECT_FALSE(Enabled(dialog, CNumSetSize::WidthEditId));
    dialog.SetDlgItemText(CNumSetSize::HeightEditId, "80");
    Leave(dialog, CNumSetSize::HeightEditId);
    float sx = 0.0f, sy = 0.0f;
    dialog.ScaleFactors(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
    EXPECT_FLOAT_EQ(sy, 2.0f);
    dialog.DestroyWindow();
}

// Each greyed control of the size dialog names its cause in its tip; a live one has none.
TEST_F(NumericDialogs, SizeSaysWhyEachGreyedControlIsGreyed) {
    using S = CNumSetSize;
    // One state of the dialog: the frame it opens on, what is done to it once created, and pairs
    // of a control id and the tip's string id expected for it, 0 meaning the control is live.
    struct Case {
        const char* state;
        CRect frame;
        std::function<void(CNumSetSize&)> act;
        std::vector<std::pair<UINT, UINT>> tips;
    };
    // A real function that does nothing, because calling an empty std::function would throw.
    const auto none = [](CNumSetSize&) {};
    const Case cases[] = {
        {"opened",
         CRect(0, 0, 1000, 500),
         none,
         {{S::PatternId, 9765},
          {IDOK, 9766},
          {S::ApplyId, 9766},
          {S::WidthEditId, 9768},
          {S::HeightSpinId, 9768},
          {S::HeightPercentEditId, 9772},
          {S::WidthPercentEditId, 0},
          {S::ProportionalId, 0}}},
        {"in sizes",
         CRect(0, 0, 1000, 500),
         [](CNumSetSize& d) { Press(d, S::SizeModeId); },
         {{S::WidthPercentEditId, 9771},
          {S::HeightPercentSpinId, 9771},
          {S::WidthEditId, 0},
          {S::HeightEditId, 0}}},
        {"free percentages",
         CRect(0, 0, 1000, 500),
         [](CNumSetSize& d) {
             // The box is cleared before the click is sent because Press only notifies the dialog,
             // which then reads the new state.
             d.CheckDlgButton(S::ProportionalId, 0);
             Press(d, S::ProportionalId);
         },
         {{S::HeightPercentEditId, 0}, {S::HeightPercentSpinId, 0}}},
        {"previewed",
         CRect(0, 0, 1000, 500),
         [](CNumSetSize& d) {
             // 150 differs from the opening 100, which makes Apply live. After the preview Apply
             // is greyed again, now with 9767 instead of the 9766 it had before any change, while
             // OK stays live.
             d.SetDlgItemText(S::WidthPercentEditId, "150");
             Press(d, S::ApplyId);
         },
         {{S::ApplyId, 9767}, {IDOK, 0}}},
        {"a vertical line",
         CRect(0, 0, 0, 400),
         none,
         {{S::ProportionalId, 9764}, {S::WidthPercentEditId, 9769}, {S::HeightPercentEditId, 0}}},
        {"a vertical line in sizes",
         CRect(0, 0, 0, 400),
         [](CNumSetSize& d) { Press(d, S::SizeModeId); },
         {{S::WidthEditId, 9769}, {S::WidthSpinId, 9769}, {S::HeightEditId, 0}}},
        {"a level line", CRect(0, 0, 400, 0), none, {{S::HeightPercentEditId, 9770}}},
    };
    for (const Case& c : cases) {
        RecordingNumericHost host;
        host.frame = c.frame;
        CNumSetSize dialog(nullptr, &host);
        ASSERT_TRUE(dialog.Create(CNumSetSize::IDD, nullptr));
        c.act(dialog);
        for (const auto& [id, why] : c.tips) {
            // Two checks that must agree: a control is live exactly when its expected tip is 0,
            // and the tip recorded for it is the expected one. A control greyed without a reason
            // fails the second.
            EXPECT_EQ(Enabled(dialog, id) != FALSE, why == 0) << c.state << ": control " << id;
            EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(int(id))), why) << c.state << ": control " << id;
        }
        dialog.DestroyWindow();
    }
}

TEST_F(NumericDialogs, SizeInInchesShowsHundredths) {
    RecordingNumericHost host;
    host.unit = 1;
    // 254 tenths of a millimetre are one inch, so the frame is 1 x 2 inches.
    host.frame = CRect(0, 0, 254, 508);
    CNumSetSize dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(CNumSetSize::IDD, nullptr));
    EXPECT_EQ(Text(dialog, CNumSetSize::WidthEditId), CString("1.00"));
    EXPECT_EQ(Text(dialog, CNumSetSize::HeightEditId), CString("2.00"));
    EXPECT_EQ(Text(dialog, CNumSetSize::UnitLabelId), AfxLoadString(842));
    EXPECT_FLOAT_EQ(dialog.m_Free.maxWidth, 39.37f);
    // A step counts hundredths of an inch.
    Press(dialog, CNumSetSize::SizeModeId);
    // The width's arrows are greyed in percent mode, hence the switch to sizes first. One step
    // takes 1.00 to 1.01, and the height, twice the width, follows to 2.02.
    Step(dialog, CNumSetSize::WidthSpinId, true);
    EXPECT_EQ(Text(dialog, CNumSetSize::WidthEditId), CString("1.01"));
    EXPECT_EQ(Text(dialog, CNumSetSize::HeightEditId), CString("2.02"));
    dialog.DestroyWindow();
}

TEST_F(NumericDialogs, SizeOutOfRangeIsRefusedThenClampedWhenTheFieldIsLeft) {
    RecordingNumericHost host;
    host.frame = CRect(0, 0, 1000, 500);
    CNumSetSize dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(CNumSetSize::IDD, nullptr));
    // 5000 percent of 100 mm would be 5000 mm, five times the largest size.
    dialog.SetDlgItemText(CNumSetSize::WidthPercentEditId, "5000");
    {
        // Collects the message boxes raised while it is in scope, so each block covers one action.
        // Apply must raise exactly one and leave the host without a preview.
        UiTest::MessageBoxes boxes;
        Press(dialog, CNumSetSize::ApplyId);
        EXPECT_EQ(boxes.Texts().size(), 1u);
    }
    EXPECT_TRUE(host.sizes.empty());
    {
        // Catches whatever leaving the field raises; how many boxes that is isn't checked.
        UiTest::MessageBoxes boxes;
        Leave(dialog, CNumSetSize::WidthPercentEditId);
    }
    // 1000 mm of 100 mm, and the height follows in proportion.
    EXPECT_EQ(Text(dialog, CNumSetSize::WidthPercentEditId), CString("1000"));
    // The height alone could go to 2000 percent, 1000 mm over 50 mm, but with proportions kept it
    // takes the width's 1000.
    EXPECT_EQ(dialog.m_nHeightPercent, 1000);
    dialog.DestroyWindow();
}

TEST_F(NumericDialogs, SizeApplyPreviewsOnceAndCancelTakesItBack) {
    RecordingNumericHost host;
    host.frame = CRect(0, 0, 1000, 500);
    // The pattern box is greyed for a selection without stitch objects, so this has to be set
    // before the dialog is made.
    host.stitches = TRUE;
    CNumSetSize dialog(nullptr, &host);
    const int result = RunModal(dialog, IDCANCEL, [&] {
        EXPECT_TRUE(Enabled(dialog, CNumSetSize::PatternId));
        dialog.SetDlgItemText(CNumSetSize::WidthPercentEditId, "200");
        Press(dialog, CNumSetSize::ApplyId);
        // Sent directly because Press would skip the greyed button: the handler itself must not
        // preview the same size twice.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CNumSetSize::ApplyId, BN_CLICKED), 0);
        // A failed ASSERT in here leaves only the script; RunModal then still sends Cancel, so the
        // dialog closes and the test doesn't hang.
        ASSERT_EQ(host.sizes.size(), 1u);
        EXPECT_FLOAT_EQ(host.sizes[0].sx, 2.0f);
        EXPECT_FLOAT_EQ(host.sizes[0].sy, 2.0f);
        EXPECT_FALSE(host.sizes[0].pattern);
        // A changed pattern flag is a new preview, from the initial size after a take-back.
        dialog.CheckDlgButton(CNumSetSize::PatternId, 1);
        Press(dialog, CNumSetSize::PatternId);
        Press(dialog, CNumSetSize::ApplyId);
        ASSERT_EQ(host.sizes.size(), 2u);
        EXPECT_TRUE(host.sizes[1].pattern);
        EXPECT_EQ(host.sizeTakeBacks, 1);
    });
    EXPECT_EQ(result, IDCANCEL);
    // One take-back came between the two previews and the second comes from Cancel, so each
    // preview has been undone once.
    EXPECT_EQ(host.sizeTakeBacks, 2);
    EXPECT_GE(host.staleMarks, 1);
}

TEST_F(NumericDialogs, SizeOkAnswersTheFactorsWithNoPreviewLeft) {
    RecordingNumericHost host;
    host.frame = CRect(0, 0, 1000, 500);
    CNumSetSize dialog(nullptr, &host);
    const int result = RunModal(dialog, IDOK, [&] {
        // With proportions kept the height percent is greyed and follows the width, so they are
        // turned off to enter two different factors.
        dialog.CheckDlgButton(CNumSetSize::ProportionalId, 0);
        Press(dialog, CNumSetSize::ProportionalId);
        EXPECT_TRUE(Enabled(dialog, CNumSetSize::HeightPercentEditId));
        dialog.SetDlgItemText(CNumSetSize::WidthPercentEditId, "50");
        dialog.SetDlgItemText(CNumSetSize::HeightPercentEditId, "300");
        Press(dialog, CNumSetSize::ApplyId);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(host.sizeTakeBacks, 1);
    float sx = 0.0f, sy = 0.0f;
    // Read after the dialog has closed, so the factors must come from values it has kept and not
    // from its edits.
    dialog.ScaleFactors(&sx, &sy);
    EXPECT_FLOAT_EQ(sx, 0.5f);
    EXPECT_FLOAT_EQ(sy, 3.0f);
}

// ---- offset

TEST_F(NumericDialogs, OffsetDistanceOutOfRangeIsRefusedAndTheLastValidOneComesBack) {
    RecordingNumericHost host;
    COffsetDlg dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(COffsetDlg::IDD, nullptr));
    EXPECT_EQ(Text(dialog, COffsetDlg::DistanceEditId), CString("5.0"));
    EXPECT_EQ(Text(dialog, COffsetDlg::UnitLabelId), AfxLoadString(841));
    // A distance out of range goes back to the last valid 5.0, and a count of 51 goes back to 1
    // while the typed "5" stays as it is. "1..5" is not a number: it is refused with a message
    // too, but its text is left for the user to correct.
    const struct {
        const char* distance;
        const char* count;
        const char* distanceAfter;
        const char* countAfter;
    } cases[] = {{"150", "1", "5.0", "1"}, {"0.05", "2", "5.0", "2"}, {"5", "51", "5", "1"}, {"1..5", "1", "1..5", "1"}};
    for (const auto& c : cases) {
        dialog.SetDlgItemText(COffsetDlg::DistanceEditId, c.distance);
        dialog.SetDlgItemText(COffsetDlg::CountEditId, c.count);
        UiTest::MessageBoxes boxes;
        Press(dialog, COffsetDlg::ApplyId);
        EXPECT_EQ(boxes.Texts().size(), 1u) << c.distance;
        EXPECT_EQ(Text(dialog, COffsetDlg::DistanceEditId), CString(c.distanceAfter)) << c.distance;
        EXPECT_EQ(Text(dialog, COffsetDlg::CountEditId), CString(c.countAfter)) << c.distance;
        EXPECT_TRUE(host.offsets.empty());
        // Puts valid values back so that the next row starts from the same state.
        dialog.SetDlgItemText(COffsetDlg::DistanceEditId, "5.0");
        dialog.SetDlgItemText(COffsetDlg::CountEditId, "1");
    }
    dialog.DestroyWindow();
}

TEST_F(NumericDialogs, OffsetStepsByTenthsWithinTheLimits) {
    COffsetDlg dialog;
    ASSERT_TRUE(dialog.Create(COffsetDlg::IDD, nullptr));
    // 99.95 up would be 100.05 and stops at 100.0, and 0.1 down stays at 0.1. An empty field steps
    // from the dialog's stored 5.0, not from the last text shown, which is why the two empty rows
    // give 5.1 and 4.9 one after the other.
    const struct {
        const char* typed;
        bool up;
        const char* shown;
    } cases[] = {{"99.95", true, "100.0"}, {"", true, "5.1"}, {"", false, "4.9"}, {"0.1", false, "0.1"},
                 {"2.5", true, "2.6"}};
    for (const auto& c : cases) {
        dialog.SetDlgItemText(COffsetDlg::DistanceEditId, c.typed);
        Step(dialog, COffsetDlg::DistanceSpinId, c.up);
        EXPECT_EQ(Text(dialog, COffsetDlg::DistanceEditId), CString(c.shown)) << c.typed;
    }
    dialog.DestroyWindow();
}

// The host gets millimetres whatever unit the dialog shows, so 0.50 inch arrives as 0.50 * 25.4 =
// 12.7. The side travels in the sign: the first side is negative, the second positive.
TEST_F(NumericDialogs, OffsetApplyPreviewsInMillimetresWithTheSideAsTheSign) {
    const struct {
        int unit;
        const char* distance;
        UINT side;
        float expected;
    } cases[] = {{0, "2.5", COffsetDlg::FirstSideId, -2.5f},
                 {0, "2.5", COffsetDlg::SecondSideId, 2.5f},
                 {1, "0.50", COffsetDlg::SecondSideId, 12.7f}};
    for (const auto& c : cases) {
        RecordingNumericHost host;
        // Held by pointer so that the test can destroy the dialog while the host is still there to
        // count the take-back.
        auto dialogOwner = std::make_unique<COffsetDlg>(nullptr, &host);
        COffsetDlg& dialog = *dialogOwner;
        // Unit and distance are set before Create, so the window opens with them. The distance has
        // to change with the unit: 5.0 would mean 5 inches, or 127 mm.
        dialog.m_nUnit = c.unit;
        dialog.m_dDistance = c.unit == 1 ? 0.2 : 5.0;
        ASSERT_TRUE(dialog.Create(COffsetDlg::IDD, nullptr));
        dialog.SetDlgItemText(COffsetDlg::DistanceEditId, c.distance);
        dialog.SetDlgItemText(COffsetDlg::CountEditId, "3");
        dialog.CheckRadioButton(COffsetDlg::FirstSideId, COffsetDlg::SecondSideId, c.side);
        dialog.CheckDlgButton(COffsetDlg::OptionId, 1);
        Press(dialog, COffsetDlg::ApplyId);
        ASSERT_EQ(host.offsets.size(), 1u);
        // Compared with a tolerance because converting inches and narrowing to float need not give
        // exactly 12.7.
        EXPECT_NEAR(host.offsets[0].distance, c.expected, 1e-4) << c.distance;
        EXPECT_EQ(host.offsets[0].count, 3);
        EXPECT_EQ(host.offsets[0].option, 1);
        EXPECT_FALSE(Enabled(dialog, COffsetDlg::ApplyId));
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(COffsetDlg::ApplyId)), 9763u)
            << "a greyed Apply says why";
        // A second Apply replaces the preview.
        dialog.SetDlgItemText(COffsetDlg::CountEditId, "2");
        EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(COffsetDlg::ApplyId)), 0u)
            << "a live Apply has no tip";
        Press(dialog, COffsetDlg::ApplyId);
        EXPECT_EQ(host.offsets.size(), 2u);
        // The first preview is taken back before the second is shown, so outlines never pile up in
        // the view.
        EXPECT_EQ(host.offsetTakeBacks, 1);
        // A dialog torn down with its preview shown takes it back.
        dialog.DestroyWindow();
        dialogOwner.reset();
        // Checked after both the window and the dialog object are gone. The count of 2, not 3,
        // shows that the two steps together take the preview back just once.
        EXPECT_EQ(host.offsetTakeBacks, 2);
    }
}

TEST_F(NumericDialogs, OffsetWithoutOutlinesKeepsApplyAndCancelTakesAPreviewBack) {
    RecordingNumericHost host;
    // The host refuses the preview, so the dialog must not count it as shown: Apply stays live for
    // another try, and Cancel has nothing to take back.
    host.offsetsResult = FALSE;
    COffsetDlg dialog(nullptr, &host);
    ASSERT_TRUE(dialog.Create(COffsetDlg::IDD, nullptr));
    dialog.SetDlgItemText(COffsetDlg::CountEditId, "2");
    Press(dialog, COffsetDlg::ApplyId);
    EXPECT_TRUE(Enabled(dialog, COffsetDlg::ApplyId));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    EXPECT_EQ(host.offsetTakeBacks, 0);
    dialog.DestroyWindow();

    RecordingNumericHost shown;
    COffsetDlg second(nullptr, &shown);
    // The opening values are enough here: the offset dialog's Apply is live from the start, unlike
    // those of the rotate and size dialogs, which wait for a change.
    const int result = RunModal(second, IDCANCEL, [&] { Press(second, COffsetDlg::ApplyId); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(shown.offsets.size(), 1u);
    EXPECT_EQ(shown.offsetTakeBacks, 1);
    // Cancel leaves the stored distance at its opening value.
    EXPECT_EQ(second.m_dDistance, 5.0);
}

} // namespace
