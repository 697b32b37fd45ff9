/*
 * Lets the user pick a folder and a base name and joins them into m_Result. The constructor takes
 * the folder from the settings, OnInitDialog fills the controls, and OnBrowse changes m_Folder in
 * memory only. OnOK checks the name, stores a changed folder and ends the dialog. m_Result is set
 * nowhere else, so it is meaningful only after DoModal returned IDOK.
 */
#include "editor/ui/dialogs/namedrop/NameDropToFolderDlg.h"

#include "editor/ui/controls/ButtonImages.h"
#include "editor/ui/dialogs/namedrop/NameDropFiles.h"
#include "editor/model/document/DocumentServices.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/dc/DC.h"
#include "platform/ui/commondialogs/FolderBrowser.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

#include <string>
#include <vector>

BEGIN_MESSAGE_MAP(CNameDropToFolderDlg, CDialog)
    ON_BN_CLICKED(CNameDropToFolderDlg::BrowseId, &CNameDropToFolderDlg::OnBrowse)
END_MESSAGE_MAP()

namespace {

constexpr const char* kToFolderSection = "Sysenv";
constexpr const char* kToFolderKey = "ToFolderDirectory";
constexpr UINT kToFolderInvalidName = 0xF100;

// Opens the browser on the current folder.
int NameDropPreselectFolder(HWND window, UINT message, LPARAM, LPARAM data) {
    // The browser can take a selection only once it is initialized. data is the lParam given in
    // BROWSEINFO, and TRUE tells the browser that it is a path string and not an item list.
    if (message == BFFM_INITIALIZED && data)
        ::SendMessage(window, BFFM_SETSELECTION, TRUE, data);
    return 0;
}

} // namespace

CNameDropToFolderDlg::CNameDropToFolderDlg(CWnd* parent, IHoopdeskDocServices& services, const CString& title)
    : CDialog(IDD, parent), m_Services(services), m_Title(title) {
    m_Folder = services.GetProfileString(kToFolderSection, kToFolderKey, "");
    if (m_Folder.IsEmpty()) {
        m_Folder = services.GetDocumentsFolder();
        services.WriteProfileString(kToFolderSection, kToFolderKey, m_Folder);
    }
    // Taken after the default has been filled in and stored, so OnOK writes the setting again only
    // if the user picked another folder.
    m_InitialFolder = m_Folder;
}

void CNameDropToFolderDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, int(BrowseId), m_Browse);
}

CString CNameDropToFolderDlg::BaseNameOf(const CString& title) {
    // The search is case-sensitive: "Party.pes" gives "Party", while "Party.PES" is proposed
    // whole.
    const int at = title.Find(".pes");
    return at < 0 ? title : title.Left(at);
}

BOOL CNameDropToFolderDlg::IsValidBaseName(const CString& name) {
    return name.FindOneOf("\\/:*?\"<>|") < 0;
}

CString CNameDropToFolderDlg::JoinFolder(const CString& folder, const CString& name) {
    // Guards the look at the last character, which an empty folder does not have. "C:/out" and
    // "C:/out/" both give "C:/out/Party" for the name "Party".
    if (!folder.IsEmpty()) {
        const char last = folder[folder.GetLength() - 1];
        if (last == '\\' || last == '/')
            return folder + name;
    }
    return folder + "/" + name;
}

BOOL CNameDropToFolderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetButtonIcon(&m_Browse, BrowseIconId);
    SetDlgItemText(int(NameId), BaseNameOf(m_Title));
    if (CWnd* browse = GetDlgItem(int(BrowseId)))
        browse->EnableWindow(TRUE);
    if (CWnd* name = GetDlgItem(int(NameId))) {
        name->EnableWindow(TRUE);
        // Selects the whole proposal, so typing replaces it.
        name->SendMessage(EM_SETSEL, 0, -1);
        name->SetFocus();
    }
    ShowFolderPath();
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it to the
    // default control.
    return FALSE;
}

void CNameDropToFolderDlg::ShowFolderPath() {
    CWnd* label = GetDlgItem(int(FolderId));
    if (!label)
        return;
    CRect client;
    label->GetClientRect(&client);
    const int room = client.Width() - 10;
    CClientDC dc(label);
    // Text is measured in the dialog's font, as the DC's default font would give other widths. The
    // old font goes back before the DC is released.
    CFont* oldFont = dc.SelectObject(GetFont());
    // The folder shortened in its middle, keeping its end, until it fits. Separators and cuts fall
    // between characters of the code page, never inside a double-byte one.
    CString text = m_Folder;
    if (room > 0 && dc.GetTextExtent(text).cx > room) {
        // cut is the index of the last separator, so the tail begins with it: "C:/Designs/Party"
        // splits into "C:/Designs" and "/Party". Without a separator past the first character, the
        // whole path is the tail and the head is empty.
        const int cut = namedrop::FolderOf(m_Folder).GetLength() - 1;
        const CString tail = cut > 0 ? m_Folder.Mid(cut) : m_Folder;
        std::vector<int> ends; // where each character of the head ends
        const std::string& bytes = m_Folder.Std();
        for (int i = 0; i < m_Folder.GetLength() - tail.GetLength();) {
            // A lead byte and its partner advance together, so ends never holds a position inside
            // a double-byte character.
            i += CodePage::IsLeadByte(BYTE(bytes[size_t(i)])) && i + 1 < m_Folder.GetLength() - tail.GetLength() ? 2 : 1;
            ends.push_back(i);
        }
        CString head = m_Folder.Left(m_Folder.GetLength() - tail.GetLength());
        // Each round takes one character off the head: "C:/Designs.../Party", then
        // "C:/Design.../Party". It stops at an empty head even if the dots and the tail are still
        // too wide.
        while (!ends.empty() && dc.GetTextExtent(head + "..." + tail).cx > room) {
            ends.pop_back();
            head = m_Folder.Left(ends.empty() ? 0 : ends.back());
        }
        text = head + "..." + tail;
    }
    dc.SelectObject(oldFont);
    label->SetWindowText(text);
}

BOOL CNameDropToFolderDlg::ChooseFolder(CString& folder) {
    BROWSEINFO info;
    info.hwndOwner = GetSafeHwnd();
    info.lpszTitle = "";
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    info.lpfn = &NameDropPreselectFolder;
    // Points into the caller's string, which therefore must not change until the browser has
    // returned.
    info.lParam = LPARAM(folder.GetString());
    PIDLIST_ABSOLUTE item = SHBrowseForFolder(&info);
    if (!item)
        return FALSE;
    char path[MAX_PATH] = {};
    folder = SHGetPathFromIDList(item, path) ? CString(path) : CString();
    // The item list belongs to the caller of SHBrowseForFolder and is freed once the path has been
    // read from it.
    CoTaskMemFree(item);
    return TRUE;
}

void CNameDropToFolderDlg::OnBrowse() {
    // Browsing works on a copy, so cancelling keeps the current folder.
    CString folder = m_Folder;
    if (ChooseFolder(folder))
        m_Folder = folder;
    ShowFolderPath();
}

void CNameDropToFolderDlg::OnOK() {
    CString name;
    GetDlgItemText(int(NameId), name);
    if (!IsValidBaseName(name)) {
        AfxMessageBox(kToFolderInvalidName, MB_ICONEXCLAMATION | MB_OK);
        // The dialog stays open, with the name still in its box to be corrected.
        return;
    }
    if (m_Folder != m_InitialFolder)
        m_Services.WriteProfileString(kToFolderSection, kToFolderKey, m_Folder);
    m_Result = JoinFolder(m_Folder, name);
    EndDialog(IDOK);
}
