// The name drop dialog's CSV commands: the names of every text read from or written to a file.
#include "editor/ui/dialogs/namedrop/NameDropListDlg.h"

#include "editor/ui/dialogs/namedrop/NameDropFiles.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/services/DialogFolders.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/AtomicFile.h"
#include "platform/core/files/RegularFile.h"
#include "platform/core/files/SystemPath.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/commondialogs/FileDialog.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>

namespace {

// Moves the name lists between the dialog's working text copies and a CSV file; the document's own
// texts are not touched here. Both command handlers run the same path: finish the open cell, ask
// for a file, complete its extension, remember its folder, then read or write. Reading replaces
// the lists in m_work.texts and rebuilds the grid from them, while writing only collects them.
// Failures are shown to the user where they occur, so the handlers do not look at the returned
// BOOL.
constexpr const char* kNameDropSection = "Sysenv";
constexpr const char* kCsvDirectoryKey = "CsvDirectory";
constexpr UINT kNameDropPathTooLong = 8849;
constexpr UINT kNameDropTooManyRows = 9328;
constexpr UINT kNameDropCsvFilter = 9356;
constexpr UINT kNameDropAccessDenied = 0xF124;
constexpr UINT kNameDropCannotOpen = 0xF101;
constexpr UINT kNameDropCannotSave = 0xF102;

// The reason a file could not be opened, as the user is told.
void NameDropReportFileError(CHoopdeskDoc& doc, const CString& path, BOOL saving) {
    // The error_code form of status does not throw; when the query fails or the file does not
    // exist, readOnly stays false and the general open or save text is used.
    std::error_code error;
    const std::filesystem::path file(ToSystemPath(path.GetString()));
    const auto status = std::filesystem::status(file, error);
    const bool readOnly = !error && std::filesystem::exists(status) &&
                          (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none;
    CString text;
    AfxFormatString1(text, readOnly ? kNameDropAccessDenied : saving ? kNameDropCannotSave : kNameDropCannotOpen,
                     path);
    doc.DocServices().ShowMessageText(text, MB_ICONEXCLAMATION | MB_OK, 0);
}

} // namespace

BOOL CNameDropListDlg::ChooseCsvFile(BOOL read, CString& path) {
    IHoopdeskDocServices& services = m_Doc.DocServices();
    CString folder = services.GetProfileString(kNameDropSection, kCsvDirectoryKey, "");
    // On first use the documents folder is stored at once, so the key is filled even if the dialog
    // is then cancelled.
    if (folder.IsEmpty()) {
        folder = services.GetDocumentsFolder();
        services.WriteProfileString(kNameDropSection, kCsvDirectoryKey, folder);
    }
    CString name;
    if (!read)
        name = AfxLoadString(61443) + ".csv";
    CFileDialog dialog(read, "csv", read ? nullptr : name.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       AfxLoadString(kNameDropCsvFilter), this);
    // A remembered folder that has gone opens the dialog in the program's folder of the documents.
    folder = dialogfolders::StartFolder(folder, services.GetDocumentsFolder());
    // The dialog structure keeps only a pointer into folder's buffer, so folder must stay alive
    // and unchanged until DoModal has returned.
    dialog.GetOFN().lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    return TRUE;
}

// Until the bytes have been read, a failure returns with the working names and the grid as they
// were. After that the method succeeds; too many rows only bring a notice, and the first 500 are
// kept.
BOOL CNameDropListDlg::ReadNamesFromFile(const CString& path) {
    std::string system;
    try {
        system = ToSystemPath(path.GetString());
    } catch (const CException&) {
        NameDropReportFileError(m_Doc, path, FALSE);
        return FALSE;
    }
    CWaitCursor wait;
    // Only a regular file, and no more of it than a list of names takes.
    std::string bytes;
    // The result is an errno value, 0 for success. EFBIG is handled apart from the rest because a
    // file over the limit of 8 MB gets its own report, worded through a memory exception.
    const int error = ReadRegularFile(system, namedrop::kMaxCsvBytes, bytes);
    if (error == EFBIG) {
        const CMemoryException tooLarge;
        m_Doc.ReportSaveLoadException(path, &tooLarge, FALSE, kNameDropCannotOpen);
        return FALSE;
    }
    if (error != 0) {
        NameDropReportFileError(m_Doc, path, FALSE);
        return FALSE;
    }
    const namedrop::NameCsvRows read = namedrop::ReadNameCsv(bytes, m_nColumns);
    const int rows = int(read.rows.size());
    // The file is turned from rows into columns: field k of each row belongs to text k, so the
    // order of m_work.texts is the column order. Every text ends with exactly rows names, missing
    // fields being empty ones.
    for (size_t k = 0; k < m_work.texts.size(); ++k) {
        std::vector<std::u16string> names;
        names.reserve(read.rows.size());
        for (const auto& row : read.rows)
            names.push_back(k < row.size() ? row[k] : std::u16string());
        m_work.texts[k]->SetNames(names);
    }
    // An empty file leaves every text without names: the grid is seeded from their wording.
    if (rows == 0)
        for (auto& copy : m_work.texts)
            copy->SetNameIndex(-1);
    if (m_list.GetSafeHwnd()) {
        m_list.DeleteAllItems();
        // One row more than the names is inserted, for appending: 3 names give rows 0 to 3. No
        // names still give rows 0 and 1, and 500 names give rows 0 to 499 with no append row.
        const int highest = rows >= namedrop::kMaxNames ? namedrop::kMaxNames - 1 : std::max(rows, 1);
        for (int row = 0; row <= highest; ++row)
            m_list.InsertItem(row, "");
        m_list.m_nLastRow = std::min(rows, namedrop::kMaxNames);
    }
    LoadNamesIntoGrid();
    if (read.overflow)
        m_Doc.DocServices().ShowMessageBox(kNameDropTooManyRows, MB_ICONINFORMATION | MB_OK);
    // Both the current and the previous cell go back to the first name cell, since the old
    // position may lie beyond the new list. Name columns count from 1.
    m_nPrevRow = m_nCurRow = 0;
    m_nPrevCol = m_nCurCol = 1;
    SelectRow(0);
    UpdateButtons(TRUE, TRUE);
    return TRUE;
}

BOOL CNameDropListDlg::WriteNamesToFile(const CString& path) {
    CWaitCursor wait;
    std::vector<std::vector<std::u16string>> columns;
    for (const auto& copy : m_work.texts)
        columns.push_back(copy->GetNames());
    // NameCount() decides the number of lines; a text whose list is shorter writes empty fields
    // for the rest.
    const std::string bytes = namedrop::WriteNameCsv(columns, NameCount());
    // Through the one atomic writer: a failed write leaves an earlier file as it was.
    std::string target;
    try {
        target = ToSystemPath(path.GetString());
    } catch (...) {
        NameDropReportFileError(m_Doc, path, TRUE);
        return FALSE;
    }
    std::error_code error;
    // A write-protected file is refused before the writer is tried. A file that does not exist yet
    // is not read-only and goes on to be created.
    const bool readOnly = std::filesystem::exists(target, error) &&
                          (std::filesystem::status(target, error).permissions() &
                           std::filesystem::perms::owner_write) == std::filesystem::perms::none;
    if (readOnly || WriteFileAtomically(target, bytes.data(), bytes.size()) != 0) {
        NameDropReportFileError(m_Doc, path, TRUE);
        return FALSE;
    }
    SelectRow(m_nCurRow);
    return TRUE;
}

namespace {

// The chosen file's folder is remembered for the next choice.
void NameDropRememberCsvFolder(CHoopdeskDoc& doc, const CString& path) {
    IHoopdeskDocServices& services = doc.DocServices();
    // The folder keeps its last separator, and a path without one gives an empty folder, which is
    // not stored.
    const CString folder = namedrop::FolderOf(path);
    if (!folder.IsEmpty() && folder != services.GetProfileString(kNameDropSection, kCsvDirectoryKey, ""))
        services.WriteProfileString(kNameDropSection, kCsvDirectoryKey, folder);
}

} // namespace

void CNameDropListDlg::OnReadCsv() {
    FinishEdit();
    CString path;
    if (!ChooseCsvFile(TRUE, path))
        return;
    // The path is changed in place: "team.CSV" becomes "team.csv", and "team.txt" becomes
    // "team.txt.csv".
    if (!namedrop::NormalizeExtension(TRUE, path)) {
        m_Doc.DocServices().ShowMessageBox(kNameDropPathTooLong, MB_OK);
        return;
    }
    NameDropRememberCsvFolder(m_Doc, path);
    ReadNamesFromFile(path);
}

void CNameDropListDlg::OnWriteCsv() {
    // The open cell must be committed first, or the name being typed would be absent from the
    // file.
    FinishEdit();
    CString path;
    if (!ChooseCsvFile(FALSE, path))
        return;
    if (!namedrop::NormalizeExtension(TRUE, path)) {
        m_Doc.DocServices().ShowMessageBox(kNameDropPathTooLong, MB_OK);
        return;
    }
    NameDropRememberCsvFolder(m_Doc, path);
    WriteNamesToFile(path);
}
