#include "platform/ui/docview/TreeView.h"

#include "platform/ui/windows/internal/WindowState.h"

IMPLEMENT_DYNCREATE(CTreeView, CCtrlView)

CTreeView::CTreeView() : CCtrlView("SysTreeView32", WS_CHILD | WS_VISIBLE) {}

CTreeView::~CTreeView() {
    // The control object never owns the window.
    m_tree.m_hWnd = nullptr;
    WindowAccess::Holder(&m_tree).reset();
}
