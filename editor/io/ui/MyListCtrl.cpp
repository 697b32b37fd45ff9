#include "editor/io/ui/MyListCtrl.h"

#include "editor/io/ui/ImportDlg.h"

namespace {
constexpr UINT kListPainted = WM_USER + 0x2A1;
} // namespace

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(kListPainted, &CMyListCtrl::OnPainted)
END_MESSAGE_MAP()

void CMyListCtrl::OnPaint() {
    CListCtrl::OnPaint();
    // Only the import dialog lays its thumbnails out after the list is painted.
    if (dynamic_cast<CImportDlg*>(GetParent()))
        PostMessage(kListPainted);
}

LRESULT CMyListCtrl::OnPainted(WPARAM, LPARAM) {
    if (auto* import = dynamic_cast<CImportDlg*>(GetParent()))
        import->OnListPainted();
    return 0;
}
