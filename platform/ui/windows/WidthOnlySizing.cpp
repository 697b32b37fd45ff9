/*
 * Turns hit codes that would size the height into width-only or client ones; others, such as
 * HTCAPTION, pass unchanged.
 */
#include "platform/ui/windows/WidthOnlySizing.h"

#include "platform/framework/Messages.h"

LRESULT WidthOnlyHitTest(LRESULT hit) {
    switch (hit) {
    case HTTOP:
    case HTBOTTOM:
        return HTCLIENT;
    case HTTOPLEFT:
    case HTBOTTOMLEFT:
        return HTLEFT;
    case HTTOPRIGHT:
    case HTBOTTOMRIGHT:
        return HTRIGHT;
    default:
        return hit;
    }
}
