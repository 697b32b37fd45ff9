/*
 * Extends the file-open dialog with a preview panel and a button for a design browser that is
 * supplied as m_Browse. A change of name or folder, or the preview switch, leads to
 * OnFileNameChange, which reads the design through ReadPreview and invalidates the area; the paint
 * callback of the area then calls DrawPreview. What is drawn depends on m_bPreview,
 * m_bPreviewValid and m_bReadOk, so these are set before the repaint comes. m_strLastPath spares
 * reading the same file twice in a row and is emptied where a new read must be forced.
 */
#include "editor/ui/io/OFileDialog.h"

#include "editor/model/io/converters/OfferedFileTypes.h"
#include "editor/model/io/linkfolders/LinkFolders.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/io/stitchfiles/PesFilter.h"
#include "editor/model/io/previews/PreviewHelpers.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"
#include "platform/core/files/SystemPath.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Styles.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int OpenPreviewAreaId = 1635;
constexpr int OpenPreviewCheckId = 1636;
constexpr int OpenBrowseButtonId = 700;
constexpr int OpenTypeComboId = 1136;
constexpr int OpenNameBoxId = 1148;
constexpr UINT OpenUnreadableText = 3000;
constexpr UINT OpenNoStitchesText = 654;

int CompareNoCaseForSort(const CString& a, const CString& b) {
    return a.CompareNoCase(b);
}

// Whether path names an existing file that is no folder.
bool IsExistingFile(const CString& path) {
    try {
        struct stat info {};
        return !path.IsEmpty() && ::stat(ToSystemPath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
    } catch (const CFileException&) {
        return false;
    }
}

CString CurrentFolder() {
    char cwd[4096];
    try {
        return ::getcwd(cwd, sizeof cwd) ? FromSystemPath(cwd) : CString();
    } catch (const CFileException&) {
        return CString();
    }
}

} // namespace

BEGIN_MESSAGE_MAP(COFileDialog, CFileDialog)
    ON_BN_CLICKED(OpenBrowseButtonId, &COFileDialog::OnBrowse)
    ON_BN_CLICKED(OpenPreviewCheckId, &COFileDialog::OnPreviewSwitch)
    ON_WM_SIZE()
END_MESSAGE_MAP()

COFileDialog::COFileDialog()
    : CFileDialog(TRUE, nullptr, nullptr, OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE,
                  OfferedFileTypes(AfxLoadString(1125))),
      m_strTitle(AfxLoadString(1124)), m_strOpenText(AfxLoadString(1126)) {
    // m_ofn keeps just a pointer to the text, so m_strTitle has to stay unchanged while the dialog
    // is open.
    m_ofn.lpstrTitle = m_strTitle;
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD);
    m_Area.m_Paint = [this](CDC* dc, const CRect& client) { DrawPreview(dc, client); };
}

void COFileDialog::DoDataExchange(CDataExchange* dx) {
    CFileDialog::DoDataExchange(dx);
    DDX_Control(dx, OpenPreviewAreaId, m_Area);
}

BOOL COFileDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    // This panel is a child window of the real dialog, so the Open button, the type list and the
    // name box are reached through GetParent.
    if (CWnd* host = GetParent())
        host->SetDlgItemText(IDOK, m_strOpenText);
    CheckDlgButton(OpenPreviewCheckId, m_bPreview ? 1 : 0);
    // Without a design browser in the program the button has nothing to open.
    if (CWnd* browse = GetDlgItem(OpenBrowseButtonId))
        browse->EnableWindow(m_Browse ? TRUE : FALSE);
    PlaceBelowPreview(this, OpenPreviewAreaId, OpenPreviewCheckId, OpenBrowseButtonId);
    return TRUE;
}

