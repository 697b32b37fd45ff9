// The applique and cutwork wizards: what they show of stored and default values in either unit,
// how their fields, spins and radio buttons keep the values, the ranges OK enforces, and the
// pictures the steps choose.
#include "editor/dialogs/AppliqueWizardDlg.h"
#include "editor/dialogs/CutWorkWizardDlg.h"

#include "platform/core/strings/String.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A profile section held in memory: what the wizards read at their start.
struct WizardProfile {
    // Values are kept as text under their keys; a test that leaves the map empty plays a user with
    // nothing stored.
    std::map<std::string, std::string> values;

    // Works for any dialog with these two reader hooks. Attach before Create, since the stored
    // values must be there when the dialog starts. The hooks hold a pointer to this profile, so it
    // must live as long as the dialog reads through them.
    template <class Dialog> void Attach(Dialog& dialog) {
        dialog.m_readProfileInt = [this](LPCTSTR key, int defaultValue) {
            // The text goes through atoi, so "1" gives 1 and text without a leading number gives
            // 0, not the default.
            auto it = values.find(key);
            return it == values.end() ? defaultValue : std::atoi(it->second.c_str());
        };
        // This hook is given no default, so a missing key comes back as an empty string and the
        // dialog has to supply its own value.
        dialog.m_readProfileString = [this](LPCTSTR key) {
            auto it = values.find(key);
            return it == values.end() ? CString() : CString(it->second.c_str());
        };
    }
};

