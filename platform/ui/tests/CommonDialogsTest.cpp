// The colour, font and folder dialogs driven by clicks and keys: custom colours in and out, a
// font dialog with the program's template and a LOGFONT that comes back as it went, and the
// folder browser opening where its callback asks.
#include "platform/ui/tests/DialogTestSupport.h"
#include "platform/ui/tests/TestSupport.h"

#include "platform/resources/ResourceModules.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/commondialogs/ColorDialog.h"
#include "platform/ui/commondialogs/FolderBrowser.h"
#include "platform/ui/commondialogs/FontDialog.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/MessageMap.h"

#include <QDir>
#include <QFontDatabase>

#include <cstring>

namespace common_dialogs_test {

using dialog_test::DialogResources;
using dialog_test::OnceShown;

// ---- the layouts ----

TEST(CommonDialogLayoutsTest, TheLayersOwnLayoutsReadCleanlyWithTheStandardIds) {
    // Reads the folder the layouts are kept in, so a fault in them shows here and not as a missing
    // control in a later test. errors.front() is evaluated only when the expectation fails, so an
    // empty list is never read.
    Res::Library library;
    std::vector<std::string> errors;
    ASSERT_TRUE(ResourceModules::ReadFolder(SUITE_SOURCE_DIR "/platform/ui/resources", library, errors));
    EXPECT_TRUE(errors.empty()) << errors.front();
    // Each row pairs a layout with control numbers it has to contain. A layout may hold further
    // items, because the check looks for each number and does not compare the whole list.
    const struct {
        UINT layout;
        std::vector<UINT> ids;
    } cases[] = {
        {0x7F01, {IDOK, IDCANCEL, UINT(lst1), UINT(cmb1), UINT(cmb2), UINT(cmb13), UINT(chx1)}},
        {0x7F02,
         {IDOK, IDCANCEL, UINT(COLOR_BOX1), UINT(COLOR_CUSTOM1), UINT(COLOR_MIX), UINT(COLOR_ADD),
          UINT(COLOR_RAINBOW), UINT(COLOR_LUMSCROLL), UINT(COLOR_CURRENT), UINT(COLOR_RED), UINT(COLOR_GREEN),
          UINT(COLOR_BLUE)}},
        {0x7F03,
         {IDOK, IDCANCEL, UINT(cmb1), UINT(cmb2), UINT(cmb3), UINT(cmb4), UINT(cmb5), UINT(chx1), UINT(chx2),
          UINT(stc5)}},
        {0x7F04, {IDOK, IDCANCEL, 0x3741u, 0x3742u, 0x3743u}},
    };
    for (const auto& c : cases) {
        const auto it = library.dialogs.find(c.layout);
        // An assertion and not an expectation: it leaves the test when the layout is absent, so
        // the loop below never dereferences end(). A missing control only records a failure, and
        // the loop goes on to report the others.
        ASSERT_NE(it, library.dialogs.end()) << c.layout;
        for (UINT id : c.ids)
            EXPECT_TRUE(std::any_of(it->second.items.begin(), it->second.items.end(),
                                    [&](const Res::DialogItem& item) { return item.id == id; }))
                << c.layout << " " << id;
    }
}

// ---- colours ----

class ColorDialogTest : public ::testing::Test {
protected:
    // Fills sixteen colours that all differ, so a changed or moved cell can be told by its index.
    // Entry 2, for example, is RGB(20, 100, 180). The largest index gives 150 and 50, so no
    // channel wraps in its BYTE.
    void SetUp() override {
        for (int i = 0; i < 16; ++i)
            m_custom[i] = RGB(BYTE(i * 10), 100, BYTE(200 - i * 10));
    }
    // The centre of a cell of a grid of eight columns.
    static CPoint Cell(CWnd* grid, int index, int rows) {
        // The cell size comes from the grid's real client area, with the remainder of each
        // division dropped. In a client area 160 wide and 40 high with two rows, index 2 is column
        // 2 of row 0, which gives the point (50, 10).
        CRect r;
        grid->GetClientRect(&r);
        const int w = r.Width() / 8, h = r.Height() / rows;
        return CPoint((index % 8) * w + w / 2, (index / 8) * h + h / 2);
    }
    // Empties the field before typing, so the new digits replace the old number instead of joining
    // it. The typing goes through the edit control with the focus on it, as a user's would.
    static void Retype(CWnd* edit, const char* text) {
        edit->SetFocus();
        edit->SetWindowText("");
        UiTest::Type(edit, text);
    }

