#include "editor/io/ui/MyListCtrl.h"

#include "editor/io/ui/ImportDlg.h"

BEGIN_MESSAGE_MAP(CMyListCtrl, CListCtrl)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CMyListCtrl::OnPaint() {
    CListCtrl::OnPaint();
    // The design browser joins here once it lands; other owners need no call.
    if (auto* import = dynamic_cast<CImportDlg*>(GetParent()))
        import->OnListPainted();
}
