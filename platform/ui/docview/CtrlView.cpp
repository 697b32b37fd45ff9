#include "platform/ui/docview/CtrlView.h"

#include "platform/ui/messages/MessageMap.h"
#include "platform/ui/windows/internal/WindowState.h"

IMPLEMENT_DYNAMIC(CCtrlView, CView)

// The view's messages but its painting: the control paints itself, as a control whose class
// has no paint handler does.
BEGIN_MESSAGE_MAP(CCtrlView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
    ON_WM_NCDESTROY()
    ON_MESSAGE(WM_INITIALUPDATE, &CCtrlView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR className, DWORD style) : m_strClass(className), m_dwDefaultStyle(style) {}

CCtrlView::~CCtrlView() = default;

void CCtrlView::OnDraw(CDC*) {}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs) {
    cs.lpszClass = m_strClass;
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

int CCtrlView::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1)
        return -1;
    // The control object names the window and sees its state; its messages still come to the
    // view.
    Control().m_hWnd = m_hWnd;
    WindowAccess::Holder(&Control()) = WindowAccess::Holder(this);
    return 0;
}

void CCtrlView::OnNcDestroy() {
    Control().m_hWnd = nullptr;
    WindowAccess::Holder(&Control()).reset();
    CView::OnNcDestroy();
}
