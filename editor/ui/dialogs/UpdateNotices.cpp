// The update notices. The page a notice opens comes from fetched update information, so only an
// https address is handed to the desktop's opener; anything else is refused with message 760.
#include "editor/ui/dialogs/UpdateNotices.h"

#include "platform/framework/Styles.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/system/Programs.h"

#include <cctype>
#include <string>

namespace {

constexpr UINT kSupportPage = 1529, kPageNotOpened = 760, kPageRefused = 763, kInstallLater = 1558;

// "https://", a host, and no blank or control character anywhere.
bool IsHttpsAddress(const CString& address) {
    const std::string text(address.GetString());
    constexpr const char* kScheme = "https://";
    if (text.size() <= 8)
        return false;
    for (size_t i = 0; i < 8; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != kScheme[i])
            return false;
    for (unsigned char c : text)
        if (c <= ' ' || c == 0x7f)
            return false;
    const char first = text[8];
    return first != '/' && first != '?' && first != '#';
}

} // namespace

BEGIN_MESSAGE_MAP(CUpdateNoticeDlg, CDialog)
    ON_BN_CLICKED(CUpdateNoticeDlg::AlwaysCheckId, &CUpdateNoticeDlg::OnAlwaysCheck)
END_MESSAGE_MAP()

BOOL CUpdateNoticeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (m_bAlwaysCheck)
        CheckDlgButton(int(AlwaysCheckId), BST_CHECKED);
    return TRUE;
}

void CUpdateNoticeDlg::OnAlwaysCheck() { m_bAlwaysCheck = m_bAlwaysCheck ? 0 : 1; }

BEGIN_MESSAGE_MAP(CChkLatestVerDlg, CUpdateNoticeDlg)
    ON_BN_CLICKED(CChkLatestVerDlg::OpenPageId, &CChkLatestVerDlg::OnOpenPage)
END_MESSAGE_MAP()

void CChkLatestVerDlg::OnOpenPage() {
    const CString page = m_strAddress.IsEmpty() ? AfxLoadString(kSupportPage) : m_strAddress;
    // The address comes from the fetched list: only a secure web page is handed to the desktop.
    const bool secure = IsHttpsAddress(page);
    if (secure && reinterpret_cast<INT_PTR>(ShellExecute(nullptr, "open", page, nullptr, nullptr, SW_SHOWDEFAULT)) > 32)
        return;
    CString text;
    AfxFormatString1(text, secure ? kPageNotOpened : kPageRefused, page.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}

BOOL CDownloadCompletedDlg::OnInitDialog() {
    if (!m_bInstallAtExit) {
        SetDlgItemText(int(TextId), AfxLoadString(kInstallLater));
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + 15, SWP_NOMOVE | SWP_NOZORDER);
        if (CWnd* ok = GetDlgItem(IDOK)) {
            CRect button;
            ok->GetWindowRect(&button);
            ScreenToClient(&button);
            ok->SetWindowPos(nullptr, button.left, button.top + 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        }
    }
    return CDialog::OnInitDialog();
}
