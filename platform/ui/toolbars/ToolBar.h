// CToolBar: a bar of buttons along an edge of its frame (or of a dialog): one button per command
// of a toolbar resource, with the images of the bitmap of the same id. At idle each button
// follows its command's update handler with the bar's owner as the command target; a click sends
// the command to the owner. With CBRS_TOOLTIPS a button shows the tip of its command's string
// ("prompt\ntip"), with CBRS_FLYBY the frame's status bar shows the prompt while the mouse is on it.
#pragma once

#include "platform/ui/messages/Ids.h"
#include "platform/ui/toolbars/internal/ButtonStrip.h"
#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Styles.h"

constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    // style: the window style with the CBRS_ edge and bar styles; the bar belongs to parent.
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // ctrlStyle: TBSTYLE_...; borders: the room around the buttons.
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);

    // The buttons and images of the toolbar resource and the bitmap of that id.
    BOOL LoadToolBar(UINT resourceId);
    BOOL LoadToolBar(LPCTSTR resourceName);
    // The images of a bitmap resource, one per button in order.
    BOOL LoadBitmap(UINT bitmapId);
    // One button per command, 0 (ID_SEPARATOR) a separator.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(SIZE button, SIZE image);

    int GetCount() const { return int(m_strip.buttons.size()); }
    int CommandToIndex(UINT id) const { return m_strip.CommandToIndex(id); }
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    // The tip a button shows: the part of its command's string after the line break.
    CString GetButtonTip(int index) const;
    // The bar's tooltip once a tip was wanted (CBRS_TOOLTIPS), else null.
    CToolTipCtrl* GetToolTips() const { return m_strip.tip.Control(); }

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    // The buttons follow the update handlers along target's route.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The same with any command target (a dialog, a pane).
    void UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler);

protected:
    bool Horizontal() const;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    // The bar's tooltip asks it for the tip of the button under the mouse.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // The owner is the command target, a frame or not.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    ButtonStrip m_strip;

    DECLARE_MESSAGE_MAP()
};
