// The name drop list dialog in its window: the grid it opens with, the keys and the in-place
// editor, the rows at the 500-name limit, OK and Cancel, and the designs written out one per
// name into a folder and to the link program.
#include "editor/ui/dialogs/namedrop/tests/NameDropSupport.h"

#include "editor/ui/dialogs/namedrop/NameDropFiles.h"
#include "editor/ui/dialogs/namedrop/NameDropListCtrl.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/ui/controls/RichEditCtrl.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Styles.h"

#include <gtest/gtest.h>

#include <QToolTip>

#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace namedroptest;
namespace fs = std::filesystem;

// The dialog with its questions answered and its saves recorded instead of written by the
// document: each save writes the row's letters into the file, or fails at the number asked.
class CScriptedNameDropDlg : public CNameDropListDlg {
public:
    using CNameDropListDlg::CNameDropListDlg;

    // One scripted reply to the copy question. With ok false the question is cancelled and the
    // other two values go unused. The folder test shows the choices: 0 replaces the existing file,
    // 1 skips it, 2 saves under a new name.
    struct Answer {
        bool ok;
        int choice;
        int applyToAll;
    };
    // The path of one save and the letters the watched text held at that moment. A save that is
    // made to fail is recorded too, because SaveDesign notes it before it looks at m_nFailAt.
    struct Save {
        std::string path;
        std::u16string codes;
    };
    // An empty result makes ChooseOutputFolder return FALSE, as if the user had given up the
    // choice, so a test sets it before it saves to a folder.
    CString m_OutputResult;
    std::deque<Answer> m_Answers;
    std::vector<std::string> m_Asked;
    std::vector<Save> m_Saves;
    // Compared with the number passed to SaveDesign. Numbers count from 1 for the first name, so 2
    // fails the save of Party002.pes.
    int m_nFailAt = 0;
    // Not owned. It points at a text of the test's document, and while it is null the saves record
    // empty letters.
    CEmbText* m_pWatched = nullptr;
    int m_nCancels = 0;

protected:
    // Counts the call and then hands it on, so the dialog still closes as it would without the
    // counter.
    void OnCancel() override {
        ++m_nCancels;
        CNameDropListDlg::OnCancel();
    }
    BOOL ChooseOutputFolder(CString& result) override {
        result = m_OutputResult;
        return !result.IsEmpty();
    }
    // Notes the name asked about, then plays back the next answer. When the answers have run out
    // it cancels, so a question a test did not foresee ends the output and shows up in m_Asked
    // instead of waiting for a user. On a cancel, choice and applyToAll stay as the caller set
    // them.
    INT_PTR AskCopyChoice(const CString& name, BOOL, int& choice, int& applyToAll) override {
        m_Asked.push_back(name.GetString());
        if (m_Answers.empty())
            return IDCANCEL;
        const Answer a = m_Answers.front();
        m_Answers.pop_front();
        if (!a.ok)
            return IDCANCEL;
        choice = a.choice;
        applyToAll = a.applyToAll;
        return IDOK;
    }
    // A scripted failure returns before the file is opened, so whatever then happened to an
    // existing file at the path is the dialog's own doing. A save that succeeds leaves "new" as
    // the content.
    BOOL SaveDesign(const CString& path, int number) override {
        m_Saves.push_back({path.GetString(), m_pWatched ? CodesOf(*m_pWatched) : std::u16string()});
        if (number == m_nFailAt)
            return FALSE;
        std::ofstream(path.GetString()) << "new";
        return TRUE;
    }
};

