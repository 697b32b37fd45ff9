// The size choice dialog.
#include "editor/ui/view/tools/SelSizeDlg.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/Wnd.h"

namespace {
// The ids skip 440, so a variant number can't be turned into an id by adding it to the first one:
// variant 2 is 441, not 438 + 2.
constexpr int SelSizeVariant0 = 438;
constexpr int SelSizeVariant1 = 439;
constexpr int SelSizeVariant2 = 441;
} // namespace

BEGIN_MESSAGE_MAP(CSelSizeDlg, CDialog)
    ON_BN_CLICKED(SelSizeVariant0, &CSelSizeDlg::OnVariant0)
    ON_BN_CLICKED(SelSizeVariant1, &CSelSizeDlg::OnVariant1)
    ON_BN_CLICKED(SelSizeVariant2, &CSelSizeDlg::OnVariant2)
END_MESSAGE_MAP()

CSelSizeDlg::CSelSizeDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CSelSizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Any preset other than 0 or 1 checks the radio of variant 2; m_nChoice itself stays as it is
    // until a radio is clicked.
    const int checked = m_nChoice == 0 ? SelSizeVariant0 : m_nChoice == 1 ? SelSizeVariant1 : SelSizeVariant2;
    // Clears the radios in the id range before checking one, so the range has to span all three.
    CheckRadioButton(SelSizeVariant0, SelSizeVariant2, checked);
    if (CWnd* item = GetDlgItem(SelSizeVariant0))
        item->EnableWindow(TRUE);
    if (CWnd* item = GetDlgItem(SelSizeVariant1))
        item->EnableWindow(m_nAvailable == 2);
    if (CWnd* item = GetDlgItem(SelSizeVariant2))
        item->EnableWindow(m_nAvailable == 1 || m_nAvailable == 2);
    return TRUE;
}

void CSelSizeDlg::OnVariant0() {
    m_nChoice = 0;
}

void CSelSizeDlg::OnVariant1() {
    m_nChoice = 1;
}

void CSelSizeDlg::OnVariant2() {
    m_nChoice = 2;
}
