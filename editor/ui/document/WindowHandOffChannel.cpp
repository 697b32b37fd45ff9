#include "editor/ui/document/WindowHandOffChannel.h"

#include "platform/ui/app/WinApp.h"
#include "platform/ui/system/Programs.h"
#include "platform/ui/windows/Wnd.h"

HWND CWindowHandOffChannel::FindProgram(const char* windowClass) { return ::FindWindow(windowClass, nullptr); }

HWND CWindowHandOffChannel::MainWindow() {
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

LRESULT CWindowHandOffChannel::Send(HWND program, const char* message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessage(program, RegisterWindowMessage(message), wParam, lParam);
}

std::optional<LRESULT> CWindowHandOffChannel::SendWithData(HWND program, const char* message,
                                                           const std::vector<BYTE>& data, UINT milliseconds) {
    DWORD_PTR result = 0;
    if (!SendMessageWithDataTimeout(program, RegisterWindowMessage(message), data.data(), data.size(), 0, milliseconds,
                                    &result))
        return std::nullopt;
    return LRESULT(result);
}
