// The applique and cutwork wizards: what they show of stored and default values in either unit,
// how their fields, spins and radio buttons keep the values, the ranges OK enforces, and the
// pictures the steps choose.
#include "editor/ui/dialogs/AppliqueWizardDlg.h"
#include "editor/ui/dialogs/CutWorkWizardDlg.h"

#include "platform/core/strings/String.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SpinButtonCtrl.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A profile section held in memory: what the wizards read at their start.
struct WizardProfile {
    // Numbers and text are both kept as strings under their key, and a key that is absent stands
    // for a value never stored.
    std::map<std::string, std::string> values;

    // Must run before the dialog's Create, which reads the stored values. The hooks keep a pointer
    // to this profile, so it has to exist whenever the dialog reads through them.
    template <class Dialog> void Attach(Dialog& dialog) {
        dialog.m_readProfileInt = [this](LPCTSTR key, int defaultValue) {
            auto it = values.find(key);
            return it == values.end() ? defaultValue : std::atoi(it->second.c_str());
        };
        // Unlike the integer hook, this one is given no default: a missing key comes back as an
        // empty string, and choosing the default is left to the dialog.
        dialog.m_readProfileString = [this](LPCTSTR key) {
            auto it = values.find(key);
            return it == values.end() ? CString() : CString(it->second.c_str());
        };
    }
};

// Shared by both wizards: the helpers take a plain CWnd and control ids, so they work for either
// dialog. The suite set-up must have redirected the resource handle before a test calls Create.
class WizardDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    static CString Text(CWnd& dialog, UINT id) {
        CString text;
        dialog.GetDlgItemText(int(id), text);
        return text;
    }
    // Reads the control's own style bit, which does not depend on whether the dialog itself is on
    // screen. IsWindowVisible would report a child of a hidden dialog as hidden. A control that
    // does not exist counts as not visible.
    static bool Visible(CWnd& dialog, UINT id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && (control->GetStyle() & WS_VISIBLE) != 0;
    }
    // As with Visible, a missing control gives false rather than a crash, so a positive
    // expectation also proves that the control exists.
    static bool Enabled(CWnd& dialog, UINT id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
    // A click on one button of a radio pair whose first button is `first`.
    static void Click(CWnd& dialog, UINT first, UINT id) {
        // The marks are set first, because the BN_CLICKED sent next changes none by itself. The
        // two ids of a pair must be consecutive, since the range runs from first to first + 1.
        dialog.CheckRadioButton(int(first), int(first + 1), int(id));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(dialog.GetDlgItem(id)->GetSafeHwnd()));
    }
    // One press of a spin's up or down arrow, by the key on its field.
    static void Step(CWnd& dialog, UINT field, UINT key) {
        CWnd* edit = dialog.GetDlgItem(field);
        // The field gets the focus before the key, as it would have when a user presses an arrow
        // in it.
        edit->SetFocus();
        UiTest::Key(edit, key);
    }

    static inline HINSTANCE s_library = nullptr;
};

// ---- Applique wizard

TEST_F(WizardDialogs, AppliqueStartsWithTheUnitsDefaultsWhenNothingIsStored) {
    // Unit 0 is millimetres and unit 1 inches. The inch row is the millimetre row converted: 3.0 /
    // 25.4 = 0.118, shown as 0.12, and 5.0 / 25.4 = 0.197, shown as 0.20. A density counts per
    // length, so it is multiplied: 4.5 x 25.4 = 114.3, shown as 114.
    const struct {
        int unit;
        const char *width, *density, *interval, *pitch;
    } cases[] = {{0, "3.0", "4.5", "5.0", "2.0"}, {1, "0.12", "114", "0.20", "0.08"}};
    for (const auto& c : cases) {
        WizardProfile profile;
        CAppliqueWizardDlg dialog;
        profile.Attach(dialog);
        // The unit has to be set before Create, which fills the fields and spins in that unit.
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
        // A spin holds whole numbers: in millimetres the density counts in tenths, so 4.5 is
        // position 45, while in inches it counts in ones, so 114 is position 114.
        EXPECT_EQ(spin->GetPos32(), c.unit ? 114 : 45);
        // Interval and pitch are hidden under the satin cover, so their defaults are read from the
        // members and formatted here.
        EXPECT_EQ(wizardlen::Format(dialog.m_fCoverInterval, c.unit, false), CString(c.interval));
        EXPECT_EQ(wizardlen::Format(dialog.m_fCoverPitch, c.unit, false), CString(c.pitch));
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, AppliqueStoredMillimetresAreShownInInches) {
    WizardProfile profile;
    // The stored unit 0 says that these numbers are millimetres, while the dialog below is opened
    // in inches. The difference between the two units is what calls for the conversion.
    profile.values = {{"AppliqueWizSysUnit", "0"},       {"AppliqueWizCoverWidth", "3.000000"},
                      {"AppliqueWizCoverDensity", "4.5"}, {"AppliqueWizCoverKind", "0"},
                      {"AppliqueWizTackDownKind", "1"},   {"AppliqueWizHole", "1"}};
    CAppliqueWizardDlg dialog;
    profile.Attach(dialog);
    dialog.m_nUnit = 1;
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    // The member holds the unrounded product, 114.3, and only the text is cut to 114. The width
    // goes the other way, 3.0 / 25.4 = 0.118, shown as 0.12.
    EXPECT_FLOAT_EQ(dialog.m_fCoverDensity, 4.5f * 25.4f);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_DENSITY), CString("114"));
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("0.12"));
    EXPECT_EQ(dialog.m_nTackDownKind, 1);
    auto* kinds = static_cast<CComboBox*>(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_TACKDOWN_KIND));
    EXPECT_EQ(kinds->GetCount(), 3);
    EXPECT_EQ(kinds->GetCurSel(), 1);
    dialog.DestroyWindow();
}