// Returns the bytes as they stand, line ends included. A file that cannot be opened gives an empty
// string.
std::string NameDropReadFile(const fs::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct NameDropDialog : NameDropDoc {
    static void SetUpTestSuite() {
        // The dialog's template and texts come from this library, so it has to be the resource
        // handle before a test calls Open.
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    // The process id and the test's name keep runs side by side out of each other's folder, and
    // removing the folder first clears what an interrupted run with the same name left. The title
    // gives the link test its file names: "Party.pes" becomes Party001.pes and so on.
    NameDropDialog() {
        folder = fs::temp_directory_path() / ("namedrop-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        doc.SetTitle("Party.pes");
    }
    // The window goes before the dialog object that serves it, and the folder goes last. A test
    // that has already closed or reset its dialog passes through here without harm.
    ~NameDropDialog() override {
        if (dialog && dialog->GetSafeHwnd())
            dialog->DestroyWindow();
        dialog.reset();
        fs::remove_all(folder);
    }

    // Replaces the dialog of an earlier pass. The new one is constructed before the old one is
    // deleted, so tests that open several times destroy the old window themselves first.
    CScriptedNameDropDlg& Open() {
        dialog = std::make_unique<CScriptedNameDropDlg>(nullptr, doc, ndHost);
        EXPECT_TRUE(dialog->Create(CNameDropListDlg::IDD, nullptr));
        return *dialog;
    }
    // Gives the key straight to PreTranslateMessage, addressed to the grid, and returns whether
    // the dialog took it. A key it does not take goes no further: nothing is dispatched to the
    // grid and no character follows.
    BOOL Key(UINT key, bool down = true) {
        MSG msg{};
        msg.hwnd = dialog->m_list.GetSafeHwnd();
        msg.message = down ? WM_KEYDOWN : WM_KEYUP;
        msg.wParam = key;
        return dialog->PreTranslateMessage(&msg);
    }
    // A key pressed and released, as the grid sees it, and its character typed.
    void Type(char c) {
        // The character is sent only if the dialog left the key alone, as in a message loop, where
        // a key that was taken is not translated. Letter keys have the codes of the capitals, so
        // 'j' and 'J' both press 0x4A, while WM_CHAR carries the character as given.
        if (!Key(UINT(std::toupper(static_cast<unsigned char>(c)))))
            dialog->m_list.SendMessage(WM_CHAR, WPARAM(c), 0);
    }
    // Replaces the whole content of the open editor without sending keys. The check comes first
    // because m_pEdit is used directly; when it fails it leaves only this helper, and the test
    // goes on with a failure recorded.
    void TypeIntoEditor(const char* text) {
        ASSERT_TRUE(dialog->IsEditing());
        dialog->m_list.m_pEdit->SetWindowText(text);
    }
    std::string Cell(int row, int column) { return dialog->m_list.GetItemText(row, column).GetString(); }
    std::string Editor() { return dialog->EditorText().GetString(); }
    // The name may lead into a subfolder, as in "M/Party002.pes", but that folder must exist
    // already, since opening a stream creates none.
    void File(const char* name, const char* content = "old") { std::ofstream(folder / name) << content; }

    static HINSTANCE s_library;
    std::unique_ptr<CScriptedNameDropDlg> dialog;
    fs::path folder;
};
HINSTANCE NameDropDialog::s_library = nullptr;

TEST_F(NameDropDialog, TextsWithoutNamesOpenWithTheirWordingAndAnAppendRow) {
    CEmbNText& text = AddNameText("Rose", {});
    OrderAroundStubs(text);
    Open();
    // The empty list was filled with one name, the text's own wording. The grid then has two
    // items: that name with number 1 and the "+" row.
    EXPECT_EQ(dialog->NameCount(), 1);
    EXPECT_EQ(Cell(0, 1), "Rose");
    EXPECT_EQ(dialog->m_list.GetItemCount(), 2);
    EXPECT_EQ(std::string(dialog->m_list.NumberText(0).GetString()), "1");
    EXPECT_EQ(std::string(dialog->m_list.NumberText(1).GetString()), "+");
}

TEST_F(NameDropDialog, AWordingKeepsItsLineBreaksAlsoAfterTheLastLetter) {
    struct Case {
        CLineStarts starts;
        std::u16string wording;
    };
    // Each start is the index of the letter that begins a new line. With {2} the break falls
    // before the 's' of "Rose"; in {2, 4} the 4 lies just past the last letter, which gives a
    // break at the end.
    for (const Case& c : {Case{{}, u"Rose"}, Case{{2}, u"Ro\rse"}, Case{{2, 4}, u"Ro\rse\r"}}) {
        CEmbNText& text = AddNameText("Rose", {}, TRUE, c.starts);
        OrderAroundStubs(text);
        Open();
        // Every pass adds another text to the same document, so the one under test is the last in
        // the working set.
        EXPECT_EQ(dialog->m_work.texts.back()->GetNames().front(), c.wording) << c.starts.size();
        dialog->DestroyWindow();
        dialog.reset();
    }
}

TEST_F(NameDropDialog, ShorterListsArePaddedToTheLongest) {
    CEmbNText& a = AddNameText("Ann", {u"Ann", u"Bob", u"Cy"});
    CEmbNText& b = AddNameText("Zed", {u"Zed"});
    OrderAroundStubs(a);
    OrderAroundStubs(b);
    Open();
    EXPECT_EQ(dialog->NameCount(), 3);
    // Every list gets the length of the longest, here 3, so one row index is valid in all texts.
    // The two names added to the second text are empty.
    EXPECT_EQ(dialog->m_work.texts[1]->GetNames(), (std::vector<std::u16string>{u"Zed", u"", u""}));
    EXPECT_EQ(Cell(2, 1), "Cy");
    EXPECT_EQ(Cell(2, 2), "");
}

TEST_F(NameDropDialog, TheGridsRowsAtTheLimits) {
    struct Case {
        int rows;
        int items;
        const char* lastNumber;
    };
    // The items are the names plus one "+" row, capped at 500. So 499 names give 500 items ending
    // in "+", while 500 names fill the grid and leave no "+" row. Even 0 names show one numbered
    // row before the "+", which makes 2 items.
    for (const Case& c : {Case{500, 500, "500"}, Case{499, 500, "+"}, Case{0, 2, "+"}, Case{3, 4, "+"}}) {
        CEmbNText& text = AddNameText("A", {});
        OrderAroundStubs(text);
        Open();
        dialog->m_list.InitList(1, c.rows, 0);
        EXPECT_EQ(dialog->m_list.GetItemCount(), c.items) << c.rows;
        EXPECT_EQ(std::string(dialog->m_list.NumberText(c.items - 1).GetString()), c.lastNumber) << c.rows;
        EXPECT_EQ(std::string(dialog->m_list.NumberText(0).GetString()), "1");
        dialog->DestroyWindow();
    }
}

TEST_F(NameDropDialog, ATypedCharacterOpensTheEditorHoldingOnlyIt) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob"});
    OrderAroundStubs(text);
    Open();
    Type('J');
    ASSERT_TRUE(dialog->IsEditing());
    EXPECT_EQ(Editor(), "J");
    // Finishing the edit writes to the working copy in m_work and to the cell. The document's own
    // text still holds "Ann" afterwards.
    dialog->FinishEdit();
    EXPECT_FALSE(dialog->IsEditing());
    EXPECT_EQ(text.GetNames()[0], u"Ann"); // the document waits for OK
    EXPECT_EQ(dialog->m_work.texts[0]->GetNames()[0], u"J");
    EXPECT_EQ(Cell(0, 1), "J");

    // Backspace opens the editor and clears it; the number column takes no typing.
    Key(VK_BACK);
    ASSERT_TRUE(dialog->IsEditing());
    // Key sends only the key itself, so the backspace character (8) that would follow it is sent
    // by hand. The editor is already open by then, and this character is what empties it.
    dialog->m_list.SendMessage(WM_CHAR, WPARAM(8), 0);
    EXPECT_EQ(Editor(), "");
}

// Escape in a cell gives up its typing, on a name's row and on the "+" row alike, and leaves the
// dialog with the names typed before; Escape with no cell in editing cancels the dialog.
TEST_F(NameDropDialog, EscapeInACellGivesUpItsTypingAndASecondOneCancels) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob"});
    OrderAroundStubs(text);
    Open();
    Type('J');
    dialog->FinishEdit();
    // With two names, row 1 is the last name and row 2 is the "+" row.
    for (const int row : {1, 2}) {
        dialog->m_nCurRow = row;
        ASSERT_TRUE(dialog->BeginEdit()) << row;
        TypeIntoEditor("Zed");
        EXPECT_TRUE(Key(VK_ESCAPE)) << row;
        // The release arrives when the editor has already closed. It is sent so that the check on
        // m_nCancels also covers a release that might be taken for a second Escape.
        Key(VK_ESCAPE, false);
        EXPECT_FALSE(dialog->IsEditing()) << row;
        EXPECT_EQ(dialog->m_nCancels, 0) << row;
        EXPECT_EQ(dialog->m_nCurRow, row);
        EXPECT_EQ(dialog->NameCount(), 2) << row;
        EXPECT_EQ(dialog->m_work.texts[0]->GetNames(), (std::vector<std::u16string>{u"J", u"Bob"})) << row;
        EXPECT_EQ(Cell(row, 1), row == 1 ? "Bob" : "") << row;
    }
    EXPECT_EQ(std::string(dialog->m_list.NumberText(2).GetString()), "+");
    // No cell is being edited now, so the same key reaches OnCancel. The "J" finished earlier was
    // only in the working copy, and the document keeps "Ann".
    Key(VK_ESCAPE);
    EXPECT_EQ(dialog->m_nCancels, 1);
    EXPECT_EQ(text.GetNames(), (std::vector<std::u16string>{u"Ann", u"Bob"}));
}

TEST_F(NameDropDialog, EnterWalksDownAndAppendsOnThePlusRow) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob"});
    OrderAroundStubs(text);
    Open();
    dialog->m_nCurRow = 1;
    ASSERT_TRUE(dialog->BeginEdit());
    EXPECT_TRUE(Key(VK_RETURN));
    // Rows count from 0, so with two names row 2 is the "+" row, and m_bAppendRow goes with it.
    // The editor moves along: the Enter and the typing that follow need it open there.
    EXPECT_EQ(dialog->m_nCurRow, 2);
    EXPECT_EQ(dialog->m_bAppendRow, 1);
    EXPECT_EQ(dialog->NameCount(), 2);
    // Enter on the empty "+" row leaves the list as it was.
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(dialog->NameCount(), 2);
    TypeIntoEditor("Cy");
    EXPECT_TRUE(Key(VK_RETURN));
    // The typed name becomes row 2 and the "+" row moves down to row 3, where the editor waits for
    // the next name.
    EXPECT_EQ(dialog->NameCount(), 3);
    EXPECT_EQ(dialog->m_nCurRow, 3);
    EXPECT_EQ(dialog->m_bAppendRow, 1);
    EXPECT_EQ(dialog->m_work.texts[0]->GetNames(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cy"}));
    EXPECT_EQ(std::string(dialog->m_list.NumberText(3).GetString()), "+");
    // Down on the "+" row does nothing; Up leaves it for the last name.
    EXPECT_TRUE(Key(VK_DOWN));
    EXPECT_EQ(dialog->m_nCurRow, 3);
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(dialog->m_nCurRow, 2);
    EXPECT_EQ(dialog->m_bAppendRow, 0);
}

TEST_F(NameDropDialog, ClickingThePlusRowAppendsAnEmptyName) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob", u"Cy"});
    OrderAroundStubs(text);
    Open();
    // The click is built as the notification the grid would send its parent, so it passes through
    // the dialog's own message handling. With three names, item 3 is the "+" row and subitem 0 the
    // number column.
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = dialog->m_list.GetSafeHwnd();
    click.hdr.idFrom = CNameDropListDlg::ListId;
    click.hdr.code = NM_CLICK;
    click.iItem = 3;
    click.iSubItem = 0;
    dialog->SendMessage(WM_NOTIFY, CNameDropListDlg::ListId, LPARAM(&click));
    EXPECT_EQ(dialog->NameCount(), 4);
    EXPECT_EQ(dialog->m_work.texts[0]->GetNames(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cy", u""}));
    // The new empty name took row 3, and the current row is the "+" row now below it. The click
    // fell on column 0, which holds no names, so the current column has to be at least 1.
    EXPECT_EQ(dialog->m_nCurRow, 4);
    EXPECT_EQ(std::string(dialog->m_list.NumberText(4).GetString()), "+");
    EXPECT_GE(dialog->m_nCurCol, 1);
    // A click on a name cell of another row makes that row current and shows it.
    click.iItem = 1;
    click.iSubItem = 1;
    dialog->SendMessage(WM_NOTIFY, CNameDropListDlg::ListId, LPARAM(&click));
    EXPECT_EQ(dialog->m_nCurRow, 1);
    EXPECT_EQ(dialog->m_nCurName, 1);
    EXPECT_EQ(CodesOf(*dialog->m_work.texts[0]), u"Bob");
}

TEST_F(NameDropDialog, ANameTheFontCannotSewIsReportedForItsCell) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"B#b"});
    OrderAroundStubs(text);
    Open();
    struct Case {
        int row;
        int expected;
    };
    // Row 0 can be sewn, row 1 holds the '#' the font lacks, and row 2 is the "+" row, which has
    // no name to fail.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 0}}) {
        dialog->m_list.m_nCheckRow = c.row;
        dialog->m_list.m_nCheckCol = 1;
        // -1 is neither of the expected results, so a handler that left the field alone would not
        // pass.
        dialog->m_list.m_bCheckFailed = -1;
        dialog->SendMessage(WM_COMMAND, CNameDropListCtrl::CheckCellCommand, 0);
        EXPECT_EQ(dialog->m_list.m_bCheckFailed, c.expected) << c.row;
    }
}

