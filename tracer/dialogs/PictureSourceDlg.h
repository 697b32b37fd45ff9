// CFromImageWizardDlg: the picture source page of the start-up wizard (layout 268): a picture
// file, the clipboard's picture, the scanner or the picture already loaded; a fifth button goes
// back to the start-up wizard. The application carries the choice out. The picture buttons stand
// in a grid of 104-pixel cells; each button's string gives its tooltip and, while the tip asks
// for it, the frame's status text.
#pragma once

#include "platform/gdi/objects/Bitmap.h"
#include "platform/ui/controls/ToolTipCtrl.h"
#include "platform/ui/dialogs/Dialog.h"

class CFromImageWizardDlg : public CDialog {
public:
    enum { IDD = 268 };
    enum Choice { ChoiceBack = 0, ChoiceFile = 1, ChoiceClipboard = 2, ChoiceScanner = 3, ChoiceLoaded = 4 };
    static constexpr int kBack = 264, kFile = 269, kClipboard = 270, kScanner = 271, kLoaded = 276;
    // A picture button's cell, and the distance from one cell to the next.
    static constexpr int kCell = 104, kPitch = 114;

    explicit CFromImageWizardDlg(CWnd* parent) : CDialog(IDD, parent) {}
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    int m_nChoice = ChoiceBack;
    // Whether a picture is loaded in the picture stage and nothing runs (the view's answer).
    BOOL m_bPictureLoaded = FALSE;

protected:
    afx_msg void OnButton(UINT id);
    afx_msg BOOL OnToolTipNotify(UINT id, NMHDR* header, LRESULT* result);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Arrange();

    CBitmap m_pictures[4];
    CToolTipCtrl m_tips;
    bool m_bPromptShown = false;
};
