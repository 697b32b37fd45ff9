/*
 * Runs the common open dialog, filling in folder, title and filter index just before it opens.
 */
#include "fontmaker/frame/TemplateDialog.h"

#include "platform/ui/resources/Resources.h"

namespace {

CString FilterText() {
    CString text = AfxLoadString(193) + AfxLoadString(194);
    return text;
}

} // namespace

COpenTemplateDialog::COpenTemplateDialog(CWnd* parent)
    : CFileDialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_EXPLORER, FilterText(), parent),
      m_strTitle(AfxLoadString(192)) {}

INT_PTR COpenTemplateDialog::DoModal() {
    // The structure keeps only pointers, so these strings must stay unchanged while the dialog
    // runs.
    if (!m_strFolder.IsEmpty())
        GetOFN().lpstrInitialDir = m_strFolder;
    GetOFN().lpstrTitle = m_strTitle;
    GetOFN().nFilterIndex = DWORD(m_nFilterIndex);
    const INT_PTR result = CFileDialog::DoModal();
    // Read back even after a cancel, so the caller can keep the last filter.
    m_nFilterIndex = int(GetOFN().nFilterIndex);
    return result;
}