// Each greyed control of the applique wizard says why, step by step for either hoop; a live one
// has no tip.
TEST_F(WizardDialogs, AppliquesGreyedControlsSayWhy) {
    using D = CAppliqueWizardDlg;
    // Setting the selection from code sends no CBN_SELCHANGE, so the dialog would not notice the
    // new cover kind without the message sent here.
    const auto chooseCover = [](D& dialog, int kind) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(D::IDC_COVER_KIND));
        combo->SetCurSel(kind);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(D::IDC_COVER_KIND, CBN_SELCHANGE),
                           LPARAM(combo->GetSafeHwnd()));
    };
    // One action and the reasons expected after it. A reason is the id of the tip text, and 0
    // means that the control is live.
    struct Step {
        const char* state;
        std::function<void(D&)> act;
        UINT tackDown, tackDownKind, pieceKind;
    };
    // The steps of a row run on one dialog, and each starts from what the last one left. Tack-down
    // is switched off in the second step, the E stitch cover then greys the whole tack-down group
    // for its own reason, and the return to satin brings back the reason kTackDownOff for the
    // kind, because tack-down is still off.
    const struct {
        BOOL multiNeedle;
        std::vector<Step> steps;
    } cases[] = {
        {FALSE,
         {{"opened", [](D&) {}, 0, 0, D::kMultiNeedleOnly},
          {"no tack-down", [](D& d) { Click(d, D::IDC_TACKDOWN_ON, D::IDC_TACKDOWN_OFF); }, 0,
           D::kTackDownOff, D::kMultiNeedleOnly},
          {"an E stitch cover", [&](D& d) { chooseCover(d, 1); }, D::kSatinOnly, D::kSatinOnly,
           D::kMultiNeedleOnly},
          {"a satin cover again", [&](D& d) { chooseCover(d, 0); }, 0, D::kTackDownOff,
           D::kMultiNeedleOnly}}},
        {TRUE,
         {{"opened on a multi-needle hoop", [](D&) {}, 0, 0, 0},
          {"no piece line", [](D& d) { Click(d, D::IDC_PIECE_ON, D::IDC_PIECE_OFF); }, 0, 0, D::kNoPieceLine},
          {"the piece line again", [](D& d) { Click(d, D::IDC_PIECE_ON, D::IDC_PIECE_ON); }, 0, 0, 0}}},
    };
    for (const auto& c : cases) {
        WizardProfile profile;
        // Storing cover kind 0 makes each row start with a satin cover, the one under which
        // tack-down can be chosen.
        profile.values = {{"AppliqueWizSysUnit", "0"}, {"AppliqueWizCoverKind", "0"}};
        D dialog;
        profile.Attach(dialog);
        dialog.m_bMultiNeedleHoop = c.multiNeedle;
        ASSERT_TRUE(dialog.Create(D::IDD, nullptr));
        for (const Step& step : c.steps) {
            step.act(dialog);
            // Both buttons of a radio pair share one expectation, since they are greyed together.
            // With tack-down switched off they stay live, or it could not be switched on again;
            // just the kind list goes grey.
            const std::pair<UINT, UINT> tips[] = {{D::IDC_TACKDOWN_ON, step.tackDown},
                                                  {D::IDC_TACKDOWN_OFF, step.tackDown},
                                                  {D::IDC_TACKDOWN_KIND, step.tackDownKind},
                                                  {D::IDC_PIECE_KIND0, step.pieceKind},
                                                  {D::IDC_PIECE_KIND1, step.pieceKind}};
            for (const auto& [id, why] : tips) {
                // Ties the two together: a control is enabled exactly when it has no reason, so a
                // greyed control without a tip fails as much as a live one with a tip.
                EXPECT_EQ(Enabled(dialog, id), why == 0) << step.state << ": control " << id;
                EXPECT_EQ(dialog.m_Greyed.Why(dialog.GetDlgItem(int(id))), why)
                    << step.state << ": control " << id;
            }
        }
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, AppliquePieceKindAndHoleFollowTheHoopAndThePath) {
    // The profile stores 1 for both settings in each row, so a 0 in the result comes from the
    // dialog: the piece kind falls back to 0 without a multi-needle hoop, and the hole to 0 when
    // the path allows none.
    const struct {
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
        Click(dialog, CAppliqueWizardDlg::IDC_PIECE_ON, CAppliqueWizardDlg::IDC_PIECE_OFF);
        EXPECT_FALSE(dialog.m_bPiece);
        // This holds for the multi-needle rows too, where the same control was live a moment
        // before.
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
    // The message is needed after SetCurSel; it is what makes the dialog take over the kind and
    // swap the fields.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAppliqueWizardDlg::IDC_COVER_KIND, CBN_SELCHANGE),
                       LPARAM(cover->GetSafeHwnd()));
    EXPECT_EQ(dialog.m_nCoverKind, 2);
    EXPECT_FALSE(Visible(dialog, CAppliqueWizardDlg::IDC_DENSITY));
    EXPECT_TRUE(Visible(dialog, CAppliqueWizardDlg::IDC_INTERVAL));
    EXPECT_TRUE(Visible(dialog, CAppliqueWizardDlg::IDC_PITCH));
    EXPECT_FALSE(Enabled(dialog, CAppliqueWizardDlg::IDC_TACKDOWN_ON));
    EXPECT_FALSE(Enabled(dialog, CAppliqueWizardDlg::IDC_TACKDOWN_KIND));
    // The hidden density is not checked any more; the interval is.
    UiTest::MessageBoxes boxes(IDOK);
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_DENSITY), "99");
    // UpdateData(TRUE) reads the fields into the members with the same range checks that OK makes,
    // but leaves the dialog open, so several texts can be tried in turn.
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_INTERVAL), "25");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    // The single box belongs to the interval; the density accepted before it raised none.
    EXPECT_EQ(boxes.Texts().size(), 1u);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliqueRangesHoldOnOkInEitherUnit) {
    // Pairs on both sides of a limit. In inches, 0.39 is 9.9 mm and passes, while 0.40 is 10.16 mm
    // and is refused, as 10.1 is in millimetres. For the density, 178 per inch is 7.008 per
    // millimetre and passes, while 5 per inch is 0.197, just under the accepted 0.2, and is
    // refused.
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
        // Has to exist before the check runs, so that a refusal is recorded here instead of
        // waiting for a user.
        UiTest::MessageBoxes boxes(IDOK);
        CAppliqueWizardDlg dialog;
        WizardProfile profile;
        profile.Attach(dialog);
        dialog.m_nUnit = c.unit;
        ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
        dialog.SetDlgItemText(int(c.field), c.text);
        EXPECT_EQ(bool(dialog.UpdateData(TRUE)), c.accepted) << c.unit << " " << c.text;
        // A refusal must come with a message and an accepted text must come without one.
        EXPECT_EQ(boxes.Texts().empty(), c.accepted) << c.text;
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, AppliqueSpinStepsFromWhatWasTyped) {
    CAppliqueWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    // Typed text differs from the default 3.0 on purpose of the check: a spin that stepped from
    // its old position would give 3.1 and not 2.4.
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "2.3");
    Step(dialog, CAppliqueWizardDlg::IDC_WIDTH, VK_UP);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("2.4"));
    EXPECT_FLOAT_EQ(dialog.m_fCoverWidth, 2.4f);
    // The step has taken over the typed text, so the mark that the field was edited by hand is
    // cleared.
    EXPECT_FALSE(dialog.m_bWidthTyped);
    // A field that is no number leaves the spin where it stood.
    dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "abc");
    Step(dialog, CAppliqueWizardDlg::IDC_WIDTH, VK_DOWN);
    // The spin still stood at 2.4 from the step before, and one step of 0.1 down gives 2.3.
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("2.3"));
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliqueDefaultButtonRestoresTheStart) {
    WizardProfile profile;
    // Stored and shown unit are both inches, so 0.3 is not converted and appears with two decimals
    // as 0.30. Piece, cover kind and width all differ from their defaults, so each of them must
    // visibly change when the button is pressed.
    profile.values = {{"AppliqueWizSysUnit", "1"}, {"AppliqueWizPiece", "0"}, {"AppliqueWizCoverKind", "1"},
                      {"AppliqueWizCoverWidth", "0.3"}};
    CAppliqueWizardDlg dialog;
    profile.Attach(dialog);
    dialog.m_nUnit = 1;
    ASSERT_TRUE(dialog.Create(CAppliqueWizardDlg::IDD, nullptr));
    EXPECT_FALSE(dialog.m_bPiece);
    // The radio index runs opposite to the flag: 0 is the first button, on, and 1 the second, off.
    EXPECT_EQ(dialog.m_nPieceRadio, 1);
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("0.30"));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CAppliqueWizardDlg::IDC_DEFAULT, BN_CLICKED),
                       LPARAM(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_DEFAULT)->GetSafeHwnd()));
    EXPECT_TRUE(dialog.m_bPiece);
    EXPECT_EQ(dialog.m_nCoverKind, 0);
    // The default follows the dialog's unit: 3.0 mm appears as 0.12 inch.
    EXPECT_EQ(Text(dialog, CAppliqueWizardDlg::IDC_WIDTH), CString("0.12"));
    // The members alone would not show that the screen was refreshed, so the radio button and the
    // list are checked as well.
    EXPECT_EQ(dialog.IsDlgButtonChecked(int(CAppliqueWizardDlg::IDC_PIECE_ON)), UINT(BST_CHECKED));
    auto* cover = static_cast<CComboBox*>(dialog.GetDlgItem(CAppliqueWizardDlg::IDC_COVER_KIND));
    EXPECT_EQ(cover->GetCurSel(), 0);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, AppliquePicturesFollowTheSteps) {
    CAppliqueWizardDlg dialog;
    // Picture 0 is 710 or 711 by piece kind, and greyed 710 without a piece line, even with kind 1
    // stored. Picture 1 is 712 throughout. Picture 2 is 713, 745 or 746 by tack-down kind, but
    // greyed 713 when tack-down is off or the cover is not satin. Picture 3 is 714, 745 or 746 by
    // cover kind.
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
    // The dialog is never created here: PictureOf works from the members alone, so they can be set
    // directly for each row.
    for (const auto& c : cases) {
        dialog.m_bPiece = c.piece;
        dialog.m_nPieceKind = c.pieceKind;
        dialog.m_bTackDown = c.tackDown;
        dialog.m_nTackDownKind = c.tackDownKind;
        dialog.m_nCoverKind = c.coverKind;
        for (int i = 0; i < 4; ++i) {
            UINT bitmap = 0;
            BOOL greyed = FALSE;
            dialog.PictureOf(i, bitmap, greyed);
            EXPECT_EQ(bitmap, c.bitmaps[i]) << i;
            EXPECT_EQ(greyed, c.greyed[i]) << i;
        }
    }
}

