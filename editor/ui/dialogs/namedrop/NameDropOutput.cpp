// One design per name: every row committed into the document for a moment and saved under a
// numbered name, into the link program's folder or a folder of the user's choice; the document
// is put back as it was whatever the outcome.
#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"

#include "editor/ui/dialogs/namedrop/CopyDlg.h"
#include "editor/ui/dialogs/namedrop/NameDropFiles.h"
#include "editor/ui/dialogs/namedrop/NameDropToFolderDlg.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/lettering/EmbText.h"

#include "platform/core/files/SystemPath.h"
#include "platform/ui/resources/Resources.h"

#include <filesystem>
#include <system_error>

#include <vector>

namespace {

// Both limits are compared with the number of design files already in the folder plus the names
// still to be written.
constexpr int kNameDropDistributorLimit = 500;
constexpr int kNameDropMachineLimit = 100;
// The messages say which folder is full: the link program's own queue, or a machine's.
constexpr UINT kNameDropDistributorFull = 9369;
constexpr UINT kNameDropMachineFull = 9370;
constexpr UINT kNameDropOutputPathTooLong = 8849;
constexpr UINT kNameDropSaved = 9368;

// The pattern takes in more than .pes, and the count covers whatever matches it, not just files
// written from this dialog.
int NameDropDesignFiles(const CString& folder) {
    CStringArray names;
    ListDesignFiles(folder, "*.PE?", names);
    return int(names.GetSize());
}

// Compares text only, after unifying the slashes and dropping trailing ones:
// "C:\Link\Distributor\" equals "C:/Link/Distributor". The parameters are copies, so the callers'
// strings keep their form. A lone "/" is kept as the root.
bool NameDropSameFolder(CString a, CString b) {
    a.Replace('\\', '/');
    b.Replace('\\', '/');
    while (a.GetLength() > 1 && a[a.GetLength() - 1] == '/')
        a = a.Left(a.GetLength() - 1);
    while (b.GetLength() > 1 && b[b.GetLength() - 1] == '/')
        b = b.Left(b.GetLength() - 1);
    return a == b;
}

CString NameDropWithSeparator(const CString& folder) {
    // An empty folder stays empty; adding a separator would turn it into the root.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/' || folder[folder.GetLength() - 1] == '\\')
        return folder;
    return folder + "/";
}

} // namespace

// The row has to be shown and applied to the document before SaveDesign, since the export writes
// what the document holds at that moment. The document keeps this row's content afterwards, so
// whoever calls this must finish with RestoreAfterOutput. Rows count from 0, the exported number
// from 1.
BOOL CNameDropListDlg::SaveRow(int row, const CString& path) {
    ShowName(row, FALSE);
    SetRowCount(NameCount());
    ApplyCopiesToDocument(m_work, FALSE);
    const BOOL saved = SaveDesign(path, row + 1);
    m_Host.UpdateSewingOrderWindow();
    return saved;
}

BOOL CNameDropListDlg::SaveDesign(const CString& path, int number) {
    return m_Doc.ExportNameDropDesign(path, number, GetSafeHwnd());
}

// Expects the set that CopyTextObjects filled before the first SaveRow; a later copy would already
// hold some row's text.
void CNameDropListDlg::RestoreAfterOutput(const WorkingSet& restore) {
    ApplyCopiesToDocument(restore, TRUE);
    m_Host.UpdateSewingOrderWindow();
}

INT_PTR CNameDropListDlg::AskCopyChoice(const CString& name, BOOL single, int& choice, int& applyToAll) {
    // Mode 1 hides the box that applies the answer to all files, which has no use when there is
    // just one name.
    CCopyDlg dialog(single ? 1 : 0, this);
    dialog.m_Message = name;
    dialog.m_nChoice = choice;
    dialog.m_nCheck = applyToAll;
    const INT_PTR answer = dialog.DoModal();
    // The caller's values change only on OK, so a cancelled question leaves the previous answer in
    // place.
    if (answer == IDOK) {
        choice = dialog.m_nChoice;
        applyToAll = dialog.m_nCheck;
    }
    return answer;
}

