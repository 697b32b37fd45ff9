#include "editor/ui/document/WindowClipboard.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/services/DesignServices.h"
#include "shared/makerframe/ClipboardBlock.h"

#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/windows/Wnd.h"

namespace {

HWND OwnerWindow(IDesignView* view) {
    auto* window = dynamic_cast<CWnd*>(view);
    return window ? window->GetSafeHwnd() : nullptr;
}

} // namespace

static_assert(IClipboardAccess::DibFormat == CF_DIB);

UINT CWindowClipboard::RegisterFormat(const char* name) { return RegisterClipboardFormat(name); }

BOOL CWindowClipboard::IsFormatAvailable(UINT format) { return IsClipboardFormatAvailable(format); }

BOOL CWindowClipboard::PutBlock(UINT format, HGLOBAL block, IDesignView* owner) {
    if (!block || !OpenClipboard(OwnerWindow(owner)))
        return FALSE;
    const BOOL taken = EmptyClipboard() && SetClipboardData(format, block) != nullptr;
    CloseClipboard();
    return taken;
}

BOOL CWindowClipboard::CopyBlock(UINT format, IDesignView* owner, HGLOBAL* copy) {
    *copy = nullptr;
    if (!OpenClipboard(OwnerWindow(owner)))
        return FALSE;
    *copy = makerclip::CopyBlock(static_cast<HGLOBAL>(GetClipboardData(format)));
    CloseClipboard();
    return TRUE;
}
