#include "tracer/dialogs/PictureSourceDlg.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/resources/ResourceStrings.h"

BEGIN_MESSAGE_MAP(CFromImageWizardDlg, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, CFromImageWizardDlg::kBack, CFromImageWizardDlg::kLoaded, &CFromImageWizardDlg::OnButton)
END_MESSAGE_MAP()

BOOL CFromImageWizardDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    static constexpr int buttons[4] = {kFile, kClipboard, kScanner, kLoaded};
    for (int i = 0; i < 4; ++i) {
        if (!m_buttons[i].SubclassDlgItem(buttons[i], this))
            continue;
        m_buttons[i].SetImage(UINT(344 + i));
        // The button's string: its prompt, then its tooltip after the line break.
        const CString prompt = AfxLoadString(UINT(buttons[i]));
        const int newline = prompt.Find('\n');
        m_buttons[i].SetTooltip(newline >= 0 ? prompt.Mid(newline + 1) : prompt);
    }
    if (CWnd* clipboard = GetDlgItem(kClipboard))
        clipboard->EnableWindow(::IsClipboardFormatAvailable(CF_DIB));
    if (CWnd* loaded = GetDlgItem(kLoaded))
        loaded->EnableWindow(m_bPictureLoaded);
    return TRUE;
}

void CFromImageWizardDlg::OnButton(UINT id) {
    switch (id) {
    case kBack: m_nChoice = ChoiceBack; break;
    case kFile: m_nChoice = ChoiceFile; break;
    case kClipboard: m_nChoice = ChoiceClipboard; break;
    case kScanner: m_nChoice = ChoiceScanner; break;
    case kLoaded: m_nChoice = ChoiceLoaded; break;
    default: return;
    }
    EndDialog(IDOK);
}
