/*
 * Carries out copy, cut, paste, delete, rename and drag for the designs of the browser's list and
 * tree. Selected designs travel as a block of paths, through the clipboard or a drag, and the
 * receiving side checks that block before it touches a file. Paste and a drop on the tree both end
 * in Transfer, then RefreshAfter; deletion shares RunModal with Transfer, which disables the
 * frame, shows progress, asks about collisions and reports failures. Refusal is the one place that
 * decides whether the Edit commands are available. The list and the drop target call back into the
 * command object through functions set in its constructor.
 */
#include "browser/files/ui/FileCommands.h"

#include "browser/ids/VaultIds.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/tree/LeftView.h"

#include "editor/ui/io/ProgressDlg.h"

#include "platform/framework/Ids.h"
#include "platform/framework/Keys.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/dragdrop/FileDrops.h"
#include "platform/ui/dragdrop/OleDataObject.h"
#include "platform/ui/dragdrop/OleDataSource.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// Ours: the collision question, the delete confirmations, the progress title, the failures, the
// commands that have no number of their own.
constexpr UINT CollisionDialog = 3110;
constexpr UINT CollisionReplace = 3111;
constexpr UINT CollisionSkip = 3112;
// Serves as two numbers at once: the string with the place for the file's path, and the dialog's
// control that shows it.
constexpr UINT CollisionText = 3113;
constexpr UINT CollisionForRest = 3114;
// These two take the number of files; the two "One" strings below take a file name instead, so
// their format places differ and must not be swapped.
constexpr UINT AskTrash = 3120;
constexpr UINT AskDeleteForGood = 3121;
constexpr UINT AskTrashOne = 3125;
constexpr UINT AskDeleteOneForGood = 3126;
constexpr UINT ProgressTitle = 3122;
constexpr UINT SomeFailed = 3123;
constexpr UINT DeleteCommand = 32778;
constexpr UINT PasteIntoFolderCommand = 32781;
constexpr UINT RenameDesignCommand = 32902;
// A progress window shows from this many files on.
constexpr int ProgressFrom = 4;

// Asks what to do about one existing target. DoModal returns the number of the button pressed, and
// m_bForRest is read from the object afterwards.
class CCollisionDlg : public CDialog {
public:
    CCollisionDlg(const CString& target, CWnd* parent) : CDialog(CollisionDialog, parent), m_strTarget(target) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CString text;
        text.Format(AfxLoadString(CollisionText).GetString(), m_strTarget.GetString());
        SetDlgItemText(CollisionText, text);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        if (id == CollisionReplace || id == CollisionSkip || id == IDCANCEL) {
            // Read before the dialog ends: once DoModal has returned, the check box no longer
            // exists.
            m_bForRest = IsDlgButtonChecked(CollisionForRest) == BST_CHECKED;
            EndDialog(int(id));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    CString m_strTarget;
    // The answer goes for the collisions still to come in this operation.
    bool m_bForRest = false;
};

// "/d" becomes "/d/" and "/d/" stays. An empty path stays empty, so it cannot turn into the root
// folder "/".
CString Slashed(CString path) {
    if (!path.IsEmpty() && path.Right(1) != "/")
        path += "/";
    return path;
}

// The keyboard focus given back where it was once a dialog has closed.
class CFocusKept {
public:
    CFocusKept() : m_hFocus(::GetFocus()) {}
    // The window may have been destroyed or hidden while the dialog was up, so the handle is
    // tested before it gets the focus.
    ~CFocusKept() {
        if (m_hFocus && ::IsWindow(m_hFocus) && ::IsWindowVisible(m_hFocus))
            ::SetFocus(m_hFocus);
    }
    CFocusKept(const CFocusKept&) = delete;
    CFocusKept& operator=(const CFocusKept&) = delete;

private:
    HWND m_hFocus;
};

// Looks at the first character only, not at the disk. Tree entries whose path is no absolute path
// are kept out of file operations this way.
bool IsRealFolder(const CString& path) {
    return !path.IsEmpty() && path[0] == '/';
}

} // namespace

// Registering the same name again gives the same number, in other programs too, so this can be
// called at each use without keeping the result.
UINT DesignListClipboardFormat() {
    return RegisterClipboardFormat(DesignListFormatName);
}

