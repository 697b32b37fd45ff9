// CButton: push buttons (default, owner-drawn, with an icon or bitmap), check boxes, radio
// buttons and group boxes. A click sends BN_CLICKED to the parent; radio buttons of a group
// (from one with WS_GROUP to the next) check one another out; an owner-drawn button asks its
// parent to draw it (WM_DRAWITEM, which reaches DrawItem of the button's class).
#pragma once

#include "platform/ui/windows/Wnd.h"

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
    ~CButton() override = default;

    BOOL Create(LPCTSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    UINT GetState() const;
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    // As a click by the user: the button's own reaction and BN_CLICKED.
    void Click();

    // Owner-drawn buttons draw here.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
