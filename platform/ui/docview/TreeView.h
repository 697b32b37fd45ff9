// CTreeView: a view that is a tree control, reached through GetTreeCtrl; its notifications come
// back to it as reflected messages (ON_NOTIFY_REFLECT).
#pragma once

#include "platform/ui/controls/TreeCtrl.h"
#include "platform/ui/docview/CtrlView.h"

class CTreeView : public CCtrlView {
    DECLARE_DYNCREATE(CTreeView)
public:
    CTreeView();
    ~CTreeView() override;

    CTreeCtrl& GetTreeCtrl() const { return m_tree; }

protected:
    CWnd& Control() override { return m_tree; }

private:
    mutable CTreeCtrl m_tree;
};