TEST_F(WizardDialogs, PicturesTakeTheirBitmapsAndTheSampleSize) {
    CAppliqueWizardDlg applique;
    WizardProfile profile;
    profile.Attach(applique);
    // Without the multi-needle hoop the second piece kind is greyed, and the change of picture
    // further down could not be made.
    applique.m_bMultiNeedleHoop = TRUE;
    ASSERT_TRUE(applique.Create(CAppliqueWizardDlg::IDD, nullptr));
    // The window is shown and its events are processed, because the pictures are put in place by
    // painting, not by Create.
    applique.ShowWindow(SW_SHOW);
    applique.UpdateWindow();
    UiTest::ProcessEvents();
    // The four picture ids must be consecutive for this loop, in the order of the steps.
    for (UINT id = CAppliqueWizardDlg::IDC_PICTURE_FIRST; id < CAppliqueWizardDlg::IDC_PICTURE_FIRST + 4; ++id) {
        auto* picture = static_cast<CStatic*>(applique.GetDlgItem(id));
        EXPECT_NE(picture->GetBitmap(), nullptr) << id;
        CRect rect;
        picture->GetClientRect(&rect);
        EXPECT_EQ(rect.Size(), CSize(96, 64)) << id;
    }
    // A new kind swaps the picture for the next paint.
    auto* piece = static_cast<CStatic*>(applique.GetDlgItem(CAppliqueWizardDlg::IDC_PICTURE_FIRST));
    // The handle is compared with the one after the click. The swap waits for a paint, so the
    // update and the event processing in between are needed.
    const HBITMAP before = piece->GetBitmap();
    Click(applique, CAppliqueWizardDlg::IDC_PIECE_KIND0, CAppliqueWizardDlg::IDC_PIECE_KIND1);
    EXPECT_EQ(applique.m_nPieceKind, 1);
    applique.UpdateWindow();
    UiTest::ProcessEvents();
    EXPECT_NE(piece->GetBitmap(), before);
    applique.DestroyWindow();

    CCutWorkWizardDlg cutwork;
    // The same empty profile serves again, so the second wizard also starts from its defaults.
    profile.Attach(cutwork);
    ASSERT_TRUE(cutwork.Create(CCutWorkWizardDlg::IDD, nullptr));
    cutwork.ShowWindow(SW_SHOW);
    cutwork.UpdateWindow();
    UiTest::ProcessEvents();
    for (UINT id = CCutWorkWizardDlg::IDC_PICTURE_FIRST; id < CCutWorkWizardDlg::IDC_PICTURE_FIRST + 5; ++id)
        EXPECT_NE(static_cast<CStatic*>(cutwork.GetDlgItem(id))->GetBitmap(), nullptr) << id;
    cutwork.DestroyWindow();
}

