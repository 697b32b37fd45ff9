// The attribute-set dialogs over a real set file: the list, storing new and over existing sets,
// deleting, a damaged file, a store that cannot be written, and the checks of a new name.
#include "editor/ui/attributes/pane/LoadSaveSewAttrDlg.h"
#include "editor/model/attrrules/sewing/tests/SewAttrFakes.h"

#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"
#include "testsupport/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Runs the attribute-set dialogs against a real sastu.txt in a temporary folder. A typical test
// writes the starting bytes with Put, opens the modal dialog through Run with scripted actions,
// and afterwards compares the file and the list state it noted. The file holds a count line, one
// "number,name" line per set, then a "<number>" section of key=value lines for each set. The
// default set is listed first but is not in the file, so list indexes match file numbers and list
// counts are one higher. The folder is created and removed with the fixture, so a test starts
// without a file.
class SetDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_library = LoadLibrary("deskres.dll");
        ASSERT_NE(s_library, nullptr);
        AfxSetResourceHandle(s_library);
    }
    static void TearDownTestSuite() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

    SetDialogs() {
        std::filesystem::create_directories(dir / "Settings");
        host.defaults = &defaults;
        // Both folders point into the temporary directory, so neither lookup leads to a real
        // user's or installation's settings.
        host.userFolder = CString(dir.string());
        host.installFolder = CString(dir.string());
        // The text of the delete question; the set's name replaces %s, as DeletingRenumbers
        // checks.
        host.strings[197] = "Delete \"%s\"?";
    }
    ~SetDialogs() override { std::filesystem::remove_all(dir); }
    // Binary mode keeps the line ends as they are on disk, which the tests compare. A missing file
    // reads as an empty string.
    std::string Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // bytes are on disk before a dialog opens.
    void Put(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    // Runs the dialog with the actions taken once it shows; its result.
    INT_PTR Run(CLoadSaveSewAttrDlg& dialog, const std::function<void()>& actions) {
        bool ran = false;
        // Scheduled before DoModal because that call blocks; the actions then run from inside the
        // dialog's own message loop.
        UiTest::After(20, [&] {
            ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
            if (ran)
                actions();
            // Ends a dialog that the actions left open or that never became visible, so that
            // DoModal returns instead of hanging the test.
            if (dialog.GetSafeHwnd())
                dialog.EndDialog(IDCANCEL);
        });
        const INT_PTR result = dialog.DoModal();
        EXPECT_TRUE(ran);
        return result;
    }
    // SendMessage returns after the handler has finished, so the caller can read the outcome on
    // its next line.
    static void Click(CDialog& dialog, UINT id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static CListBox& List(CDialog& dialog) {
        return *static_cast<CListBox*>(
            CWnd::FromHandle(dialog.GetDlgItem(CLoadSaveSewAttrDlg::IDC_SET_LIST)->GetSafeHwnd()));
    }
    static bool DeleteEnabled(CDialog& dialog) {
        return dialog.GetDlgItem(CLoadSaveSewAttrDlg::IDC_DELETE)->IsWindowEnabled();
    }
    // Replaces the name question with a fixed answer, so no second modal dialog opens. The pointer
    // itself is captured, so the text must outlive the dialog; string literals do.
    static void Answer(CLoadSaveSewAttrDlg& dialog, const char* name) {
        dialog.m_AskName = [name](CNewSewAttrSetDlg& ask) {
            ask.m_strName = name;
            return INT_PTR(IDOK);
        };
    }

    static HINSTANCE s_library;
    // The process id keeps test processes running at the same time out of each other's folder.
    // This member must stay above path, which is built from it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("hoopdesk-setdialogs-" + std::to_string(::getpid()));
    const std::string path = (dir / "Settings/sastu.txt").string();
    CFakeDefaults defaults;
    CFakeHost host;
    CFakeWindow window;
    // Holds on to host and window, so it is declared after them and destroyed before them.
    CSewAttrPaneCore pane{host, window};
};
HINSTANCE SetDialogs::s_library = nullptr;

} // namespace

