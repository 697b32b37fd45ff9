// CPaneDialog: a docking pane made from a dialog layout: its controls are made from the template
// inside the pane, WM_INITDIALOG runs the data exchange (DoDataExchange, to the controls), the
// controls' commands go to the pane and then to the frame, and at idle each control follows
// its command's update handler, the pane's own first, then the frame's route.
#pragma once

#include "platform/ui/docking/DockablePane.h"

class CPaneDialog : public CDockablePane {
    DECLARE_DYNCREATE(CPaneDialog)
public:
    CPaneDialog();
    ~CPaneDialog() override;

    // caption: the pane's name; templateId: the dialog layout, whose size is the pane's default
    // size; style: window style with the CBRS_ALIGN_ edge it docks at first.
    BOOL Create(LPCTSTR caption, CWnd* parent, BOOL hasGripper, UINT templateId, UINT style, UINT id,
                DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD controlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);
    BOOL Create(LPCTSTR caption, CWnd* parent, BOOL hasGripper, LPCTSTR templateName, UINT style, UINT id,
                DWORD tabbedStyle = AFX_CBRS_REGULAR_TABS, DWORD controlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    using CDockablePane::Create;

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // The template's size in pixels.
    CSize m_sizeDialog;

protected:
    // WM_INITDIALOG: the data exchange into the controls. Programs that handle WM_INITDIALOG
    // themselves call it first.
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
};
