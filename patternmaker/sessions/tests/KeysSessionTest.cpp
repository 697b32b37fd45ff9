// The pattern maker's keys: every key of its table pressed into the focus window with the state
// its command needs (a line of the fill pattern for the edit keys, a saved pattern for Open), and
// what it did; a key whose command is disabled does nothing.
#include "patternmaker/sessions/FillsmithSession.h"

#include "patternmaker/app/FillsmithApp.h"
#include "patternmaker/parts/SmithIds.h"
#include "patternmaker/frame/MainFrame.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/KeyTable.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace SmithIds;

namespace {

using UiTest::KeyRow;

// Each test gets a session of its own, named after suite and test, for example
// "FillsmithKeysSession.EveryKeyOfTheTableDoesItsCommand".
class FillsmithKeysSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CFillsmithSession>(std::string(test->test_suite_name()) + "." + test->name());
        // Failures the session reports become non-fatal test failures, so the run goes on to the
        // next row and shows what else went wrong.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CFillsmithSession& S() { return *m_pSession; }
    // The position is worked out by the view at the moment of the call, so ask again after
    // anything that may change zoom or scrolling.
    CPoint Device(CPoint tile) { return S().View()->TileToDevice(tile); }
    int Lines() { return int(S().Doc()->m_LineList.GetCount()); }

    std::unique_ptr<CFillsmithSession> m_pSession;
};

