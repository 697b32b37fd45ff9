#include "platform/ui/docview/ListView.h"

#include "platform/ui/windows/internal/WindowState.h"

IMPLEMENT_DYNCREATE(CListView, CCtrlView)

CListView::CListView() : CCtrlView("SysListView32", WS_CHILD | WS_VISIBLE) {}

CListView::~CListView() {
    // The control object never owns the window.
    m_list.m_hWnd = nullptr;
    WindowAccess::Holder(&m_list).reset();
}
