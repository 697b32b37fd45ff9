// The gradation dialog: its defaults, steps held to 5 to 95 (shown limited, stored limited only
// once moved), the presets, OK opening only after a change, the second colour's button and
// graph lines, and the colour list that may return nothing.
#include "editor/ui/attributes/panels/GradPatDlg.h"
#include "charts/ColData.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The tests drive a real modal dialog from inside: Run queues the test's actions, DoModal blocks,
// and the queued callback works the controls while the dialog's own message loop runs. Controls
// are moved by sending the messages a user's hand would cause, and the results are read from
// m_gradPat, the sliders, the value texts and the OK button. The colour data in db supplies the
// RGB values the dialog is compared with. The resource handle is shared by the whole suite, so it
// is set before the first test and put back after the last.
class GradationDialog : public ::testing::Test {
protected:
    // The dialog template is looked up through the resource handle, so this must come before the
    // first DoModal. A failed load returns here with the handle unchanged.
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // DoModal returns only when the dialog has ended, so the actions are queued first. By default
    // Run cancels the dialog after them; a caller whose actions end the dialog passes closes as
    // true, so that it is not ended twice.
    static INT_PTR Run(CGradPatDlg& dialog, const std::function<void()>& actions, bool closes = false) {
        bool ran = false;
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (ran)
                actions();
            // This also runs when the wait for the window has failed, because an open dialog would
            // keep DoModal from returning.
            if (!closes && dialog.GetSafeHwnd())
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        // Without this check a dialog that never became visible would pass with none of its
        // actions run.
        EXPECT_TRUE(ran);
        return result;
    }
    static CString TextOf(CGradPatDlg& dialog, UINT id) {
        CString text;
        dialog.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    static bool OkEnabled(CGradPatDlg& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
    static void MoveSlider(CGradPatDlg& dialog, int step, int pos) {
        CTwoColorSliderCtrl& slider = dialog.m_sliders[size_t(step)];
        slider.SetPos(pos);
        // Setting the position does not notify the parent, so the scroll message of a drag is sent
        // by hand. SendMessage returns after the handler, and the result can be checked on the
        // next line.
        dialog.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, pos), LPARAM(slider.GetSafeHwnd()));
    }

    static HINSTANCE s_library;
    // A new one is made for each test, and it outlives the dialogs, which hold its address only as
    // locals of the test body.
    CColData db;
};
HINSTANCE GradationDialog::s_library = nullptr;

// Run is not called: these values come from the constructor alone.
TEST_F(GradationDialog, OpensOnPresetOneWithTheChartsBlueAndRed) {
    CGradPatDlg dialog(nullptr, &db);
    CGradPat preset;
    preset.SetTypicalPattern(1);
    EXPECT_TRUE(dialog.m_gradPat == preset);
    const int chart = db.GetCurrentChart();
    // Without a valid current chart that has threads there is no nearest colour to ask for, so the
    // two colour checks are skipped.
    if (chart >= 0 && chart < db.GetChartNum() && db.GetThreadNum(chart) > 0) {
        EXPECT_EQ(dialog.m_nColor1, db.GetNearestColorID(chart, RGB(0, 0, 255)));
        EXPECT_EQ(dialog.m_nColor2, db.GetNearestColorID(chart, RGB(255, 0, 0)));
    }
    EXPECT_EQ(dialog.m_nDensity, 50);
    EXPECT_EQ(dialog.m_bUseColor2, 0);
}

TEST_F(GradationDialog, StepsAreHeldTo5To95OnlyOnceTheUserMovesThem) {
    CGradPatDlg dialog(nullptr, &db);
    dialog.m_gradPat.SetTypicalPattern(2);
    // Both end steps are put outside the limits before the dialog opens, to show that opening
    // alone does not change them.
    dialog.m_gradPat.SetPercentAt(0, 0);
    dialog.m_gradPat.SetPercentAt(8, 100);
    Run(dialog, [&] {
        EXPECT_FALSE(OkEnabled(dialog)) << "nothing changed yet";
        EXPECT_EQ(dialog.m_sliders[0].GetPos(), 0) << "the slider at the true value";
        EXPECT_EQ(dialog.m_sliders[8].GetPos(), 100);
        // Step 0 now differs by place: its text says 5, while its slider and the stored pattern
        // still say 0.
        EXPECT_EQ(TextOf(dialog, CGradPatDlg::IDC_FIRST_VALUE), "5");
        EXPECT_EQ(TextOf(dialog, CGradPatDlg::IDC_FIRST_VALUE + 8), "95");
        EXPECT_EQ(TextOf(dialog, CGradPatDlg::IDC_FIRST_VALUE + 4), "29");
        EXPECT_EQ(dialog.m_gradPat.GetPercentAt(0), 0);
        // A position of 99 is stored as 95, and step 0 stays at 0 because only the step that moved
        // is written.
        MoveSlider(dialog, 8, 99);
        EXPECT_EQ(dialog.m_gradPat.GetPercentAt(8), 95);
        EXPECT_EQ(TextOf(dialog, CGradPatDlg::IDC_FIRST_VALUE + 8), "95");
        EXPECT_EQ(dialog.m_gradPat.GetPercentAt(0), 0) << "an unmoved step keeps its value";
        MoveSlider(dialog, 3, 40);
        EXPECT_EQ(dialog.m_gradPat.GetPercentAt(3), 40);
        EXPECT_EQ(TextOf(dialog, CGradPatDlg::IDC_FIRST_VALUE + 3), "40");
        EXPECT_TRUE(OkEnabled(dialog));
    });
}

