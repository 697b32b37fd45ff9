#include "platform/ui/docking/PaneDialog.h"

#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/FrameWnd.h"

IMPLEMENT_DYNCREATE(CPaneDialog, CDockablePane)

BEGIN_MESSAGE_MAP(CPaneDialog, CDockablePane)
    ON_MESSAGE(WM_INITDIALOG, &CPaneDialog::HandleInitDialog)
END_MESSAGE_MAP()

CPaneDialog::CPaneDialog() = default;

CPaneDialog::~CPaneDialog() = default;

BOOL CPaneDialog::Create(LPCTSTR caption, CWnd* parent, BOOL hasGripper, UINT templateId, UINT style, UINT id,
                         DWORD tabbedStyle, DWORD controlBarStyle) {
    const Res::Dialog* layout = DialogBuilder::Find(templateId);
    if (!layout || !parent)
        return FALSE;
    // The pane's size is the layout's, in the pixels of the dialog font.
    const RECT size = DialogBuilder::MapLayoutRect(*layout, RECT{0, 0, layout->cx, layout->cy});
    m_sizeDialog = CSize(size.right, size.bottom);
    if (!CDockablePane::Create(caption, parent, CRect(0, 0, size.right, size.bottom), hasGripper, id, style,
                               tabbedStyle, controlBarStyle))
        return FALSE;
    if (!DialogBuilder::CreateControls(this, *layout)) {
        DestroyWindow();
        return FALSE;
    }
    SendMessage(WM_INITDIALOG, 0, 0);
    return TRUE;
}

BOOL CPaneDialog::Create(LPCTSTR caption, CWnd* parent, BOOL hasGripper, LPCTSTR templateName, UINT style, UINT id,
                         DWORD tabbedStyle, DWORD controlBarStyle) {
    if (!templateName || !IS_INTRESOURCE(templateName))
        return FALSE;
    return Create(caption, parent, hasGripper, UINT(reinterpret_cast<UINT_PTR>(templateName)), style, id,
                  tabbedStyle, controlBarStyle);
}

BOOL CPaneDialog::Create(CWnd* parent, UINT templateId, UINT style, UINT id) {
    return Create("", parent, TRUE, templateId, style, id);
}

void CPaneDialog::OnUpdateCmdUI(CFrameWnd*, BOOL disableIfNoHandler) {
    // The pane's own handlers first; OnCmdMsg goes on to the frame's route.
    UpdateDialogControls(this, disableIfNoHandler);
}

BOOL CPaneDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CDockablePane::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // The commands themselves go to the owner as messages (the bar's way), so that the frame
    // sees them as its own; only their updates are asked along the frame's route here.
    if (nCode != CN_UPDATE_COMMAND_UI)
        return FALSE;
    CFrameWnd* frame = GetDockSiteFrameWnd();
    return frame && frame->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CPaneDialog::HandleInitDialog(WPARAM, LPARAM) {
    UpdateData(FALSE);
    return TRUE;
}
