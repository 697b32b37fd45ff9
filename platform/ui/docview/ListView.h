// CListView: a view that is a list control, reached through GetListCtrl; its notifications come
// back to it as reflected messages (ON_NOTIFY_REFLECT).
#pragma once

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/docview/CtrlView.h"

class CListView : public CCtrlView {
    DECLARE_DYNCREATE(CListView)
public:
    CListView();
    ~CListView() override;

    CListCtrl& GetListCtrl() const { return m_list; }

protected:
    CWnd& Control() override { return m_list; }

private:
    mutable CListCtrl m_list;
};