TEST_F(WizardDialogs, AppliqueCancelKeepsTheOpenersValues) {
    CAppliqueWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    // The action is queued first because DoModal blocks; it waits until the window is visible,
    // since the field does not exist before that.
    UiTest::After(20, [&] {
        if (UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); })) {
            // The new width stands in the field only. Cancel does not read the fields back, so the
            // member still holds the default 3.0.
            dialog.SetDlgItemText(int(CAppliqueWizardDlg::IDC_WIDTH), "7.0");
            dialog.EndDialog(IDCANCEL);
        }
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FLOAT_EQ(dialog.m_fCoverWidth, 3.0f);
}

// ---- Cutwork wizard

// A stand-in for the direction dial: a plain child window whose angle the hooks keep.
struct CutworkTestDial {
    // -1 is not a direction from 0 to 359, so it stays recognisable as long as the dialog has not
    // set an angle.
    int angle = -1;
    int created = 0;

    // Attach before Create, which asks for the dial. The hooks point back to this object, so it
    // must exist for as long as the dialog may call them.
    void Attach(CCutWorkWizardDlg& dialog) {
        dialog.m_createDial = [this](CWnd* parent, const CRect& rect, UINT id) {
            auto dial = std::make_unique<CWnd>();
            // On failure the dialog gets an empty pointer and the count stays as it was; on
            // success the ownership passes to the dialog.
            if (!dial->Create(nullptr, "dial", WS_CHILD | WS_VISIBLE, rect, parent, id))
                return std::unique_ptr<CWnd>();
            ++created;
            return dial;
        };
        // Setting the angle just records it and sends no WM_DIAL_TURNED. A test that plays the
        // user's turn changes the angle and sends the message itself.
        dialog.m_setDialAngle = [this](CWnd*, int degrees) { angle = degrees; };
        dialog.m_getDialAngle = [this](CWnd*) { return angle; };
    }
};

