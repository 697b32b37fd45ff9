#include "editor/ui/io/MyListCtrl.h"

namespace {
constexpr UINT kListPainted = WM_USER + 0x2A1;
} // namespace

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(kListPainted, &CMyListCtrl::OnPainted)
END_MESSAGE_MAP()

void CMyListCtrl::OnPaint() {
    CListCtrl::OnPaint();
    // Only dialogs that lay their thumbnails out after the list is painted are told.
    if (dynamic_cast<IListPaintListener*>(GetParent()))
        PostMessage(kListPainted);
}

LRESULT CMyListCtrl::OnPainted(WPARAM, LPARAM) {
    if (auto* listener = dynamic_cast<IListPaintListener*>(GetParent()))
        listener->OnListPainted();
    return 0;
}
