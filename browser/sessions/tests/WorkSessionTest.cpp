// Work on design files in sessions of the program: two designs copied and pasted into another
// folder, a copy pasted into its own folder, a design dragged onto a folder of the tree with Ctrl,
// one deleted into the trash, one renamed; and the editor asked for an import.
#include "browser/sessions/VaultSession.h"

#include "browser/app/DesignvaultApp.h"
#include "browser/ids/VaultIds.h"
#include "browser/files/DesignListBlock.h"
#include "browser/files/ui/FileCommands.h"
#include "browser/formats/tests/FormatsSupport.h"
#include "browser/handoff/EditorHandOff.h"
#include "browser/properties/DesPropDlg.h"
#include "browser/writepanel/WritePanel.h"

#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Messages.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/framework/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/dragdrop/OleDataSource.h"
#include "platform/ui/dragdrop/QtDragDrop.h"
#include "platform/ui/testing/Drops.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The text of a combo box's item, as the list shows it.
std::string ItemText(CWnd& dialog, int id, int index) {
    CString text;
    // GetLBText fills the CString, and the std::string returned is a copy that outlives it.
    // Callers pass the result to ChooseControlItem, so an item is chosen by its text: index 2 of
    // control 1061 gives the text of the EXP entry.
    static_cast<CComboBox*>(dialog.GetDlgItem(id))->GetLBText(index, text);
    return text.GetString();
}

// The divider at the right of a list column's header, as a point of the list control.
CPoint Divider(CListCtrl& list, int column) {
    // A list control whose widget is not a QTreeView gives null here, and the origin is returned
    // in place of a divider.
    auto* view = qobject_cast<QTreeView*>(WidgetOfWindow(&list));
    if (!view)
        return CPoint();
    QHeaderView* header = view->header();
    // The last pixel inside the section, not the first of the next one: a section at 50 that is 50
    // wide gives 99. A section of width 0 at position 0 gives -1, which the std::max below raises
    // to 0.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    // The header has its own coordinates, so the point goes through global ones into those of the
    // view. Half the header's height keeps the point on the header itself and off the rows.
    const QPoint at = view->mapFromGlobal(header->viewport()->mapToGlobal(QPoint(std::max(x, 0), header->height() / 2)));
    return CPoint(at.x(), at.y());
}

} // namespace
using namespace FormatsTest;

namespace {

// Each test gets a fresh session and a Designs folder with three designs and an empty subfolder
// Other. Nothing is started here: the tests call Start themselves, so they can first add files or
// swap parts of the frame. Within a test the steps build on each other's files, selection and
// settings, so their order matters.
class WorkSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together keep the sessions of different tests apart, for example
        // "WorkSession.CopyPasteDragDeleteAndRenameDesigns".
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        // ADD_FAILURE marks the test as failed but does not leave it, so the steps after a
        // reported message still run.
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        // The session must exist before this line, because the folder lies under the session's own
        // documents folder.
        m_designs = fs::path(S().DocumentsFolder()) / "Designs";
        fs::create_directories(m_designs / "Other");
        for (const char* name : {"rose.dst", "tulip.dst", "lily.dst"}) {
            // The three files hold the same bytes and differ only by name, so the tests tell them
            // apart by name and never by content.
            const Bytes bytes = DstFile(200, 1);
            // The stream is a temporary: it is closed at the end of the statement, so the whole
            // file is on disk before a session lists the folder.
            std::ofstream(m_designs / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                                   std::streamsize(bytes.size()));
        }
    }
    // The session ends here, while the fixture is still whole. S() must not be called afterwards,
    // as it dereferences the pointer.
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }
    // The closing slash matters: the path the tree reports is compared with Folder() + "Other/".
    std::string Folder() const { return m_designs.string() + "/"; }
    // Looks below the item that is selected now, so it finds Other only while Designs is the
    // selected folder. Once Other itself is selected, a handle fetched earlier has to be used.
    HTREEITEM OtherItem() { return S().Tree()->FindChild(S().Tree()->Tree().GetSelectedItem(), "Other"); }
    // The grid's cells of the names, clicked (Ctrl after the first).
    void SelectByName(const std::vector<std::string>& names) {
        // Stays true until a cell has really been clicked. A name that is not listed is passed
        // over without a failure, and the next one found still gets the plain click.
        bool first = true;
        // Column(1) is read once, before the clicks, and the index of a name in it serves as the
        // index of its cell. The clicks go to the thumbnail grid, so the tests switch to large
        // thumbnails before they call this.
        const auto shown = S().Column(1);
        for (const std::string& name : names)
            for (std::size_t i = 0; i < shown.size(); ++i)
                if (shown[i] == name) {
                    // The plain click replaces the old selection and the Ctrl clicks add to it.
                    // For rose.dst and tulip.dst the flags are 0, then MK_CONTROL, and exactly
                    // these two end up selected.
                    S().Click(S().Thumbs(), S().CellCentre(int(i)), UiTest::Button::Left, first ? 0 : MK_CONTROL);
                    first = false;
                }
    }

    fs::path m_designs;
    std::unique_ptr<CVaultSession> m_pSession;
};

} // namespace