TEST_F(WizardDialogs, CutworkStartsWithTheUnitsDefaultsAndItsUnitLabels) {
    // The inch row is again the converted one: 4.0 / 25.4 = 0.157, shown as 0.16, and 6.5 x 25.4 =
    // 165.1, shown as 165.
    const struct {
        int unit;
        const char *interval, *width, *density;
    } cases[] = {{0, "3.0", "4.0", "6.5"}, {1, "0.12", "0.16", "165"}};
    for (const auto& c : cases) {
        WizardProfile profile;
        CCutWorkWizardDlg dialog;
        profile.Attach(dialog);
        dialog.m_nUnit = c.unit;
        ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
        EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_INTERVAL), CString(c.interval)) << c.unit;
        EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_WIDTH), CString(c.width)) << c.unit;
        EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DENSITY), CString(c.density)) << c.unit;
        EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("0"));
        // Each unit has its own label control, and just the one for the current unit is visible.
        EXPECT_EQ(Visible(dialog, CCutWorkWizardDlg::IDC_INTERVAL_INCH), c.unit == 1);
        EXPECT_EQ(Visible(dialog, CCutWorkWizardDlg::IDC_INTERVAL_MM), c.unit == 0);
        EXPECT_EQ(Visible(dialog, CCutWorkWizardDlg::IDC_DENSITY_INCH), c.unit == 1);
        EXPECT_TRUE(dialog.m_bPreRun && dialog.m_bCutwork && dialog.m_bPostRun && dialog.m_bNetFill && dialog.m_bSatin);
        // No dial hooks are attached in this test; the pattern box is there all the same.
        ASSERT_NE(dialog.PatternBox(), nullptr);
        EXPECT_EQ(dialog.PatternBox()->GetDlgCtrlID(), int(CCutWorkWizardDlg::IDC_PATTERN));
        EXPECT_EQ(dialog.PatternBox()->GetCount(), 3);
        EXPECT_EQ(dialog.PatternBox()->GetCurSel(), 0);
        auto* spin = static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(CCutWorkWizardDlg::IDC_DENSITY_SPIN));
        // As in the applique wizard, the position is in tenths for millimetres, 65 for 6.5, and in
        // ones for inches.
        EXPECT_EQ(spin->GetPos32(), c.unit ? 165 : 65);
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, CutworkStoredMillimetresAreShownInInches) {
    WizardProfile profile;
    // The unit 0 marks the stored lengths as millimetres. The direction is in degrees and the
    // pattern is an index, so neither is converted: 45 and 2 must come through unchanged.
    profile.values = {{"CWWizNetDirection", "45"},      {"CWWizSysUnit", "0"},        {"CWWizSatinWidth", "4.000000"},
                      {"CWWizSatinDensity", "6.500000"}, {"CWWizNetFillPattern", "2"}, {"CWWizPostRun", "0"}};
    CCutWorkWizardDlg dialog;
    profile.Attach(dialog);
    dialog.m_nUnit = 1;
    ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_WIDTH), CString("0.16"));
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DENSITY), CString("165"));
    // An interval never stored is the millimetre default, changed to inches with the rest.
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_INTERVAL), CString("0.12"));
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("45"));
    EXPECT_FALSE(dialog.m_bPostRun);
    EXPECT_EQ(dialog.m_nPostRunRadio, 1);
    EXPECT_EQ(dialog.PatternBox()->GetCurSel(), 2);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, CutworkDirectionWrapsIntoOneTurn) {
    // Whole turns are removed until the angle lies from 0 to 359: 725 - 2 x 360 = 5. For a
    // negative angle the remainder is negative in C++, -725 % 360 = -5, so one more turn is needed
    // to reach 355.
    const struct {
        int typed, stored;
    } cases[] = {{-10, 350}, {360, 0}, {725, 5}, {0, 0}, {359, 359}, {-360, 0}, {-725, 355}};
    for (const auto& c : cases)
        EXPECT_EQ(CCutWorkWizardDlg::NormaliseDirection(c.typed), c.stored) << c.typed;

    CCutWorkWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
    dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_DIRECTION), "-10");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_nNetDirection, 350);
    // Reading the fields also writes the wrapped angle back, so the text and the member agree.
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("350"));

    // Down from 0 and up from 359 go round.
    dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_DIRECTION), "0");
    // The direction has no end stops: one step below 0 is 359, and one step above 359 is 0 again.
    Step(dialog, CCutWorkWizardDlg::IDC_DIRECTION, VK_DOWN);
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("359"));
    EXPECT_EQ(dialog.m_nNetDirection, 359);
    Step(dialog, CCutWorkWizardDlg::IDC_DIRECTION, VK_UP);
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("0"));
    EXPECT_EQ(dialog.m_nNetDirection, 0);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, CutworkLeavingALengthOutOfRangeClampsIt) {
    // Values beyond a limit are replaced by that limit, written with the field's usual decimals:
    // 12 becomes 10.0 and 1 becomes 2.0. In inches the limits are converted, as with a density of
    // 200, which becomes 178 (7.0 x 25.4 = 177.8).
    const struct {
        int unit;
        UINT field;
        const char *typed, *shown;
    } cases[] = {{0, CCutWorkWizardDlg::IDC_INTERVAL, "12", "10.0"},
                 {0, CCutWorkWizardDlg::IDC_INTERVAL, "1", "2.0"},
                 {0, CCutWorkWizardDlg::IDC_WIDTH, "6.5", "6.0"},
                 {1, CCutWorkWizardDlg::IDC_DENSITY, "200", "178"},
                 {1, CCutWorkWizardDlg::IDC_WIDTH, "0.1", "0.12"}};
    for (const auto& c : cases) {
        UiTest::MessageBoxes boxes(IDOK);
        CCutWorkWizardDlg dialog;
        WizardProfile profile;
        profile.Attach(dialog);
        dialog.m_nUnit = c.unit;
        ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
        dialog.SetDlgItemText(int(c.field), c.typed);
        // The focus goes to an ordinary field before the message is sent, because the check
        // depends on where it went: moving to Cancel or Default skips it, as the next test shows.
        dialog.GetDlgItem(CCutWorkWizardDlg::IDC_DIRECTION)->SetFocus();
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(c.field, EN_KILLFOCUS), LPARAM(dialog.GetDlgItem(c.field)->GetSafeHwnd()));
        // One box for each correction, so the user learns that the typed value was changed.
        EXPECT_EQ(boxes.Texts().size(), 1u) << c.typed;
        EXPECT_EQ(Text(dialog, c.field), CString(c.shown)) << c.typed;
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, CutworkLeavingForCancelOrDefaultChecksNothing) {
    // Either button makes the typed text irrelevant: one discards it, the other replaces it. A
    // range message on the way there would be in the way.
    for (const UINT target : {CCutWorkWizardDlg::IDC_CANCEL, CCutWorkWizardDlg::IDC_DEFAULT}) {
        UiTest::MessageBoxes boxes(IDOK);
        CCutWorkWizardDlg dialog;
        WizardProfile profile;
        profile.Attach(dialog);
        ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
        dialog.ShowWindow(SW_SHOW);
        dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_INTERVAL), "12");
        dialog.GetDlgItem(target)->SetFocus();
        // The result means something only if the focus really reached the button, so the test
        // stops here when it did not.
        ASSERT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(target));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CCutWorkWizardDlg::IDC_INTERVAL, EN_KILLFOCUS),
                           LPARAM(dialog.GetDlgItem(CCutWorkWizardDlg::IDC_INTERVAL)->GetSafeHwnd()));
        EXPECT_TRUE(boxes.Texts().empty()) << target;
        // 12 is above the limit of 10.0 and would have been clamped on leaving for another field.
        EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_INTERVAL), CString("12")) << target;
        dialog.DestroyWindow();
    }
}

