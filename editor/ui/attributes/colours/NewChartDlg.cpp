/*
 * Checks the typed name against the working database when OK is pressed, and closes the dialog
 * only once the name passes.
 */
#include "editor/ui/attributes/colours/NewChartDlg.h"

#include "editor/model/attrrules/colours/ChartNames.h"

#include "charts/ColData.h"

#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"

CNewChartDlg::CNewChartDlg(CWnd* parent, const CColData* db, int languageId)
    : CDialog(IDD, parent), m_pDb(db), m_nLanguage(languageId) {
    ShowMessage = [](UINT id) { AfxMessageBox(AfxLoadString(id), MB_OK | MB_ICONEXCLAMATION); };
}

void CNewChartDlg::OnOK() {
    CString name;
    GetDlgItemText(IDC_NAME, name);
    // Zero means the name is accepted; any other value is the string id of the message. Without a
    // database no check is made.
    if (m_pDb)
        if (const UINT message = CheckNewChartName(name, *m_pDb, m_nLanguage)) {
            if (ShowMessage)
                ShowMessage(message);
            if (CWnd* edit = GetDlgItem(IDC_NAME))
                edit->SetFocus();
            return;
        }
    // Stored only on acceptance, so a refused or cancelled name never reaches the caller.
    m_strName = name;
    EndDialog(IDOK);
}
