// The font maker's keys: every key of its table pressed into the focus window with the state its
// command needs (two punched columns on the letter for the edit keys, a saved font for Open), and
// what it did; a key whose command is disabled does nothing.
#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/parts/GlyphIds.h"
#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/view/SelectTtfDlg.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "shared/letters/OneLetter.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/KeyTable.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace GlyphIds;

namespace {

using UiTest::KeyRow;

// The letter's Delete and Duplicate commands (the ribbon's buttons).
constexpr UINT kDelete = 32810;
constexpr UINT kDuplicate = 32774;

// Each test gets a session of its own, named after the suite and the test, so no document,
// selection or undo history passes from one test to another.
class GlyphKeysSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CGlyphSession>(std::string(test->test_suite_name()) + "." + test->name());
        // A session message becomes a non-fatal failure, so the test keeps running and the later
        // rows still report.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CGlyphSession& S() { return *m_pSession; }
    size_t Figures() { return S().Doc()->GetCurrentLetter()->GetFigures().size(); }
    // Returns a pointer the letter still owns, or null past the end. A row that expects figure 3
    // of a shorter letter therefore fails its comparison and does not read outside the list.
    CFntObj* Figure(size_t index) {
        const auto& figures = S().Doc()->GetCurrentLetter()->GetFigures();
        return index < figures.size() ? figures[index].get() : nullptr;
    }

    std::unique_ptr<CGlyphSession> m_pSession;
};

