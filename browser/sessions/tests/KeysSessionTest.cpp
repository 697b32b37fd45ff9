// The design browser's keys: every key of its table pressed into the focus window with the state
// its command needs (designs selected in the grid, a folder chosen in the tree), and what it did.
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/files/DesignListBlock.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/frame/MainFrame.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/testing/KeyTable.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using namespace FormatsTest;

namespace {

using UiTest::KeyRow;

// Command numbers that rows of the key table pair with their keys. kDelete stands in two rows,
// Delete and Shift+Delete, told apart by the modifier and by the message each one answers.
constexpr UINT kRenameDesign = 32902;
constexpr UINT kDelete = 32778;
constexpr UINT kSearch = 32780;

// Gives each test its own session, named after suite and test, and a Designs folder holding three
// designs and an empty subfolder, Other. The helpers find designs and folders by name through the
// running windows.
class VaultKeysSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        // ADD_FAILURE does not end the test, so a failed check in one row still lets the later
        // rows run.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        // Creating Other makes Designs on the way, which Write needs: a stream opened in a folder
        // that does not exist would write nothing and say nothing.
        fs::create_directories(m_designs / "Other");
        for (const char* name : {"rose.dst", "tulip.dst", "lily.dst"})
            Write(name);
    }
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }
    // Every design gets the same bytes, so only the name tells one from another. It also serves
    // while the browser runs, to add a design behind its back for the refresh.
    void Write(const char* name) {
        const Bytes bytes = DstFile(200, 1);
        std::ofstream(m_designs / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                               std::streamsize(bytes.size()));
    }
    bool Listed(const std::string& name) {
        const auto names = S().Column(1);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // A click on the grid's empty space (which clears the selection), then on the design's cell.
    void SelectByName(const std::string& name) {
        CRect client;
        S().Thumbs()->GetClientRect(&client);
        // Six pixels in from the bottom right corner: this counts on the few designs leaving that
        // corner of the grid empty.
        S().Click(S().Thumbs(), client.BottomRight() - CPoint(6, 6));
        const auto shown = S().Column(1);
        // A row's index in the list is also its cell's index in the grid, so the position of the
        // name gives the cell to click.
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == name)
                S().Click(S().Thumbs(), S().CellCentre(int(i)));
        // A name that is not listed is caught here: nothing was clicked after the selection was
        // cleared, so the count is 0.
        S().Check(S().List()->List().GetSelectedCount() == 1, name + " alone is not selected");
    }
    HTREEITEM Child(const char* name) { return S().Tree()->FindChild(DesignsItem(), name); }
    // Walks down from the home item at each call, so no item handle is kept across the rows that
    // change the tree.
    HTREEITEM DesignsItem() {
        return S().Tree()->FindChild(S().Tree()->FindChild(S().Tree()->HomeItem(), "Documents"), "Designs");
    }

    fs::path m_designs;
    std::unique_ptr<CVaultSession> m_pSession;
};