    // Lent to the dialogs through lpCustColors and written by them, so it has to outlive each
    // dialog. SetUp fills it anew for each test.
    COLORREF m_custom[16];
};

TEST_F(ColorDialogTest, CustomColoursGoInAndComeBackWithTheOneAdded) {
    CColorDialog dialog(RGB(0, 128, 128));
    dialog.m_cc.lpCustColors = m_custom;
    // These start at values the expectations reject, so the test fails if the steps below never
    // run.
    bool fieldHiddenAtStart = false, fieldShownAfterMix = false;
    int startRed = -1, startGreen = -1, pickedRed = -1, pickedBlue = -1;
    COLORREF swatch = 0;
    // Has to exist before DoModal, which returns only once the dialog has closed. The steps copy
    // what they read into locals, because the controls are there only while the dialog is open,
    // and they end by closing it.
    OnceShown shown(dialog, [&] {
        fieldHiddenAtStart = !dialog.GetDlgItem(COLOR_RAINBOW)->IsWindowVisible();
        startRed = int(dialog.GetDlgItemInt(COLOR_RED));
        startGreen = int(dialog.GetDlgItemInt(COLOR_GREEN));
        // A custom colour chosen with the mouse shows its numbers.
        UiTest::Click(dialog.GetDlgItem(COLOR_CUSTOM1), Cell(dialog.GetDlgItem(COLOR_CUSTOM1), 2, 2));
        pickedRed = int(dialog.GetDlgItemInt(COLOR_RED));
        pickedBlue = int(dialog.GetDlgItemInt(COLOR_BLUE));
        UiTest::Click(dialog.GetDlgItem(COLOR_MIX), CPoint(5, 5));
        fieldShownAfterMix = dialog.GetDlgItem(COLOR_RAINBOW)->IsWindowVisible() != FALSE;
        Retype(dialog.GetDlgItem(COLOR_RED), "10");
        Retype(dialog.GetDlgItem(COLOR_GREEN), "20");
        Retype(dialog.GetDlgItem(COLOR_BLUE), "30");
        // Lets the pending work of the three edits finish, so the pixel read next shows the typed
        // colour and not the one before it.
        UiTest::ProcessEvents();
        CRect r;
        dialog.GetDlgItem(COLOR_CURRENT)->GetClientRect(&r);
        swatch = UiTest::Pixel(dialog.GetDlgItem(COLOR_CURRENT), r.CenterPoint().x, r.CenterPoint().y);
        // It goes into the custom colour chosen last.
        UiTest::Click(dialog.GetDlgItem(COLOR_ADD), CPoint(5, 5));
        UiTest::Click(dialog.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(fieldHiddenAtStart);
    EXPECT_TRUE(fieldShownAfterMix);
    EXPECT_EQ(startRed, 0);
    EXPECT_EQ(startGreen, 128);
    // The second argument of Cell above is index 2, and that entry holds red 2 * 10 = 20 and blue
    // 200 - 20 = 180.
    EXPECT_EQ(pickedRed, 20);
    EXPECT_EQ(pickedBlue, 180);
    EXPECT_EQ(swatch, RGB(10, 20, 30));
    EXPECT_EQ(dialog.GetColor(), RGB(10, 20, 30));
    // Goes over the whole array, so a colour added to the wrong cell fails as surely as one that
    // was not added.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m_custom[i], i == 2 ? RGB(10, 20, 30) : RGB(BYTE(i * 10), 100, BYTE(200 - i * 10))) << i;
}

// The three flag settings give three different pairs: open with the mix button disabled, shut with
// it enabled, and shut with it disabled.
TEST_F(ColorDialogTest, FullOpenShowsTheFieldAndPreventFullOpenKeepsItShut) {
    const struct {
        DWORD flags;
        bool fieldShown, mixEnabled;
    } cases[] = {{CC_FULLOPEN, true, false}, {0, false, true}, {CC_PREVENTFULLOPEN, false, false}};
    for (const auto& c : cases) {
        CHOOSECOLOR cc{};
        cc.rgbResult = RGB(255, 0, 0);
        cc.lpCustColors = m_custom;
        // CC_RGBINIT makes rgbResult the starting colour. Without it the red set above would not
        // count, and the hue, saturation and luminance checks would have no basis.
        cc.Flags = c.flags | CC_RGBINIT;
        // Set to the opposite of what the case expects, so steps that never ran cannot pass for a
        // right answer.
        bool fieldShown = !c.fieldShown, mixEnabled = !c.mixEnabled;
        int hue = -1, saturation = -1, luminance = -1;
        // ChooseColor is a plain function and leaves no dialog object to ask, so the window is
        // found as the active one.
        OnceShown shown([] { return CWnd::GetActiveWindow(); },
                        [&] {
                            CWnd* dialog = CWnd::GetActiveWindow();
                            fieldShown = dialog->GetDlgItem(COLOR_RAINBOW)->IsWindowVisible() != FALSE;
                            mixEnabled = dialog->GetDlgItem(COLOR_MIX)->IsWindowEnabled() != FALSE;
                            // The numbers are read in all three cases, so they have to be filled
                            // in even while the colour field is hidden.
                            hue = int(dialog->GetDlgItemInt(COLOR_HUE));
                            saturation = int(dialog->GetDlgItemInt(COLOR_SAT));
                            luminance = int(dialog->GetDlgItemInt(COLOR_LUM));
                            // Escape cancels, which is why ChooseColor is expected to return FALSE
                            // below.
                            UiTest::Key(CWnd::GetFocus(), VK_ESCAPE);
                        });
        EXPECT_FALSE(ChooseColor(&cc));
        EXPECT_EQ(fieldShown, c.fieldShown) << c.flags;
        EXPECT_EQ(mixEnabled, c.mixEnabled) << c.flags;
        // Pure red: hue 0, full saturation, half luminance on the scale of 240.
        EXPECT_EQ(hue, 0);
        EXPECT_EQ(saturation, 240);
        EXPECT_EQ(luminance, 120);
    }
}

// An application with a command of the same number as the dialog's "Add to Custom Colors".
class CommandApp : public CWinApp {
public:
    CommandApp() : CWinApp("Commands") {}
    // Counts how often the command reached the application; the test needs it to stay 0.
    int adds = 0;

protected:
    afx_msg void OnAdd() { ++adds; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CommandApp, CWinApp)
ON_COMMAND(COLOR_ADD, &CommandApp::OnAdd)
END_MESSAGE_MAP()

TEST_F(ColorDialogTest, TheDialogsButtonsNeverReachACommandOfTheSameNumber) {
    // The application has to be alive while the dialog runs, or there would be no handler for a
    // stray command to reach and the test would prove nothing.
    CommandApp app;
    // CC_FULLOPEN shows the full dialog from the start, so the add button can be clicked without a
    // click on the mix button first.
    CColorDialog dialog(RGB(255, 0, 0), CC_FULLOPEN);
    dialog.m_cc.lpCustColors = m_custom;
    OnceShown shown(dialog, [&] {
        UiTest::Click(dialog.GetDlgItem(COLOR_ADD), CPoint(5, 5));
        UiTest::Click(dialog.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(app.adds, 0);
    // Shows that the click did its work inside the dialog, so the count of 0 does not come from a
    // click that missed. With no custom cell chosen beforehand, the colour goes into the first
    // one.
    EXPECT_EQ(m_custom[0], RGB(255, 0, 0));
}

// ---- fonts ----

enum { kFontTemplate = 1720, kFaceText = 3020 };

// The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a long name is
// cut but still ends in a zero. The zeroed rest also lets tests compare whole structures with
// memcmp.
LOGFONT Face(const char* name, LONG height, LONG weight, BYTE italic) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    std::strncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    return lf;
}

// A program's font dialog: its template names the face and offers style and script; OK waits
// for the user to choose one of them.
class TrueTypeFontDialog : public CFontDialog {
public:
    // Adjusts m_cf after the base constructor has filled it and before DoModal reads it.
    // CF_ENABLETEMPLATE is what makes hInstance and lpTemplateName count. The height of 20
    // replaces the caller's and has to come back unchanged.
    TrueTypeFontDialog(LOGFONT* initial, HINSTANCE module)
        : CFontDialog(initial, CF_SCREENFONTS | CF_EFFECTS) {
        m_cf.hInstance = module;
        m_cf.Flags |= CF_TTONLY | CF_ENABLETEMPLATE;
        m_cf.lpTemplateName = MAKEINTRESOURCE(kFontTemplate);
        m_cf.lpLogFont->lfHeight = 20;
    }
    // Disables OK before the base class sets up its controls. The test finds it still disabled
    // once the dialog is shown, so filling the lists must not count as a choice by the user.
    BOOL OnInitDialog() override {
        SetDlgItemText(kFaceText, m_cf.lpLogFont->lfFaceName);
        GetDlgItem(IDOK)->EnableWindow(FALSE);
        return CFontDialog::OnInitDialog();
    }

protected:
    // Default() passes the notification on, so the dialog's own handling of the new selection
    // still runs after this handler has taken the message.
    afx_msg void OnSelChange() {
        ++changes;
        GetDlgItem(IDOK)->EnableWindow(TRUE);
        Default();
    }
    DECLARE_MESSAGE_MAP()

public:
    int changes = 0;
};

// Both lists share one handler, so a choice in either enables OK and adds to the same count.
BEGIN_MESSAGE_MAP(TrueTypeFontDialog, CFontDialog)
ON_CBN_SELCHANGE(cmb2, &TrueTypeFontDialog::OnSelChange)
ON_CBN_SELCHANGE(cmb5, &TrueTypeFontDialog::OnSelChange)
END_MESSAGE_MAP()

TEST(FontDialogTest, TheProgramsTemplateChoosesAStyleOfTheGivenFace) {
    // Declared before the dialog and so destroyed after it, which keeps the module with the
    // template available for the dialog's whole life.
    DialogResources resources;
    ASSERT_TRUE(resources.Loaded());
    LOGFONT given = Face("DejaVu Sans", -16, 700, 0);
    TrueTypeFontDialog dialog(&given, resources.Module());
    bool okAtStart = true, okAfterChoice = false;
    CString faceText, styleBefore, styleAfter;
    LOGFONT during{};
    OnceShown shown(dialog, [&] {
        okAtStart = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        dialog.GetDlgItemText(kFaceText, faceText);
        auto* styles = static_cast<CComboBox*>(dialog.GetDlgItem(cmb2));
        styles->GetLBText(styles->GetCurSel(), styleBefore);
        styles->SetFocus();
        // A key press makes the list notify its parent as a user's choice does; setting the
        // selection from code sends no CBN_SELCHANGE, and OK would stay disabled.
        UiTest::Key(styles, VK_DOWN);
        UiTest::ProcessEvents();
        styles->GetLBText(styles->GetCurSel(), styleAfter);
        okAfterChoice = dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        // Read while the dialog is still open, to check that the current font follows the list
        // before OK is pressed.
        dialog.GetCurrentFont(&during);
        UiTest::Click(dialog.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(okAtStart);
    EXPECT_EQ(faceText, CString("DejaVu Sans"));
    EXPECT_EQ(styleBefore, CString("Bold"));
    EXPECT_EQ(dialog.changes, 1);
    EXPECT_TRUE(okAfterChoice);
    EXPECT_EQ(styleAfter, CString("Bold Oblique"));
    EXPECT_EQ(during.lfWeight, 700);
    EXPECT_EQ(during.lfItalic, 1);
    // The chosen font: the face and the height as given, the style chosen.
    EXPECT_STREQ(dialog.m_lf.lfFaceName, "DejaVu Sans");
    // The height set in the dialog's constructor, not the -16 passed in by the test.
    EXPECT_EQ(dialog.m_lf.lfHeight, 20);
    EXPECT_EQ(dialog.m_lf.lfWeight, 700);
    EXPECT_EQ(dialog.m_lf.lfItalic, 1);
    EXPECT_TRUE(dialog.IsBold());
    EXPECT_EQ(dialog.GetStyleName(), CString("Bold Oblique"));
}

TEST(FontDialogTest, ALogFontComesBackAsItWentWhenNothingIsChanged) {
    LOGFONT given = Face("DejaVu Serif", -16, 400, 1);
    // Values other than zero in fields that are easily lost, so a dialog that rebuilt the
    // structure from its visible controls would fail the memcmp below.
    given.lfUnderline = 1;
    given.lfOutPrecision = 3;
    given.lfQuality = 5;
    given.lfPitchAndFamily = 0x12;
    CFontDialog dialog(&given, CF_SCREENFONTS | CF_EFFECTS | CF_TTONLY);
    CString face, size;
    bool underline = false, allOutlines = true;
    int faces = 0;
    OnceShown shown(dialog, [&] {
        dialog.GetDlgItemText(cmb1, face);
        dialog.GetDlgItemText(cmb3, size);
        underline = dialog.IsDlgButtonChecked(chx2) == BST_CHECKED;
        auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(cmb1));
        faces = list->GetCount();
        // The flag starts true and would stay true for an empty list, which is why the count is
        // also checked to be above 0.
        for (int i = 0; i < faces; ++i) {
            CString name;
            list->GetLBText(i, name);
            allOutlines =
                allOutlines && QFontDatabase::isSmoothlyScalable(QString::fromUtf8(name.GetString()));
        }
        UiTest::Key(dialog.GetDlgItem(cmb1), VK_RETURN);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(face, CString("DejaVu Serif"));
    // A height of -16 at 96 pixels an inch is 16 * 72 / 96 = 12 points. GetSize counts in tenths
    // of a point, hence the 120 below.
    EXPECT_EQ(size, CString("12"));
    EXPECT_TRUE(underline);
    EXPECT_GT(faces, 0);
    EXPECT_TRUE(allOutlines);
    // Compares every byte, including those after the end of the face name. This works because Face
    // zeroes the structure and strncpy pads the name with zeros.
    EXPECT_EQ(std::memcmp(&dialog.m_lf, &given, sizeof(LOGFONT)), 0);
    EXPECT_EQ(dialog.GetSize(), 120);
    EXPECT_TRUE(dialog.IsItalic());
    LOGFONT after{};
    dialog.GetCurrentFont(&after);
    EXPECT_EQ(std::memcmp(&after, &given, sizeof(LOGFONT)), 0);
}

TEST(FontDialogTest, ASizeTypedAndAnEffectTickedChangeOnlyThose) {
    LOGFONT given = Face("DejaVu Serif", -16, 400, 0);
    CHOOSEFONT cf{};
    cf.lpLogFont = &given;
    // CF_INITTOLOGFONTSTRUCT makes the dialog start from the given font, and CF_EFFECTS offers the
    // strikeout box that the steps tick.
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    OnceShown shown([] { return CWnd::GetActiveWindow(); },
                    [&] {
                        CWnd* dialog = CWnd::GetActiveWindow();
                        CWnd* size = dialog->GetDlgItem(cmb3);
                        size->SetFocus();
                        size->SetWindowText("");
                        UiTest::Type(size, "14");
                        UiTest::Click(dialog->GetDlgItem(chx1), CPoint(3, 3));
                        UiTest::Key(size, VK_RETURN);
                    });
    ASSERT_TRUE(ChooseFont(&cf));
    EXPECT_EQ(cf.iPointSize, 140);
    // 14 * 96 / 72 is 18.67, rounded to 19; the minus sign marks a character height and not a cell
    // height.
    EXPECT_EQ(given.lfHeight, -19); // 14 points at 96 pixels an inch
    EXPECT_EQ(given.lfStrikeOut, 1);
    EXPECT_EQ(given.lfWeight, 400);
    EXPECT_STREQ(given.lfFaceName, "DejaVu Serif");
}

// ---- folders ----

struct BrowseRecord {
    std::string start;
    // Null until Callback hears that the browser is ready. The tests find the browser's window
    // through it, since SHBrowseForFolder returns only when the browser has closed.
    HWND window = nullptr;
    std::vector<std::string> selected;
};

// The browser passes BROWSEINFO's lParam back as data, which is how this plain function reaches
// the test's record; the record has to outlive the call.
int Callback(HWND window, UINT message, LPARAM lParam, LPARAM data) {
    auto* record = reinterpret_cast<BrowseRecord*>(data);
    if (message == BFFM_INITIALIZED) {
        // Kept before the selection is sent, so the record is complete if that message brings a
        // nested BFFM_SELCHANGED. The TRUE in the message says that its last argument is a path
        // string and not an item list.
        record->window = window;
        ::SendMessage(window, BFFM_SETSELECTION, TRUE, reinterpret_cast<LPARAM>(record->start.c_str()));
    } else if (message == BFFM_SELCHANGED) {
        char path[MAX_PATH];
        // Fails for an item that has no file system path, and such a selection is left out of the
        // record.
        if (SHGetPathFromIDList(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path))
            record->selected.push_back(path);
    }
    return 0;
}

TEST(FolderBrowserTest, OpensOnTheFolderItsCallbackSelectsAndReturnsTheOneChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("a/b/c"));
    const std::string base = dir.path().toStdString();
    BrowseRecord record;
    record.start = base + "/a/b";
    // The browser writes the chosen folder's display name here without being told a length, so the
    // buffer has to hold MAX_PATH characters. It receives only the last part, "c", not the path.
    char name[MAX_PATH] = "";
    BROWSEINFO info{};
    info.pszDisplayName = name;
    info.lpszTitle = "Choose the output folder";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &Callback;
    info.lParam = reinterpret_cast<LPARAM>(&record);
    CString openedOn, openedUnder, title;
    OnceShown shown([&] { return CWnd::FromHandle(record.window); },
                    [&] {
                        CWnd* browser = CWnd::FromHandle(record.window);
                        browser->GetDlgItemText(0x3742, title);
                        auto* tree = static_cast<CTreeCtrl*>(browser->GetDlgItem(0x3741));
                        HTREEITEM selected = tree->GetSelectedItem();
                        openedOn = tree->GetItemText(selected);
                        // The parent is checked as well, to show that the tree was opened down to
                        // a/b and not merely that some item named "b" is selected.
                        openedUnder = tree->GetItemText(tree->GetParentItem(selected));
                        // Right opens the folder, Down goes into it, Enter takes it.
                        UiTest::Key(tree, VK_RIGHT);
                        UiTest::Key(tree, VK_DOWN);
                        UiTest::Key(tree, VK_RETURN);
                    });
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolder(&info);
    ASSERT_NE(chosen, nullptr);
    char path[MAX_PATH];
    ASSERT_TRUE(SHGetPathFromIDList(chosen, path));
    // The caller owns the returned list. It is freed once the path has been copied out, and the
    // checks below use only the copy.
    CoTaskMemFree(chosen);
    EXPECT_EQ(title, CString("Choose the output folder"));
    EXPECT_EQ(openedOn, CString("b"));
    EXPECT_EQ(openedUnder, CString("a"));
    EXPECT_EQ(std::string(path), base + "/a/b/c");
    EXPECT_STREQ(name, "c");
    ASSERT_FALSE(record.selected.empty());
    // Only the last entry is compared, because selections made on the way to the chosen folder may
    // be recorded before it.
    EXPECT_EQ(record.selected.back(), base + "/a/b/c");
}

TEST(FolderBrowserTest, AFolderTheCodePageCannotHoldIsRefusedAndCancelGivesNothing) {
    QTemporaryDir dir;
    // The check mark U+2713 has no place in the code page, so the message expected below shows it
    // as a question mark.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromUtf8("tick\u2713")));
    const std::string base = dir.path().toStdString();
    BrowseRecord record;
    // The browser starts on the parent, so Right opens it and Down lands on its only subfolder.
    record.start = base;
    BROWSEINFO info{};
    info.lpfn = &Callback;
    info.lParam = reinterpret_cast<LPARAM>(&record);
    // In place before the browser opens, so the message that Enter brings up is among its texts
    // afterwards.
    UiTest::MessageBoxes boxes;
    bool stayed = false;
    OnceShown shown([&] { return CWnd::FromHandle(record.window); },
                    [&] {
                        CWnd* browser = CWnd::FromHandle(record.window);
                        CWnd* tree = browser->GetDlgItem(0x3741);
                        UiTest::Key(tree, VK_RIGHT);
                        UiTest::Key(tree, VK_DOWN);
                        UiTest::Key(tree, VK_RETURN);
                        // Taken between Enter and Escape: the refusal has to leave the browser
                        // open, and only the cancel after it ends the call with a null result.
                        stayed = browser->IsWindowVisible() != FALSE;
                        UiTest::Key(tree, VK_ESCAPE);
                    });
    EXPECT_EQ(SHBrowseForFolder(&info), nullptr);
    EXPECT_TRUE(stayed);
    // Has to hold before the first text is read. A Find result of 0 then means that the message
    // begins with the path and the sentence; what follows them is left open.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // The message names the whole path.
    EXPECT_EQ(boxes.Texts()[0].Find((base + "/tick?\nThis program cannot use the folder").c_str()), 0);
}

} // namespace common_dialogs_test
