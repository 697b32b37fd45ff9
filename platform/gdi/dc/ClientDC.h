// The device contexts of a window: its client area (CClientDC), the whole window (CWindowDC) and
// the area to repaint during a paint message (CPaintDC). The window layer supplies them through a
// provider; without one (or for no window) they draw nowhere and answer with the screen's
// measures, so that compatible memory contexts can still be made from them.
#pragma once

#include "platform/gdi/dc/DC.h"

enum class WindowDCKind { Client, Window, Paint };

class CWindowDCProvider {
public:
    virtual ~CWindowDCProvider() = default;
    // A context for the window, null when it cannot give one; ps (for Paint) receives the area.
    virtual HDC GetDC(CWnd* window, WindowDCKind kind, PAINTSTRUCT* ps) = 0;
    // Takes back a context it gave; it also ends the handle.
    virtual void ReleaseDC(CWnd* window, HDC dc, WindowDCKind kind, const PAINTSTRUCT* ps) = 0;
};

// The window layer installs its provider once at start-up; null removes it.
void SetWindowDCProvider(CWindowDCProvider* provider);

class CWindowContextDC : public CDC {
public:
    ~CWindowContextDC() override;

    // For a paint context, the area to repaint.
    PAINTSTRUCT m_ps{};

protected:
    CWindowContextDC(CWnd* window, WindowDCKind kind);
    CWnd* m_pWnd = nullptr;

private:
    WindowDCKind m_kind;
    CWindowDCProvider* m_provider = nullptr;
};

class CClientDC : public CWindowContextDC {
public:
    explicit CClientDC(CWnd* window) : CWindowContextDC(window, WindowDCKind::Client) {}
};

class CWindowDC : public CWindowContextDC {
public:
    explicit CWindowDC(CWnd* window) : CWindowContextDC(window, WindowDCKind::Window) {}
};

class CPaintDC : public CWindowContextDC {
public:
    explicit CPaintDC(CWnd* window) : CWindowContextDC(window, WindowDCKind::Paint) {}
};

// A context that draws nowhere and measures like the screen.
HDC CreateScreenDC();