// Without a file only the default set is listed; the first store makes the file with the
// document's defaults in both units.
TEST_F(SetDialogs, TheFirstStoreMakesTheFile) {
    // 33 tenths of a millimetre are 3.3 mm, or 0.1299 inch, which rounds to 13 hundredths. That is
    // the inch value expected in the file below.
    defaults.SetNumber("PathLineRunPitch10_mm", 33);
    CLoadSaveSewAttrDlg dialog(pane, nullptr);
    dialog.m_strName = "Kept";
    int before = 0, after = 0, selected = -1;
    bool deleteBefore = true, deleteAfter = false;
    // The list and button states are noted inside the actions, since the controls are gone once
    // the modal run ends.
    Run(dialog, [&] {
        before = dialog.GetSetCount();
        deleteBefore = DeleteEnabled(dialog);
        Answer(dialog, "A");
        Click(dialog, CLoadSaveSewAttrDlg::IDC_STORE);
        after = dialog.GetSetCount();
        selected = List(dialog).GetCurSel();
        deleteAfter = DeleteEnabled(dialog);
    });
    EXPECT_EQ(before, 1);
    EXPECT_FALSE(deleteBefore);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(deleteAfter);
    EXPECT_EQ(dialog.m_strName, "A");
    const std::string bytes = Bytes();
    // rfind with position 0 matches at the start of the text alone, so this checks how the file
    // begins.
    EXPECT_EQ(bytes.rfind("1\r\n1,A\r\n<1>\r\nPathLineRunTime=1\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\r\nPathLineRunPitch10_mm=33\r\nPathLineRunPitch100_inch=13\r\n"),
              std::string::npos);
}

