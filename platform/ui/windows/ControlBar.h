// CControlBar: a bar along an edge of its frame (a status bar, a bar of controls). The frame's
// layout asks each bar for its size (WM_SIZEPARENT); at idle each bar shows the state of its
// commands (OnUpdateCmdUI); the commands of its controls go to its owner, the frame.
#pragma once

#include "platform/ui/windows/Wnd.h"

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    // The bar's size along its edge: the height of a top or bottom bar, the width of a side bar.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // Enables, checks and labels the bar's elements by their commands' update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) = 0;
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    BOOL IsVisible() const { return IsWindowVisible(); }
    CFrameWnd* GetDockingFrame() const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    BOOL m_bAutoDelete = FALSE;

protected:
    CControlBar() = default;
    ~CControlBar() override = default;

    afx_msg LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);

    DWORD m_dwStyle = 0;
    CSize m_sizeDefault;

    DECLARE_MESSAGE_MAP()
};