// Within one file system a drop moves unless Ctrl is held; across two it copies unless Shift is
// held. So Shift within one file system changes nothing, and neither does Ctrl across two.
DROPEFFECT DesignDropEffect(BOOL sameFileSystem, DWORD keyState) {
    if (sameFileSystem)
        return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    return (keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

// The tree's drop target.

CString CTreeDesignDrop::FolderAt(CPoint point) const {
    HTREEITEM item = m_Tree.Tree().HitTest(point);
    const CLeftView::Node* node = item ? m_Tree.ItemNode(item) : nullptr;
    // An empty result means that nothing can be dropped here. A folder whose path alone reaches
    // the limit is refused too, since no file name would fit behind it.
    if (!node || !IsRealFolder(node->path) || node->path.GetLength() >= DesignPathLimit)
        return CString();
    return Slashed(node->path);
}

BOOL CTreeDesignDrop::Read(COleDataObject* data, DesignListContent& content) const {
    const CLIPFORMAT format = CLIPFORMAT(DesignListClipboardFormat());
    if (!data || !data->IsDataAvailable(format))
        return FALSE;
    // This block belongs to the caller, so it is freed below whether or not its content was
    // accepted.
    HGLOBAL block = data->GetGlobalData(format);
    if (!block)
        return FALSE;
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(block));
    const BOOL ok = bytes && ReadDesignListBlock(bytes, GlobalSize(block), DesignListForm::Drag, content);
    GlobalUnlock(block);
    GlobalFree(block);
    return ok;
}

DROPEFFECT CTreeDesignDrop::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
    return OnDragOver(window, data, keyState, point);
}

DROPEFFECT CTreeDesignDrop::OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) {
    // The folder under the pointer shows where the designs would go, even one that takes none.
    CTreeCtrl& tree = m_Tree.Tree();
    HTREEITEM under = tree.HitTest(point);
    // Set only when the item changes, since this runs again for each movement of the pointer.
    if (under && under != tree.GetDropHilightItem())
        tree.SelectDropTarget(under);
    const CString folder = FolderAt(point);
    DesignListContent content;
    if (folder.IsEmpty() || !Read(data, content))
        return DROPEFFECT_NONE;
    // A block that was read holds at least one path, so front() exists. The first design decides
    // the effect for the whole drag, even if others lie elsewhere.
    return DesignDropEffect(m_SameFileSystem(content.paths.front(), folder), keyState);
}

void CTreeDesignDrop::OnDragLeave(CWnd*) {
    m_Tree.Tree().SelectDropTarget(nullptr);
}

BOOL CTreeDesignDrop::OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) {
    m_Tree.Tree().SelectDropTarget(nullptr);
    // The folder and the data are looked up afresh; nothing is kept from the last OnDragOver.
    const CString folder = FolderAt(point);
    DesignListContent content;
    if (folder.IsEmpty() || !Read(data, content))
        return FALSE;
    CWaitCursor wait;
    if (m_Run)
        m_Run(content.paths, folder, (effect & DROPEFFECT_MOVE) != 0);
    // TRUE says that the drop was taken, not that each file arrived; failures have been shown to
    // the user by then.
    return TRUE;
}

// The commands.

BEGIN_MESSAGE_MAP(CVaultFileCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_COPY, &CVaultFileCommands::OnCopy)
    ON_COMMAND(ID_EDIT_CUT, &CVaultFileCommands::OnCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CVaultFileCommands::OnUpdateCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CVaultFileCommands::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CVaultFileCommands::OnPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CVaultFileCommands::OnUpdatePaste)
    ON_COMMAND(PasteIntoFolderCommand, &CVaultFileCommands::OnPasteIntoFolder)
    ON_UPDATE_COMMAND_UI(PasteIntoFolderCommand, &CVaultFileCommands::OnUpdatePasteIntoFolder)
    ON_COMMAND(DeleteCommand, &CVaultFileCommands::OnDelete)
    ON_UPDATE_COMMAND_UI(DeleteCommand, &CVaultFileCommands::OnUpdateDelete)
    ON_COMMAND(RenameDesignCommand, &CVaultFileCommands::OnRenameDesign)
    ON_UPDATE_COMMAND_UI(RenameDesignCommand, &CVaultFileCommands::OnUpdateRenameDesign)