TEST_F(WizardDialogs, CutworkNetFillOffDisablesItsGroupAndClearsThePattern) {
    CCutWorkWizardDlg dialog;
    WizardProfile profile;
    profile.Attach(dialog);
    CutworkTestDial dial;
    // With the hooks in place before Create, the dialog has a dial that can be greyed along with
    // the rest of the group.
    dial.Attach(dialog);
    ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
    ASSERT_NE(dialog.Dial(), nullptr);
    dialog.PatternBox()->SetCurSel(1);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CCutWorkWizardDlg::IDC_PATTERN, CBN_SELCHANGE),
                       LPARAM(dialog.PatternBox()->GetSafeHwnd()));
    EXPECT_EQ(dialog.m_nNetFillPattern, 1);

    Click(dialog, CCutWorkWizardDlg::IDC_NETFILL_ON, CCutWorkWizardDlg::IDC_NETFILL_OFF);
    EXPECT_FALSE(dialog.m_bNetFill);
    // -1 means that no entry is selected. Only the display is emptied: the dialog must remember
    // pattern 1, which is selected again at the end of this test.
    EXPECT_EQ(dialog.PatternBox()->GetCurSel(), -1);
    EXPECT_FALSE(dialog.PatternBox()->IsWindowEnabled());
    EXPECT_FALSE(dialog.Dial()->IsWindowEnabled());
    EXPECT_FALSE(Enabled(dialog, CCutWorkWizardDlg::IDC_INTERVAL));
    // The width belongs to the satin step, which is still on, so switching off the net fill must
    // not touch it.
    EXPECT_TRUE(Enabled(dialog, CCutWorkWizardDlg::IDC_WIDTH));
    // Each greyed setting names the step that turns it on.
    const auto why = [&](CWnd* control) { return dialog.m_Greyed.Why(control); };
    for (CWnd* control : {static_cast<CWnd*>(dialog.PatternBox()), dialog.Dial(),
                          dialog.GetDlgItem(CCutWorkWizardDlg::IDC_INTERVAL),
                          dialog.GetDlgItem(CCutWorkWizardDlg::IDC_DIRECTION_SPIN)})
        EXPECT_EQ(why(control), 9793u);
    EXPECT_EQ(why(dialog.GetDlgItem(CCutWorkWizardDlg::IDC_WIDTH)), 0u);
    UINT bitmap = 0;
    BOOL greyed = FALSE;
    // With the net fill off, picture 3 is 9414 and greyed, whichever pattern was chosen. Picture 4
    // then shows the satin without a net, 9415, and stays live because the satin step is on.
    dialog.PictureOf(3, bitmap, greyed);
    EXPECT_EQ(bitmap, 9414u);
    EXPECT_TRUE(greyed);
    dialog.PictureOf(4, bitmap, greyed);
    EXPECT_EQ(bitmap, 9415u);
    EXPECT_FALSE(greyed);

    Click(dialog, CCutWorkWizardDlg::IDC_SATIN_ON, CCutWorkWizardDlg::IDC_SATIN_OFF);
    EXPECT_FALSE(dialog.m_bSatin);
    EXPECT_FALSE(Enabled(dialog, CCutWorkWizardDlg::IDC_WIDTH));
    EXPECT_FALSE(Enabled(dialog, CCutWorkWizardDlg::IDC_DENSITY));
    EXPECT_EQ(why(dialog.GetDlgItem(CCutWorkWizardDlg::IDC_DENSITY)), 9794u);

    // The pattern comes back with the net fill.
    Click(dialog, CCutWorkWizardDlg::IDC_NETFILL_ON, CCutWorkWizardDlg::IDC_NETFILL_ON);
    EXPECT_EQ(dialog.PatternBox()->GetCurSel(), 1);
    EXPECT_EQ(why(dialog.PatternBox()), 0u);
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, CutworkPicturesFollowTheSteps) {
    CCutWorkWizardDlg dialog;
    // Pictures 0 and 2 keep their bitmap and grey with their step. Picture 1 changes from 9409 to
    // 9410 when cutwork is off, and is not greyed. Picture 3 is 9412 plus the pattern, so pattern
    // 1 gives 9413, or greyed 9414 without net fill. Picture 4 adds the pattern to 9416 when both
    // satin and net fill are on, and is 9415 when either is off, greyed only without satin.
    const struct {
        int preRun, cutwork, postRun, netFill, satin, pattern;
        UINT bitmaps[5];
        BOOL greyed[5];
    } cases[] = {
        {1, 1, 1, 1, 1, 0, {9408, 9409, 9411, 9412, 9416}, {FALSE, FALSE, FALSE, FALSE, FALSE}},
        {1, 1, 1, 1, 1, 2, {9408, 9409, 9411, 9414, 9418}, {FALSE, FALSE, FALSE, FALSE, FALSE}},
        {0, 0, 0, 1, 0, 1, {9408, 9410, 9411, 9413, 9415}, {TRUE, FALSE, TRUE, FALSE, TRUE}},
        {1, 1, 1, 0, 1, 1, {9408, 9409, 9411, 9414, 9415}, {FALSE, FALSE, FALSE, TRUE, FALSE}},
    };
    for (const auto& c : cases) {
        dialog.m_bPreRun = c.preRun;
        dialog.m_bCutwork = c.cutwork;
        dialog.m_bPostRun = c.postRun;
        dialog.m_bNetFill = c.netFill;
        dialog.m_bSatin = c.satin;
        dialog.m_nNetFillPattern = c.pattern;
        for (int i = 0; i < 5; ++i) {
            UINT bitmap = 0;
            BOOL greyed = FALSE;
            dialog.PictureOf(i, bitmap, greyed);
            EXPECT_EQ(bitmap, c.bitmaps[i]) << i;
            EXPECT_EQ(greyed, c.greyed[i]) << i;
        }
    }
}