BOOL CNameDropListDlg::ChooseOutputFolder(CString& result) {
    CNameDropToFolderDlg dialog(this, m_Doc.DocServices(), m_Doc.GetTitle());
    if (dialog.DoModal() != IDOK)
        return FALSE;
    result = dialog.m_Result;
    return TRUE;
}

void CNameDropListDlg::OnSendToLink() {
    FinishEdit();
    CString target = m_Host.TransferToLinkFolder();
    if (target.IsEmpty())
        return;
    target = NameDropWithSeparator(target);
    const int n = NameCount();
    const CString distributor = NameDropWithSeparator(m_Host.GetLinkFolder()) + "Distributor/";
    bool toDistributor = NameDropSameFolder(target, distributor);
    // The whole batch moves, never a part of it. With 95 files and 10 names the sum is 105, over
    // 100, so all go to the distributor folder; 90 and 10 still fit.
    if (!toDistributor && NameDropDesignFiles(target) + n > kNameDropMachineLimit) {
        target = distributor;
        toDistributor = true;
    }
    // Tested after the possible move, so it covers a distributor folder that was the target from
    // the start as well as one just switched to. Returning here is still free of cleanup, since
    // the document has not been touched.
    if (toDistributor && NameDropDesignFiles(target) + n > kNameDropDistributorLimit) {
        m_Doc.DocServices().ShowMessageBox(kNameDropDistributorFull, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    const int limit = toDistributor ? kNameDropDistributorLimit : kNameDropMachineLimit;
    const UINT limitMessage = toDistributor ? kNameDropDistributorFull : kNameDropMachineFull;
    // Counted afresh, because target may have become another folder above.
    int existing = NameDropDesignFiles(target);

    m_pWaitDlg = m_Host.MakeProgress(this);
    WorkingSet restore;
    // From here on the loop is left only by break, so each outcome reaches RestoreAfterOutput at
    // the end.
    CopyTextObjects(restore);
    CString base = m_Doc.GetTitle();
    // The search is case-sensitive and accepts ".pes" anywhere in the title. "Party" becomes
    // "Party.pes", while "Party.pes" stays as it is.
    if (base.Find(".pes") < 0)
        base += ".pes";
    CStringArray written;
    BOOL failed = FALSE, cancelled = FALSE;
    for (int i = 0; i < n; ++i) {
        // Cancelling is noticed between rows. Files saved before it stay in the folder and are
        // still listed for the link program below.
        if (m_pWaitDlg && m_pWaitDlg->PumpAndCheckCancel()) {
            cancelled = TRUE;
            break;
        }
        // The checks above left room for all n names, so this can fire only if the recount found
        // more files than they did.
        if (existing >= limit) {
            m_Doc.DocServices().ShowMessageBox(limitMessage, MB_ICONEXCLAMATION | MB_OK);
            break;
        }
        CString name = namedrop::MakeNumberedName(base, i);
        // A taken name is replaced by a unique one, so files waiting in the folder are not
        // overwritten.
        if (FileExistsInFolder(name, target))
            name = MakeUniqueFileName(name, target);
        // An empty name counts as a failure, and the short circuit then keeps SaveRow from running
        // with a bare folder path.
        if (name.IsEmpty() || !SaveRow(i, target + name)) {
            failed = TRUE;
            break;
        }
        written.Add(name);
        ++existing;
        if (m_pWaitDlg)
            m_pWaitDlg->SetProgress(float(i + 1) / float(n));
    }
    m_pWaitDlg.reset();
    if (!failed && !cancelled)
        CloseEditor();
    if (m_list.GetSafeHwnd()) {
        m_list.SetItemState(m_nCurRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.SetFocus();
    }
    // Depends on what was written and not on the flags, so the files of a run that stopped halfway
    // are passed on too.
    if (written.GetSize() > 0) {
        AppendToFileList(target, written);
        m_Host.StartLinkProgram();
    } else {
        // Nothing new: the list only looks changed, so that the link program reads it again.
        try {
            // The error_code overloads report a failed check or touch through error, which is
            // ignored because nothing later depends on it.
            std::error_code error;
            const std::filesystem::path list = std::filesystem::path(ToSystemPath(target.GetString())) / FileListName;
            if (std::filesystem::is_regular_file(list, error))
                std::filesystem::last_write_time(list, std::filesystem::file_time_type::clock::now(), error);
        } catch (...) {
            // A folder name the system cannot take has no list to touch.
        }
    }
    m_Host.ForgetFolderNotice();
    RestoreAfterOutput(restore);
    // Saving has moved the display from row to row, so the current row is shown again once the
    // document is restored.
    ShowName(m_nCurRow, FALSE);
}

void CNameDropListDlg::OnSaveToFolder() {
    FinishEdit();
    CString result;
    if (!ChooseOutputFolder(result)) {
        if (m_list.GetSafeHwnd())
            m_list.SetFocus();
        return;
    }
    if (!namedrop::NormalizeExtension(FALSE, result) || !namedrop::NormalizeExtension(FALSE, result)) {
        m_Doc.DocServices().ShowMessageBox(kNameDropOutputPathTooLong, MB_OK);
        return;
    }
    m_pWaitDlg = m_Host.MakeProgress(this);
    const int n = NameCount();
    WorkingSet restore;
    CopyTextObjects(restore);
    // Both live outside the loop so that an answer given for one file can serve the files after
    // it.
    int choice = 0, applyToAll = 0;
    // FolderOf keeps the closing separator: for "D:/out/Party.pes" folder is "D:/out/" and
    // folderNoSlash "D:/out". The name is then whatever follows folder in the path.
    const CString folder = namedrop::FolderOf(result);
    const CString folderNoSlash = folder.GetLength() > 1 ? folder.Left(folder.GetLength() - 1) : folder;
    BOOL failed = FALSE, cancelled = FALSE;
    for (int i = 0; i < n; ++i) {
        if (m_pWaitDlg && m_pWaitDlg->PumpAndCheckCancel()) {
            cancelled = TRUE;
            break;
        }
        const CString path = namedrop::MakeNumberedName(result, i);
        const CString name = path.Mid(folder.GetLength());
        // The question comes up only for a file that exists, and no more once an answer was given
        // for all.
        if (!applyToAll && FileExistsInFolder(name, folderNoSlash)) {
            if (AskCopyChoice(name, n == 1, choice, applyToAll) != IDOK) {
                cancelled = TRUE;
                break;
            }
            if (choice == 1 && applyToAll)
                break;
        }
        // A file that is not there is always written under its name, whatever was chosen for
        // an earlier one.
        const bool exists = FileExistsInFolder(name, folderNoSlash) != FALSE;
        // Choice 0 writes over the existing file and 2 saves beside it under a unique name. Choice
        // 1 matches neither branch, so the existing file is kept and the row is not saved.
        if (!exists || choice == 0) {
            failed = !SaveRow(i, path);
        } else if (choice == 2) {
            const CString unique = MakeUniqueFileName(name, folderNoSlash);
            failed = unique.IsEmpty() || !SaveRow(i, folder + unique);
        }
        // A failed save leaves whatever file was there as it was: the document writes through a
        // temporary file and removes only that.
        if (failed)
            break;
        if (m_pWaitDlg)
            m_pWaitDlg->SetProgress(float(i + 1) / float(n));
    }
    m_pWaitDlg.reset();
    if (!cancelled && !failed)
        m_Doc.DocServices().ShowMessageBox(kNameDropSaved, MB_ICONINFORMATION | MB_OK);
    m_Host.ForgetFolderNotice();
    // Reached after success, failure and cancelling alike, since the loop has no return in it.
    RestoreAfterOutput(restore);
    SelectRow(m_nCurRow);
}