// Starts from a blank design, so nothing of the last file remains. The extension picks the reader:
// "rose.dst" goes to ReadDesignFile, "rose.pes" to CPesFilter, and a name without a dot is not
// read and ends with the unreadable message.
void COFileDialog::ReadPreview(const CString& path) {
    ++m_nReads;
    m_bReadOk = FALSE;
    m_bThreadColors = FALSE;
    m_PreviewDesign = CMorvSew();
    const CString name = FileNameOf(path);
    const int dot = name.ReverseFind('.');
    if (dot >= 0 && name.Mid(dot + 1).CompareNoCase("pes") != 0) {
        // The machines' stitch files open as new designs: their stitches are the preview, read
        // as the import reads them (in thread colours already).
        DesignReadOptions options;
        options.colData = m_pColData;
        CWaitCursor wait;
        m_bReadOk = ReadDesignFile(path, m_PreviewDesign, options);
        m_bThreadColors = m_bReadOk;
    } else if (dot >= 0) {
        CFile file;
        if (file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
            CWaitCursor wait;
            try {
                CArchive ar(&file, CArchive::load, 4096);
                CPesFilter reader(m_pColData);
                int error = 0;
                m_bReadOk = reader.ImportPes(ar, &m_PreviewDesign, &error, FALSE) ? TRUE : FALSE;
            } catch (const CException&) {
                m_bReadOk = FALSE;
            }
        }
    }
    if (!m_bReadOk) {
        // A reader that fails midway may have filled part of the design; that part is thrown away.
        m_PreviewDesign = CMorvSew();
        m_strMessage = AfxLoadString(OpenUnreadableText);
    }
}

void COFileDialog::OnFileNameChange() {
    m_strMessage.Empty();
    if (!m_bPreview) {
        m_Area.Invalidate();
        return;
    }
    const CString path = GetPathName();
    if (path == m_strLastPath)
        return;
    m_strLastPath = path;
    const CString name = FileNameOf(path);
    // A typed pattern such as "*.pes" names no single file, so the preview goes blank.
    if (name.FindOneOf("*?") >= 0) {
        m_bPreviewValid = FALSE;
        m_Area.Invalidate();
        return;
    }
    if (!IsExistingFile(path)) {
        m_bPreviewValid = FALSE;
    } else {
        m_bPreviewValid = TRUE;
        ReadPreview(path);
    }
    // Designs read by CPesFilter are converted to thread colours here; m_bThreadColors keeps those
    // from ReadDesignFile from being converted a second time.
    if (m_pColData && !m_bThreadColors)
        m_PreviewDesign.ConvertColorsToSewIDs(*m_pColData);
    m_Area.Invalidate();
}