// One long path over the same files. Other receives copies first, then designs leave Designs one
// by one until only rose.dst is left there to be renamed to bud.dst and then leaf.dst. A step
// moved or dropped changes what the later ones find.
TEST_F(WorkSession, CopyPasteDragDeleteAndRenameDesigns) {
    ASSERT_TRUE(S().Start(Folder()));
    const std::string trash = S().Folder() + "/trash";
    // Has to be set before the first delete: the later steps look for deleted designs under the
    // session's folder, not in the trash of the user who runs the test.
    S().Frame()->FileCommands()->m_strTrash = trash.c_str();
    S().Command(VaultIds::LargeThumbnails);

    SelectByName({"rose.dst", "tulip.dst"});
    S().Step("two designs copied", [&] {
        S().Check(S().IsCommandEnabled(ID_EDIT_COPY), "copy is offered");
        S().Command(ID_EDIT_COPY);
        S().Check(IsClipboardFormatAvailable(DesignListClipboardFormat()) != FALSE, "the block is on the clipboard");
    });
    // Fetched while Designs is still selected. After the click below the selection is Other, and
    // the same lookup would search inside it.
    HTREEITEM other = OtherItem();
    // A fatal check, since the click that follows needs a real item.
    ASSERT_NE(other, nullptr);
    // The click changes the folder shown and moves the focus to the tree, so the paste is tried
    // from the tree and not from the list the copy came from.
    S().ClickTreeItem(other);
    S().Step("pasted into the other folder", [&] {
        S().Check(std::string(S().Tree()->GetCurrentPath().GetString()) == Folder() + "Other/", "the tree shows the folder");
        S().Check(S().Frame()->IsTreeFocused() != FALSE, "the tree has the focus");
        S().Check(IsClipboardFormatAvailable(DesignListClipboardFormat()) != FALSE, "the block is still there");
        S().Check(S().IsCommandEnabled(ID_EDIT_PASTE), "paste is offered in the tree");
        S().Command(ID_EDIT_PASTE);
        S().Check(fs::exists(m_designs / "Other" / "rose.dst") && fs::exists(m_designs / "Other" / "tulip.dst"),
                  "both files are there");
        S().Check(fs::exists(m_designs / "rose.dst"), "a copy leaves the source");
        // Other was empty before, so the two rows are the two pasted files.
        S().Check(S().Rows().size() == 2, "the list shows them");
    });
    SelectByName({"rose.dst"});
    S().Step("a copy pasted into its own folder takes a new name", [&] {
        S().Command(ID_EDIT_COPY);
        // The name rose.dst is taken by the source itself, so the copy becomes "rose (2).dst" and
        // the list grows from two rows to three.
        S().Command(ID_EDIT_PASTE);
        S().Check(fs::exists(m_designs / "Other" / "rose (2).dst"), "rose (2).dst");
        S().Check(S().Rows().size() == 3, "listed");
    });
    SelectByName({"tulip.dst"});
    S().Step("a cut pastes once", [&] {
        S().Command(ID_EDIT_CUT);
        // Goes from Other back up to Designs. The earlier copy left tulip.dst there, so this paste
        // meets a file of the same name and has to ask.
        S().ClickTreeItem(S().Tree()->Tree().GetParentItem(S().Tree()->Tree().GetSelectedItem()));
        // Both answers are set up before the command: the paste opens its windows while Command is
        // still running, and nothing after that line could answer them.
        S().AnswerMessage("exists", IDOK);
        S().OnNextDialog([&](CWnd& dialog) { S().ClickControl(dialog, 3111); }); // replace
        S().Command(ID_EDIT_PASTE);
        S().Check(!fs::exists(m_designs / "Other" / "tulip.dst"), "the cut file moved");
        // Unlike a copy, which stayed on the clipboard after its paste, a cut is used up, so it
        // cannot be pasted a second time from a place the file has left.
        S().Check(!IsClipboardFormatAvailable(DesignListClipboardFormat()), "the clipboard is empty after a cut");
    });

    // A design dragged onto the tree's folder with Ctrl is copied there.
    S().Step("a drag with Ctrl copies onto a folder", [&] {
        // The block is built by hand in the Drag form and carries the full path of lily.dst, so
        // this step tests the tree's side of the drop without a drag out of the list.
        const std::vector<std::uint8_t> bytes =
            MakeDesignListBlock({CString((m_designs / "lily.dst").c_str())}, DesignListForm::Drag);
        // Movable memory is reached by a handle, so it is locked for the copy and unlocked before
        // the data source gets it.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
        COleDataSource source;
        source.CacheGlobalData(CLIPFORMAT(DesignListClipboardFormat()), block);
        CRect rect;
        HTREEITEM other = OtherItem();
        // TRUE asks for the rectangle of the item's text alone, so its centre lies on the folder's
        // label and not beside it.
        S().Tree()->Tree().GetItemRect(other, &rect, TRUE);
        // The runner takes the place of the interactive drag loop: DoDragDrop calls it with the
        // data, and the action it returns becomes the effect checked below. Without Ctrl a drop
        // within one file system moves, as the row dragged to the tree in the next test shows, so
        // MK_CONTROL is what makes this a copy.
        SetDragRunner([&](QMimeData* data, Qt::DropActions) {
            UiTest::Drag drag(data);
            return drag.DropAt(&S().Tree()->Tree(), rect.CenterPoint(), MK_LBUTTON | MK_CONTROL);
        });
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        // The runner refers to local variables of this step, so it is taken away before they go
        // out of scope.
        SetDragRunner(nullptr);
        S().Check(effect == DROPEFFECT_COPY, "the drop copied");
        S().Check(fs::exists(m_designs / "Other" / "lily.dst") && fs::exists(m_designs / "lily.dst"), "both are there");
    });

    SelectByName({"lily.dst", "tulip.dst"});
    S().Step("two designs: the question counts them, No keeps both", [&] {
        // With more than one design the question gives their number, with a single one its name.
        // Answered No, both files must still be there for the steps that follow.
        S().AnswerMessage("Move 2 designs to the trash?", IDNO);
        S().Command(32778);
        S().Check(fs::exists(m_designs / "lily.dst") && fs::exists(m_designs / "tulip.dst"), "No deleted a design");
    });
    // A click on one of the two keeps both chosen: another design first.
    SelectByName({"rose.dst"});
    // Only lily.dst is selected now, and the next step depends on it: its question names one
    // design.
    SelectByName({"lily.dst"});
    S().Step("a design deleted goes to the trash", [&] {
        S().AnswerMessage("Move lily.dst to the trash?", IDYES);
        S().Command(32778);
        S().Check(!fs::exists(m_designs / "lily.dst"), "gone from the folder");
        // A trashed file has two halves, the file under files and a record of the same name plus
        // ".trashinfo" under info, as in the desktop trash layout. Both have to exist.
        S().Check(fs::exists(trash + "/files/lily.dst") && fs::exists(trash + "/info/lily.dst.trashinfo"),
                  "the trash holds it and its info file");
        // Here the name is at index 0 of a row, while Column counts from 1, so Column(1) and
        // row[0] are the same column.
        for (const auto& row : S().Rows())
            S().Check(row[0] != "lily.dst", "no longer listed");
    });

    SelectByName({"tulip.dst"});
    S().Step("Shift+Del deletes for good, after the question", [&] {
        S().AnswerMessage("Delete tulip.dst for good?", IDYES);
        // Sent as a key to whatever has the focus, not as a command, so the step also covers the
        // way from the keyboard to the list.
        S().KeyToFocus(VK_DELETE, MK_SHIFT);
        S().Check(!fs::exists(m_designs / "tulip.dst"), "gone from the folder");
        S().Check(!fs::exists(trash + "/files/tulip.dst"), "not in the trash");
    });

    SelectByName({"rose.dst"});
    // Both the list and the tree can edit a label, and the focus decides which one F2 opens. Both
    // are checked, then Escape closes the editor so that the next step starts without one.
    S().Step("F2 on the chosen design opens its name, not the folder's", [&] {
        S().KeyToFocus(VK_F2);
        S().Check(S().List()->LabelEdit() != nullptr, "F2 did not open the design's name for editing");
        S().Check(S().Tree()->LabelEdit() == nullptr, "F2 opened the folder's name");
        S().KeyToFocus(VK_ESCAPE);
        S().Check(S().List()->LabelEdit() == nullptr && fs::exists(m_designs / "rose.dst"), "Escape did not keep the name");
    });
    S().Step("a design renamed in its cell with Shift+F2, a refused name edited again", [&] {
        S().KeyToFocus(VK_F1 + 1, MK_SHIFT); // Shift+F2
        CEdit* edit = S().List()->LabelEdit();
        // Check returns its condition. The return leaves only this step, which keeps a null editor
        // from being used while the rest of the test goes on.
        if (!S().Check(edit != nullptr, "the name opens for editing"))
            return;
        CString text;
        edit->GetWindowText(text);
        S().Check(text == "rose.dst", "it holds the name");
        // The old name is selected when the editor opens, so typing replaces it whole: the box
        // then holds "bud.pes" and nothing of "rose.dst". The changed extension is what gets the
        // name refused.
        S().TypeToFocus("bud.pes");
        S().AnswerMessage("extension", IDOK);
        S().KeyToFocus(VK_RETURN);
        // Asked for again after the refusal, because the editor that is open now need not be the
        // control the old pointer refers to.
        edit = S().List()->LabelEdit();
        if (!S().Check(edit != nullptr, "the editor is open again after the refusal"))
            return;
        edit->GetWindowText(text);
        S().Check(text == "bud.pes", "with the text typed");
        S().KeyToFocus(VK_DELETE); // the text is selected: Delete empties it, deletes no design
        edit->GetWindowText(text);
        S().Check(fs::exists(m_designs / "rose.dst") && text.IsEmpty(), "Delete edited the name");
        S().TypeToFocus("x");
        S().KeyToFocus('A', MK_CONTROL); // selects the box's text, not all designs
        S().Check(S().List()->List().GetSelectedCount() == 1, "Ctrl+A stayed in the box");
        // Replaces the "x" that Ctrl+A selected. Had the key not reached the box, the name would
        // become "xbud.dst" and the check for the file would fail.
        S().TypeToFocus("bud.dst");
        S().KeyToFocus(VK_RETURN);
        S().Check(S().List()->LabelEdit() == nullptr, "the editor is closed");
        S().Check(fs::exists(m_designs / "bud.dst") && !fs::exists(m_designs / "rose.dst"), "renamed on disk");
        const auto names = S().Column(1);
        S().Check(std::find(names.begin(), names.end(), "bud.dst") != names.end(), "the row shows the new name");
    });
    // The remaining step works on the rows of the list, so the view leaves the thumbnails here.
    S().Command(VaultIds::Details);
    S().Step("a design renamed by its label in the list; Escape keeps the name", [&] {
        const auto names = S().Column(1);
        const int row = int(std::find(names.begin(), names.end(), "bud.dst") - names.begin());
        CListCtrl& list = S().List()->List();
        CRect rect;
        list.GetItemRect(row, &rect, LVIR_LABEL);
        // Eight pixels inside the label and halfway down the row, so that the click lands on the
        // name and not on its border.
        const CPoint at(rect.left + 8, rect.CenterPoint().y);
        S().Click(&list, at);
        S().Click(&list, at); // a second click on the selected row edits its label
        // The label's editor need not be open when the second click returns, so the step waits for
        // it, up to 3000 milliseconds.
        UiTest::WaitFor([&] { return list.GetEditControl() != nullptr; }, 3000);
        if (!S().Check(list.GetEditControl() != nullptr, "the label opens for editing"))
            return;
        S().TypeToFocus("leaf.dst");
        S().KeyToFocus(VK_ESCAPE);
        S().Check(fs::exists(m_designs / "bud.dst") && list.GetItemText(row, 0) == "bud.dst", "Escape keeps it");
        // Opens the label for editing without the mouse: the text and Enter that follow go
        // straight into it. With a single design left in the folder, the row index stays right
        // after the rename.
        S().Command(32902);
        S().TypeToFocus("leaf.dst");
        S().KeyToFocus(VK_RETURN);
        S().Check(fs::exists(m_designs / "leaf.dst") && list.GetItemText(row, 0) == "leaf.dst", "renamed");
    });
}