TEST_F(NameDropDialog, TabWrapsToTheFirstColumnAndUpStopsAtTheTop) {
    CEmbNText& a = AddNameText("Ann", {u"Ann"});
    CEmbNText& b = AddNameText("Zed", {u"Zed"});
    OrderAroundStubs(a);
    OrderAroundStubs(b);
    Open();
    // Column 2 is the last text, so Tab goes round to column 1. It stores "Zoe" on the way and
    // opens the editor on the first text's name in the same row.
    dialog->m_nCurCol = 2;
    ASSERT_TRUE(dialog->BeginEdit());
    TypeIntoEditor("Zoe");
    EXPECT_TRUE(Key(VK_TAB));
    EXPECT_EQ(dialog->m_nCurCol, 1);
    EXPECT_EQ(dialog->m_work.texts[1]->GetNames()[0], u"Zoe");
    EXPECT_EQ(Editor(), "Ann");
    EXPECT_TRUE(Key(VK_UP));
    EXPECT_EQ(dialog->m_nCurRow, 0);
    // Without an editor Left and Right move the current column within the texts.
    dialog->FinishEdit();
    dialog->m_nCurCol = 1;
    Key(VK_LEFT);
    EXPECT_EQ(dialog->m_nCurCol, 1);
    Key(VK_RIGHT);
    // The second Right finds the current column already at 2, the last text, and leaves it there.
    Key(VK_RIGHT);
    EXPECT_EQ(dialog->m_nCurCol, 2);
}

