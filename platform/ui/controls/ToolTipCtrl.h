// CToolTipCtrl: tips shown when the mouse rests over a tool (a window, or a rectangle of one).
// The tool windows' mouse messages reach it through RelayEvent (or by itself with TTF_SUBCLASS);
// a tool with LPSTR_TEXTCALLBACK asks its window for the text (TTN_NEEDTEXT through WM_NOTIFY).
// A class of its own with a WM_PAINT handler paints its tip itself: the control's window shows
// as the tip then, as large as the tip's text in the control's font, below the mouse.
#pragma once

#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/windows/Wnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override = default;

    BOOL Create(CWnd* parent, DWORD style = 0);
    // A tool: the whole window (rect null, id 0), or a rectangle of it with an id.
    BOOL AddTool(CWnd* window, LPCTSTR text = LPSTR_TEXTCALLBACK(), LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR toolId = 0);
    void DelTool(CWnd* window, UINT_PTR toolId = 0);
    void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR toolId = 0);
    void UpdateTipText(UINT textId, CWnd* window, UINT_PTR toolId = 0);
    void SetToolRect(CWnd* window, UINT_PTR toolId, LPCRECT rect);
    void Activate(BOOL activate);
    void SetDelayTime(UINT delay);
    void SetDelayTime(DWORD duration, int time);
    int SetMaxTipWidth(int width);
    void RelayEvent(LPMSG msg);
    void Pop();
    // The tip on show is measured and painted again.
    void Update();
    COLORREF GetTipBkColor() const;
    void SetTipBkColor(COLORREF color);
    int GetToolCount() const;
};