// The same drag source is tried against three targets: another program, the write panel and a
// folder of the tree. The first two must leave the files alone, so all three designs are still in
// Designs when the last one moves lily.dst.
TEST_F(WorkSession, DesignsDraggedOutOfTheGridAndTheListCarryTheirFilesOrJoinThePanel) {
    ASSERT_TRUE(S().Start(Folder()));
    CWriteDlg* panel = S().Frame()->WritePanel();
    ASSERT_NE(panel, nullptr);
    // The state of the panel after the start is not taken for granted: the button is clicked only
    // when the panel is closed.
    if (!panel->m_bExpanded)
        S().ClickControl(*panel, 183);
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.dst", "tulip.dst"});
    const auto shown = S().Column(1);
    // The cell from which both of the next drags start. It belongs to the selection, so the drag
    // carries both designs.
    const int rose = int(std::find(shown.begin(), shown.end(), "rose.dst") - shown.begin());
    S().Step("two cells dragged to another program: their files as URLs", [&] {
        QList<QUrl> urls;
        bool ours = false;
        // Plays the other program: it notes what it is offered and accepts a copy. The notes are
        // read after the drag, when the data may be gone.
        SetDragRunner([&](QMimeData* data, Qt::DropActions allowed) {
            urls = data->urls();
            // Another program needs only the URLs. More than one format means that something else
            // travels along with them.
            ours = data->formats().size() > 1;
            S().Check(allowed == (Qt::CopyAction | Qt::MoveAction), "copy or move");
            return Qt::CopyAction;
        });
        const CPoint from = S().CellCentre(rose);
        S().Drag(S().Thumbs(), from, from + CPoint(30, 20));
        SetDragRunner(nullptr);
        QStringList files;
        for (const QUrl& url : urls)
            files << url.toLocalFile();
        // Sorted, so the check does not depend on the order in which the drag lists its files.
        files.sort();
        S().Check(files == QStringList{QString::fromStdString((m_designs / "rose.dst").string()),
                                       QString::fromStdString((m_designs / "tulip.dst").string())},
                  "both files, as file URLs");
        S().Check(ours, "and the browser's own block");
        // Pressing the button on a cell already selected must not reduce the selection to that
        // cell, or the drag would carry one file.
        S().Check(S().List()->List().GetSelectedCount() == 2, "the selection stays");
    });
    S().Step("dragged onto the write panel's grid: they join the panel, the files stay", [&] {
        // Starts as a copy, so the check for DROPEFFECT_NONE below cannot pass when the runner was
        // never called.
        DROPEFFECT reported = DROPEFFECT_COPY;
        SetDragRunner([&](QMimeData* data, Qt::DropActions) {
            UiTest::Drag drag(data);
            const Qt::DropAction action = drag.DropAt(panel->Thumbs(), CPoint(20, 20));
            reported = action == Qt::IgnoreAction ? DROPEFFECT_NONE : DROPEFFECT_COPY;
            return action;
        });
        const CPoint from = S().CellCentre(rose);
        S().Drag(S().Thumbs(), from, from + CPoint(0, 40));
        SetDragRunner(nullptr);
        S().Check(panel->ItemCount() == 2, "the panel holds the two designs");
        // The panel takes the designs, yet the source hears that nothing was done and so has no
        // move to finish.
        S().Check(reported == DROPEFFECT_NONE, "the drop reports nothing done");
        S().Check(fs::exists(m_designs / "rose.dst") && fs::exists(m_designs / "tulip.dst"), "the files stay");
        // The next step drags from this list again, so the flag may not last beyond the drag that
        // set it.
        S().Check(S().List()->m_bWritePanelDrop == FALSE, "the drop flag is cleared after the drag");
    });
    S().Command(VaultIds::Details);
    S().Step("a row of the list dragged onto a folder of the tree: moved there", [&] {
        const auto names = S().Column(1);
        const int row = int(std::find(names.begin(), names.end(), "lily.dst") - names.begin());
        CListCtrl& list = S().List()->List();
        CRect rect, target;
        list.GetItemRect(row, &rect, LVIR_LABEL);
        S().Click(&list, CPoint(rect.left + 8, rect.CenterPoint().y));
        CTreeCtrl& tree = S().Tree()->Tree();
        // Other has a rectangle to aim at only when its parent is open. Settle then lets the tree
        // take its new layout before the rectangle is read.
        tree.Expand(tree.GetSelectedItem(), TVE_EXPAND);
        S().Settle();
        S().Check(tree.GetItemRect(OtherItem(), &target, TRUE) != FALSE, "the folder shows in the tree");
        // The highlight exists only while the drag runs, so it is noted inside the runner and
        // compared afterwards.
        HTREEITEM overFolder = nullptr, afterLeave = nullptr;
        SetDragRunner([&](QMimeData* data, Qt::DropActions) {
            UiTest::Drag drag(data);
            drag.MoveTo(&tree, target.CenterPoint());
            overFolder = tree.GetDropHilightItem();
            // Leaving in the middle of the drag shows whether the highlight is taken back without
            // a drop. DropAt then enters the tree a second time and finishes the drag.
            drag.Leave();
            afterLeave = tree.GetDropHilightItem();
            return drag.DropAt(&tree, target.CenterPoint());
        });
        S().Drag(&list, CPoint(rect.left + 8, rect.CenterPoint().y), CPoint(rect.left + 8, rect.CenterPoint().y + 30));
        SetDragRunner(nullptr);
        S().Check(overFolder == OtherItem(), "the folder under the drag is highlighted");
        S().Check(afterLeave == nullptr && tree.GetDropHilightItem() == nullptr,
                  "the highlight goes when the drag leaves the tree and after the drop");
        S().Check(fs::exists(m_designs / "Other" / "lily.dst") && !fs::exists(m_designs / "lily.dst"),
                  "one file system: a move");
        const auto after = S().Column(1);
        S().Check(std::find(after.begin(), after.end(), "lily.dst") == after.end(), "the listing follows");
    });
}

