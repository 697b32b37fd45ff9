/*
 * Edits one thread's code, chart name, thread name and colour. OnInitDialog copies the strings
 * into the controls, and OnOK copies them back once CheckThreadEdit has no message. With
 * m_nEditedRow at -1 the OK button works from the start; otherwise it waits for OnColorButton.
 */
#include "editor/ui/attributes/colours/ThreadEditDlg.h"

#include "editor/model/attrrules/colours/ThreadEditRules.h"

#include "charts/ColData.h"

#include "platform/gdi/dc/ClientDC.h"
#include "platform/ui/commondialogs/ColorDialog.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/resources/Resources.h"

BEGIN_MESSAGE_MAP(CThreadEditDlg, CDialog)
ON_WM_PAINT()
ON_BN_CLICKED(CThreadEditDlg::IDC_COLOR_BUTTON, &CThreadEditDlg::OnColorButton)
END_MESSAGE_MAP()

CThreadEditDlg::CThreadEditDlg(CWnd* parent, const CColData* db, int chart, int languageId, COLORREF* customColors)
    : CDialog(IDD, parent), m_pDb(db), m_nChart(chart), m_nLanguage(languageId), m_pCustomColors(customColors) {
    // OnOK tests this callable before using it; if it is empty, a refused entry only moves the
    // focus.
    ShowMessage = [](UINT id) { AfxMessageBox(AfxLoadString(id), MB_OK | MB_ICONEXCLAMATION); };
    ChooseColor = [this](COLORREF& color) {
        CColorDialog dialog(color, CC_FULLOPEN | CC_RGBINIT, this);
        // The colour dialog reads and writes this array of 16 colours, which belongs to the caller
        // and must outlive the dialog.
        if (m_pCustomColors)
            dialog.m_cc.lpCustColors = m_pCustomColors;
        if (dialog.DoModal() != IDOK)
            return FALSE;
        color = dialog.GetColor();
        return TRUE;
    };
}

BOOL CThreadEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_CODE, m_strCode);
    SetDlgItemText(IDC_CHART_NAME, m_strChartName);
    SetDlgItemText(IDC_THREAD_NAME, m_strThreadName);
    if (auto* code = static_cast<CEdit*>(GetDlgItem(IDC_CODE)))
        code->SetLimitText(6);
    // A changed thread waits for its colour to change.
    if (m_nEditedRow != -1)
        if (CWnd* ok = GetDlgItem(IDOK))
            ok->EnableWindow(FALSE);
    return TRUE;
}

void CThreadEditDlg::OnPaint() {
    CPaintDC dc(this);
    if (CWnd* swatch = GetDlgItem(IDC_COLOR)) {
        CClientDC swatchDc(swatch);
        CRect rect;
        swatch->GetClientRect(&rect);
        swatchDc.FillSolidRect(&rect, m_crColor);
    }
}

void CThreadEditDlg::OnColorButton() {
    // Works on a copy, so cancelling leaves the colour and the OK button as they were.
    COLORREF color = m_crColor;
    if (!ChooseColor || !ChooseColor(color))
        return;
    m_crColor = color;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(TRUE);
    Invalidate(TRUE);
}

void CThreadEditDlg::OnOK() {
    CString code, chartName, threadName;
    GetDlgItemText(IDC_CODE, code);
    GetDlgItemText(IDC_CHART_NAME, chartName);
    GetDlgItemText(IDC_THREAD_NAME, threadName);
    // Without chart data the entries are accepted unchecked.
    if (m_pDb) {
        const ThreadEditCheck check =
            CheckThreadEdit(code, chartName, threadName, m_crColor, m_nEditedRow, *m_pDb, m_nChart, m_nLanguage);
        if (check.message) {
            if (ShowMessage)
                ShowMessage(check.message);
            // The control at fault gets the focus, and the dialog stays open with the typed text.
            if (check.control)
                if (CWnd* control = GetDlgItem(check.control))
                    control->SetFocus();
            return;
        }
    }
    // Reached only with accepted entries, so a refused or cancelled dialog leaves the three
    // strings unchanged.
    m_strCode = code;
    m_strChartName = chartName;
    m_strThreadName = threadName;
    EndDialog(IDOK);
}
