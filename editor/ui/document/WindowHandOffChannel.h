// The hand-off channel over the window layer: the tracing program's window found by its class,
// requests sent as registered window messages, answers to the application's main window.
#pragma once

#include "editor/model/services/HandOffChannel.h"

class CWindowHandOffChannel : public IHandOffChannel {
public:
    HWND FindProgram(const char* windowClass) override;
    HWND MainWindow() override;
    LRESULT Send(HWND program, const char* message, WPARAM wParam, LPARAM lParam) override;
    std::optional<LRESULT> SendWithData(HWND program, const char* message, const std::vector<BYTE>& data,
                                        UINT milliseconds) override;
};