TEST_F(WorkSession, AnImportStartsTheEditorOnceAndAnEditorThatCannotStartIsSaid) {
    std::vector<std::vector<std::string>> starts;
    std::string startFolder;
    bool editorUp = false;
    ASSERT_TRUE(S().Start(Folder(), [&](FrameParts& parts) {
        // The frame's way to the editor is replaced: nothing is searched for or run. The function
        // that finds the install folder is passed through unchanged, so the folder is still the
        // program's own choice.
        parts.editorLink = [&](std::function<CString()> install) {
            EditorLink link;
            link.installFolder = std::move(install);
            // Keeps the wait for an editor that never appears short: the first step has to sit it
            // out before its second message.
            link.waitMilliseconds = 300;
            // While editorUp is set, the browser's own main window plays the running editor, since
            // a real window handle is needed. The flag is read at each call, so a step can switch
            // the editor on later.
            link.findEditor = [&]() -> HWND { return editorUp ? AfxGetMainWnd()->GetSafeHwnd() : nullptr; };
            link.start = [&](const std::string& folder, const std::string& file, const std::vector<std::string>& args) {
                starts.push_back(args);
                startFolder = folder;
                // The system would not run the editor's file.
                return file == "Hoopdesk" ? StartOutcome(kStartFailed, "Exec format error") : StartOutcome(kStartStarted);
            };
            return link;
        };
    }));
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.dst"});
    S().Step("no editor, and it cannot start: 641, then 642", [&] {
        // Two messages come from one command: the start fails, and then the wait for an answer
        // runs out. Both answers must be ready beforehand.
        S().AnswerMessage("could not be started", IDOK);
        S().AnswerMessage("did not answer", IDOK);
        S().Command(32784);
        S().Check(starts.size() == 1 && starts[0] == std::vector<std::string>{"VeldImportDataFromDV"},
                  "one start with the import switch");
        const std::string said = "The editor Hoopdesk could not be started: " + startFolder + "/Hoopdesk: Exec format error.";
        S().Check(std::find(S().Messages().begin(), S().Messages().end(), said) != S().Messages().end(),
                  "the message names the editor's file and the system's cause: " + said);
    });
    S().Step("a running editor: no start", [&] {
        editorUp = true;
        S().Command(32784);
        // The count still includes the start of the first step, so 1 means that none was added.
        // The same holds for the double click below.
        S().Check(starts.size() == 1, "no second start");
    });
    S().Step("a double click on a DST imports it too", [&] {
        S().DoubleClick(S().Thumbs(), S().CellCentre(1));
        S().Check(starts.size() == 1, "the running editor takes it");
    });
}

