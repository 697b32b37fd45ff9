/*
 * Adds a pattern preview to the system's open dialog. A change of name, folder or check box ends
 * in OnFileNameChange, which reads the file into the pattern, sets the valid flag or a message,
 * and invalidates the preview area. Painting happens later, when the area calls back into
 * DrawPreview, which only uses that state and reads no file. The last path works as a cache key,
 * and emptying it forces a new read.
 */
#include "patternmaker/frame/OpenDialog.h"

#include "patternmaker/frame/PatternBrowser.h"

#include "stitch/patterns/PatternFile.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/SysColors.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <filesystem>

BEGIN_MESSAGE_MAP(COFileDialog, CFileDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

COFileDialog::COFileDialog(CWnd* parent, IMakerProgram* program)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_EXPLORER,
                  AfxLoadString(250), parent, 0, FALSE),
      m_pProgram(program) {
    // With OFN_ENABLETEMPLATE the system looks the template up in this module, so both fields must
    // be set before the dialog is shown.
    m_ofn.hInstance = AfxGetResourceHandle();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(kTemplate);
    m_area.m_Paint = [this](CDC* dc, const CRect& area) { DrawPreview(dc, area); };
}

void COFileDialog::DoDataExchange(CDataExchange* dx) {
    CFileDialog::DoDataExchange(dx);
    DDX_Control(dx, kPreview, m_area);
}

BOOL COFileDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    CheckDlgButton(kPreviewCheck, m_bPreview ? 1 : 0);
    OnTypeChange();
    return TRUE;
}

void COFileDialog::OnTypeChange() {
    // The filter index counts from 1 and is also the mode OnBrowse hands to the browser, which
    // lists files only for 1 (both kinds), 2 (.vfp) and 3 (.vmp).
    const DWORD index = GetOFN().nFilterIndex;
    if (CWnd* browse = GetDlgItem(kBrowse))
        browse->EnableWindow(index >= 1 && index <= 3);
}

void COFileDialog::OnFolderChange() {
    m_strLastPath.Empty();
    OnFileNameChange();
}

BOOL COFileDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = int(LOWORD(wParam));
    if (id == kPreviewCheck && HIWORD(wParam) == BN_CLICKED) {
        m_bPreview = IsDlgButtonChecked(kPreviewCheck) ? 1 : 0;
        // Without this, switching the preview back on for an unchanged name would stop at the path
        // comparison and read nothing.
        m_strLastPath.Empty();
        OnFileNameChange();
        return TRUE;
    }
    if (id == kBrowse && HIWORD(wParam) == BN_CLICKED) {
        OnBrowse();
        return TRUE;
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

void COFileDialog::OnFileNameChange() {
    m_strMessage.Empty();
    auto repaint = [this] {
        if (m_area.m_hWnd)
            m_area.Invalidate();
    };
    // This comes before the path comparison, so switching the preview off repaints even when the
    // name is the same.
    if (!m_bPreview) {
        repaint();
        return;
    }
    const CString path = GetPathName();
    if (path == m_strLastPath)
        return;
    m_strLastPath = path;
    const CString name = GetFileName();
    // A typed wildcard is a filter, not a file, so the preview goes blank without a message.
    if (name.Find('*') >= 0 || name.Find('?') >= 0) {
        m_bValid = false;
        repaint();
        return;
    }
    // The overload taking an error code does not throw; a path that cannot be examined counts as
    // not regular.
    std::error_code error;
    // Only a regular file is read.
    if (path.IsEmpty() || !std::filesystem::is_regular_file(path.GetString(), error)) {
        m_bValid = false;
    } else {
        // With no dot ReverseFind gives -1, so the whole path is compared, matches neither
        // extension and ends in message 700.
        const CString extension = path.Mid(path.ReverseFind('.') + 1);
        if (extension.CompareNoCase("vfp") == 0 || extension.CompareNoCase("vmp") == 0) {
            CPatternFile file;
            WORD size = 0;
            int grid = 0, version = 0;
            CFileException failure;
            // Reading starts from an empty pattern, so no pieces of the file shown before remain.
            m_pattern = CTilePat();
            ++m_nReads;
            m_bValid = ReadPatternFile(path, file, &m_pattern, &size, &grid, &version, &failure) != 0;
            m_bMotif = extension.CompareNoCase("vmp") == 0;
            // Another version only when the reader refused the version, as the document says it;
            // a file of a version this kind takes that fails to read is damaged.
            if (!m_bValid)
                m_strMessage = AfxLoadString(file.VersionRefused() ? 701 : 700);
        } else {
            m_bValid = false;
            m_strMessage = AfxLoadString(700);
        }
    }
    repaint();
}

void COFileDialog::DrawPreview(CDC* dc, const CRect& area) {
    if (m_bPreview && m_bValid) {
        dc->FillSolidRect(&area, RGB(255, 255, 255));
        // Centres the 64 pixel thumbnail: an area 100 wide gives left = 18. The area is taken to
        // start at 0,0.
        const int left = (area.Width() - 64) / 2, top = (area.Height() - 64) / 2;
        CBrowseDlg::DrawThumbnail(dc, m_pattern, CRect(left, top, left + 64, top + 64), FALSE, m_bMotif);
        return;
    }
    dc->FillSolidRect(&area, ::GetSysColor(COLOR_BTNFACE));
    if (m_bPreview && !m_strMessage.IsEmpty()) {
        CRect measure = area;
        // DT_CALCRECT only measures the wrapped text. DT_VCENTER works for single lines only, so
        // the top is computed: a text 32 high in an area 120 high starts 44 below its top.
        dc->DrawText(m_strMessage, &measure, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
        CRect text = area;
        text.top = area.top + (area.Height() - measure.Height()) / 2;
        dc->SetBkMode(TRANSPARENT);
        dc->DrawText(m_strMessage, &text, DT_CENTER | DT_WORDBREAK);
    }
}

void COFileDialog::OnSize(UINT, int, int) {
    CWnd* preview = GetDlgItem(kPreview);
    CWnd* check = GetDlgItem(kPreviewCheck);
    CWnd* browse = GetDlgItem(kBrowse);
    // A size message can arrive before the template's controls exist.
    if (!preview || !check)
        return;
    CRect area, box;
    preview->GetWindowRect(&area);
    // MoveWindow takes client coordinates, so the preview's rectangle is converted; the other
    // rectangles serve only for their sizes and stay in screen coordinates.
    ScreenToClient(&area);
    check->GetWindowRect(&box);
    const int left = area.left + (area.Width() - box.Width()) / 2;
    check->MoveWindow(left, area.bottom + 5, box.Width(), box.Height());
    if (browse) {
        CRect button;
        browse->GetWindowRect(&button);
        // Stacked with gaps of 5: if the preview ends at 200 and the check box is 16 high, the box
        // goes to 205 and the button to 226.
        browse->MoveWindow(left, area.bottom + 5 + box.Height() + 5, button.Width(), button.Height());
    }
}

void COFileDialog::OnBrowse() {
    CBrowseDlg browser(GetFileName(), int(GetOFN().nFilterIndex), this, m_pProgram);
    if (browser.DoModal() == IDOK) {
        // A name of the browser's own scan of the folder the dialog shows.
        SetControlText(1148, browser.m_strName);
        OnOK();
    }
    if (m_area.m_hWnd)
        m_area.Invalidate();
}
