#include "editor/ui/attributes/panels/CardProgressRelay.h"

#include "editor/model/services/FrameIds.h"

#include "platform/ui/windows/LiveWindows.h"
#include "platform/ui/windows/Wnd.h"

int RelayCardProgressReply(void* context, unsigned percent) {
    // The context is compared with the windows the window layer knows, never read, so a stale
    // or foreign pointer sends nothing.
    CWnd* wnd = LiveWindowObject(context);
    if (!wnd)
        return 0;
    return int(wnd->SendMessage(FrameIds::MsgWaitDialogStep, WPARAM(percent), 0));
}

void RelayCardProgress(void* context, int percent) { RelayCardProgressReply(context, unsigned(percent)); }
