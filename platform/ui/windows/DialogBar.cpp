/*
 * Builds a bar from a dialog layout: Create makes an empty child window, fills it with the
 * layout's controls and records the resulting size, which the base class then uses in the frame's
 * layout.
 */
#include "platform/ui/windows/DialogBar.h"

#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Styles.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/windows/internal/WindowClasses.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    const Res::Dialog* layout = DialogBuilder::Find(templateId);
    return layout ? Create(parent, *layout, style, id) : FALSE;
}

BOOL CDialogBar::Create(CWnd* parent, const Res::Dialog& layout, UINT style, UINT id) {
    if (!parent)
        return FALSE;
    // Only alignment and border bits are kept, since OnSizeParent chooses the edge from them.
    m_dwStyle = style & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY);
    if (!CreateEx(0, WindowClasses::kControlBar, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0),
                  parent, id))
        return FALSE;
    // The owner is set before the controls exist, so that what they send while being made already
    // has a receiver.
    SetOwner(parent);
    if (!DialogBuilder::CreateControls(this, layout)) {
        DestroyWindow();
        return FALSE;
    }
    RECT size{0, 0, layout.cx, layout.cy};
    // The layout's size is in dialog units; this turns it into pixels before it becomes the
    // default size.
    MapDialogRect(&size);
    m_sizeDefault = CSize(size.right, size.bottom);
    MoveWindow(0, 0, size.right, size.bottom);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    return CControlBar::CalcFixedLayout(stretch, horizontal);
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
    UpdateDialogControls(target, disableIfNoHandler);
}
