#include "platform/ui/messages/HandlerFaults.h"

#include "platform/core/base/Exceptions.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/Messages.h"


namespace {

std::function<bool(const HandlerFault&)>& Listener() {
    static std::function<bool(const HandlerFault&)> listener;
    return listener;
}

} // namespace

void SetHandlerFaultListener(std::function<bool(const HandlerFault& fault)> listener) {
    Listener() = std::move(listener);
}

namespace HandlerFaults {

CString InternalFaultText(const HandlerFault& fault) {
    CString text;
    if (fault.command != 0)
        text.Format("An internal error stopped command %u: %s", fault.command, fault.what.GetString());
    else
        text.Format("An internal error stopped the handling of window message 0x%04X: %s", fault.message,
                    fault.what.GetString());
    return text;
}

void Report(const std::exception& exception, UINT message, WPARAM wParam) {
    HandlerFault fault;
    fault.what = exception.what();
    fault.message = message;
    fault.command = message == WM_COMMAND ? UINT(LOWORD(wParam)) : 0;
    fault.userMatter = dynamic_cast<const CFileException*>(&exception) ||
                       dynamic_cast<const CArchiveException*>(&exception) ||
                       dynamic_cast<const CMemoryException*>(&exception);
    if (Listener() && Listener()(fault))
        return;
    if (fault.userMatter) {
        AfxMessageBox(fault.what, MB_ICONEXCLAMATION);
        return;
    }
    const CString text = InternalFaultText(fault);
    CWinApp* app = AfxGetApp();
    if (app && !app->FirstReportOf(text))
        return;
    AfxMessageBox(text, MB_ICONSTOP);
}

} // namespace HandlerFaults