END_MESSAGE_MAP()

CVaultFileCommands::CVaultFileCommands(CWnd& frame, CLeftView& tree, CDesignListView& list)
    : m_strTrash(VaultFiles::HomeTrashFolder()), m_Frame(frame), m_Tree(tree), m_List(list) {
    m_pDrop = std::make_unique<CTreeDesignDrop>(tree);
    // Set before the target is registered below, so that no drop can arrive without something to
    // run it.
    m_pDrop->m_Run = [this](const std::vector<CString>& sources, const CString& folder, BOOL move) {
        Transfer(sources, folder, move ? VaultFiles::Transfer::Move : VaultFiles::Transfer::Copy);
        RefreshAfter(sources, folder);
    };
    m_pDrop->Register(&tree.Tree());
    // The list's callbacks hold this object's address, so it must live as long as the list can
    // call them.
    m_List.m_BeginDrag = [this] { DragSelected(); };
    m_List.m_Rename = [this](int row, const CString& text) { return RenameDesign(row, text); };
    m_List.m_CanRename = [this] { return m_Tree.IsFolderMode(); };
}

CVaultFileCommands::~CVaultFileCommands() {
    // Taken off the tree before the target object itself is destroyed with the members.
    if (m_pDrop)
        m_pDrop->Revoke();
}

