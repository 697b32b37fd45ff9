// The zoom percentage dialog.
#include "editor/ui/view/tools/ZoomNumSetDlg.h"

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/dialogs/DataExchange.h"
#include "platform/ui/windows/Wnd.h"

namespace {
constexpr int ZoomNumEdit = 2728;
constexpr int ZoomNumSpin = 2729;
} // namespace

CZoomNumSetDlg::CZoomNumSetDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CZoomNumSetDlg::OnInitDialog() {
    // UDM_SETRANGE takes the maximum in the low word and the minimum in the high word.
    SendDlgItemMessage(ZoomNumSpin, UDM_SETRANGE, 0, MAKELPARAM(kMaxPercent, kMinPercent));
    SendDlgItemMessage(ZoomNumSpin, UDM_SETPOS, 0, MAKELPARAM(WORD(m_nPercent), 0));
    // The base class fills the edit box from m_nPercent through DoDataExchange.
    return CDialog::OnInitDialog();
}

void CZoomNumSetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, ZoomNumEdit, m_nPercent);
    // Checks the value DDX_Text has just read, so it must follow that call directly.
    DDV_MinMaxInt(dx, m_nPercent, kMinPercent, kMaxPercent);
}
