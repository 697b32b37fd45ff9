// CMultiCell: a grid of equally sized cells with a vertical scroll bar, operated by keyboard and
// mouse, whose cells its parent draws (owner drawing). It keeps the cell count, the grid's
// geometry, the current cell and one 32-bit value per cell, handed to the parent with each cell.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/ui/windows/Wnd.h"

#include <vector>

// The grid's rules: where keys and clicks lead and how far it scrolls.
namespace MultiCellRules {
// The cell a key moves to from cell current; current itself for any other key.
int KeyTarget(UINT key, int current, int count, int columns, int rows);
// The cell under a client point (it may lie beyond the last cell); 0 when the client is smaller
// than the grid.
int CellAtPoint(CPoint point, CSize client, int columns, int rows, int scrollRow);
// Rows of the grid (at least 1 row's worth of positions).
int RowCount(int count, int columns);
// The first visible row that keeps a moved selection's row in view, within the scroll range.
int ScrollTarget(int newRow, int oldRow, int scrollRow, int count, int columns, int rows);
} // namespace MultiCellRules

class CMultiCell : public CWnd {
public:
    // Notification codes in WM_COMMAND to the parent.
    static constexpr int NotifyChosen = 1;
    static constexpr int NotifyDoubleClick = 2;

    CMultiCell() = default;
    ~CMultiCell() override;

    BOOL Create(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Takes the place of a dialog's placeholder control (which it destroys).
    BOOL CreateFromControl(CWnd* dialog, UINT id);
    void SetCellCount(int count, int columns, int rows, BOOL clear);
    void SetCurCell(int cell);
    int GetCurCell() const { return m_nCurCell; }
    int GetCellCount() const { return m_nCount; }
    // The index; an index at or beyond the count is ignored.
    int SetCellData(int cell, DWORD value);
    DWORD GetCellData(int cell) const;
    void RedrawCell(int cell);
    // The default drawing of a cell: the background by state and a focus rectangle.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);
    CRect GetCellRect() const;
    int GetScrollRow() const { return m_nScrollRow; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWindow);
    afx_msg void OnKillFocus(CWnd* newWindow);
    DECLARE_MESSAGE_MAP()

private:
    void Notify(int code);
    BOOL IsCellVisible(int cell) const;
    CRect CellRectAt(int cell) const;
    void SendDrawItem(CDC& dc, int cell, const CRect& rect);

    int m_nColumns = 1;
    int m_nRows = 1;
    int m_nCurCell = 0;
    int m_nCount = 0;
    int m_nScrollRow = 0;
    std::vector<DWORD> m_Values;
};