TEST_F(WizardDialogs, CutworkDialAndDirectionFieldFollowEachOther) {
    WizardProfile profile;
    profile.values = {{"CWWizNetDirection", "30"}};
    CCutWorkWizardDlg dialog;
    profile.Attach(dialog);
    CutworkTestDial dial;
    dial.Attach(dialog);
    ASSERT_TRUE(dialog.Create(CCutWorkWizardDlg::IDD, nullptr));
    EXPECT_EQ(dial.created, 1);
    EXPECT_EQ(dialog.Dial()->GetDlgCtrlID(), int(CCutWorkWizardDlg::IDC_DIAL));
    // The stored direction reaches the dial while the dialog is being created, with no further
    // call.
    EXPECT_EQ(dial.angle, 30);
    // Setting the text sends EN_CHANGE from the edit field, and the dial follows at once, without
    // OK or a change of focus.
    dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_DIRECTION), "120");
    EXPECT_EQ(dial.angle, 120);
    // Stands for the user's turn: the message carries no angle, so the dialog has to fetch 275
    // through its own hook. It answers 1 for a handled message.
    dial.angle = 275;
    EXPECT_EQ(dialog.SendMessage(CCutWorkWizardDlg::WM_DIAL_TURNED, 0, 0), 1);
    EXPECT_EQ(dialog.m_nNetDirection, 275);
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("275"));
    // The defaults turn the dial back.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CCutWorkWizardDlg::IDC_DEFAULT, BN_CLICKED),
                       LPARAM(dialog.GetDlgItem(CCutWorkWizardDlg::IDC_DEFAULT)->GetSafeHwnd()));
    EXPECT_EQ(dial.angle, 0);
    EXPECT_EQ(Text(dialog, CCutWorkWizardDlg::IDC_DIRECTION), CString("0"));
    dialog.DestroyWindow();
}

