/*
 * Turns a dialog layout into a scrolling view. Create finds the layout by its id, makes the
 * window, fills it with the controls and then sets the scroll range from the layout's size.
 * Afterwards key messages go through the view's own handling, the parent frames and the dialog
 * keys, in that order.
 */
#include "platform/ui/docview/FormView.h"

#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/dialogs/internal/DialogBuilder.h"
#include "platform/ui/windows/internal/WindowClasses.h"
#include "platform/ui/windows/internal/WindowState.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
END_MESSAGE_MAP()

CFormView::CFormView(UINT templateId) : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)) {}

CFormView::~CFormView() = default;

BOOL CFormView::Create(LPCTSTR, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context) {
    const Res::Dialog* layout = DialogBuilder::Find(m_nIDHelp);
    if (!layout)
        return FALSE;
    // The window has the dialog class's keyboard and background; its controls come from the
    // layout, and it scrolls over the layout's size.
    if (!CScrollView::Create(WindowClasses::kDialog, windowName, style | WS_CHILD, rect, parent, id, context))
        return FALSE;
    // The controls are children of this window, so it must exist first. If they cannot be made the
    // window is destroyed, and a failed Create leaves no half-filled view.
    if (!DialogBuilder::CreateControls(this, *layout)) {
        DestroyWindow();
        return FALSE;
    }
    // The layout is measured in dialog units; MapDialogRect turns them into pixels, which MM_TEXT
    // scrolling uses directly.
    RECT size{0, 0, layout->cx, layout->cy};
    MapDialogRect(&size);
    SetScrollSizes(MM_TEXT, CSize(size.right, size.bottom));
    return TRUE;
}

void CFormView::OnDraw(CDC*) {}

void CFormView::OnInitialUpdate() {
    // The flag lets only the first update fill the controls, so a repeated call does not overwrite
    // what they hold by then.
    if (!m_bInitialized) {
        m_bInitialized = TRUE;
        UpdateData(FALSE);
    }
    CScrollView::OnInitialUpdate();
}

BOOL CFormView::PreTranslateMessage(MSG* msg) {
    if (CScrollView::PreTranslateMessage(msg))
        return TRUE;
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    // The frames' accelerators come before the dialog keys, which would take them.
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = frame->GetParentFrame())
        if (frame->PreTranslateMessage(msg))
            return TRUE;
    // Without controls there is nothing for Tab or the arrow keys to move between, and keys of
    // windows outside this view are not its business.
    if (!GetWindow(GW_CHILD))
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}
