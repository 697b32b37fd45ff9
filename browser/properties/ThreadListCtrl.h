// The browser's thread list of one design: a report list with a hidden first column, the row
// number, a swatch (the row's colour drawn as the cell's background, or the cutwork needles'
// pictures 2320 to 2323 for ids 96 to 99) and one (compact) or three text columns, their widths
// kept in "Sysenv" and saved before each layout change.
#pragma once

#include "platform/ui/controls/ListCtrl.h"

#include <vector>

struct NMLVCUSTOMDRAW;

// In a namespace of its own: the editor's thread list control of the same name is another class.
namespace Vault {

class CThreadListCtrl : public CListCtrl {
public:
    CThreadListCtrl() = default;
    ~CThreadListCtrl() override;

    // The full (6 columns) or compact (4 columns) layout, the widths of the one replaced saved.
    void SetupColumns(BOOL compact);
    // The widths of the columns now shown into "Sysenv" (1 to 999 only).
    void SaveColumnWidths();
    // The owner passes its NM_CUSTOMDRAW of this control here.
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& draw);
    // The header refuses a drag of column 0's divider.
    static BOOL RefusesDividerDrag(int column) { return column == 0; }
    int ColumnCount() const { return m_nColumns; }

    // One entry per row, the owner's to fill (freed by the control).
    COLORREF* m_pColors = nullptr;
    UINT* m_pColorIds = nullptr;

private:
    int m_nColumns = 0;
};

} // namespace Vault