TEST_F(GradationDialog, APresetSetsAllNineStepsAndOpensOk) {
    CGradPatDlg dialog(nullptr, &db);
    Run(dialog, [&] {
        EXPECT_FALSE(OkEnabled(dialog));
        // Buttons count from 0 and presets from 1, so the button at offset 6 stands for preset 7.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGradPatDlg::IDC_FIRST_PRESET + 6, BN_CLICKED));
        CGradPat expected;
        expected.SetTypicalPattern(7);
        EXPECT_TRUE(dialog.m_gradPat == expected);
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(dialog.m_sliders[size_t(i)].GetPos(), expected.GetPercentAt(i)) << i;
            CString shown;
            shown.Format("%d", expected.GetPercentAt(i));
            EXPECT_EQ(TextOf(dialog, CGradPatDlg::IDC_FIRST_VALUE + UINT(i)), shown) << "presets stay within 5 to 53";
        }
        EXPECT_TRUE(OkEnabled(dialog));
    });
}

TEST_F(GradationDialog, TheSecondColourOpensItsButtonItsSliderColourAndItsGraphLines) {
    CGradPatDlg dialog(nullptr, &db);
    // Set explicitly, so that the click below can only turn the colour on.
    dialog.m_bUseColor2 = 0;
    Run(dialog, [&] {
        EXPECT_FALSE(dialog.m_colorButton2.IsWindowEnabled());
        EXPECT_EQ(dialog.m_sliders[0].m_crUpper, RGB(255, 255, 255));
        CArray<float, float> first, second;
        dialog.GraphLines(CRect(0, 0, 200, 40), &first, &second);
        EXPECT_GT(first.GetSize(), 0);
        EXPECT_EQ(second.GetSize(), 0) << "no second colour: only the first colour's lines";
        // Only the command is sent.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CGradPatDlg::IDC_USE_COLOR2, BN_CLICKED));
        EXPECT_EQ(dialog.m_bUseColor2, 1);
        EXPECT_TRUE(dialog.m_colorButton2.IsWindowEnabled());
        EXPECT_EQ(dialog.m_sliders[0].m_crUpper, db.GetRGBValue(dialog.m_nColor2));
        dialog.GraphLines(CRect(0, 0, 200, 40), &first, &second);
        EXPECT_GT(second.GetSize(), 0);
        // The graph shows both colours' lines on white.
        const QImage graph = UiTest::Grab(&dialog.m_graph);
        ASSERT_FALSE(graph.isNull());
        // One row across the middle is sampled, without the outermost pixel at each side. The mask
        // drops the alpha byte, so white is 0xFFFFFF whatever the alpha.
        int white = 0, other = 0;
        for (int x = 1; x < graph.width() - 1; ++x)
            ((graph.pixel(x, graph.height() / 2) & 0xFFFFFF) == 0xFFFFFF ? white : other)++;
        EXPECT_GT(white, 0);
        EXPECT_GT(other, 0);
        EXPECT_TRUE(OkEnabled(dialog));
    });
}

TEST_F(GradationDialog, AColourListWithoutAColourChangesNothing) {
    CGradPatDlg dialog(nullptr, &db);
    dialog.m_nColor1 = 5;
    // The reply the colour list gives next. The callback below captures it by reference, so
    // assigning to it between calls changes the next reply.
    struct Answer {
        INT_PTR result;
        UINT id;
    } answer{IDCANCEL, 7};
    UINT shown = 0;
    // The id goes both ways: it arrives as the colour to open on and leaves as the choice. It is
    // saved before being overwritten, and it is overwritten even when the result is IDCANCEL.
    dialog.m_RunColourList = [&](CWnd*, UINT& id) -> INT_PTR {
        shown = id;
        id = answer.id;
        return answer.result;
    };
    Run(dialog, [&] {
        // The cancelled list still hands back 7, so a colour that stays 5 shows that the result is
        // looked at before the id.
        dialog.OnColor1();
        EXPECT_EQ(shown, 5u) << "the list opens on the colour shown";
        EXPECT_EQ(dialog.m_nColor1, 5u) << "cancelled";
        answer = {IDOK, CGradPatDlg::kNoColor};
        dialog.OnColor1();
        EXPECT_EQ(dialog.m_nColor1, 5u) << "no colour chosen";
        // Checked before the accepted choice, since that one enables OK.
        EXPECT_FALSE(OkEnabled(dialog));
        answer = {IDOK, 9};
        dialog.OnColor1();
        EXPECT_EQ(dialog.m_nColor1, 9u);
        EXPECT_EQ(dialog.m_colorButton1.m_Color, db.GetRGBValue(9));
        EXPECT_TRUE(OkEnabled(dialog));
    });
}

} // namespace