TEST_F(NameDropDialog, TheFiveHundredthNameClosesTheListAndDeletingReopensIt) {
    std::vector<std::u16string> names;
    for (int i = 0; i < 499; ++i)
        names.push_back(u"n" + std::u16string(1, char16_t(u'0' + i % 10)));
    CEmbNText& text = AddNameText("A", names);
    OrderAroundStubs(text);
    Open();
    EXPECT_EQ(dialog->m_list.GetItemCount(), 500);
    // 499 names take rows 0 to 498, so row 499 is the "+" row. The row and m_bAppendRow are set
    // together because they describe the same place.
    dialog->m_nCurRow = 499;
    dialog->m_bAppendRow = 1;
    ASSERT_TRUE(dialog->BeginEdit());
    TypeIntoEditor("Last");
    EXPECT_TRUE(Key(VK_RETURN));
    EXPECT_EQ(dialog->NameCount(), 500);
    // The count of items stays at 500 although a name was added: the new name took the place of
    // the "+" row. With no row left to go to, the editor closes as well.
    EXPECT_EQ(dialog->m_list.GetItemCount(), 500);
    EXPECT_EQ(std::string(dialog->m_list.NumberText(499).GetString()), "500");
    EXPECT_EQ(dialog->m_work.texts[0]->GetNames()[499], u"Last");

    EXPECT_FALSE(dialog->IsEditing());
    dialog->m_nCurRow = 0;
    dialog->SendMessage(WM_COMMAND, CNameDropListDlg::DeleteId, 0);
    EXPECT_EQ(dialog->NameCount(), 499);
    // Deleting works the other way round. 499 names and the returned "+" row make 500 items again,
    // and inserting an empty name at row 10 then uses up the last place.
    EXPECT_EQ(dialog->m_list.GetItemCount(), 500);
    EXPECT_EQ(std::string(dialog->m_list.NumberText(499).GetString()), "+");
    dialog->m_nCurRow = 10;
    dialog->SendMessage(WM_COMMAND, CNameDropListDlg::InsertId, 0);
    EXPECT_EQ(dialog->NameCount(), 500);
    EXPECT_EQ(dialog->m_list.GetItemCount(), 500);
    EXPECT_EQ(dialog->m_work.texts[0]->GetNames()[10], u"");
}