// Runs the dialogs as real windows built from the resource library. The helpers read controls and
// send the notifications a user's action would cause, so the tests go through the dialogs' own
// message handling.
class WizardDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The library must be the resource handle before any test calls Create, which looks up the
        // dialog template there.
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    // Suites that run later in the same process find the program's own resources again; the
    // library itself stays loaded.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    static CString Text(CWnd& dialog, UINT id) {
        CString text;
        dialog.GetDlgItemText(int(id), text);
        return text;
    }
    // Reads the control's own style bit. IsWindowVisible would also be false whenever the parent
    // dialog is not shown. A control that does not exist counts as hidden.
    static bool Visible(CWnd& dialog, UINT id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && (control->GetStyle() & WS_VISIBLE) != 0;
    }
    static bool Enabled(CWnd& dialog, UINT id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
    // Checking a button from code sends no click notification, so it is sent by hand. The check
    // comes first, so that the handler already finds the new state.
    static void Click(CWnd& dialog, UINT id) {
        dialog.CheckRadioButton(int(id), int(id), int(id));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    // One press of a spin's up or down arrow, by the key on its field.
    static void Step(CWnd& dialog, UINT field, UINT key) {
        // The field needs the focus before the key is sent, as a user would have it.
        CWnd* edit = dialog.GetDlgItem(field);
        edit->SetFocus();
        UiTest::Key(edit, key);
    }

    static inline HINSTANCE s_library = nullptr;
};

// ---- Applique wizard

TEST_F(WizardDialogs, AppliqueStartsWithTheUnitsDefaultsWhenNothingIsStored) {
    // The inch row is the millimetre row converted and rounded: 3.0 / 25.4 = 0.118 shows as 0.12,
    // and 4.5 lines per millimetre * 25.4 = 114.3 shows as 114.
    const struct {
        int unit;
        const char *width, *density, *interval, *pitch;
    } cases[] = {{0, "3.0", "4.5", "5.0", "2.0"}, {1, "0.12", "114", "0.20", "0.08"}};
    for (const auto& c : cases) {
        WizardProfile profile;
        CAppliqueWizardDlg dialog;
        profile.Attach(dialog);
        // The unit is set before Create, because the fields are filled in that unit while the
        // dialog starts.
        dialog.m_nUnit = c.unit;
        ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
        EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString(c.width)) << c.unit;
        EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_DENSITY), CString(c.density)) << c.unit;
        EXPECT_EQ(dialog.m_nTackDownKind, 2);
        EXPECT_EQ(dialog.m_nCoverKind, 0);
        EXPECT_TRUE(dialog.m_bPiece && dialog.m_bTackDown);
        // Satin cover: density asked, interval and pitch hidden.
        EXPECT_TRUE(Visible(dialog, CAppliqueWizardDlg::IDC_DENSITY));
        EXPECT_FALSE(Visible(dialog, CAppliqueWizardDlg::IDC_INTERVAL));
        EXPECT_FALSE(Visible(dialog, CAppliqueWizardDlg::IDC_PITCH));
        auto* spin = static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_DENSITY_SPIN));
        // The spin counts in whole steps: tenths in millimetres, so 4.5 stands at 45, and whole
        // lines in inches.
        EXPECT_EQ(spin->GetPos32(), c.unit ? 114 : 45);
        // Interval and pitch are hidden here, so their members are formatted and compared instead
        // of the fields.
        EXPECT_EQ(wizardlen::Format(dialog.m_fCoverInterval, c.unit, false), CString(c.interval));
        EXPECT_EQ(wizardlen::Format(dialog.m_fCoverPitch, c.unit, false), CString(c.pitch));
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, AppliqueStoredMillimetresAreShownInInches) {
    WizardProfile profile;
    // The stored unit 0 says these values are metric while the dialog shows inches, so both width
    // and density have to be converted on reading.
    profile.values = {{"AppliqueWizSysUnit", "0"},       {"AppliqueWizCoverWidth", "3.000000"},
                      {"AppliqueWizCoverDensity", "4.5"}, {"AppliqueWizCoverKind", "0"},
                      {"AppliqueWizTackDownKind", "1"},   {"AppliqueWizHole", "1"}};
    CAppliqueWizardDlg dialog;
    profile.Attach(dialog);
    dialog.m_nUnit = 1;
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    // The member keeps the unrounded 114.3; only the field rounds it to 114.
    EXPECT_FLOAT_EQ(dialog.m_fCoverDensity, 4.5f * 25.4f);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_DENSITY), CString("114"));
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("0.12"));
    EXPECT_EQ(dialog.m_nTackDownKind, 1);
    auto* kinds = static_cast<CComboBox*>(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_TACKDOWN_KIND));
    EXPECT_EQ(kinds->GetCount(), 3);
    EXPECT_EQ(kinds->GetCurSel(), 1);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliquePieceKindAndHoleFollowTheHoopAndThePath) {
    const struct {
        // The profile asks for piece kind 1 and a hole in every case. Only the two permission
        // flags vary, so a stored choice that is not permitted must fall back to 0.
        BOOL multiNeedle, holes;
        int pieceKind, hole;
    } cases[] = {{FALSE, FALSE, 0, 0}, {TRUE, FALSE, 1, 0}, {FALSE, TRUE, 0, 1}, {TRUE, TRUE, 1, 1}};
    for (const auto& c : cases) {
        WizardProfile profile;
        profile.values = {{"AppliqueWizSysUnit", "0"}, {"AppliqueWizPieceKind", "1"}, {"AppliqueWizHole", "1"}};
        CAppliqueWizardDlg dialog;
        profile.Attach(dialog);
        dialog.m_bMultiNeedleHoop = c.multiNeedle;
        dialog.m_bHoleAllowed = c.holes;
        ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
        EXPECT_EQ(dialog.m_nPieceKind, c.pieceKind);
        EXPECT_EQ(dialog.m_bHole, c.hole);
        EXPECT_EQ(Enabled(dialog, CAppliqueWizardDlg::IDC_PIECE_KIND1), bool(c.multiNeedle));
        EXPECT_EQ(Visible(dialog, CAppliqueWizardDlg::IDC_HOLE), bool(c.holes));
        // Without a piece line there is no piece kind to choose.
        Click(dialog, CAppliqueWizardDlg::IDC_PIECE_OFF);
        EXPECT_FALSE(dialog.m_bPiece);
        // In the multi-needle cases this button was enabled a moment ago, so switching the piece
        // line off is what disables it.
        EXPECT_FALSE(Enabled(dialog, CAppliqueWizardDlg::IDC_PIECE_KIND1));
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, AppliqueCoverKindSwapsDensityForIntervalAndPitch) {
    CAppliqueWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    auto* cover = static_cast<CComboBox*>(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_COVER_KIND));
    cover->SetCurSel(2);
    // SetCurSel does not notify the parent, so the selection change is sent by hand.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAppliqueWizardDlg::IDC_COVER_KIND, CBN_SELCHANGE),
                       LPARAM(cover->GetSafeHwnd()));
    EXPECT_EQ(dialog.m_nCoverKind, 2);
    EXPECT_FALSE(Visible(dialog, CAppliqueWizardDlg::IDC_DENSITY));
    EXPECT_TRUE(Visible(dialog, CAppliqueWizardDlg::IDC_INTERVAL));
    EXPECT_TRUE(Visible(dialog, CAppliqueWizardDlg::IDC_PITCH));
    // Cover kind 2 also takes away the tack-down choice, both the switch and its kind.
    EXPECT_FALSE(Enabled(dialog, CAppliqueWizardDlg::IDC_TACKDOWN_ON));
    EXPECT_FALSE(Enabled(dialog, CAppliqueWizardDlg::IDC_TACKDOWN_KIND));
    // The hidden density is not checked any more; the interval is.
    UiTest::MessageBoxes boxes(IDOK);
    // 99 is far above the metric density limit, yet it passes because the field is hidden.
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_DENSITY), "99");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_INTERVAL), "25");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    // One box in all: the interval raised it, and the hidden density raised none.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliqueRangesHoldOnOkInEitherUnit) {
    // The cases sit close to the limits. In inches, 0.39 is 9.9 mm and passes while 0.40 is 10.16
    // mm and fails; 5 lines per inch is 0.197 per millimetre, just under the accepted 0.2.
    const struct {
        int unit;
        UINT field;
        const char* text;
        bool accepted;
    } cases[] = {
        {0, CAppliqueWizardDlg::IDC_WIDTH, "2.0", true},    {0, CAppliqueWizardDlg::IDC_WIDTH, "1.9", false},
        {0, CAppliqueWizardDlg::IDC_WIDTH, "10.1", false},  {0, CAppliqueWizardDlg::IDC_DENSITY, "0.2", true},
        {0, CAppliqueWizardDlg::IDC_DENSITY, "7.1", false}, {1, CAppliqueWizardDlg::IDC_WIDTH, "0.39", true},
        {1, CAppliqueWizardDlg::IDC_WIDTH, "0.40", false},  {1, CAppliqueWizardDlg::IDC_DENSITY, "178", true},
        {1, CAppliqueWizardDlg::IDC_DENSITY, "5", false},
    };
    for (const auto& c : cases) {
        // A fresh collector for each case, so that the check for an empty list concerns this
        // case's messages alone.
        UiTest::MessageBoxes boxes(IDOK);
        CAppliqueWizardDlg dialog;
        WizardProfile profile;
        profile.Attach(dialog);
        dialog.m_nUnit = c.unit;
        ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
        dialog.SetDlgItemText(int(c.field), c.text);
        EXPECT_EQ(bool(dialog.UpdateData(TRUE)), c.accepted) << c.unit << " " << c.text;
        // A refusal must tell the user why, and an accepted value must stay silent.
        EXPECT_EQ(boxes.Texts().empty(), c.accepted) << c.text;
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, AppliqueSpinStepsFromWhatWasTyped) {
    CAppliqueWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "2.3");
    // The step starts from the typed 2.3, not from the default 3.0 the spin stood at, so one press
    // gives 2.4.
    Step(dialog, CAppliqueWizardDlg::IDC_WIDTH, VK_UP);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("2.4"));
    EXPECT_FLOAT_EQ(dialog.m_fCoverWidth, 2.4f);
    // Once the spin has taken the typed width over, the field no longer counts as typed.
    EXPECT_FALSE(dialog.m_bWidthTyped);
    // A field that is no number leaves the spin where it stood.
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "abc");
    Step(dialog, CAppliqueWizardDlg::IDC_WIDTH, VK_DOWN);
    // The spin still stood at 2.4 from the first step, so one step down gives 2.3.
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("2.3"));
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliqueDefaultButtonRestoresTheStart) {
    WizardProfile profile;
    // Stored and shown unit are both inches, so 0.3 is not converted, only formatted as 0.30.
    profile.values = {{"AppliqueWizSysUnit", "1"}, {"AppliqueWizPiece", "0"}, {"AppliqueWizCoverKind", "1"},
                      {"AppliqueWizCoverWidth", "0.3"}};
    CAppliqueWizardDlg dialog;
    profile.Attach(dialog);
    dialog.m_nUnit = 1;
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    EXPECT_FALSE(dialog.m_bPiece);
    // The radio index runs opposite to the flag: no piece line is button 1.
    EXPECT_EQ(dialog.m_nPieceRadio, 1);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("0.30"));
    // The button goes back to the unit's built-in defaults, not to the profile: the width becomes
    // 0.12, not the stored 0.30.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAppliqueWizardDlg::IDC_DEFAULT, BN_CLICKED),
                       LPARAM(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_DEFAULT)->GetSafeHwnd()));
    EXPECT_TRUE(dialog.m_bPiece);
    EXPECT_EQ(dialog.m_nCoverKind, 0);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("0.12"));
    // Members and controls are both checked, since restoring one without the other would leave the
    // dialog showing stale choices.
    EXPECT_EQ(dialog.IsDlgButtonChecked(int(CAppliqueWizardDlg::IDC_PIECE_ON)), UINT(BST_CHECKED));
    auto* cover = static_cast<CComboBox*>(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_COVER_KIND));
    EXPECT_EQ(cover->GetCurSel(), 0);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliquePicturesFollowTheSteps) {
    // No window is created, as PictureOf needs only the members. One dialog serves all cases
    // because each case sets all five of them.
    CAppliqueWizardDlg dialog;
    // Picture 0 shows 711 only for piece kind 1 with the piece line on. Picture 2 follows the
    // tack-down kind with 713, 745 and 746. Cover kinds 1 and 2 put 745 and 746 in picture 3
    // instead and grey picture 2, as switching the tack-down off does.
    const struct {
        int piece, pieceKind, tackDown, tackDownKind, coverKind;
        UINT bitmaps[4];
        BOOL greyed[4];
    } cases[] = {
        {1, 0, 1, 0, 0, {710, 712, 713, 714}, {FALSE, FALSE, FALSE, FALSE}},
        {1, 1, 1, 1, 0, {711, 712, 745, 714}, {FALSE, FALSE, FALSE, FALSE}},
        {0, 1, 1, 2, 0, {710, 712, 746, 714}, {TRUE, FALSE, FALSE, FALSE}},
        {1, 0, 0, 2, 0, {710, 712, 713, 714}, {FALSE, FALSE, TRUE, FALSE}},
        {1, 0, 1, 1, 2, {710, 712, 713, 746}, {FALSE, FALSE, TRUE, FALSE}},
        {1, 0, 1, 1, 1, {710, 712, 713, 745}, {FALSE, FALSE, TRUE, FALSE}},
    };
    for (const auto& c : cases) {
        dialog.m_bPiece = c.piece;
        dialog.m_nPieceKind = c.pieceKind;
        dialog.m_bTackDown = c.tackDown;
        dialog.m_nTackDownKind = c.tackDownKind;
        dialog.m_nCoverKind = c.coverKind;
        for (int i = 0; i < 4; ++i) {
            // Both outputs are reset for each picture, so a value left from the previous call
            // cannot pass for this one's.
            UINT bitmap = 0;
            BOOL greyed = FALSE;
            dialog.PictureOf(i, bitmap, greyed);
            EXPECT_EQ(bitmap, c.bitmaps[i]) << i;
            EXPECT_EQ(greyed, c.greyed[i]) << i;
        }
    }
}

TEST_F(WizardDialogs, AppliqueCancelKeepsTheOpenersValues) {
    CAppliqueWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    // Scheduled before DoModal, which does not return until the dialog ends; the steps run while
    // it is open.
    UiTest::After(20, [&] {
        // The handle is tested first, because visibility can only be asked of a window that
        // exists.
        if (UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); })) {
            // 7.0 lies within the accepted widths, so only the cancel can keep it out of the
            // member.
            dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "7.0");
            dialog.EndDialog(IDCANCEL);
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // With an empty profile the dialog started at the metric default 3.0, and that value must
    // survive.
    EXPECT_FLOAT_EQ(dialog.m_fCoverWidth, 3.0f);
}

} // namespace
