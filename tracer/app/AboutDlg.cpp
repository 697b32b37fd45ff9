#include "tracer/app/AboutDlg.h"

#include "shared/appinfo/VersionTexts.h"

#include "platform/ui/resources/Resources.h"

CString CForgeAboutDlg::Text() {
    CString text = AfxLoadString(57344) + "\n" + AfxLoadString(2253) + g_strProductVersion + "\n\n" +
                   AfxLoadString(2251) + "\n" + g_strProgramVersion + "\n" + AfxLoadString(2252);
    return text;
}

BOOL CForgeAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    SetDlgItemText(kText, Text());
    SetDlgItemText(kLink, AfxLoadString(671));
    return TRUE;
}