// Runs the operation to its end before returning, with hooks that refer to this call's local
// variables. The operation must therefore not keep them for later.
VaultFiles::Result CVaultFileCommands::RunModal(const std::function<VaultFiles::Result(VaultFiles::Hooks&)>& operation,
                                                int count) {
    // The common frame: the main window disabled while the files are worked on, enabled and
    // brought forward after; a progress window with Cancel for more than a few files.
    const HWND focus = ::GetFocus();
    // The focus was noted first because disabling the frame can take it away.
    m_Frame.EnableWindow(FALSE);
    std::unique_ptr<CProgressDlg> progress;
    if (count >= ProgressFrom) {
        progress = std::make_unique<CProgressDlg>(ProgressTitle);
        // The window is a convenience: if it cannot be made, the operation runs without it and
        // cannot be cancelled from there.
        if (progress->Create(&m_Frame))
            progress->SetRange(0, std::max(1, count));
        else
            progress.reset();
    }
    VaultFiles::Hooks hooks;
    hooks.progress = [&](int done, int, const CString& path) {
        if (!progress)
            return true;
        progress->SetStatus(path);
        // The number done does not include the file now starting, so four files show 0, 1, 2 and
        // 3.
        progress->SetPos(done);
        return !progress->m_bCancel;
    };
    // "Do this for the rest": one answer for every collision after it.
    std::optional<VaultFiles::CollisionAnswer> forRest;
    hooks.askCollision = [&](const CString& target) {
        if (forRest)
            return *forRest;
        // The frame is disabled at this point, so the question belongs to the progress window when
        // there is one.
        CCollisionDlg dialog(target, progress ? static_cast<CWnd*>(progress.get()) : &m_Frame);
        const INT_PTR answer = dialog.DoModal();
        // Cancel is the starting value, so closing the question, or failing to show it, stops the
        // operation and replaces nothing.
        VaultFiles::CollisionAnswer chosen = VaultFiles::CollisionAnswer::Cancel;
        if (answer == INT_PTR(CollisionReplace))
            chosen = VaultFiles::CollisionAnswer::Replace;
        else if (answer == INT_PTR(CollisionSkip))
            chosen = VaultFiles::CollisionAnswer::Skip;
        // Cancel is not remembered, as it ends the operation and no further question follows.
        if (dialog.m_bForRest && chosen != VaultFiles::CollisionAnswer::Cancel)
            forRest = chosen;
        return chosen;
    };
    VaultFiles::Result result = operation(hooks);
    if (progress)
        progress->DestroyWindow();
    // The frame must be enabled before the focus goes back, because a disabled window cannot take
    // it.
    m_Frame.EnableWindow(TRUE);
    m_Frame.SetForegroundWindow();
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
    // One message covers all failures, with their number and the first reason. It comes after the
    // frame is enabled again, so it does not appear over a dead window.
    if (result.failed > 0) {
        CString text;
        text.Format(AfxLoadString(SomeFailed).GetString(), result.failed, result.firstError.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    }
    return result;
}

VaultFiles::Result CVaultFileCommands::Transfer(const std::vector<CString>& sources, const CString& folder,
                                                VaultFiles::Transfer kind) {
    return RunModal([&](VaultFiles::Hooks& hooks) { return VaultFiles::TransferFiles(sources, folder, kind, hooks); },
                    int(sources.size()));
}

void CVaultFileCommands::RefreshAfter(const std::vector<CString>& sources, const CString& folder) {
    const CString current = m_Tree.GetCurrentPath();
    // The listing is stale when it shows the target folder, a folder that a source came from, or
    // search results, which can hold files from anywhere. With /d/a/ shown, moving /d/a/rose.pes
    // to /d/b/ refreshes it; with /d/c/ shown, it does not.
    bool refresh = current == folder || current == MarkerSearch;
    for (const CString& source : sources)
        refresh = refresh || VaultFiles::FolderOf(source).CompareNoCase(current.GetString()) == 0;
    if (refresh)
        m_List.RefreshListing(FALSE);
}

void CVaultFileCommands::CopyToClipboard(BOOL cut) {
    std::vector<CString> paths;
    for (const DesignListItem* item : m_List.CollectSelectedItems())
        paths.push_back(item->FullPath());
    // With nothing selected the clipboard keeps what it had.
    if (paths.empty())
        return;
    const std::vector<std::uint8_t> bytes = MakeDesignListBlock(paths, DesignListForm::Clipboard, cut);
    // The clipboard takes only movable memory. A cut changes no file here; it only sets the
    // block's first byte, and the move happens at the paste.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes.size());
    if (!block)
        return;
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    if (!OpenClipboard(m_List.GetSafeHwnd())) {
        GlobalFree(block);
        return;
    }
    // Once SetClipboardData succeeds the system owns the block and it must not be freed here. Up
    // to then each way out has to free it.
    if (!EmptyClipboard() || !SetClipboardData(DesignListClipboardFormat(), block))
        GlobalFree(block);
    CloseClipboard();
}

BOOL CVaultFileCommands::PasteInto(const CString& target) {
    const CString folder = Slashed(target);
    // The folder is tested first, so a refusal at that point leaves no open clipboard behind.
    if (!IsRealFolder(folder) || !OpenClipboard(m_List.GetSafeHwnd()))
        return FALSE;
    DesignListContent content;
    BOOL ok = FALSE;
    // This block stays the clipboard's: it is unlocked but not freed, and has to be read before
    // the clipboard is emptied or closed.
    if (HANDLE block = GetClipboardData(DesignListClipboardFormat())) {
        const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(HGLOBAL(block)));
        ok = bytes && ReadDesignListBlock(bytes, GlobalSize(HGLOBAL(block)), DesignListForm::Clipboard, content);
        GlobalUnlock(HGLOBAL(block));
    }
    // A cut is pasted once.
    if (ok && content.cut)
        EmptyClipboard();
    // Closed before the transfer, which may take long and ask questions, so that other programs
    // can use the clipboard meanwhile.
    CloseClipboard();
    if (!ok)
        return FALSE;
    Transfer(content.paths, folder, content.cut ? VaultFiles::Transfer::Move : VaultFiles::Transfer::Copy);
    RefreshAfter(content.paths, folder);
    return TRUE;
}

