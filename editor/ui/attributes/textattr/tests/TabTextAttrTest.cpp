// The text attribute tab, its view and the form as windows: creation and layout, the boxes
// shown for the selection, the groups' enabling, typed edits through the apply cycle, the
// radio-like buttons, the unit switch and the icons the form frees.
#include "editor/ui/attributes/textattr/TabTextAttr.h"
#include "editor/model/attrrules/text/tests/TextAttrFakes.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/FrameWndEx.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <string>

using namespace TextAttrRules;

namespace {

// Runs the tab in a real docked frame against a fake host. A test sets what the host reports,
// drives the form by messages, then checks the box texts and the records collected in
// host->applied.
class TextAttrTab : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        // Dialogs and strings are looked up through the resource handle, so it must point at the
        // library before a fixture creates the tab.
        AfxSetResourceHandle(s_library);
    }
    // Hands resource lookups back to the program's own module, so that suites running later do not
    // read from this library.
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    TextAttrTab() {
        // The raw pointer is taken before the move, because the tab owns the host from then on. It
        // stays usable only as long as tab lives.
        auto owned = std::make_unique<TextAttrFakeHost>();
        host = owned.get();
        // Shifts are held in tenths of a millimetre, so 15.0 here is shown as 1.5 in the box.
        host->reading.shiftX = 15.0f;
        host->reading.shiftY = 10.0f;
        host->reading.angle = 30.0f;
        tab = std::make_unique<CTabTextAttr>(std::move(owned), TextAttrEnvironment{}, 0);
        frame = new CFrameWndEx;
        EXPECT_TRUE(frame->Create(nullptr, "Panes", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 700)));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        EXPECT_TRUE(tab->Create("Text Attributes", frame, TRUE, CTabTextAttr::IDD,
                                WS_CHILD | WS_VISIBLE | CBRS_RIGHT | CBRS_FLOAT_MULTI, 59404));
        tab->EnableDocking(CBRS_ALIGN_RIGHT);
        frame->DockPane(tab.get());
        frame->ShowWindow(SW_SHOW);
        tab->CreateChildren();
        UiTest::ProcessEvents();
    }
    ~TextAttrTab() override {
        // The frame's window goes down first, while the tab object still exists: members such as
        // tab are destroyed only after this body has run.
        frame->DestroyWindow();
        UiTest::ProcessEvents();
    }
    CTextAttr& Form() { return *tab->GetForm(); }
    std::string Text(UINT id) {
        CString text;
        Form().GetDlgItemText(int(id), text);
        return static_cast<LPCTSTR>(text);
    }
    bool Enabled(UINT id) { return Form().GetDlgItem(int(id))->IsWindowEnabled() != FALSE; }
    bool Checked(UINT id) { return Form().IsDlgButtonChecked(int(id)) == BST_CHECKED; }
    // The user's click on a radio-like button: it toggles, then tells the form.
    void Click(UINT id) {
        // The state flips before the form hears of the click, so a button already chosen arrives
        // unchecked and the form has to check it again.
        Form().CheckDlgButton(int(id), Checked(id) ? BST_UNCHECKED : BST_CHECKED);
        // SendMessage returns only after the handler has run, so a test can check the outcome on
        // its next line without pumping events.
        Form().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           LPARAM(Form().GetDlgItem(int(id))->GetSafeHwnd()));
    }
    void Type(UINT id, const char* text) {
        Form().SetDlgItemText(int(id), text);
        Form().SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
                           LPARAM(Form().GetDlgItem(int(id))->GetSafeHwnd()));
    }

    static HINSTANCE s_library;
    TextAttrFakeHost* host = nullptr;
    std::unique_ptr<CTabTextAttr> tab;
    CFrameWndEx* frame = nullptr;
};
HINSTANCE TextAttrTab::s_library = nullptr;

} // namespace