TEST_F(VaultKeysSession, EveryKeyOfTheTableDoesItsCommand) {
    ASSERT_TRUE(S().Start(m_designs.string() + "/"));
    S().Command(VaultIds::LargeThumbnails);
    S().Step("click rose in the grid", [&] { SelectByName("rose.dst"); });

    bool printDialog = false;
    UiTest::OpenedAddresses opened;
    // The rows share one folder and build on each other, so their order matters. F5 brings daisy,
    // making four designs for Ctrl+A; tulip is cut and pasted into Other; lily and rose are
    // deleted; daisy becomes bud.dst; Other becomes Kept. The search from Designs then has only
    // tulip to find, one folder down.
    const std::vector<KeyRow> rows = {
        {{VK_F5, 0}, VaultIds::Refresh, [&] { Write("daisy.dst"); },
         [&] { S().Check(Listed("daisy.dst"), "the new design is not listed"); }},
        {{'A', MK_CONTROL}, VaultIds::SelectAll, nullptr,
         [&] { S().Check(S().List()->List().GetSelectedCount() == 4, "not all four designs are selected"); }},
        {{'C', MK_CONTROL}, ID_EDIT_COPY, [&] { SelectByName("rose.dst"); },
         [&] {
             S().Check(IsClipboardFormatAvailable(DesignListClipboardFormat()) != FALSE, "nothing is on the clipboard");
             S().Check(fs::exists(m_designs / "rose.dst"), "the copy took the design");
         }},
        {{'X', MK_CONTROL}, ID_EDIT_CUT, [&] { SelectByName("tulip.dst"); },
         [&] {
             S().Check(IsClipboardFormatAvailable(DesignListClipboardFormat()) != FALSE, "nothing is on the clipboard");
         }},
        {{'V', MK_CONTROL}, ID_EDIT_PASTE, [&] { S().ClickTreeItem(Child("Other")); },
         [&] {
             // Both halves are needed: a copy would also put tulip into Other, but would leave the
             // first one in place.
             S().Check(fs::exists(m_designs / "Other" / "tulip.dst") && !fs::exists(m_designs / "tulip.dst"),
                       "the cut design did not move into the folder");
         }},
        {{VK_DELETE, 0}, kDelete,
         [&] {
             // The paste left the tree on Other, and lily can be clicked in the grid only once
             // Designs is shown again.
             S().ClickTreeItem(DesignsItem());
             SelectByName("lily.dst");
             // The answer is set before the key is pressed, as the message comes up while the key
             // is being handled.
             S().AnswerMessage("trash", IDYES);
         },
         [&] { S().Check(!fs::exists(m_designs / "lily.dst") && !Listed("lily.dst"), "lily was not deleted"); }},
        {{VK_DELETE, MK_SHIFT}, kDelete,
         [&] {
             SelectByName("rose.dst");
             S().AnswerMessage("for good", IDYES);
         },
         [&] { S().Check(!fs::exists(m_designs / "rose.dst"), "rose was not deleted for good"); }},
        {{VK_F2, MK_SHIFT}, kRenameDesign, [&] { SelectByName("daisy.dst"); },
         [&] {
             // Without the name editor the typed text and Enter would go to whatever has the
             // focus, so the row stops here.
             if (!S().Check(S().List()->LabelEdit() != nullptr, "the name does not open for editing"))
                 return;
             S().TypeToFocus("bud.dst");
             S().KeyToFocus(VK_RETURN);
             S().Check(fs::exists(m_designs / "bud.dst") && !fs::exists(m_designs / "daisy.dst"), "not renamed");
         }},
        {{'P', MK_CONTROL}, ID_FILE_PRINT, nullptr, [&] { S().Check(printDialog, "the print dialog did not show"); },
         [&](CWnd& dialog) {
             // The flag proves that the dialog came up; Cancel closes it without printing.
             printDialog = true;
             S().ClickControl(dialog, IDCANCEL);
         }},
        {{VK_F2, 0}, VaultIds::RenameFolder, [&] { S().ClickTreeItem(Child("Other")); },
         [&] {
             if (!S().Check(S().Tree()->LabelEdit() != nullptr, "the folder's name does not open for editing"))
                 return;
             S().TypeToFocus("Kept");
             S().KeyToFocus(VK_RETURN);
             S().Check(fs::is_directory(m_designs / "Kept") && !fs::exists(m_designs / "Other"), "the folder was not renamed");
         }},
        {{'F', MK_CONTROL}, kSearch, [&] { S().ClickTreeItem(DesignsItem()); },
         [&] {
             S().Check(S().Tree()->Tree().GetSelectedItem() == S().Tree()->SearchItem(), "the search item is not selected");
             // Comparing the whole column also shows that bud.dst, which lies in Designs itself,
             // was left out.
             S().Check(S().Column(1) == std::vector<std::string>{"tulip.dst"}, "the search did not find tulip below");
         },
         [&](CWnd& dialog) {
             S().ClickControl(dialog, 1024);
             S().TypeIntoControl(dialog, 1025, "tulip");
             S().ClickControl(dialog, IDOK);
         }},
        {{VK_F1, 0}, VaultIds::Manual, nullptr,
         [&] {
             // The size is tested first, so that element 0 exists. As the recorder lives through
             // the whole table, one address also means no earlier row opened any.
             S().Check(opened.Addresses().size() == 1 &&
                           std::string(opened.Addresses()[0].GetString()).ends_with("/Manual/InstructionManual.pdf"),
                       "the manual was not opened");
         }},
    };
    UiTest::PressKeyTable(S(), *S().Frame(), rows);
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
