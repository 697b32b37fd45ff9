/*
 * Holds the answers given without a window layer and the switch to an installed one. Each
 * AfxGetWindowSide call reads one atomic pointer and falls back to a shared static object while it
 * is null. AfxSetWindowSide stores with release order, so a thread that loads the pointer also
 * sees the side as it was built before the store.
 */
#include "platform/framework/WindowSide.h"

#include "platform/framework/Ids.h"
#include "platform/framework/MessageBoxTypes.h"

#include <atomic>

namespace {

CFrameworkWindowSide& Windowless() {
    static CFrameworkWindowSide side;
    return side;
}

// Set once, when the window layer is loaded, and read from then on.
std::atomic<CFrameworkWindowSide*>& Installed() {
    static std::atomic<CFrameworkWindowSide*> side{nullptr};
    return side;
}

} // namespace

int CFrameworkWindowSide::MessageBox(LPCTSTR, UINT type, UINT) {
    // The mask drops icon and default-button bits, so MB_YESNO with an icon still answers IDNO.
    switch (type & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDNO;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

CString CFrameworkWindowSide::FormatString1(UINT id, LPCTSTR argument) {
    CString text;
    if (!text.LoadString(id))
        return CString();
    text.Replace("%1", argument ? argument : "");
    return text;
}

CString CFrameworkWindowSide::FormatString2(UINT id, LPCTSTR first, LPCTSTR second) {
    CString text;
    if (!text.LoadString(id))
        return CString();
    // The second goes in first: the first (a path) may itself hold a "%2".
    text.Replace("%2", second ? second : "");
    text.Replace("%1", first ? first : "");
    return text;
}

CFrameworkWindowSide& AfxGetWindowSide() {
    CFrameworkWindowSide* side = Installed().load(std::memory_order_acquire);
    return side ? *side : Windowless();
}

void AfxSetWindowSide(CFrameworkWindowSide* side) {
    Installed().store(side, std::memory_order_release);
}
