// CDialogEx: a dialog with its own background colour, which its static controls share.
#pragma once

#include "platform/gdi/objects/Brush.h"
#include "platform/ui/dialogs/Dialog.h"

class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}
    ~CDialogEx() override = default;

    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);

    CBrush m_brBack;

    DECLARE_MESSAGE_MAP()
};
