/*
 * Finds another program's window by its class and sends it messages registered by name, so that
 * both sides get the same number; Send waits until the receiver has answered.
 */
#include "editor/document/ui/WindowHandOffChannel.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/Wnd.h"

HWND CWindowHandOffChannel::FindProgram(const char* windowClass) { return ::FindWindow(windowClass, nullptr); }

HWND CWindowHandOffChannel::MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

LRESULT CWindowHandOffChannel::Send(HWND program, const char* message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(program, RegisterWindowMessage(message), wParam, lParam);
}
