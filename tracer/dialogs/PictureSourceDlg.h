// CFromImageWizardDlg: the picture source page of the start-up wizard (layout 268): a picture
// file, the clipboard's picture, the scanner or the picture already loaded; a fifth button goes
// back to the start-up wizard. The application carries the choice out.
#pragma once

#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/dialogs/Dialog.h"

class CFromImageWizardDlg : public CDialog {
public:
    enum { IDD = 268 };
    enum Choice { ChoiceBack = 0, ChoiceFile = 1, ChoiceClipboard = 2, ChoiceScanner = 3, ChoiceLoaded = 4 };
    static constexpr int kBack = 264, kFile = 269, kClipboard = 270, kScanner = 271, kLoaded = 276;

    explicit CFromImageWizardDlg(CWnd* parent) : CDialog(IDD, parent) {}
    BOOL OnInitDialog() override;

    int m_nChoice = ChoiceBack;
    // Whether a picture is loaded in the picture stage and nothing runs (the view's answer).
    BOOL m_bPictureLoaded = FALSE;

protected:
    afx_msg void OnButton(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    // The four picture buttons, each with its picture and its tooltip.
    CMFCButton m_buttons[4];
};
