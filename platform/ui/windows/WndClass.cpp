/*
 * Registers window classes by name in WindowClasses and reads them back as WNDCLASS structures.
 * AfxRegisterWndClass builds a name from the properties and registers it through AfxRegisterClass,
 * which looks the name up with GetClassInfo before it calls RegisterClass. DefWindowProc takes
 * messages by handle and passes them to the window's object or, without one, to DefaultProc.
 */
#include "platform/ui/windows/WndClass.h"

#include "platform/ui/windows/internal/DefaultProc.h"
#include "platform/ui/windows/internal/WindowClasses.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <cstdio>

ATOM RegisterClass(const WNDCLASS* wc) {
    // Advances only on success, so a refused class uses up no number and 0 stays the sign of
    // failure.
    static ATOM next = 0xC000;
    if (!wc || !WindowClasses::Register(*wc))
        return 0;
    return next++;
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
    return WindowClasses::Unregister(className) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE module, LPCTSTR className, WNDCLASS* wc) {
    const std::optional<WindowClass> cls = WindowClasses::Find(className);
    if (!cls || !wc)
        return FALSE;
    *wc = WNDCLASS{};
    wc->style = cls->style;
    wc->lpfnWndProc = &DefWindowProc;
    wc->hInstance = module;
    wc->hIcon = cls->icon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    // The caller's pointer, not a copy: the structure's name lasts only as long as className does.
    wc->lpszClassName = className;
    return TRUE;
}

BOOL AfxRegisterClass(WNDCLASS* wc) {
    if (!wc)
        return FALSE;
    WNDCLASS existing{};
    // An existing class wins as it stands; differing properties in wc are ignored.
    if (GetClassInfo(wc->hInstance, wc->lpszClassName, &existing))
        return TRUE;
    return RegisterClass(wc) != 0;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon) {
    // The name says what the class is, so the same properties give the same class.
    static std::map<std::string, CString> names;
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    auto it = names.find(name);
    if (it != names.end())
        return it->second;
    // Map entries don't move when others are added, so the returned pointer stays good for later
    // callers.
    CString& kept = names[name];
    kept = name;
    WNDCLASS wc{};
    wc.style = classStyle;
    wc.lpfnWndProc = &DefWindowProc;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.hIcon = icon;
    wc.lpszClassName = kept;
    AfxRegisterClass(&wc);
    return kept;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (CWnd* wnd = CWnd::FromHandle(window))
        return wnd->DefWindowProc(message, wParam, lParam);
    WindowState* state = WindowTable::Find(window);
    return state ? DefaultProc::Run(*state, message, wParam, lParam) : 0;
}