TEST_F(GlyphKeysSession, EveryKeyOfTheTableDoesItsCommand) {
    // Everything below uses the view, document and application of a started session, so a failed
    // start ends the test here.
    ASSERT_TRUE(S().Start());
    // Fetched once and still used by the rows after New and Open, so the test relies on the view
    // staying the same object when the font changes.
    CGlyphwrightView* view = S().View();
    S().Step("zoom to page", [&] { S().Command(CmdZoomPage); });
    // Turns a point in the letter's coordinates into the view's device coordinates for a click.
    // The conversion changes its argument in place, hence the local copy.
    auto dev = [&](int x, int y) {
        CPoint p(x, y);
        view->LogicalToDevicePoint(p);
        return p;
    };
    S().Step("punch two columns, the select tool", [&] {
        S().ChooseGalleryItem(GalleryPunch, 0);
        for (int x : {300, 500}) {
            // Four corners make one column: for x = 300 they are (300, 320), (350, 320), (300,
            // 500) and (350, 520). Return follows the fourth, and each round has to leave exactly
            // one figure.
            for (CPoint p : {dev(x, 320), dev(x + 50, 320), dev(x, 500), dev(x + 50, 520)})
                S().Click(view, p);
            S().Key(view, VK_RETURN);
        }
        S().Command(CmdSelect);
    });
    // The counts in the rows all start from these two figures, so a wrong number here would make
    // every later check misleading.
    ASSERT_EQ(Figures(), 2u);
    const std::string path = std::string(S().App()->MyFontFolder().GetString()) + "/Keys.vgf";

    const std::string copy = std::string(S().App()->MyFontFolder().GetString()) + "/KeysCopy.vgf";
    // Filled by one row's preparation and read by its check, as modeBefore is. The lambdas hold
    // these locals by reference, so they must outlive the run of the table.
    std::filesystem::file_time_type savedAt;
    UiTest::OpenedAddresses opened;
    int modeBefore = -1;
    // A row gives the key with its modifiers, the command, an optional preparation, the check and,
    // where a dialog opens, its handler. The rows are one continuous scenario and their order
    // matters: paste takes 2 figures to 4, undo to 2, redo to 4, duplicate to 8, and delete to 0.
    std::vector<KeyRow> rows = {
        {{'A', MK_CONTROL}, CmdSelectAll, nullptr,
         [&] { S().Check(view->Selection().size() == 2, "the two figures are not selected"); }},
        {{'C', MK_CONTROL}, ID_EDIT_COPY, nullptr,
         [&] {
             S().Check(Figures() == 2, "the copy changed the letter");
             S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "nothing to paste after the copy");
         }},
        {{'V', MK_CONTROL}, ID_EDIT_PASTE, nullptr, [&] { S().Check(Figures() == 4, "the figures were not pasted"); }},
        {{'Z', MK_CONTROL}, ID_EDIT_UNDO, nullptr, [&] { S().Check(Figures() == 2, "the paste was not taken back"); }},
        {{'Y', MK_CONTROL}, ID_EDIT_REDO, nullptr, [&] { S().Check(Figures() == 4, "the paste did not come again"); }},
        {{'Z', MK_CONTROL | MK_SHIFT}, ID_EDIT_REDO, [&] { S().Command(ID_EDIT_UNDO); },
         [&] { S().Check(Figures() == 4, "Ctrl+Shift+Z did not give the paste again"); }},
        {{'D', MK_CONTROL}, kDuplicate, [&] { S().Command(CmdSelectAll); },
         [&] { S().Check(Figures() == 8, "the selected figures were not duplicated"); }},
        {{VK_DELETE, 0}, kDelete,
         [&] {
             // Taking back the duplication brings 8 figures down to 4. All four are then selected
             // so that Delete empties the letter, and the next undo has four to give back.
             S().Command(ID_EDIT_UNDO);
             S().Command(CmdSelectAll);
         },
         [&] { S().Check(Figures() == 0, "the selected figures were not deleted"); }},
        // A disabled command's key does nothing: nothing is selected to duplicate.
        {{'D', MK_CONTROL}, kDuplicate, [&] { S().Check(!S().IsCommandEnabled(kDuplicate), "Duplicate is enabled"); },
         [&] { S().Check(Figures() == 0, "Ctrl+D without a selection made figures"); }},
        {{'X', MK_CONTROL}, ID_EDIT_CUT,
         [&] {
             // The undo gives the figures back selected.
             S().Command(ID_EDIT_UNDO);
             // Cut needs a selection and no Select All is sent here, so the preparation checks
             // that the undo restored the selection along with the figures.
             S().Check(Figures() == 4 && view->Selection().size() == 4, "the deletion was not taken back");
         },
         [&] {
             S().Check(Figures() == 0, "the selected figures were not cut");
             S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "the cut figures cannot be pasted");
         }},
        {{'S', MK_CONTROL}, ID_FILE_SAVE, [&] { S().Command(ID_EDIT_UNDO); },
         [&] {
             // The undo before this key brought back the four cut figures, so four are written to
             // the file; the Open row counts them again.
             S().Check(std::filesystem::is_regular_file(path), "the font was not written");
             S().Check(!S().Doc()->IsModified(), "the font is still changed");
         },
         [&](CWnd& dialog) {
             S().TypeIntoControl(dialog, 1148, path.c_str());
             S().ClickControl(dialog, IDOK);
         }},
        // Saved, the font has nothing to save: the key writes nothing.
        {{'S', MK_CONTROL}, ID_FILE_SAVE, [&] { savedAt = std::filesystem::last_write_time(path); },
         [&] { S().Check(std::filesystem::last_write_time(path) == savedAt, "Ctrl+S wrote an unchanged font"); }},
        {{'N', MK_CONTROL}, ID_FILE_NEW, nullptr,
         [&] { S().Check(Figures() == 0 && S().Doc()->GetPathName().IsEmpty(), "no new font began"); }},
        {{'O', MK_CONTROL}, ID_FILE_OPEN, nullptr,
         [&] {
             // The New row left an empty, unnamed font, so the path and the four figures seen here
             // can only come from the file.
             S().Check(std::string(S().Doc()->GetPathName().GetString()) == path, "the saved font is not open");
             S().Check(Figures() == 4, "the saved letter's figures are not shown");
         },
         [&](CWnd& dialog) {
             S().TypeIntoControl(dialog, 1148, path.c_str());
             S().ClickControl(dialog, IDOK);
         }},
        // The view's own commands: the next and the previous figure, with the four figures of
        // the opened letter all selected first.
        {{VK_TAB, 0}, CmdSelectNext, [&] { S().Command(CmdSelectAll); },
         [&] {
             S().Check(view->Selection().size() == 1 && view->Selection()[0] == Figure(0),
                       "Tab did not select the first figure after the last one");
         }},
        {{VK_TAB, MK_SHIFT}, CmdSelectPrev, nullptr,
         [&] {
             // Starts from the first figure, which the Tab row left selected, and wraps from index
             // 0 to index 3. The size is tested first, so an empty selection is never indexed.
             S().Check(view->Selection().size() == 1 && view->Selection()[0] == Figure(3),
                       "Shift+Tab did not select the figure before the first, the last one");
         }},
        // The next and the previous letter.
        {{VK_NEXT, 0}, CmdNextLetter, nullptr,
         [&] { S().Check(S().Doc()->GetCurrentCode() == 'B', "Page Down did not go to B"); }},
        {{VK_PRIOR, 0}, CmdPrevLetter, nullptr,
         [&] { S().Check(S().Doc()->GetCurrentCode() == 'A' && Figures() == 4, "Page Up did not come back to A"); }},
        // The template's display modes, with a TrueType face for a template.
        {{'T', MK_CONTROL}, CmdCycleTemplate,
         [&] {
             // The handler is set before the command is sent, because the dialog opens while the
             // command runs.
             S().OnNextDialog([&](CWnd& dialog) {
                 S().ChooseControlItem(dialog, CSelectTtfDlg::kFacePicker, 0);
                 S().ClickControl(dialog, IDOK);
             });
             S().Step("Choose TrueType Template", [&] { S().Command(CmdTemplateFont); });
             // Read only after the face is chosen, so a mode change made by that choice is not
             // counted as the key's. The check wraps over five modes: 3 leads to 4, and 4 to 0.
             modeBefore = view->TemplateMode();
         },
         [&] { S().Check(view->TemplateMode() == (modeBefore + 1) % 5, "Ctrl+T did not show the next display mode"); }},
    };
    // Adds Ctrl+0 to Ctrl+4; mode 3, for example, pairs the key '3' with CmdTemplateMode0 + 3. The
    // check captures mode by value, since the loop variable is gone when the rows run.
    for (int mode = 0; mode < 5; ++mode)
        rows.push_back({{UINT('0' + mode), MK_CONTROL}, CmdTemplateMode0 + UINT(mode), nullptr, [&, mode] {
                            S().Check(view->TemplateMode() == mode, "the template is not in display mode " + std::to_string(mode));
                        }});
    rows.push_back({{'S', MK_CONTROL | MK_SHIFT}, ID_FILE_SAVE_AS, nullptr,
                    [&] {
                        S().Check(std::filesystem::is_regular_file(copy), "Save As wrote no font");
                        S().Check(std::string(S().Doc()->GetPathName().GetString()) == copy,
                                  "the font is not named by its new file");
                    },
                    [&](CWnd& dialog) {
                        // Only a bare name is typed, while the check expects KeysCopy.vgf in the
                        // font folder, so the row also covers the folder and extension being
                        // filled in.
                        S().TypeIntoControl(dialog, 1148, "KeysCopy");
                        S().ClickControl(dialog, IDOK);
                    }});
    rows.push_back(
        {{VK_F1, 0}, CmdManual, nullptr,
         [&] {
             // Exactly one address is expected for the whole run, so an earlier row that opened
             // one would fail here too. Only the end of the address is compared, as the part
             // before it depends on where the program runs.
             S().Check(opened.Addresses().size() == 1 &&
                           std::string(opened.Addresses()[0].GetString()).ends_with("/Manual/InstructionManual.pdf"),
                       "the manual was not opened");
         }});
    UiTest::PressKeyTable(S(), *S().Frame(), rows);
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace
