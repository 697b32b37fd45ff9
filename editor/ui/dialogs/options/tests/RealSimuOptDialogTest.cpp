// The realistic view settings: a slider moved (and back) enables OK, the modeless OK writes,
// repaints and stays open with OK disabled, Cancel writes nothing and asks its owner to close
// it, the print form closes on OK, and the tracing form writes its own section.
#include "editor/ui/dialogs/options/RealSimuOptDialog.h"

#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <map>
#include <string>

namespace {

struct RealisticOptions : ::testing::Test {
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }
    void Wire(CRealSimuOptDialog& dialog) {
        dialog.writeProfile = [this](const char* section, const char* key, int value) {
            written[std::string(section) + "/" + key] = value;
        };
        dialog.applyValues = [this](int lineWidth, int contrast, int brightness) {
            applied = lineWidth * 100 + contrast * 10 + brightness;
        };
        dialog.repaint = [this] { ++repaints; };
        dialog.closeModeless = [this] { ++closes; };
    }
    static void Slide(CRealSimuOptDialog& dialog, UINT id, int position) {
        auto* slider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(int(id)));
        ASSERT_NE(slider, nullptr);
        slider->SetPos(position);
        dialog.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), LPARAM(slider->GetSafeHwnd()));
    }
    static bool Enabled(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        return item && item->IsWindowEnabled();
    }
    static void Click(CWnd& dialog, UINT id) {
        CWnd* item = dialog.GetDlgItem(int(id));
        ASSERT_NE(item, nullptr);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(item->GetSafeHwnd()));
    }
    std::map<std::string, int> written;
    int applied = 0, repaints = 0, closes = 0;
    static inline HINSTANCE s_library = nullptr;
};

TEST_F(RealisticOptions, ASliderMovedAndBackKeepsOkEnabled) {
    CRealSimuOptDialog dialog;
    Wire(dialog);
    ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr));
    EXPECT_FALSE(Enabled(dialog, IDOK));
    Slide(dialog, CRealSimuOptDialog::ContrastId, 7);
    EXPECT_TRUE(Enabled(dialog, IDOK));
    Slide(dialog, CRealSimuOptDialog::ContrastId, 5);
    EXPECT_TRUE(Enabled(dialog, IDOK));
    dialog.DestroyWindow();
}

// OK greyed says the settings shown are in use, in each form of the editor: on opening and again
// after the modeless OK applied them; a slider moved frees it and its tip goes. The tracing
// program's form has no such text.
TEST_F(RealisticOptions, TheGreyedOkSaysTheSettingsAreInUse) {
    struct Case {
        const char* form;
        int print, modal;
        bool tracing;
        UINT why;
    };
    const Case cases[] = {
        {"modeless", 0, 0, false, 9802},
        {"modal", 0, 1, false, 9802},
        {"print", 1, 0, false, 9802},
        {"tracing", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        CRealSimuOptDialog dialog;
        Wire(dialog);
        dialog.m_bPrint = c.print;
        dialog.m_bModal = c.modal;
        dialog.m_bTracing = c.tracing;
        ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr)) << c.form;
        EXPECT_FALSE(Enabled(dialog, IDOK)) << c.form;
        EXPECT_EQ(dialog.OkTip(), c.why) << c.form << ": opened";
        Slide(dialog, CRealSimuOptDialog::BrightnessId, 8);
        EXPECT_TRUE(Enabled(dialog, IDOK)) << c.form;
        EXPECT_EQ(dialog.OkTip(), 0u) << c.form << ": a slider moved";
        if (!c.print && !c.modal) {
            Click(dialog, IDOK);
            EXPECT_FALSE(Enabled(dialog, IDOK)) << c.form;
            EXPECT_EQ(dialog.OkTip(), c.why) << c.form << ": applied";
        }
        dialog.DestroyWindow();
    }
}

// The pointer resting on the greyed OK shows why.
TEST_F(RealisticOptions, TheMouseOnTheGreyedOkShowsWhy) {
    CRealSimuOptDialog dialog;
    Wire(dialog);
    ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr));
    dialog.ShowWindow(SW_SHOW);
    UiTest::RestOn(&dialog, dialog.GetDlgItem(IDOK));
    EXPECT_TRUE(UiTest::TipShows(AfxLoadString(9802))) << "the tip shows \"" << UiTest::ShownTip() << "\"";
    QToolTip::hideText();
    dialog.DestroyWindow();
}

TEST_F(RealisticOptions, TheModelessOkAppliesRepaintsAndStaysOpen) {
    CRealSimuOptDialog dialog;
    Wire(dialog);
    ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr));
    Slide(dialog, CRealSimuOptDialog::LineWidthId, 8);
    Slide(dialog, CRealSimuOptDialog::BrightnessId, 2);
    Click(dialog, IDOK);
    EXPECT_EQ(written["Hoopdesk/RSLineWidth"], 8);
    EXPECT_EQ(written["Hoopdesk/RSContrast"], 5);
    EXPECT_EQ(written["Hoopdesk/RSBrightness"], 2);
    EXPECT_EQ(applied, 852);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(closes, 0);
    EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(Enabled(dialog, IDOK));
    dialog.DestroyWindow();
}

TEST_F(RealisticOptions, CancelWritesNothingAndClosesTheModelessDialog) {
    CRealSimuOptDialog dialog;
    Wire(dialog);
    ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr));
    Slide(dialog, CRealSimuOptDialog::LineWidthId, 3);
    Click(dialog, IDCANCEL);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(closes, 1);
    dialog.DestroyWindow();
}

TEST_F(RealisticOptions, ThePrintFormHasItsOwnTextsAndKeepsItsValuesForTheCaller) {
    CRealSimuOptDialog dialog;
    Wire(dialog);
    dialog.m_bPrint = 1;
    dialog.m_nLineWidth = 4;
    ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr));
    CString title;
    dialog.GetWindowText(title);
    EXPECT_EQ(title, AfxLoadString(1136));
    Slide(dialog, CRealSimuOptDialog::LineWidthId, 6);
    Click(dialog, IDOK);
    EXPECT_TRUE(written.empty()) << "the print dialog stores them";
    EXPECT_EQ(dialog.m_nLineWidth, 6);
    dialog.DestroyWindow();
}

TEST_F(RealisticOptions, TheTracingFormWritesItsOwnSection) {
    CRealSimuOptDialog dialog;
    Wire(dialog);
    dialog.m_bTracing = true;
    ASSERT_TRUE(dialog.Create(CRealSimuOptDialog::IDD, nullptr));
    Slide(dialog, CRealSimuOptDialog::ContrastId, 9);
    Click(dialog, IDOK);
    EXPECT_EQ(written["Sysenv/RSContrast"], 9);
    EXPECT_EQ(written.count("Hoopdesk/RSContrast"), 0u);
    EXPECT_EQ(repaints, 1);
    dialog.DestroyWindow();
}

} // namespace