TEST_F(FillsmithKeysSession, EveryKeyOfTheTableDoesItsCommand) {
    ASSERT_TRUE(S().Start());
    // The double click at the third corner ends the line, so three places pressed must give one
    // line.
    S().Step("an L of three points", [&] {
        S().Click(S().View(), Device(CPoint(256, 256)));
        S().Click(S().View(), Device(CPoint(512, 256)));
        S().DoubleClick(S().View(), Device(CPoint(512, 512)));
    });
    // The counts in the table below all start from this one line; with any other number the rows
    // would fail for the wrong reason.
    ASSERT_EQ(Lines(), 1);
    // The folder must exist before the save rows type a path inside it.
    std::filesystem::create_directories(S().DocumentsFolder());
    const std::string path = S().DocumentsFolder() + "/Keys.vfp";

    // A second name lets the Save As row tell its file from the one Ctrl+S wrote.
    const std::string copy = S().DocumentsFolder() + "/KeysCopy.vfp";
    // Kept outside the table because one function of the second Ctrl+S row fills it before the key
    // and another reads it after.
    std::filesystem::file_time_type savedAt;
    UiTest::OpenedAddresses opened;
    // The rows form one running story, and each starts from what the row before left, so they
    // cannot be reordered or dropped singly. A row holds the key, its command, an optional
    // preparation, the check and, where a dialog opens, its answer. The line count runs 1, 2 after
    // the paste, 1 after undo, 2 after redo, 4 after the duplicate and 0 after the deletion.
    const std::vector<KeyRow> rows = {
        {{'A', MK_CONTROL}, ID_EDIT_SELECT_ALL, nullptr,
         [&] {
             // The line was drawn with another tool's clicks, so this checks the tool as well as
             // the selection.
             S().Check(S().View()->CurrentToolId() == ToolSelect && S().View()->Selection().GetCount() == 1,
                       "the select tool does not hold the line");
         }},
        {{'C', MK_CONTROL}, ID_EDIT_COPY, nullptr,
         [&] {
             // A copy fills the clipboard only, so the count must stay at 1 and Paste must become
             // available for the next row.
             S().Check(Lines() == 1, "the copy changed the pattern");
             S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "nothing to paste after the copy");
         }},
        {{'V', MK_CONTROL}, ID_EDIT_PASTE, nullptr, [&] { S().Check(Lines() == 2, "the line was not pasted"); }},
        {{'Z', MK_CONTROL}, ID_EDIT_UNDO, nullptr, [&] { S().Check(Lines() == 1, "the paste was not taken back"); }},
        {{'Y', MK_CONTROL}, ID_EDIT_REDO, nullptr, [&] { S().Check(Lines() == 2, "the paste did not come again"); }},
        {{'Z', MK_CONTROL | MK_SHIFT}, ID_EDIT_REDO, [&] { S().Command(ID_EDIT_UNDO); },
         [&] { S().Check(Lines() == 2, "Ctrl+Shift+Z did not give the paste again"); }},
        {{'D', MK_CONTROL}, CmdDuplicate, [&] { S().Command(ID_EDIT_SELECT_ALL); },
         [&] { S().Check(Lines() == 4, "the selected lines were not duplicated"); }},
        {{VK_DELETE, 0}, CmdDelete,
         [&] {
             // The undo takes the duplicates away, 4 back to 2; all are then selected so that the
             // deletion must reach 0.
             S().Command(ID_EDIT_UNDO);
             S().Command(ID_EDIT_SELECT_ALL);
         },
         [&] { S().Check(Lines() == 0, "the selected lines were not deleted"); }},
        // A disabled command's key does nothing: nothing is selected to duplicate.
        {{'D', MK_CONTROL}, CmdDuplicate, [&] { S().Check(!S().IsCommandEnabled(CmdDuplicate), "Duplicate is enabled"); },
         [&] { S().Check(Lines() == 0, "Ctrl+D without a selection made lines"); }},
        {{'X', MK_CONTROL}, ID_EDIT_CUT,
         [&] {
             // The undo gives the lines back selected.
             S().Command(ID_EDIT_UNDO);
             // This checks the ground for the cut: without two selected lines a count of 0
             // afterwards would prove nothing.
             S().Check(Lines() == 2 && S().View()->Selection().GetCount() == 2, "the deletion was not taken back");
         },
         [&] {
             S().Check(Lines() == 0, "the selected lines were not cut");
             S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "the cut lines cannot be pasted");
         }},
        {{'S', MK_CONTROL}, ID_FILE_SAVE, [&] { S().Command(ID_EDIT_UNDO); },
         [&] {
             S().Check(std::filesystem::is_regular_file(path), "the pattern was not written");
             // The next row relies on this unmodified state.
             S().Check(!S().Doc()->IsModified(), "the pattern is still changed");
         },
         [&](CWnd& dialog) {
             // The full path is typed, so the file lands where the check looks for it.
             S().TypeIntoControl(dialog, 1148, path.c_str());
             S().ClickControl(dialog, IDOK);
         }},
        // Saved, the pattern has nothing to save: the key writes nothing.
        {{'S', MK_CONTROL}, ID_FILE_SAVE, [&] { savedAt = std::filesystem::last_write_time(path); },
         [&] { S().Check(std::filesystem::last_write_time(path) == savedAt, "Ctrl+S wrote an unchanged pattern"); }},
        {{'N', MK_CONTROL}, CmdFillMode, nullptr,
         [&] { S().Check(Lines() == 0 && S().Doc()->GetPathName().IsEmpty(), "no new fill pattern began"); }},
        {{'O', MK_CONTROL}, ID_FILE_OPEN, nullptr,
         [&] {
             // The row before left an empty path and no lines, so both the name and the two lines
             // can come only from the opened file.
             S().Check(std::string(S().Doc()->GetPathName().GetString()) == path, "the saved pattern is not open");
             S().Check(Lines() == 2, "the saved lines are not shown");
         },
         [&](CWnd& dialog) {
             S().TypeIntoControl(dialog, 1148, path.c_str());
             S().ClickControl(dialog, IDOK);
         }},
        {{'S', MK_CONTROL | MK_SHIFT}, ID_FILE_SAVE_AS, nullptr,
         [&] {
             // Both are checked: the file on disk, and that the document now goes by the new name.
             S().Check(std::filesystem::is_regular_file(copy), "Save As wrote no pattern");
             S().Check(std::string(S().Doc()->GetPathName().GetString()) == copy, "the pattern is not named by its new file");
         },
         [&](CWnd& dialog) {
             S().TypeIntoControl(dialog, 1148, copy.c_str());
             S().ClickControl(dialog, IDOK);
         }},
        {{'N', MK_CONTROL | MK_SHIFT}, CmdMotifMode, nullptr,
         [&] {
             // The path was that of the copy until now, so an empty one shows that a new document
             // began.
             S().Check(S().View()->EditMode() == 1 && S().Doc()->GetPathName().IsEmpty(), "no new motif began");
         }},
        {{VK_F1, 0}, CmdManual, nullptr,
         [&] {
             // The list has stood since before the first row, so exactly one entry also shows that
             // no earlier key opened an address.
             S().Check(opened.Addresses().size() == 1 &&
                           std::string(opened.Addresses()[0].GetString()).ends_with("/Manual/InstructionManual.pdf"),
                       "the manual was not opened");
         }},
    };
    // The functions in the rows hold references to the locals above, which must therefore live
    // until this call returns.
    UiTest::PressKeyTable(S(), *S().Frame(), rows);
    // Asks the session's own count too, so that a failed check cannot pass unseen.
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
