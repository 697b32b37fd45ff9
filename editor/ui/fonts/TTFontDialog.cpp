/*
 * Puts the common font dialog on the template IDD and keeps OK greyed until a style or script
 * selection changes. The constructor prepares m_cf, which has to be done before the dialog runs,
 * and OnOK copies the result to the caller's record.
 */
#include "editor/ui/fonts/TTFontDialog.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/MessageMap.h"

IMPLEMENT_DYNAMIC(CTTFontDialog, CFontDialog)

BEGIN_MESSAGE_MAP(CTTFontDialog, CFontDialog)
ON_CBN_SELCHANGE(CTTFontDialog::IDC_STYLES, &CTTFontDialog::OnSelChange)
ON_CBN_SELCHANGE(CTTFontDialog::IDC_SCRIPTS, &CTTFontDialog::OnSelChange)
END_MESSAGE_MAP()

CTTFontDialog::CTTFontDialog(LPLOGFONT initial, DWORD flags, CDC* printer, CWnd* parent)
    : CFontDialog(initial, flags, printer, parent), m_pGiven(initial) {
    m_cf.hInstance = AfxGetResourceHandle();
    m_cf.Flags |= CF_TTONLY | CF_ENABLETEMPLATE;
    m_cf.lpTemplateName = MAKEINTRESOURCE(IDD);
    // Replaces the height passed in: a record given with -13 comes back from OK with 20.
    m_cf.lpLogFont->lfHeight = 20;
}

BOOL CTTFontDialog::OnInitDialog() {
    SetDlgItemText(IDC_FACE_NAME, m_cf.lpLogFont->lfFaceName);
    m_Greyed.Enable(GetDlgItem(IDOK), FALSE, 9795);
    // The script list opens long enough to show the scripts without scrolling.
    if (CWnd* scripts = GetDlgItem(IDC_SCRIPTS)) {
        CRect rect;
        scripts->GetWindowRect(&rect);
        ScreenToClient(&rect);
        rect.bottom += 100;
        scripts->MoveWindow(&rect, TRUE);
    }
    return CFontDialog::OnInitDialog();
}

void CTTFontDialog::OnOK() {
    CFontDialog::OnOK();
    // Only OK reaches this copy, and a null `initial` skips it.
    if (m_pGiven)
        *m_pGiven = *m_cf.lpLogFont;
}

CString CTTFontDialog::GetInitialFaceName() const { return m_cf.lpLogFont->lfFaceName; }

void CTTFontDialog::OnSelChange() {
    m_Greyed.Enable(GetDlgItem(IDOK), TRUE, 0);
    // Passes the notification on to the dialog's own procedure, which this handler would otherwise
    // keep it from.
    Default();
}
