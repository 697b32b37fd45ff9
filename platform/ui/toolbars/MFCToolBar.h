// CMFCToolBar: the feature pack's toolbar, a pane of its frame's layout (or a bar inside another
// pane): buttons from a toolbar resource, a size for all toolbars set before they are made, the
// images of a locked bar replaceable at run time, and an overridable OnUpdateCmdUI through which
// the buttons follow their commands' update handlers (the frame's route unless a derived bar
// chooses another target with UpdateButtons). A click sends the command to the frame, or to
// the bar's owner when the bar does not route its commands through the frame.
#pragma once

#include "platform/ui/docking/Pane.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/toolbars/ToolBar.h"
#include "platform/ui/toolbars/internal/ButtonStrip.h"

constexpr DWORD AFX_DEFAULT_TOOLBAR_STYLE = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE;

class CMFCToolBar : public CPane {
    DECLARE_DYNCREATE(CMFCToolBar)
public:
    CMFCToolBar();
    ~CMFCToolBar() override;

    virtual BOOL Create(CWnd* parent, DWORD style = AFX_DEFAULT_TOOLBAR_STYLE, UINT id = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = AFX_DEFAULT_TOOLBAR_STYLE,
                          CRect borders = CRect(1, 1, 1, 1), UINT id = AFX_IDW_TOOLBAR);

    // The buttons of the toolbar resource with the images of the bitmap of the same id; the
    // other images (cold, menu, disabled, hot) are drawn from those. A locked bar keeps its own
    // images, which the program may refill at run time (GetLockedImages).
    virtual BOOL LoadToolBar(UINT resourceId, UINT coldResId = 0, UINT menuResId = 0, BOOL locked = FALSE,
                             UINT disabledResId = 0, UINT menuDisabledResId = 0, UINT hotResId = 0);
    virtual BOOL LoadBitmap(UINT resourceId, UINT coldResId = 0, UINT menuResId = 0, BOOL locked = FALSE,
                            UINT disabledResId = 0, UINT menuDisabledResId = 0);
    BOOL SetButtons(const UINT* ids, int count);
    BOOL IsLocked() const { return m_locked; }
    // The pictures of a locked bar's buttons, in the order of the buttons: cleared and filled
    // again, they show at the next painting. Null for a bar that is not locked.
    CMFCToolBarImages* GetLockedImages() { return m_locked ? &m_images : nullptr; }

    // The button and image size of the toolbars made from now on.
    static void SetSizes(SIZE button, SIZE image);
    static void SetMenuSizes(SIZE button, SIZE image);
    static CSize GetDefaultButtonSize();
    static CSize GetDefaultImageSize();

    // FALSE: clicks go to the owner (a pane), not along the frame's route.
    void SetRouteCommandsViaFrame(BOOL value) { m_routeViaFrame = value; }
    BOOL GetRouteCommandsViaFrame() const { return m_routeViaFrame; }

    int GetCount() const { return int(m_strip.buttons.size()); }
    int CommandToIndex(UINT id) const { return m_strip.CommandToIndex(id); }
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    CString GetButtonTip(int index) const;
    // The bar's tooltip (with CBRS_TOOLTIPS), made when it first shows.
    CToolTipCtrl* GetToolTips() const { return m_strip.tip.Control(); }

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The buttons follow the update handlers along target's route (a frame, a pane, a dialog).
    void UpdateButtons(CCmdTarget* target, BOOL disableIfNoHandler);
    void DoPaint(CDC* dc) override;

protected:
    // The bar's pictures from the bitmap of the id, at the strip's image size.
    void LoadPictures(UINT bitmapId);
    bool Horizontal() const;
    CWnd* CommandReceiver() const;

    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnDestroy();
    // The bar's tooltip asks it for the tip of the button under the mouse.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    ButtonStrip m_strip;
    // The pictures the buttons show, cut from the bar's bitmap.
    CMFCToolBarImages m_images;
    BOOL m_locked = FALSE;
    BOOL m_routeViaFrame = TRUE;

    DECLARE_MESSAGE_MAP()
};