TEST_F(WizardDialogs, CutworkOkHandsBackTheValuesAndCancelKeepsThem) {
    for (const int answer : {IDOK, IDCANCEL}) {
        CCutWorkWizardDlg dialog;
        WizardProfile profile;
        profile.Attach(dialog);
        UiTest::After(20, [&] {
            if (UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); })) {
                // Both texts are acceptable to OK: 5.5 lies below the width limit of 6.0, and 725
                // is wrapped to 5.
                dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_WIDTH), "5.5");
                dialog.SetDlgItemText(int(CCutWorkWizardDlg::IDC_DIRECTION), "725");
                // The button's command is sent instead of calling EndDialog, so that OK goes
                // through reading and checking the fields.
                dialog.SendMessage(WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED),
                                   LPARAM(dialog.GetDlgItem(UINT(answer))->GetSafeHwnd()));
            }
        });
        EXPECT_EQ(dialog.DoModal(), answer);
        // After Cancel the members still hold the defaults, 4.0 and 0, although both fields had
        // been overwritten.
        EXPECT_FLOAT_EQ(dialog.m_fSatinWidth, answer == IDOK ? 5.5f : 4.0f);
        EXPECT_EQ(dialog.m_nNetDirection, answer == IDOK ? 5 : 0);
    }
}

} // namespace