// A name typed in another case stores over that set under the new spelling, in its place.
TEST_F(SetDialogs, StoringOverASetKeepsItsPlace) {
    Put("2\n1,Alpha\n2,Beta\n<1>\nK=1\n<2>\nK=2\n");
    CLoadSaveSewAttrDlg dialog(pane, nullptr);
    dialog.m_strName = "Beta";
    int preselected = -1, count = 0;
    Run(dialog, [&] {
        preselected = List(dialog).GetCurSel();
        // "ALPHA" matches "Alpha" without regard to case: set 1 gets the new name and new values,
        // and its K=1 disappears, while set 2 keeps K=2.
        Answer(dialog, "ALPHA");
        Click(dialog, CLoadSaveSewAttrDlg::IDC_STORE);
        count = dialog.GetSetCount();
    });
    EXPECT_EQ(preselected, 2);
    EXPECT_EQ(count, 3);
    const std::string bytes = Bytes();
    EXPECT_EQ(bytes.rfind("2\r\n1,ALPHA\r\n2,Beta\r\n<1>\r\nPathLineRunTime=1\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\r\n<2>\r\nK=2\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("K=1"), std::string::npos);
}

TEST_F(SetDialogs, DeletingRenumbers) {
    Put("3\n1,A\n2,B\n3,C\n<1>\nK=1\n<2>\nK=2\n<3>\nK=3\n");
    CLoadSaveSewAttrDlg dialog(pane, nullptr);
    // Must exist before the click: it answers the delete question with Yes and collects its text.
    UiTest::MessageBoxes boxes(IDYES);
    int count = 0, selected = -1;
    bool deleteEnabled = true;
    Run(dialog, [&] {
        List(dialog).SetCurSel(2);
        // SetCurSel sends no selection-change notification, so the handler is called by hand.
        dialog.OnSelChangeSetList();
        Click(dialog, CLoadSaveSewAttrDlg::IDC_DELETE);
        count = dialog.GetSetCount();
        selected = List(dialog).GetCurSel();
        deleteEnabled = DeleteEnabled(dialog);
    });
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Delete \"B\"?");
    // C moves from number 3 to 2 and takes its values along, so section <2> now holds K=3. The
    // line ends become CR LF.
    EXPECT_EQ(Bytes(), "2\r\n1,A\r\n2,C\r\n<1>\r\nK=1\r\n<2>\r\nK=3\r\n");
    EXPECT_EQ(count, 3);
    // After a deletion the selection falls back to the default set, for which Delete is disabled.
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(deleteEnabled);
}

// A damaged file, and one that cannot be written, are left as they were and the user is told.
TEST_F(SetDialogs, FilesThatCannotBeChanged) {
    // Damaged because the count line promises two sets, while one name and no sections follow.
    Put("2\n1,A\n");
    {
        CLoadSaveSewAttrDlg dialog(pane, nullptr);
        UiTest::MessageBoxes boxes;
        Run(dialog, [&] {
            Answer(dialog, "B");
            Click(dialog, CLoadSaveSewAttrDlg::IDC_STORE);
        });
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_TRUE(boxes.Texts()[0].Find("damaged") >= 0);
        EXPECT_EQ(Bytes(), "2\n1,A\n");
    }
    Put("1\n1,A\n<1>\nK=1\n");
    CLoadSaveSewAttrDlg dialog(pane, nullptr);
    UiTest::MessageBoxes boxes;
    int count = 0;
    Run(dialog, [&] {
        Answer(dialog, "B");
        {
            // Makes the write fail with the system's "File too large" error. The inner scope lifts
            // the limit again as soon as the click has been handled.
            CFileSizeLimit fullDisk(1024);
            Click(dialog, CLoadSaveSewAttrDlg::IDC_STORE);
        }
        count = dialog.GetSetCount();
    });
    ASSERT_EQ(boxes.Texts().size(), 1u);
    CString expected;
    AfxFormatString2(expected, CLoadSaveSewAttrDlg::IDS_STORE_FAILED_BECAUSE,
                     CString((dir / "Settings" / "sastu.txt").string()), "File too large");
    EXPECT_EQ(boxes.Texts()[0], expected);
    EXPECT_EQ(Bytes(), "1\n1,A\n<1>\nK=1\n");
    // The default set and A: the set that could not be stored is not added to the list either.
    EXPECT_EQ(count, 2);
}

TEST_F(SetDialogs, OkAnswersTheChosenSet) {
    Put("1\n1,Mine\n<1>\nK=1\n");
    CLoadSaveSewAttrDlg dialog(pane, nullptr);
    bool ran = false;
    // Run is not used here: its closing EndDialog(IDCANCEL) could still find the window just after
    // OK and replace the IDOK result.
    UiTest::After(20, [&] {
        ran = UiTest::WaitFor([&] { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); });
        List(dialog).SetCurSel(1);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ran);
    EXPECT_EQ(dialog.m_strName, "Mine");
}

// The new set's name: blanks cut, empty, invalid and the default set's names refused with their
// messages while the dialog stays open; an existing name after the user agrees.
TEST_F(SetDialogs, NewNamesAreCheckedBeforeTheDialogCloses) {
    Put("1\n1,Beta\n<1>\nK=1\n");
    CLoadSaveSewAttrDlg dialog(pane, nullptr);
    // One attempt: the text typed, the button that answers the message box, whether the dialog
    // then closes, and a part of the expected message. "STANDARD" and "beta" differ from the known
    // names in case alone and are still recognised.
    struct Try {
        const char* typed;
        int answer;
        bool closes;
        const char* message;
    } tries[] = {
        {"   ", IDOK, false, "Please type a name"},          {"a,b", IDOK, false, "cannot be used"},
        {"STANDARD", IDOK, false, "belongs to the default"}, {"beta", IDNO, false, "\"beta\" already exists"},
        {"  beta ", IDYES, true, "\"beta\" already exists"},
    };
    std::vector<std::string> failures;
    CString closedWith;
    Run(dialog, [&] {
        CNewSewAttrSetDlg ask(dialog, false);
        ask.m_strName = "proposed";
        size_t next = 0;
        // Tries one name per call and schedules itself for the next, so each attempt starts from
        // the dialog's message loop. The captured locals stay alive because DoModal below blocks
        // in this same scope.
        std::function<void()> step = [&] {
            if (!ask.GetSafeHwnd() || next == std::size(tries))
                return;
            const Try& t = tries[next++];
            // A new collector for each attempt, so exactly one message is expected every time.
            UiTest::MessageBoxes boxes(t.answer);
            ask.SetDlgItemText(CNewSewAttrSetDlg::IDC_NAME, t.typed);
            ask.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // A refused name keeps the dialog open (a closing one ends the modal run below).
            const bool open = !t.closes;
            if (open && !(ask.GetSafeHwnd() && ask.IsWindowVisible()))
                failures.push_back(std::string(t.typed) + ": closed");
            if (boxes.Texts().size() != 1 || boxes.Texts()[0].Find(t.message) < 0)
                failures.push_back(std::string(t.typed) + ": message");
            if (open)
                UiTest::After(0, step);
        };
        CString proposed;
        // The proposed name is read before the first step overwrites the field.
        UiTest::After(20, [&] {
            ask.GetDlgItemText(CNewSewAttrSetDlg::IDC_NAME, proposed);
            step();
        });
        EXPECT_EQ(ask.DoModal(), IDOK);
        EXPECT_EQ(proposed, "proposed");
        closedWith = ask.m_strName;
    });
    // Compared with an empty vector so that a failure prints every attempt that went wrong, not
    // just the first.
    EXPECT_EQ(failures, std::vector<std::string>());
    EXPECT_EQ(closedWith, "beta");
}