TEST_F(WorkSession, TheSelectionConvertedToDstIntoAChosenFolder) {
    ASSERT_TRUE(S().Start(Folder()));
    S().Command(VaultIds::LargeThumbnails);
    // Only the path is made, not the folder. The first step needs it missing and the second
    // creates it, so nothing may create it earlier.
    const fs::path out = fs::path(S().Folder()) / "converted";
    SelectByName({"rose.dst", "tulip.dst"});
    S().Step("a missing folder whose parent is missing too is refused with 645", [&] {
        S().Check(S().IsCommandEnabled(32777), "convert is offered");
        S().OnNextDialog([&](CWnd& dialog) {
            // Choosing this option is what enables the folder box 1067, so it has to come before
            // the typing.
            S().ClickControl(dialog, 1066);
            S().Check(dialog.IsDlgButtonChecked(1066) != 0, "the folder choice is checked");
            S().Check(dialog.GetDlgItem(1067)->IsWindowEnabled() != FALSE, "the folder can be typed");
            // Neither "converted" nor "a" exists. OK to the first message agrees to create the
            // folder, and the creation then fails with the second, because the parent of "b" is
            // missing.
            S().TypeIntoControl(dialog, 1067, (out / "a" / "b").c_str());
            S().AnswerMessage("does not exist", IDOK);
            S().AnswerMessage("could not be created", IDOK);
            S().ClickControl(dialog, IDOK);
            S().Check(CVaultSession::ModalWindow() == &dialog, "the dialog stays open");
            // The refusal leaves the dialog open, and Command returns only when the dialog ends,
            // so the step has to cancel it.
            S().ClickControl(dialog, IDCANCEL);
        });
        S().Command(32777);
    });
    S().Step("converted to EXP into a new folder", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            S().ChooseControlItem(dialog, 1061, ItemText(dialog, 1061, 2)); // EXP
            S().ClickControl(dialog, 1066);
            // The parent of this folder exists, so one question is enough and the folder is
            // created.
            S().TypeIntoControl(dialog, 1067, out.c_str());
            S().AnswerMessage("does not exist", IDOK);
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32777);
        S().Check(fs::exists(out / "rose.EXP") && fs::exists(out / "tulip.EXP"), "both files written");
        // The stored value equals the index of the chosen item, 2, and differs from the default of
        // 0, which would come back if nothing had been stored.
        S().Check(AfxGetApp()->GetProfileInt("Sysenv", "ConvertOutputFormatType", 0) == 2, "the format is kept");
        S().Check(S().Rows().size() == 3, "the shown folder is not reloaded with files elsewhere");
    });
    S().Step("DST beside the DST designs: nothing to do, nothing asked", [&] {
        // Clears what the earlier steps left, so the empty list checked below speaks for this
        // conversion alone.
        S().TakeMessages();
        S().OnNextDialog([&](CWnd& dialog) {
            S().ChooseControlItem(dialog, 1061, ItemText(dialog, 1061, 1)); // DST, the designs' own format
            S().ClickControl(dialog, 1065);
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32777);
        S().Check(S().TakeMessages().empty(), "its own format in its own folder: nothing to ask");
    });
    S().Step("the DST settings refuse 0 and keep 5", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            S().TypeIntoControl(dialog, 32795, "0");
            // Messages are allowed only round the OK that is to be refused. Outside these two
            // lines an unexpected one still counts.
            S().AllowMessages(true);
            S().ClickControl(dialog, IDOK);
            S().AllowMessages(false);
            S().Check(CVaultSession::ModalWindow() == &dialog, "0 is refused");
            S().TypeIntoControl(dialog, 32795, "5");
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32792);
        // The default asked for is 3, so 5 can come only from the value stored by the dialog.
        S().Check(AfxGetApp()->GetProfileInt("Sysenv", "ExportDSTJumpTrim", 3) == 5, "stored");
    });
}

