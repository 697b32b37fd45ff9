#include "editor/ui/dialogs/EFileDialog.h"

#include "editor/model/io/converters/ExportNames.h"
#include "editor/model/io/converters/OfferedFileTypes.h"
#include "editor/model/services/DialogFolders.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// The listed formats' extensions (and the native one) that a proposed name gives up.
constexpr const char* kExportDlgKnownExtensions[] = {".HUS", ".DST", ".EXP", ".PCS", ".VIP", ".SHV",
                                                     ".JEF", ".SEW", ".CSD", ".XXX", ".PES"};

BOOL ExportDlgIsKnownExtension(const CString& extension) {
    for (const char* known : kExportDlgKnownExtensions)
        if (extension.CompareNoCase(known) == 0)
            return TRUE;
    return FALSE;
}

} // namespace

CEFileDialog::CEFileDialog(CWnd* parent, const CString& exportFolder, int filterIndex,
                           const CString& documentsFolder, const CString& documentTitle)
    // The replace question is the dialog's own, for the name the export writes (below), not the
    // one typed.
    : CFileDialog(FALSE, nullptr, nullptr, OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, nullptr, parent),
      m_strDocumentTitle(documentTitle) {
    m_strExportFolder = exportFolder;
    if (m_strExportFolder.IsEmpty()) {
        m_strExportFolder = documentsFolder;
        m_bFolderDefaulted = TRUE;
    }
    m_strExportFolder = dialogfolders::StartFolder(m_strExportFolder, documentsFolder);

    m_strTitle = AfxLoadString(TitleString);
    // Only the formats that can be written are offered; the stored index names a format of the
    // whole list.
    const CString filter = OfferedFileTypes(AfxLoadString(FilterString), &m_FormatOfType);
    m_strFilterList.assign(filter.GetString(), std::size_t(filter.GetLength()));
    for (char& c : m_strFilterList)
        if (c == '|')
            c = '\0';
    // The list must end in two NULs even when the resource text lacks its closing bars.
    m_strFilterList.append(2, '\0');
    // A format not offered, or a stored index past the list, would open on no type at all; the
    // first type stands in.
    const auto shown = std::find(m_FormatOfType.begin(), m_FormatOfType.end(), filterIndex);
    m_nFilterIndex = shown == m_FormatOfType.end() ? 1 : int(shown - m_FormatOfType.begin()) + 1;

    m_ofn.lpstrInitialDir = m_strExportFolder;
    m_ofn.nFilterIndex = DWORD(m_nFilterIndex);
    m_ofn.lpstrTitle = m_strTitle;
    m_ofn.lpstrFilter = m_strFilterList.c_str();
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);

    CString name = documentTitle;
    AddTypeExtension(name);
    std::strncpy(m_szFileName.data(), name.GetString(), m_szFileName.size() - 1);
    m_ofn.lpstrFile = m_szFileName.data();
    m_ofn.nMaxFile = DWORD(m_szFileName.size());
    SetDefaultExtension();
}

INT_PTR CEFileDialog::DoModal() {
    return CFileDialog::DoModal() == IDCANCEL ? IDCANCEL : IDOK;
}

BOOL CEFileDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    return TRUE;
}

int CEFileDialog::FormatIndex() const {
    const int shown = int(m_ofn.nFilterIndex);
    return shown >= 1 && size_t(shown) <= m_FormatOfType.size() ? m_FormatOfType[size_t(shown - 1)] : 1;
}

CString CEFileDialog::PatternOf(int filterIndex) const {
    if (filterIndex < 1)
        return CString();
    // Strings alternate description and pattern; the list ends at an empty string.
    const char* entry = m_strFilterList.c_str();
    const char* const end = entry + m_strFilterList.size();
    for (int i = 1; entry < end && *entry; ++i) {
        if (i == 2 * filterIndex)
            return CString(entry);
        entry += std::strlen(entry) + 1;
    }
    return CString();
}

void CEFileDialog::AddTypeExtension(CString& name) {
    const int dot = name.ReverseFind('.');
    if (dot >= 0 && ExportDlgIsKnownExtension(name.Mid(dot)))
        name = name.Left(dot);
    const CString pattern = PatternOf(int(m_ofn.nFilterIndex));
    if (!pattern.IsEmpty())
        name += pattern.Mid(1);
    m_nFilterIndex = int(m_ofn.nFilterIndex);
}

void CEFileDialog::SetDefaultExtension() {
    const CString pattern = PatternOf(int(m_ofn.nFilterIndex));
    const CString extension = pattern.GetLength() > 2 ? pattern.Mid(2) : CString();
    SetDefExt(extension);
    m_nFilterIndex = int(m_ofn.nFilterIndex);
}

void CEFileDialog::OnTypeChange() {
    SetDefaultExtension();
    CString name = GetFileName();
    if (name.IsEmpty())
        name = m_strDocumentTitle;
    AddTypeExtension(name);
    SetControlText(edt1, name);
}

BOOL CEFileDialog::OnFileNameOK() {
    const CString chosen = GetPathName();
    // A typed extension of an offered format chooses it: "rose.hus" under DST is a HUS file.
    if (const int typed = ExportFormatOfName(chosen)) {
        const auto shown = std::find(m_FormatOfType.begin(), m_FormatOfType.end(), typed);
        if (shown != m_FormatOfType.end()) {
            const int type = int(shown - m_FormatOfType.begin()) + 1;
            ChooseType(type);
            m_ofn.nFilterIndex = DWORD(type);
            m_nFilterIndex = type;
        }
    }
    m_strFinalPath = ExportFinalPath(chosen, FormatIndex());
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::path(m_strFinalPath.GetString()), error);
    if (exists && AskReplace(m_strFinalPath) != IDYES)
        return TRUE;
    return FALSE;
}
