// CPreviewWindow: the modeless stitch preview beside the view: the current letter's box and its
// figures scaled into child 204, its rectangle kept in "PrvWndRect"; Escape asks the main frame to
// close it, Enter does nothing.
#pragma once

#include "shared/controls/TemplateDialog.h"

#include "platform/ui/dialogs/Dialog.h"

class CPreviewWindow : public CDialog {
public:
    explicit CPreviewWindow(CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void DrawLetter(CDC* dc, const CRect& client);

    CWnd* m_pParent;
    // Child 204, which the letter is painted into.
    makerframe::CTemplatePreviewArea m_area;
};