void COFileDialog::OnFolderChange() {
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COFileDialog::OnPreviewSwitch() {
    m_bPreview = IsDlgButtonChecked(OpenPreviewCheckId) ? TRUE : FALSE;
    // Without this, switching the preview on again for the same file would stop at the path
    // comparison and neither read nor repaint.
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COFileDialog::DrawPreview(CDC* dc, const CRect& client) {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    dc->FillSolidRect(&client, face);
    if (!m_bPreview || !m_bPreviewValid)
        return;
    // A file that was read but holds no stitches gets its own message on white; a failure to read
    // or draw gets the other message on the button face colour.
    if (m_PreviewDesign.m_Sew.GetSize() == 0 && m_bReadOk) {
        dc->FillSolidRect(&client, RGB(255, 255, 255));
        DrawCenteredMessage(dc, AfxLoadString(OpenNoStitchesText), client, RGB(255, 255, 255));
        return;
    }
    if (!m_bReadOk || !DrawStitchPreview(dc, client, m_PreviewDesign, m_pColData, 2, FALSE)) {
        dc->FillSolidRect(&client, face);
        // The message can be empty here, either because just the drawing failed or because
        // OnFileNameChange emptied it for an unchanged path and read nothing.
        DrawCenteredMessage(dc, m_strMessage.IsEmpty() ? AfxLoadString(OpenUnreadableText) : m_strMessage, client, face);
    }
}

// For the texts "PES", "*.pes", "Others", "*.dst;*.exp", index 1 gives "*.dst;*.exp". A missing
// filter, a negative index or one past the last entry gives an empty string.
CString COFileDialog::PatternsOfType(const char* filter, int index) {
    if (!filter || index < 0)
        return CString();
    // Pairs of a description and a pattern list, each ended by a NUL, the whole by two.
    const char* p = filter;
    for (int entry = 0; *p; ++entry) {
        p += std::strlen(p) + 1; // the description
        if (entry == index)
            return CString(p);
        if (!*p)
            break;
        p += std::strlen(p) + 1; // the pattern list
    }
    return CString();
}

// The names of all patterns end in one sorted list: with "*.pes;*.dst", "b.pes" is found first and
// "A.dst" later, yet "A.dst" comes out ahead.
std::vector<CString> COFileDialog::SortedMatches(const CString& folder, const CString& patterns) {
    std::vector<CString> names;
    int start = 0;
    for (;;) {
        // Tokenize sets start to -1 once no pattern is left, which ends the loop; an empty pattern
        // list therefore gives no names.
        const CString pattern = patterns.Tokenize(";", start);
        if (start < 0)
            break;
        CStringArray found;
        ListDesignFiles(folder, pattern, found);
        for (INT_PTR i = 0; i < found.GetSize(); ++i) {
            // Before the first name that compares greater: equal names keep their order.
            const auto at = std::upper_bound(names.begin(), names.end(), found[i],
                                             [](const CString& a, const CString& b) { return CompareNoCaseForSort(a, b) < 0; });
            names.insert(at, found[i]);
        }
    }
    return names;
}

void COFileDialog::OnBrowse() {
    if (!m_Browse)
        return;
    CString folder = CurrentFolder();
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] != '/')
        folder += "/";
    m_bPreviewValid = FALSE;
    m_Area.Invalidate();
    int type = 0;
    if (CWnd* host = GetParent())
        if (CWnd* combo = host->GetDlgItem(OpenTypeComboId))
            type = int(combo->SendMessage(CB_GETCURSEL, 0, 0));
    const std::vector<CString> names = SortedMatches(folder, PatternsOfType(m_ofn.lpstrFilter, type));
    const CString chosen = m_Browse(m_strOpenText, folder, GetPathName(), names);
    if (!chosen.IsEmpty()) {
        if (CWnd* host = GetParent()) {
            host->SetDlgItemText(OpenNameBoxId, chosen);
            // SendMessage returns after the host has handled the command, so the lines below still
            // run once the dialog was told to accept the file.
            host->SendMessage(WM_COMMAND, IDOK, 0);
        }
        m_bPreviewValid = TRUE;
    }
    // With or without a chosen file the last path is forgotten, so that the preview blanked above
    // is worked out afresh.
    m_strLastPath.Empty();
    OnFileNameChange();
}

void COFileDialog::OnSize(UINT type, int cx, int cy) {
    CFileDialog::OnSize(type, cx, cy);
    PlaceBelowPreview(this, OpenPreviewAreaId, OpenPreviewCheckId, OpenBrowseButtonId);
}

void PlaceBelowPreview(CWnd* panel, int areaId, int checkId, int buttonId) {
    CWnd* area = panel->GetDlgItem(areaId);
    CWnd* check = panel->GetDlgItem(checkId);
    if (!area || !check)
        return;
    CRect areaRect, checkRect;
    area->GetWindowRect(&areaRect);
    panel->ScreenToClient(&areaRect);
    check->GetWindowRect(&checkRect);
    // Centres the check box under the area, and the button takes the same left edge: an area from
    // 10 to 210 and a box 80 wide give x = 70.
    const int x = (areaRect.left + areaRect.right - checkRect.Width()) >> 1;
    const int y = areaRect.bottom + 5;
    check->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (CWnd* button = buttonId ? panel->GetDlgItem(buttonId) : nullptr)
        button->SetWindowPos(nullptr, x, y + checkRect.Height() + 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