void CVaultFileCommands::DeleteSelected(BOOL forGood) {
    std::vector<CString> paths;
    const std::vector<const DesignListItem*> items = m_List.CollectSelectedItems();
    for (const DesignListItem* item : items)
        paths.push_back(item->FullPath());
    if (paths.empty())
        return;
    // Lives to the end of the function, so the focus returns after the question and the deletion,
    // whichever way the function is left.
    CFocusKept focus;
    // One design is asked about by its name, several by their number.
    CString question;
    if (items.size() == 1)
        question.Format(AfxLoadString(forGood ? AskDeleteOneForGood : AskTrashOne).GetString(),
                        items.front()->m_strFileName.GetString());
    else
        question.Format(AfxLoadString(forGood ? AskDeleteForGood : AskTrash).GetString(), int(paths.size()));
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const VaultFiles::Result result = RunModal(
        [&](VaultFiles::Hooks& hooks) { return VaultFiles::DeleteFiles(paths, forGood, m_strTrash, hooks); },
        int(paths.size()));
    // The one case without a refresh is an abort before anything was done. Failures still refresh,
    // since other files may be gone.
    if (!result.aborted || !result.written.empty())
        m_List.RefreshListing(FALSE);
}

BOOL CVaultFileCommands::RenameDesign(int row, const CString& text) {
    DesignListItem* item = m_List.Row(row);
    // TRUE ends the editing in the list and FALSE keeps it open for another try. A row that no
    // longer exists has nothing left to edit.
    if (!item)
        return TRUE;
    const UINT check = VaultFiles::CheckDesignRename(item->m_strFolder, item->m_strFileName, item->m_strExt, text);
    if (check == VaultFiles::NoChange)
        return TRUE;
    if (check != 0) {
        // The result of the check is itself the number of the message to show.
        AfxMessageBox(check, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    if (VaultFiles::RenameNoReplace(item->FullPath(), item->m_strFolder + text) != 0) {
        AfxMessageBox(VaultFiles::InvalidFileName, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    // The item and the row change only after the file has been renamed, so the list does not show
    // a name the disk lacks. The item must change too, as later commands build their paths from
    // it.
    item->m_strFileName = text;
    m_List.List().SetItemText(row, 0, text);
    return TRUE;
}

void CVaultFileCommands::RenameSelected() {
    // The name is edited in place, in the list's first column.
    const int row = m_List.List().GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0)
        m_List.EditLabel(row);
}

// Used for a drag outside folder mode. The tree's drop target asks for the other format, so it
// refuses such designs, which are no files to copy or move.
UINT DesignCardClipboardFormat() {
    return RegisterClipboardFormat(DesignCardFormatName);
}

DROPEFFECT CVaultFileCommands::DragSelected() {
    const std::vector<const DesignListItem*> items = m_List.CollectSelectedItems();
    if (items.empty())
        return DROPEFFECT_NONE;
    // The write panel takes the drop only while every design is read and none is a PHC.
    m_List.m_bWritePanelDrop = TRUE;
    std::vector<CString> paths;
    for (const DesignListItem* item : items) {
        paths.push_back(item->m_strFolder + item->m_strFileName);
        // One such design is enough to clear the flag, and nothing in the loop sets it again.
        if (item->m_strExt.CompareNoCase("PHC") == 0 || item->m_nStitchCount == -1)
            m_List.m_bWritePanelDrop = FALSE;
    }
    const BOOL folders = m_Tree.IsFolderMode();
    // The drag form is a run of NUL-ended paths with one more NUL, which is also the layout of the
    // shell's file list, so the same bytes serve both formats.
    const std::vector<std::uint8_t> bytes = MakeDesignListBlock(paths, DesignListForm::Drag);
    COleDataSource source;
    // An offset of 0 gives the bare list; any other leaves that much room in front for the header.
    // If memory runs out, that format is simply not offered.
    const auto offer = [&source](UINT format, const std::uint8_t* data, std::size_t size, std::size_t offset) {
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, offset + size);
        if (!block)
            return;
        auto* at = static_cast<std::uint8_t*>(GlobalLock(block));
        std::memcpy(at + offset, data, size);
        if (offset) {
            // Other programs read the files of a drag as the shell's list (file URLs).
            DROPFILES header{};
            // Tells the reader where the paths start. The other fields stay zero, which marks the
            // list as single-byte text.
            header.pFiles = DWORD(offset);
            std::memcpy(at, &header, sizeof header);
        }
        GlobalUnlock(block);
        source.CacheGlobalData(CLIPFORMAT(format), block);
    };
    offer(folders ? DesignListClipboardFormat() : DesignCardClipboardFormat(), bytes.data(), bytes.size(), 0);
    if (folders)
        offer(CF_HDROP, bytes.data(), bytes.size(), sizeof(DROPFILES));
    // Does not return until the drag is over, so the source can be a local variable.
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
    if (folders && (effect == DROPEFFECT_COPY || effect == DROPEFFECT_MOVE))
        m_List.RefreshListing(FALSE);
    // The flag describes this drag alone and must not outlast it.
    m_List.m_bWritePanelDrop = FALSE;
    return effect;
}

void CVaultFileCommands::OnCopy() {
    CopyToClipboard(FALSE);
}

void CVaultFileCommands::OnCut() {
    CopyToClipboard(TRUE);
}

void CVaultFileCommands::OnUpdateCopy(CCmdUI* ui) {
    // Serves Copy and Cut alike; the number in ui tells which of them is asked about.
    ui->Enable(Refusal(ui->m_nID) == 0);
}

// Gives 0 when the command may run, else the message saying why not. The tests go from the general
// to the particular, so the user is told of the wrong mode before the missing focus, and of the
// focus before the selection.
UINT CVaultFileCommands::Refusal(UINT command) {
    // Without a callback set, the list counts as not focused.
    const bool listFocused = m_ListFocused && m_ListFocused();
    const int selected = int(m_List.List().GetSelectedCount());
    switch (command) {
    case ID_EDIT_COPY:
    case ID_EDIT_CUT:
    case DeleteCommand:
    case RenameDesignCommand:
        if (!m_Tree.IsFolderMode())
            return VaultIds::CardDesignsNotFiles;
        if (!listFocused)
            return VaultIds::ClickListFirst;
        if (command == RenameDesignCommand && selected != 1)
            // Every row names a file, search results too.
            return selected == 0 ? VaultIds::ChooseDesignFirst : VaultIds::ChooseJustOneDesign;
        return selected > 0 ? 0 : VaultIds::ChooseDesignsFirst;
    case ID_EDIT_PASTE:
        if (!m_Tree.IsFolderMode())
            return VaultIds::CardDesignsNotFiles;
        // Unlike the commands above, paste also works from the tree, as it needs a folder and no
        // selected design.
        if (!listFocused && !(m_TreeFocused && m_TreeFocused()))
            return VaultIds::ClickListOrTreeFirst;
        if (!IsRealFolder(m_Tree.GetCurrentPath()))
            return VaultIds::PasteNeedsFolder;
        // Looks only for the format; whether the block keeps the rules is found out at the paste
        // itself.
        return IsClipboardFormatAvailable(DesignListClipboardFormat()) ? 0 : VaultIds::NoDesignsOnClipboard;
    default:
        return 0;
    }
}

void CVaultFileCommands::OnPaste() {
    PasteInto(m_Tree.GetCurrentPath());
}

void CVaultFileCommands::OnUpdatePaste(CCmdUI* ui) {
    ui->Enable(Refusal(ID_EDIT_PASTE) == 0);
}

void CVaultFileCommands::OnPasteIntoFolder() {
    // The tree's context menu works on the folder it was opened over, which it selected.
    if (const CLeftView::Node* node = m_Tree.SelectedNode())
        PasteInto(node->path);
}

void CVaultFileCommands::OnUpdatePasteIntoFolder(CCmdUI* ui) {
    const CLeftView::Node* node = m_Tree.SelectedNode();
    // Refusal is not asked, since the context menu acts on the selected node whatever has the
    // focus.
    ui->Enable(node && IsRealFolder(node->path) && IsClipboardFormatAvailable(DesignListClipboardFormat()));
}

void CVaultFileCommands::OnDelete() {
    // A negative state means that the key is down: with Shift held the designs are deleted for
    // good, otherwise they go to the trash.
    DeleteSelected(GetKeyState(VK_SHIFT) < 0);
}

void CVaultFileCommands::OnUpdateDelete(CCmdUI* ui) {
    ui->Enable(Refusal(DeleteCommand) == 0);
}

void CVaultFileCommands::OnRenameDesign() {
    RenameSelected();
}

void CVaultFileCommands::OnUpdateRenameDesign(CCmdUI* ui) {
    ui->Enable(Refusal(RenameDesignCommand) == 0);
}