TEST_F(TextAttrTab, ShowsTheSelectionInItsBoxes) {
    ASSERT_NE(tab->GetForm(), nullptr);
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "1.5");
    // The host's 10.0 becomes 1.0 mm, and the sign is turned for horizontal text.
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_Y), "-1.0"); // horizontal text
    // The box counts the angle the other way round: 360 - 30 = 330.
    EXPECT_EQ(Text(CTextAttr::IDC_ANGLE), "330");
    EXPECT_EQ(Text(CTextAttr::IDC_LINE_SPACING), "100");
    EXPECT_TRUE(Checked(CTextAttr::IDC_HORIZONTAL));
    EXPECT_FALSE(Checked(CTextAttr::IDC_VERTICAL));
    // A mixed value: an empty box and no button chosen.
    host->reading.defined.spacing = 0;
    // Zero in a defined flag says that the selected texts differ in this value. The value itself
    // stays in the reading but must not be shown.
    host->reading.defined.vertical = 0;
    tab->UpdateForTool();
    EXPECT_EQ(Text(CTextAttr::IDC_SPACING), "");
    EXPECT_FALSE(Checked(CTextAttr::IDC_HORIZONTAL));
    EXPECT_FALSE(Checked(CTextAttr::IDC_VERTICAL));
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "1.5");
}

TEST_F(TextAttrTab, GroupsFollowTheSelection) {
    EXPECT_TRUE(Enabled(CTextAttr::IDC_SHIFT_X));
    EXPECT_TRUE(Enabled(CTextAttr::IDC_NAME_FIELD));
    EXPECT_FALSE(Enabled(CTextAttr::IDC_NAME_DROP)); // the design has no name field
    // A monogram keeps some groups open and closes others, so both outcomes are checked on one
    // selection.
    host->facts = {TextObjectFacts{TextObjectFacts::Monogram}};
    tab->UpdateForTool();
    EXPECT_TRUE(Enabled(CTextAttr::IDC_SHIFT_Y));
    EXPECT_FALSE(Enabled(CTextAttr::IDC_ANGLE));
    EXPECT_FALSE(Enabled(CTextAttr::IDC_DEFORMED));
    EXPECT_EQ(Text(CTextAttr::IDC_ANGLE), ""); // cleared with its group
    // The greyed controls say that a monogram keeps its layout; the name drop waits for the
    // design's name fields, which its own tip does not tell here.
    for (const UINT id : {CTextAttr::IDC_ANGLE, CTextAttr::IDC_SPACING, CTextAttr::IDC_LINE_SPACING,
                          CTextAttr::IDC_HORIZONTAL, CTextAttr::IDC_ALIGN_LEFT, CTextAttr::IDC_DEFORMED,
                          CTextAttr::IDC_NAME_FIELD})
        EXPECT_EQ(Form().WhyGreyed(id), CTextAttr::kMonogramKeepsLayout) << id;
    EXPECT_EQ(Form().WhyGreyed(CTextAttr::IDC_SHIFT_Y), 0u);
    EXPECT_EQ(Form().WhyGreyed(CTextAttr::IDC_NAME_DROP), 0u);
    UiTest::RestOn(frame, Form().GetDlgItem(int(CTextAttr::IDC_ANGLE)));
    EXPECT_TRUE(UiTest::TipShows(AfxLoadString(CTextAttr::kMonogramKeepsLayout)))
        << "the tip shows \"" << UiTest::ShownTip() << "\"";
    // Takes the tip down so that it does not stay on screen past this check.
    QToolTip::hideText();
    // The controls are still greyed, but for another reason, so the monogram's explanation has to
    // be gone from them.
    host->facts = {TextObjectFacts{TextObjectFacts::NotText}};
    tab->UpdateForTool();
    EXPECT_FALSE(Enabled(CTextAttr::IDC_SHIFT_X));
    EXPECT_EQ(Form().WhyGreyed(CTextAttr::IDC_ANGLE), 0u) << "nothing of a monogram selected";
}

