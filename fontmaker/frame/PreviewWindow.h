// CPreviewWindow: the modeless stitch preview beside the view: the current letter's box and its
// figures scaled into child 204, its rectangle kept in "PrvWndRect"; Escape asks the main frame to
// close it, Enter does nothing.
#pragma once

#include "shared/controls/TemplateDialog.h"

#include "platform/ui/dialogs/Dialog.h"

class IGlyphProgram;

class CPreviewWindow : public CDialog {
public:
    CPreviewWindow(CWnd* parent, IGlyphProgram* program);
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
    IGlyphProgram* m_pProgram;
    // Child 204, which the letter is painted into.
    makerframe::CTemplatePreviewArea m_area;
};