TEST_F(WorkSession, SearchingRoseWithSubfoldersListsTheMatchesUnderTheSearchItem) {
    // Both copies go into the subfolder: "wild-rose-2" contains the word and "ros" falls one
    // letter short. They separate a match anywhere in the name from no match, and a search with
    // subfolders from one without.
    fs::copy_file(m_designs / "rose.dst", m_designs / "Other" / "wild-rose-2.dst");
    fs::copy_file(m_designs / "rose.dst", m_designs / "Other" / "ros.dst");
    ASSERT_TRUE(S().Start(Folder()));
    S().Step("rose, subfolders included", [&] {
        S().Check(S().IsCommandEnabled(32780), "search is offered for the folder");
        S().OnNextDialog([&](CWnd& dialog) {
            S().Check(!dialog.GetDlgItem(IDOK)->IsWindowEnabled(), "no criterion: no search");
            S().Check(S().TipOver(dialog, IDOK).starts_with("Tick a criterion first"),
                      "the greyed Search does not say why");
            // The words of the design properties wait for Types and PES.
            S().Check(S().TipOver(dialog, 1047).find("tick Types and PES") != std::string::npos,
                      "the greyed words of the design properties do not say why");
            // Ticks Types and PES, the pair the tip asked for. Either the words or the search
            // staying greyed after that fails the check.
            S().ClickControl(dialog, 1026);
            S().ClickControl(dialog, 1027);
            S().Check(dialog.GetDlgItem(1047)->IsWindowEnabled() && dialog.GetDlgItem(IDOK)->IsWindowEnabled(),
                      "Types with PES offer the words and the search");
            // Takes Types back and ticks the name instead, so the search runs on the name alone.
            S().ClickControl(dialog, 1026);
            S().ClickControl(dialog, 1024);
            S().TypeIntoControl(dialog, 1025, "rose");
            S().Check(dialog.IsDlgButtonChecked(1057) == BST_CHECKED, "subfolders by default");
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32780);
        S().Check(S().Tree()->Tree().GetSelectedItem() == S().Tree()->SearchItem(), "the search item is selected");
        S().Check(S().List()->HasFolderColumn() != FALSE, "the folder column shows");
        std::vector<std::string> names = S().Column(1);
        // The order of the results is not part of the check, so the names are sorted before the
        // comparison.
        std::sort(names.begin(), names.end());
        S().Check(names == std::vector<std::string>{"rose.dst", "wild-rose-2.dst"}, "the two roses, not ros.dst");
        S().Check(S().List()->SearchResults().size() == 2, "the results are kept");
    });
    S().Step("the next search starts with the last criteria; subfolders off", [&] {
        // The first search left the search item selected, so Designs, found by way of home and
        // Documents, is selected again as the folder to start from.
        S().ClickTreeItem(S().Tree()->Tree().GetParentItem(S().Tree()->FindChild(
            S().Tree()->HomeItem(), "Documents")) ? S().Tree()->FindChild(S().Tree()->FindChild(S().Tree()->HomeItem(), "Documents"), "Designs") : nullptr);
        S().OnNextDialog([&](CWnd& dialog) {
            CString name;
            dialog.GetDlgItemText(1025, name);
            S().Check(name == "rose", "the name is kept");
            // The box was ticked in the last search and is remembered like the name, so one click
            // turns it off. The match in Other then drops out and only rose.dst remains.
            S().ClickControl(dialog, 1057);
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32780);
        S().Check(S().Column(1) == std::vector<std::string>{"rose.dst"}, "only the start folder");
    });
}

TEST_F(WorkSession, DesignsOnTheWritePanelGoToTheLinkProgramsFolderOfTheOneMachine) {
    const std::string simulator = S().Folder() + "/machines";
    fs::create_directories(simulator + "/E");
    // The string is made with a count and is written by its size, so all 80 zero bytes reach the
    // file instead of ending at the first.
    std::ofstream(simulator + "/E/" + MachineStatusFileName, std::ios::binary) << std::string(80, '\0');
    ::setenv(MachineSimulatorVariable, simulator.c_str(), 1);
    std::vector<std::string> started;
    const bool up = S().Start(Folder(), [&](FrameParts& parts) {
        parts.writePanel = [&](WritePanelSources& sources) {
            // No mounted drives at all, so a drive attached to the computer that runs the test
            // cannot add a row to the destinations.
            sources.drives = [] { return CMountedDrives(); };
            // Notes the file that would be run instead of running it.
            sources.start = [&](const std::string&, const std::string& file, const std::vector<std::string>&) {
                started.push_back(file);
                return 33;
            };
        };
    });
    ::unsetenv(MachineSimulatorVariable);
    // Checked only here, because a fatal check leaves the test at once: the variable has to be
    // removed first, even when the start fails, or later tests in this process would see it.
    ASSERT_TRUE(up);
    CWriteDlg* panel = S().Frame()->WritePanel();
    ASSERT_NE(panel, nullptr);
    S().Step("the destinations: the link program, the card writer, the simulated machine", [&] {
        const auto& rows = panel->Destinations();
        S().Check(rows.size() == 3, "three rows");
        // The check above does not stop the step, so the size is tested again before the rows are
        // indexed.
        if (rows.size() == 3) {
            S().Check(rows[0].kind == 0 && rows[1].kind == 1 && rows[2].kind == 2, "their kinds");
            S().Check(rows[2].text.Left(1) == "[" && rows[2].text.Find("(machine)") > 0, "the machine's row");
        }
        S().Check(panel->HasLinkDestination() != FALSE, "the link program is a destination");
        S().Check(S().IsCommandEnabled(32797), "the link program can be started");
    });
    if (!panel->m_bExpanded)
        S().ClickControl(*panel, 183);
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"rose.dst", "tulip.dst"});
    S().Check(!panel->GetDlgItem(182)->IsWindowEnabled(), "Write is offered with no designs on the panel");
    S().Step("two designs added to the panel", [&] {
        S().ClickControl(*panel, 185);
        S().Check(panel->ItemCount() == 2, "the panel holds two copies");
        S().Check(panel->GetDlgItem(182)->IsWindowEnabled() != FALSE, "Write is not offered for the designs added");
        // Compares pointers, not contents: the panel must hold objects other than the list's rows,
        // so that the two do not depend on each other. The count comes first, so a short panel is
        // never indexed.
        S().Check(panel->ItemCount() == 2 && panel->Item(0) != S().List()->Row(0) && panel->Item(1) != S().List()->Row(0) &&
                      panel->Item(0) != S().List()->Row(1) && panel->Item(1) != S().List()->Row(1),
                  "copies of their own");
        S().Check(panel->ItemCount() == 2 && panel->Item(0)->m_nWriteLevel == 0, "the 100 x 100 hoop holds them");
    });
    S().Step("written to the link program", [&] {
        S().ClickControl(*panel, 182);
        const CString folder = GetLinkFolder(FALSE) + "1234567890/";
        CStringArray names;
        S().Check(ReadFileList(folder, names) != FALSE, "the machine's FileList.txt");
        // The designs are written in the machine's format and not copied: rose.dst arrives as
        // rose.PES, and the list file names them in the order of the panel.
        S().Check(names.GetSize() == 2 && names[0] == "rose.PES" && names[1] == "tulip.PES", "both designs listed");
        S().Check(fs::exists((folder + "rose.PES").GetString()) && fs::exists((folder + "tulip.PES").GetString()),
                  "both files in the machine's folder");
        std::ifstream in((folder + "rose.PES").GetString(), std::ios::binary);
        // Filled with zeros first, so a file shorter than eight bytes leaves zeros behind and
        // fails the comparison of the first four characters.
        std::string head(8, '\0');
        in.read(head.data(), 8);
        S().Check(head.rfind("#PES", 0) == 0, "a native design file");
        // One start for the whole write, although two designs were written.
        S().Check(started == std::vector<std::string>{"Hoopcast"}, "the link program is started");
        S().Check(panel->ItemCount() == 0 && !panel->GetDlgItem(182)->IsWindowEnabled(),
                  "Write is still offered with every design written");
    });
}