TEST_F(TextAttrTab, TypedValueAppliesOnceAfterQuiet) {
    Type(CTextAttr::IDC_SHIFT_X, "2.5");
    // Typing only marks the edit as pending. The host gets nothing until the apply timer fires or
    // an immediate apply is asked for.
    EXPECT_EQ(Form().Core().Pending, 1);
    EXPECT_TRUE(host->applied.empty());
    // Calls the timer handler directly, which spares the test the real waiting time.
    Form().OnTimer(CTextAttrFormCore::kApplyTimerId);
    ASSERT_EQ(host->applied.size(), 1u);
    EXPECT_FLOAT_EQ(host->applied[0].shiftX, 25.0f);
    EXPECT_EQ(Form().Core().Pending, 0);
    // Typing beyond the range shows the clamped value after the apply.
    Type(CTextAttr::IDC_SHIFT_X, "250");
    // The typed 250 mm would be 2500 tenths. The limit is 1000, so 1000 is applied and the box is
    // rewritten as 100.0. This message applies without the timer.
    Form().SendMessage(CEdit2::WM_APPLY_NOW, 0, 0);
    ASSERT_EQ(host->applied.size(), 2u);
    EXPECT_FLOAT_EQ(host->applied[1].shiftX, 1000.0f);
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "100.0");
}

TEST_F(TextAttrTab, DiscardShowsTheSelectionAgain) {
    Type(CTextAttr::IDC_SHIFT_X, "7");
    // Dropping the edit reads the selection again: the host still reports 15.0, so the typed 7
    // gives way to 1.5.
    Form().SendMessage(CEdit2::WM_DISCARD_PENDING, 0, 0);
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "1.5");
    EXPECT_TRUE(host->applied.empty());
}

TEST_F(TextAttrTab, ChosenButtonChangesNothing) {
    Click(CTextAttr::IDC_ALIGN_CENTER);
    ASSERT_EQ(host->applied.size(), 1u);
    EXPECT_EQ(host->applied[0].alignment, 1);
    EXPECT_TRUE(Checked(CTextAttr::IDC_ALIGN_CENTER));
    EXPECT_FALSE(Checked(CTextAttr::IDC_ALIGN_LEFT));
    // The chosen button clicked again: no apply, and it stays chosen.
    Click(CTextAttr::IDC_ALIGN_CENTER);
    EXPECT_EQ(host->applied.size(), 1u);
    EXPECT_TRUE(Checked(CTextAttr::IDC_ALIGN_CENTER));
    Click(CTextAttr::KindButton(4));
    ASSERT_EQ(host->applied.size(), 2u);
    EXPECT_EQ(host->applied[1].kind, 4);
}

TEST_F(TextAttrTab, ResetAppliesAtOnce) {
    // No timer call follows: unlike typed text, a reset reaches the host within the click itself.
    Form().SendMessage(WM_COMMAND, MAKEWPARAM(476, BN_CLICKED), 0);
    ASSERT_EQ(host->applied.size(), 1u);
    EXPECT_FLOAT_EQ(host->applied[0].lineSpacing, 100.0f);
    Form().SendMessage(WM_COMMAND, MAKEWPARAM(472, BN_CLICKED), 0);
    ASSERT_EQ(host->applied.size(), 2u);
    EXPECT_FLOAT_EQ(host->applied[1].shiftX, 0.0f);
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "0.0");
}

TEST_F(TextAttrTab, UnitSwitchConvertsTheBoxes) {
    Type(CTextAttr::IDC_SHIFT_X, "25.4");
    Form().Core().OnDiscardPending(); // back to 1.5 mm
    // 254 tenths are 25.4 mm, exactly one inch, so the expected text is free of rounding. Inches
    // show two decimals, millimetres one.
    host->reading.shiftX = 254.0f;
    tab->UpdateForTool();
    host->inch = true;
    tab->ApplyTextAttr();
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "1.00");
    CString unit;
    Form().GetDlgItemText(637, unit);
    EXPECT_STREQ(static_cast<LPCTSTR>(unit), "in");
    host->inch = false;
    // Switching back must give the starting value again, which shows that the round trip loses
    // nothing.
    tab->ApplyTextAttr();
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "25.4");
}

