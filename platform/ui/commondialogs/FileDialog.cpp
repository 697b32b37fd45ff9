#include "platform/ui/commondialogs/FileDialog.h"

#include "platform/ui/commondialogs/internal/CommonDialogs.h"
#include "platform/ui/commondialogs/internal/FileDialogHost.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace {

// Room for a long path of the system, or a few names of one folder.
constexpr size_t kFileBufferSize = 4096;

CString NameOf(const CString& path) {
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(slash + 1);
}

} // namespace

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

BEGIN_MESSAGE_MAP(CFileDialog, CCommonDialog)
END_MESSAGE_MAP()

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                         LPCTSTR filter, CWnd* parent, DWORD, BOOL vistaStyle)
    : CCommonDialog(parent), m_bOpenFileDialog(openFileDialog), m_bVistaStyle(vistaStyle),
      m_fileBuffer(kFileBufferSize, '\0') {
    m_ofn.Flags = flags | OFN_EXPLORER;
    m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
    if (defaultExt) {
        m_defaultExt = defaultExt;
        m_ofn.lpstrDefExt = m_defaultExt.GetString();
    }
    if (fileName)
        std::strncpy(m_fileBuffer.data(), fileName, m_fileBuffer.size() - 1);
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = DWORD(m_fileBuffer.size());
    if (filter) {
        // "a|*.a|b|*.b||": each bar becomes the NUL that ends a text.
        m_filter = filter;
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        m_filter.push_back('\0');
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.c_str();
    }
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    m_chosen.clear();
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) &&
        !CommonDialogs::ProgramLayout(m_ofn.hInstance, m_ofn.lpTemplateName))
        return IDCANCEL;
    const Res::Dialog* own = CommonDialogs::OwnLayout(CommonDialogs::kFileLayout);
    if (!own)
        return IDCANCEL;
    Res::Dialog layout = *own;
    if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT))
        for (Res::DialogItem& item : layout.items)
            if (item.id == UINT(lst1))
                item.style |= 0x0004; // LVS_SINGLESEL
    const QString before = QDir::currentPath();
    FileDialogInternal::Host host(*this);
    m_host = &host;
    CWnd* parent = m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(m_ofn.hwndOwner);
    const INT_PTR result = DialogBuilder::RunModal(&host, layout, parent);
    m_host = nullptr;
    if (m_ofn.Flags & OFN_NOCHANGEDIR)
        QDir::setCurrent(before);
    return result == IDOK ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    if (m_host)
        return m_host->CurrentPath();
    if (!m_chosen.empty())
        return m_chosen.front();
    return m_ofn.lpstrFile ? CString(m_ofn.lpstrFile) : CString();
}

CString CFileDialog::GetFileName() const {
    if (m_host)
        return m_host->NameText();
    return NameOf(GetPathName());
}

CString CFileDialog::GetFileExt() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const {
    const CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const {
    if (m_host)
        return m_host->CurrentFolder();
    const CString path = GetPathName();
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return slash <= 0 ? CString(slash == 0 ? "/" : "") : path.Left(slash);
}

BOOL CFileDialog::GetReadOnlyPref() const {
    return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE;
}

POSITION CFileDialog::GetStartPosition() const {
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(UINT_PTR(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    const auto index = size_t(reinterpret_cast<UINT_PTR>(pos));
    if (index == 0 || index > m_chosen.size()) {
        pos = nullptr;
        return CString();
    }
    pos = index < m_chosen.size() ? reinterpret_cast<POSITION>(UINT_PTR(index + 1)) : nullptr;
    return m_chosen[index - 1];
}

void CFileDialog::SetControlText(int id, LPCTSTR text) {
    if (m_host)
        m_host->SendMessage(CDM_SETCONTROLTEXT, WPARAM(id), reinterpret_cast<LPARAM>(text));
}

void CFileDialog::HideControl(int id) {
    if (m_host)
        m_host->SendMessage(CDM_HIDECONTROL, WPARAM(id));
}

void CFileDialog::SetDefExt(LPCTSTR extension) {
    m_defaultExt = extension ? extension : "";
    m_ofn.lpstrDefExt = m_defaultExt.IsEmpty() ? nullptr : m_defaultExt.GetString();
    if (m_host)
        m_host->SetDefaultExtension(m_defaultExt);
}

BOOL CFileDialog::PreTranslateMessage(MSG* msg) {
    // The dialog around this part handles the dialog keys for both.
    if (m_host)
        return FALSE;
    return CCommonDialog::PreTranslateMessage(msg);
}

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!m_host || !header || header->hwndFrom != m_host->m_hWnd)
        return CCommonDialog::OnNotify(wParam, lParam, result);
    *result = 0;
    switch (header->code) {
    case CDN_INITDONE:
        OnInitDone();
        return TRUE;
    case CDN_SELCHANGE:
        OnFileNameChange();
        return TRUE;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        return TRUE;
    case CDN_TYPECHANGE:
        OnTypeChange();
        return TRUE;
    case CDN_FILEOK:
        *result = OnFileNameOK();
        return TRUE;
    default:
        return CCommonDialog::OnNotify(wParam, lParam, result);
    }
}

void CFileDialog::OnOK() {
    if (m_host)
        m_host->OnOK();
    else
        CCommonDialog::OnOK();
}

void CFileDialog::OnCancel() {
    if (m_host)
        m_host->OnCancel();
    else
        CCommonDialog::OnCancel();
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}

BOOL CFileDialog::OnFileNameOK() {
    return FALSE;
}

int CFileDialog::AskReplace(const CString& path) {
    return m_host ? m_host->AskReplace(path) : IDYES;
}

void CFileDialog::ChooseType(int filterIndex) {
    if (m_host)
        m_host->ChooseType(filterIndex);
}

namespace {

BOOL RunOnRecord(LPOPENFILENAME ofn, BOOL open) {
    if (!ofn)
        return FALSE;
    CFileDialog dialog(open);
    dialog.m_ofn = *ofn;
    dialog.m_ofn.Flags |= OFN_EXPLORER;
    const bool chosen = dialog.DoModal() == IDOK;
    const DWORD filterIndex = dialog.m_ofn.nFilterIndex;
    const DWORD flags = dialog.m_ofn.Flags;
    const WORD offset = dialog.m_ofn.nFileOffset, extension = dialog.m_ofn.nFileExtension;
    ofn->nFilterIndex = filterIndex;
    if (chosen) {
        ofn->Flags = flags;
        ofn->nFileOffset = offset;
        ofn->nFileExtension = extension;
    }
    return chosen ? TRUE : FALSE;
}

} // namespace

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
    return RunOnRecord(ofn, TRUE);
}

BOOL GetSaveFileName(LPOPENFILENAME ofn) {
    return RunOnRecord(ofn, FALSE);
}
