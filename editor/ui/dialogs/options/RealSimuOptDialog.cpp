#include "editor/ui/dialogs/options/RealSimuOptDialog.h"

#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/resources/Resources.h"

namespace {

constexpr UINT kPrintTitle = 1136, kPrintOk = 1137, kPrintCancel = 1138;
constexpr UINT kTracingOk = 242, kTracingCancel = 243;
constexpr UINT kUnchanged = 9802;

} // namespace

BEGIN_MESSAGE_MAP(CRealSimuOptDialog, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(IDOK, &CRealSimuOptDialog::OnOkButton)
    ON_BN_CLICKED(IDCANCEL, &CRealSimuOptDialog::OnCancelButton)
END_MESSAGE_MAP()

CRealSimuOptDialog::CRealSimuOptDialog(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CRealSimuOptDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    const UINT ids[3] = {LineWidthId, ContrastId, BrightnessId};
    const int lows[3] = {1, 0, 0}, highs[3] = {9, 10, 10};
    const int values[3] = {m_nLineWidth, m_nContrast, m_nBrightness};
    for (int i = 0; i < 3; ++i) {
        m_Sliders[i].SubclassDlgItem(ids[i], this);
        m_Sliders[i].SetRange(lows[i], highs[i]);
        m_Sliders[i].SetLineSize(1);
        m_Sliders[i].SetPageSize(1);
        m_Sliders[i].SetPos(values[i]);
    }
    if (m_bPrint || m_bModal) {
        if (m_bPrint)
            SetWindowText(AfxLoadString(kPrintTitle));
        const bool tracing = m_bTracing && !m_bPrint;
        SetDlgItemText(IDOK, AfxLoadString(tracing ? kTracingOk : kPrintOk));
        SetDlgItemText(IDCANCEL, AfxLoadString(tracing ? kTracingCancel : kPrintCancel));
    }
    EnableOk(FALSE);
    return TRUE;
}

// A slider moved: only a position that differs from the stored value counts, and it enables OK.
void CRealSimuOptDialog::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    int* values[3] = {&m_nLineWidth, &m_nContrast, &m_nBrightness};
    for (int i = 0; i < 3; ++i) {
        if (!m_Sliders[i].GetSafeHwnd())
            continue;
        const int now = m_Sliders[i].GetPos();
        if (now != *values[i]) {
            *values[i] = now;
            EnableOk(TRUE);
        }
    }
    CDialog::OnHScroll(code, position, bar);
}

void CRealSimuOptDialog::OnOkButton() {
    if (m_bPrint) {
        EndDialog(IDOK);
        return;
    }
    const char* section = m_bTracing ? "Sysenv" : "Hoopdesk";
    if (writeProfile) {
        writeProfile(section, "RSLineWidth", m_nLineWidth);
        writeProfile(section, "RSContrast", m_nContrast);
        writeProfile(section, "RSBrightness", m_nBrightness);
    }
    if (applyValues)
        applyValues(m_nLineWidth, m_nContrast, m_nBrightness);
    if (m_bModal) {
        EndDialog(IDOK);
        return;
    }
    EnableOk(FALSE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetFocus();
    if (repaint)
        repaint();
}

void CRealSimuOptDialog::EnableOk(BOOL enable) {
    m_Greyed.Enable(GetDlgItem(IDOK), enable, m_bTracing ? 0 : kUnchanged);
}

void CRealSimuOptDialog::OnCancelButton() {
    if (!m_bPrint && !m_bModal) {
        if (closeModeless)
            closeModeless();
        return;
    }
    EndDialog(IDCANCEL);
}