TEST_F(NameDropDialog, CancelLeavesTheDesignAndOKGivesItTheNames) {
    for (const bool ok : {false, true}) {
        CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob"});
        OrderAroundStubs(text);
        text.SetNameIndex(0);
        // The order and the cleared modified flag are taken before the dialog opens, so that the
        // checks after Cancel show changes made from there on.
        const Parts order = PartsOf(doc.m_SewOrderList);
        doc.SetModifiedFlag(FALSE);
        Open();
        dialog->m_nCurRow = 1;
        ASSERT_TRUE(dialog->BeginEdit());
        TypeIntoEditor("Bobby");
        dialog->FinishEdit();
        // Makes Bobby the name on show, which is why OK is expected to leave the document's text
        // at name index 1 with those letters.
        dialog->SelectRow(1);
        dialog->SendMessage(WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        if (ok) {
            EXPECT_EQ(text.GetNames(), (std::vector<std::u16string>{u"Ann", u"Bobby"}));
            EXPECT_EQ(CodesOf(text), u"Bobby");
            EXPECT_EQ(text.GetNameIndex(), 1);
            EXPECT_TRUE(doc.IsModified());
        } else {
            EXPECT_EQ(text.GetNames(), (std::vector<std::u16string>{u"Ann", u"Bob"}));
            EXPECT_EQ(CodesOf(text), u"Ann");
            EXPECT_EQ(text.GetNameIndex(), 0);
            EXPECT_EQ(PartsOf(doc.m_SewOrderList), order);
            EXPECT_FALSE(doc.IsModified());
        }
        // IDOK or IDCANCEL may have closed the window already. The document's lists are then
        // emptied so that the second pass works on its own text alone.
        if (dialog->GetSafeHwnd())
            dialog->DestroyWindow();
        doc.m_SewOrderList.RemoveAll();
        doc.m_ObjList.RemoveAll();
        doc.m_NameDropList.RemoveAll();
    }
}

TEST_F(NameDropDialog, SavingToAFolderAsksForExistingFilesAndPutsTheDesignBack) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob", u"Cy"});
    OrderAroundStubs(text);
    text.SetNameIndex(0);
    const Parts order = PartsOf(doc.m_SewOrderList);
    struct Case {
        std::vector<CScriptedNameDropDlg::Answer> answers;
        std::vector<std::string> saved;
        std::vector<std::string> asked;
        bool done;
    };
    const std::string base = (folder / "Party").string();
    const Case cases[] = {
        // Skip the second: the third is asked again and replaced.
        {{{true, 1, 0}, {true, 0, 0}}, {"Party001.pes", "Party003.pes"}, {"Party002.pes", "Party003.pes"}, true},
        // Skip with apply-to-all stops the output there.
        {{{true, 1, 1}}, {"Party001.pes"}, {"Party002.pes"}, true},
        // A new name for the second, and for all after it.
        {{{true, 2, 1}}, {"Party001.pes", "Party002(2).pes", "Party003(2).pes"}, {"Party002.pes"}, true},
        // Cancel: nothing more, no completion message.
        {{{false, 0, 0}}, {"Party001.pes"}, {"Party002.pes"}, false},
    };
    for (const Case& c : cases) {
        // Each case starts with just the second and third file in place. Output left from the case
        // before would raise further questions, for instance about Party001.pes.
        fs::remove_all(folder);
        fs::create_directories(folder);
        File("Party002.pes");
        File("Party003.pes");
        Open();
        dialog->m_pWatched = &text;
        dialog->m_OutputResult = base.c_str();
        dialog->m_Answers.assign(c.answers.begin(), c.answers.end());
        host.m_Messages.clear();
        dialog->OnSaveToFolder();
        std::vector<std::string> saved;
        for (const auto& s : dialog->m_Saves)
            saved.push_back(fs::path(s.path).filename().string());
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(dialog->m_Asked, c.asked);
        // Each design held its row's name; the document is as it was afterwards.
        const std::u16string rows[] = {u"Ann", u"Bob", u"Cy"};
        for (const auto& s : dialog->m_Saves) {
            const std::string name = fs::path(s.path).filename().string();
            // In "Party002.pes" the character at index 7 is the last digit of the number, so '2' -
            // '1' gives row 1, "Bob". The index holds for "Party003(2).pes" too, as the suffix
            // comes after the digits.
            EXPECT_EQ(s.codes, rows[name[7] - '1']) << name;
        }
        EXPECT_EQ(CodesOf(text), u"Ann");
        EXPECT_EQ(text.GetNames(), (std::vector<std::u16string>{u"Ann", u"Bob", u"Cy"}));
        EXPECT_EQ(text.GetNameIndex(), 0);
        EXPECT_EQ(PartsOf(doc.m_SewOrderList), order);
        // A finished run gives exactly one message, 9368, even when files were skipped. A
        // cancelled one does not give it.
        EXPECT_EQ(host.MessageIds() == std::vector<UINT>{9368}, c.done);
        EXPECT_EQ(ndHost.m_nNoticeResets > 0, true);
        dialog->DestroyWindow();
    }
}