TEST_F(WorkSession, ThePropertiesOfATurnedThreePartDesignShowPartByPart) {
    Header90 turned;
    turned.parts = 3;
    turned.sheet = 12;
    turned.rotated = 1;
    turned.texts = {"Rose", "", "", "", ""};
    // Parts with one, two and one colours, so the middle part can be told from its neighbours by
    // its colour count.
    std::vector<CMExeEmb> parts{Block({1}), Block({2, 3}), Block({4})};
    // Numbers the parts 0, 1 and 2 in the order in which they go into the file.
    for (int p = 0; p < 3; ++p)
        parts[std::size_t(p)].m_Header36 = p;
    const Bytes pes = PesFile("0093", turned, parts);
    std::ofstream(m_designs / "three.pes", std::ios::binary)
        .write(reinterpret_cast<const char*>(pes.data()), std::streamsize(pes.size()));
    ASSERT_TRUE(S().Start(Folder()));
    S().Command(VaultIds::LargeThumbnails);
    SelectByName({"three.pes"});
    S().Step("three parts, stepped through, the mark along x", [&] {
        // Gathered only for the text of a failure, to show what was listed if the selection went
        // wrong.
        std::string names;
        for (const auto& n : S().Column(1))
            names += n + " ";
        S().Check(S().List()->List().GetSelectedCount() == 1, "one selected among " + names);
        S().Check(S().Frame()->IsListFocused() != FALSE, "the list has the focus");
        // "---" in the third column would mean that the file was listed but not read, and then the
        // dialog's values would say nothing about the parts.
        for (const auto& row : S().Rows())
            if (row[0] == "three.pes")
                S().Check(row[2] != "---", "three.pes is read: " + row[2]);
        S().Check(S().IsCommandEnabled(32774), "properties are offered");
        S().OnNextDialog([&](CWnd& window) {
            // The cast relies on the command below opening exactly this dialog. It gives access to
            // the mark and the thread list.
            auto& dialog = static_cast<CDesPropDlg&>(window);
            CString text;
            dialog.GetDlgItemText(1002, text);
            S().Check(text == " 1 / 3", "part 1 of 3");
            S().Check(dialog.GetDlgItem(1020)->IsWindowVisible() != FALSE, "a PES shows its version");
            // A copy, not a reference: the mark moves when the part changes, and its first place
            // is needed for the comparison.
            const CRect first = dialog.markRect;
            // The design is turned, so its three parts lie side by side along x. On a square
            // picture of 90 the mark would be 30 wide and 90 high.
            S().Check(first.Width() < first.Height(), "the first third runs along x");
            S().ClickControl(dialog, 1004);
            dialog.GetDlgItemText(1002, text);
            S().Check(text == " 2 / 3", "part 2");
            dialog.GetDlgItemText(1010, text);
            S().Check(text == "2", "the second part's two colours");
            S().Check(dialog.threadList.GetItemCount() == 2, "two thread rows");
            S().Check((dialog.threadList.GetStyle() & LVS_TYPEMASK) == LVS_REPORT, "in rows and columns");
            S().Check(dialog.markRect.left > first.left, "the mark moved along x");
            // The second click reaches part 3 of 3, where the button must grey.
            S().ClickControl(dialog, 1004);
            S().Check(!dialog.GetDlgItem(1004)->IsWindowEnabled(), "no part after the last");
            S().Check(dialog.threadList.ColumnCount() == 6, "the full thread list");
            S().ClickControl(dialog, 1080);
            S().Check(dialog.threadList.ColumnCount() == 4, "the compact thread list");
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32774);
        // The next step relies on this setting: its dialog opens with the compact list.
        S().Check(AfxGetApp()->GetProfileInt("Sysenv", "ThreadMerge", 0) == 1, "the compact list is remembered");
    });
    const std::string longName = "a-rose-garden-in-june-with-its-long-name-and-more-words-after-it.dst";
    fs::copy_file(m_designs / "rose.dst", m_designs / longName);
    // The copy was made while the session was running, so the folder has to be read again before
    // the name can be selected.
    S().Command(VaultIds::Refresh);
    SelectByName({longName});
    S().Step("a DST: no version, no texts, no parts; a long name cut; sized and laid out again", [&] {
        S().OnNextDialog([&](CWnd& window) {
            auto& dialog = static_cast<CDesPropDlg&>(window);
            S().Check(!dialog.GetDlgItem(1020)->IsWindowVisible(), "no version row");
            S().Check(!dialog.GetDlgItem(1014)->IsWindowVisible(), "no design texts");
            S().Check(!dialog.GetDlgItem(1004)->IsWindowVisible(), "no navigation");
            CString time, name;
            dialog.GetDlgItemText(1086, time);
            S().Check(time != "---" && !time.IsEmpty(), "a sewing time");
            dialog.GetDlgItemText(1019, name);
            // The cut name must end in dots, be shorter than the full one and still begin like it:
            // its first ten characters, "a-rose-gar", are looked for at the start of the long
            // name.
            S().Check(name.Right(3) == "..." && name.GetLength() < int(longName.size()) && longName.rfind(name.Left(10).GetString(), 0) == 0,
                      "the name ends in an ellipsis: " + std::string(name.GetString()));
            // The size at opening, kept as the measure for the smallest size here and for the
            // enlargement further down.
            CRect window0;
            dialog.GetWindowRect(&window0);
            // The smallest size is the dialog's own, less the text column (the frame is drawn round
            // it once shown).
            S().Check(dialog.minWidth > 0 && dialog.minWidth <= window0.Width() && dialog.minHeight <= window0.Height() &&
                          window0.Width() - dialog.minWidth <= 10,
                      "the smallest size is the size at opening: " + std::to_string(window0.Width()) + " " +
                          std::to_string(dialog.minWidth));
            // The smallest size the window system lets the user drag the frame to.
            const QSize smallest = WidgetOfWindow(&dialog)->minimumSize();
            S().Check(smallest.width() == dialog.minWidth && smallest.height() == dialog.minHeight,
                      "no smaller by the frame");
            // The defaults of the full thread list, and column 0's divider kept still.
            // The compact list was remembered; the full one has the default widths.
            S().Check(dialog.threadList.ColumnCount() == 4, "compact, as left");
            S().ClickControl(dialog, 1080);
            const int widths[] = {0, 50, 50, 50, 100, 100};
            for (int c = 0; c < 6; ++c)
                S().Check(dialog.threadList.GetColumnWidth(c) == widths[c], "default width of column " + std::to_string(c) + ": " + std::to_string(dialog.threadList.GetColumnWidth(c)));
            // Column 0 is 0 wide, and a pull of 40 to the right would open it if its divider gave
            // way.
            S().Drag(&dialog.threadList, Divider(dialog.threadList, 0), Divider(dialog.threadList, 0) + CSize(40, 0));
            S().Check(dialog.threadList.GetColumnWidth(0) == 0, "column 0's divider is refused");
            const CPoint divider4 = Divider(dialog.threadList, 4);
            // The distance is what is missing to 120: with the default width of 100 the divider is
            // pulled 20 to the right.
            S().Drag(&dialog.threadList, divider4, divider4 + CSize(120 - dialog.threadList.GetColumnWidth(4), 0));
            S().Check(dialog.threadList.GetColumnWidth(4) == 120, "column 4 dragged to 120");
            // Switching the list stores the widths of the layout being left, so the 120 is already
            // in the profile before the dialog closes. The next switch reads it back.
            S().ClickControl(dialog, 1080);
            S().Check(AfxGetApp()->GetProfileInt("Sysenv", "ColWidth4", 0) == 120, "the widths saved on the switch");
            S().Check(dialog.threadList.ColumnCount() == 4 && dialog.threadList.GetColumnWidth(3) == 150, "compact, 150");
            S().ClickControl(dialog, 1080);
            S().Check(dialog.threadList.GetColumnWidth(4) == 120, "the full list takes its widths back");
            // Larger: the list follows the right and bottom edges, OK stays centred below it.
            S().ResizeByFrame(&dialog, CSize(window0.Width() + 200, window0.Height() + 100));
            CRect client, list, ok;
            dialog.GetClientRect(&client);
            // Window rectangles are in screen coordinates. They are turned into client ones so
            // that they can be compared with the client area.
            dialog.threadList.GetWindowRect(&list);
            dialog.ScreenToClient(&list);
            dialog.GetDlgItem(IDOK)->GetWindowRect(&ok);
            dialog.ScreenToClient(&ok);
            S().Check(list.right == client.right - 16, "the list's right edge 16 from the client's");
            // The difference of 1 allows for rounding when an odd width is halved.
            S().Check(ok.bottom == client.bottom - 8 && std::abs(ok.CenterPoint().x - client.CenterPoint().x) <= 1,
                      "OK centred, 8 above the bottom");
            // The distances add up from below: with a client bottom of 500 and an OK button 25
            // high, OK spans 467 to 492 and the list ends at 459.
            S().Check(list.bottom == ok.top - 8, "the list ends 8 above OK");
            S().ClickControl(dialog, IDOK);
        });
        S().Command(32774);
        // Read only after the command has returned, when the dialog is closed. The check looks at
        // the length of the text and not at its numbers, which depend on where the window stood.
        const CString text = AfxGetApp()->GetProfileString("Sysenv", "DesPropDlgRect", "");
        S().Check(text.GetLength() == 19, "the rectangle is kept: " + std::string(text.GetString()));
    });
}