TEST_F(TextAttrTab, ViewFillsTheTabAndScrollsOnlyDown) {
    CRect client, view;
    tab->GetClientRect(&client);
    tab->GetView()->GetWindowRect(&view);
    EXPECT_EQ(view.Width(), client.Width());
    EXPECT_EQ(view.Height(), client.Height());
    // A total width of zero leaves nothing to scroll sideways; the height below is the form's own.
    EXPECT_EQ(tab->GetView()->GetTotalSize().cx, 0);
    CRect form;
    Form().GetWindowRect(&form);
    EXPECT_EQ(tab->GetView()->GetTotalSize().cy, form.Height());
}

TEST_F(TextAttrTab, FormLoadsAndFreesItsIcons) {
    EXPECT_EQ(Form().LoadedIconCount(), 29u);
    Form().DestroyWindow();
    // The form object outlives its window here, so the count can still be read after
    // DestroyWindow.
    EXPECT_EQ(Form().LoadedIconCount(), 0u);
}

TEST_F(TextAttrTab, DocksWithTheOtherAttributeTabsOnly) {
    EXPECT_FALSE(tab->CanBeDocked(tab.get()));
    EXPECT_FALSE(tab->CanBeDocked(nullptr));
    EXPECT_TRUE(tab->CanAcceptPane(tab.get()));
}

TEST_F(TextAttrTab, NameFieldResetsTheShownValuesInOneApply) {
    // A default other than zero, so that the reset to 0 checked below can be told from a value
    // never touched.
    host->defaults.textShiftX = 30;
    Click(CTextAttr::IDC_NAME_FIELD);
    // The resets went to the defaults under the text tool; one apply reached the selection.
    ASSERT_EQ(host->applied.size(), 1u);
    EXPECT_EQ(host->applied[0].nameField, 1);
    EXPECT_FLOAT_EQ(host->applied[0].shiftX, 0.0f);
    EXPECT_FLOAT_EQ(host->applied[0].angle, 0.0f);
    EXPECT_EQ(host->defaults.textShiftX, 0);
    EXPECT_EQ(host->defaults.nameField, 1);
    // Whatever tool the resets ran under, the select tool has to be the current one again
    // afterwards.
    EXPECT_EQ(host->tool, ToolSelect);
    EXPECT_EQ(Text(CTextAttr::IDC_SHIFT_X), "0.0");
    EXPECT_EQ(Text(CTextAttr::IDC_LINE_SPACING), "100");
}

TEST_F(TextAttrTab, EnterAndAltKeys) {
    MSG enter{};
    enter.hwnd = Form().GetDlgItem(int(CTextAttr::IDC_SHIFT_X))->GetSafeHwnd();
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    // Enter is swallowed even with no edit waiting, so it does not go on to the dialog's default
    // key handling.
    EXPECT_TRUE(Form().PreTranslateMessage(&enter)); // consumed, nothing pending
    EXPECT_TRUE(host->applied.empty());
    Type(CTextAttr::IDC_SHIFT_X, "3.0");
    // With an edit pending, the same key applies it at once: 3.0 mm arrives as 30 tenths.
    EXPECT_TRUE(Form().PreTranslateMessage(&enter));
    ASSERT_EQ(host->applied.size(), 1u);
    EXPECT_FLOAT_EQ(host->applied[0].shiftX, 30.0f);
    // Checked before the key as well, so that the repaint seen below can only come from Alt.
    EXPECT_FALSE(tab->HasRepaintedOnce());
    MSG alt{};
    alt.hwnd = Form().GetSafeHwnd();
    alt.message = WM_SYSKEYDOWN;
    alt.wParam = VK_MENU;
    Form().PreTranslateMessage(&alt);
    EXPECT_TRUE(tab->HasRepaintedOnce());
}