TEST_F(NameDropDialog, AFailedSaveStopsAndLeavesTheEarlierFileAsItWas) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob", u"Cy"});
    OrderAroundStubs(text);
    File("Party002.pes", "the old design");
    Open();
    dialog->m_OutputResult = (folder / "Party").string().c_str();
    // One answer is enough: replace, for all files. Party002.pes is the only file in the way and
    // its save is the one that fails, so its old content can survive only if the dialog did not
    // touch it beforehand.
    dialog->m_Answers = {{true, 0, 1}};
    dialog->m_nFailAt = 2;
    host.m_Messages.clear();
    dialog->OnSaveToFolder();
    // The failed save counts as the second, and no third follows it.
    EXPECT_EQ(dialog->m_Saves.size(), 2u);
    EXPECT_EQ(NameDropReadFile(folder / "Party002.pes"), "the old design");
    EXPECT_FALSE(fs::exists(folder / "Party003.pes"));
    EXPECT_TRUE(host.MessageIds().empty());
    EXPECT_EQ(CodesOf(text), u"Ann");
}

TEST_F(NameDropDialog, SendingToTheLinkProgramNumbersRecordsAndStartsIt) {
    CEmbNText& text = AddNameText("Ann", {u"Ann", u"Bob", u"Cy"});
    OrderAroundStubs(text);
    const fs::path machine = folder / "M";
    const fs::path distributor = folder / "Distributor";
    fs::create_directories(machine);
    fs::create_directories(distributor);
    ndHost.m_Target = (machine.string() + "/").c_str();
    ndHost.m_LinkFolder = (folder.string() + "/").c_str();
    // An existing design gets in the way of the second name. No answers are scripted, so a
    // question would cancel the output; the send has to settle on "Party002(2).pes" by itself.
    File("M/Party002.pes");
    Open();
    dialog->OnSendToLink();
    CStringArray listed;
    ASSERT_TRUE(ReadFileList((machine.string() + "/").c_str(), listed));
    std::vector<std::string> names;
    for (INT_PTR i = 0; i < listed.GetSize(); ++i)
        names.push_back(listed[i].GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"Party001.pes", "Party002(2).pes", "Party003.pes"}));
    EXPECT_EQ(ndHost.m_nLinkStarts, 1);
    EXPECT_EQ(CodesOf(text), u"Ann");
    dialog->DestroyWindow();

    // A machine folder that would hold more than 100 sends to the link program's own folder; that
    // one refuses what would take it past 500.
    for (int i = 0; i < 98; ++i)
        File(("M/old" + std::to_string(i) + ".pes").c_str());
    Open();
    dialog->OnSendToLink();
    EXPECT_TRUE(fs::exists(distributor / "Party001.pes"));
    dialog->DestroyWindow();
    // The previous send left three designs here, so these make 498, and three more would come to
    // 501.
    for (int i = 0; i < 495; ++i)
        File(("Distributor/old" + std::to_string(i) + ".pes").c_str());
    // Removed so that its absence at the end proves the refused send wrote no list.
    fs::remove(distributor / "FileList.txt");
    Open();
    host.m_Messages.clear();
    const int startsBefore = ndHost.m_nLinkStarts;
    dialog->OnSendToLink();
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{9369});
    EXPECT_EQ(ndHost.m_nLinkStarts, startsBefore);
    EXPECT_FALSE(fs::exists(distributor / "FileList.txt"));
}

