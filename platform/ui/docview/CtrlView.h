// CCtrlView: a view that is a control (a tree, a list): the window is of the control's class,
// the control paints itself, and the view reaches it as a control object of its own class
// (GetTreeCtrl, GetListCtrl) that names the same window.
#pragma once

#include "platform/ui/docview/View.h"

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)
public:
    // className: the control's window class; style: styles the view always has.
    CCtrlView(LPCTSTR className, DWORD style);
    ~CCtrlView() override;

    void OnDraw(CDC* dc) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    // The control object that speaks to this window; it never receives the window's messages.
    virtual CWnd& Control() = 0;

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnNcDestroy();

    CString m_strClass;
    DWORD m_dwDefaultStyle;

    DECLARE_MESSAGE_MAP()
};