// A greyed Send to Hoopcast names its cause in the tip the mouse finds over it; a live one needs
// no such tip.
TEST_F(NameDropDialog, AGreyedSendToHoopcastSaysWhyInItsTip) {
    AddNameText("Ann", {u"Ann", u"Bob"});
    // The closing 0 means no refusal. The other values are both the reason the host gives and the
    // id of the text expected in the tip.
    for (const UINT refusal : {namedrop::kNoLinkMachine, namedrop::kLinkRefusesCustomPage, namedrop::kLinkRefusesHoop,
                               namedrop::kLinkRefusesCutwork, 0u}) {
        // Set before the dialog opens, since the test looks at the button as the window first
        // shows it.
        ndHost.m_nLinkRefusal = refusal;
        Open();
        dialog->ShowWindow(SW_SHOW);
        CWnd* send = dialog->GetDlgItem(int(CNameDropListDlg::SendToLinkId));
        ASSERT_NE(send, nullptr);
        EXPECT_EQ(send->IsWindowEnabled() != FALSE, refusal == 0) << refusal;
        UiTest::RestOn(dialog.get(), send);
        if (refusal) {
            EXPECT_TRUE(UiTest::TipShows(AfxLoadString(refusal)))
                << refusal << ": the tip shows \"" << UiTest::ShownTip() << "\"";
        } else {
            // Gives a tip the chance to appear before its absence is checked.
            UiTest::ProcessEvents();
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        }
        dialog->DestroyWindow();
        // A tip left on screen would otherwise be found by the next pass, which expects its own
        // text or none.
        QToolTip::hideText();
    }
}

TEST_F(NameDropDialog, CsvFilesRoundTripAndAMissingFileChangesNothing) {
    CEmbNText& a = AddNameText("Ann", {u"Ann", u"Bob"});
    CEmbNText& b = AddNameText("Zed", {u"Zed", u"Q\"q"});
    OrderAroundStubs(a);
    OrderAroundStubs(b);
    Open();
    const std::string path = (folder / "names.csv").string();
    ASSERT_TRUE(dialog->WriteNamesToFile(path.c_str()));
    // Each line is one row of the grid and each field one text, so the two first names stand side
    // by side. The quote inside Q"q is written twice.
    EXPECT_EQ(NameDropReadFile(path), "\"Ann\",\"Zed\"\r\n\"Bob\",\"Q\"\"q\"\r\n");
    // Looks for any other file whose name contains "names.csv", such as a temporary one used while
    // writing.
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "names.csv" || name.find("names.csv") == std::string::npos) << "left beside it: " << name;
    }

    std::ofstream(path, std::ios::binary) << "x,y\r\n\r\nlast\r\n";
    ASSERT_TRUE(dialog->ReadNamesFromFile(path.c_str()));
    // The blank line counts as a name of its own, so the file has three rows. Lines with too few
    // fields give the second text empty names.
    EXPECT_EQ(dialog->NameCount(), 3);
    EXPECT_EQ(dialog->m_work.texts[0]->GetNames(), (std::vector<std::u16string>{u"x", u"", u"last"}));
    EXPECT_EQ(dialog->m_work.texts[1]->GetNames(), (std::vector<std::u16string>{u"y", u"", u""}));
    EXPECT_EQ(Cell(2, 1), "last");

    host.m_Messages.clear();
    EXPECT_FALSE(dialog->ReadNamesFromFile((folder / "missing.csv").string().c_str()));
    EXPECT_EQ(host.m_Messages.size(), 1u);
    EXPECT_EQ(dialog->NameCount(), 3);
    // A write that cannot finish leaves what was at the path (here a folder) as it was.
    fs::create_directories(folder / "taken.csv");
    EXPECT_FALSE(dialog->WriteNamesToFile((folder / "taken.csv").string().c_str()));
    EXPECT_TRUE(fs::is_directory(folder / "taken.csv"));
}

// The list is written as every file is: through a link to its target, keeping the target's mode;
// it is read from regular files of a name list's size only.
TEST_F(NameDropDialog, CsvFilesAreWrittenAndReadAsEveryFileIs) {
    CEmbNText& a = AddNameText("Ann", {u"Ann", u"Bob"});
    OrderAroundStubs(a);
    Open();
    fs::create_directories(folder / "synced");
    const fs::path target = folder / "synced" / "names.csv";
    std::ofstream(target, std::ios::binary) << "old\r\n";
    // The mode is chosen to differ from the usual one for new files, so a target replaced by a
    // fresh file without its old mode would be noticed.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(target, folder / "names.csv");
    ASSERT_TRUE(dialog->WriteNamesToFile((folder / "names.csv").string().c_str()));
    EXPECT_TRUE(fs::is_symlink(folder / "names.csv"));
    EXPECT_EQ(NameDropReadFile(target.string()), "\"Ann\"\r\n\"Bob\"\r\n");
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // A named pipe is refused at once instead of waiting for a writer.
    const std::string pipe = (folder / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    host.m_Messages.clear();
    EXPECT_FALSE(dialog->ReadNamesFromFile(pipe.c_str()));
    EXPECT_EQ(host.m_Messages.size(), 1u);

    // A file far larger than any list is refused whole, with the report of a file too large to
    // read, before it is taken into memory.
    const std::string huge = (folder / "huge.csv").string();
    std::ofstream(huge).close();
    // Sets the size to one byte past the limit without writing that much content.
    fs::resize_file(huge, std::uintmax_t(namedrop::kMaxCsvBytes) + 1);
    host.m_Reports.clear();
    EXPECT_FALSE(dialog->ReadNamesFromFile(huge.c_str()));
    ASSERT_EQ(host.m_Reports.size(), 1u);
    // The report is marked as one for reading, not saving, and the two names in the dialog stay.
    EXPECT_FALSE(host.m_Reports[0].saving);
    EXPECT_EQ(dialog->NameCount(), 2);
}

TEST_F(NameDropDialog, AFileOfMoreThanFiveHundredRowsIsCutAndTold) {
    CEmbNText& text = AddNameText("Ann", {u"Ann"});
    OrderAroundStubs(text);
    Open();
    const std::string path = (folder / "big.csv").string();
    {
        // The inner block closes the stream, so all 501 lines are on disk before the dialog reads
        // them.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < 501; ++i)
            out << "n" << i << "\r\n";
    }
    host.m_Messages.clear();
    // Cutting the list still counts as success: n0 to n499 are taken, n500 is dropped, and message
    // 9328 tells the user. With 500 names the last row shows its number and not "+".
    ASSERT_TRUE(dialog->ReadNamesFromFile(path.c_str()));
    EXPECT_EQ(dialog->NameCount(), 500);
    EXPECT_EQ(dialog->m_list.GetItemCount(), 500);
    EXPECT_EQ(std::string(dialog->m_list.NumberText(499).GetString()), "500");
    EXPECT_EQ(host.MessageIds(), std::vector<UINT>{9328});
}

} // namespace
