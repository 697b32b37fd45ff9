// CNameDropListCtrl: the report list in which names are typed. Grid mode (the name drop list
// dialog): a number column and one column per text, one row per name and a last "+" row for
// appending. List mode (the template text dialog): one column, one row per text. It draws its
// cells itself (the current cell, the selected row, red cells whose name the font cannot sew),
// refuses column resizing, turns a typed character into the in-place editor's whole text, and
// tells its owner when it scrolls (command 9327) and which cell to check (command 9329).
#pragma once

#include "platform/ui/controls/ImageList.h"
#include "platform/ui/controls/ListCtrl.h"

class CRichEditCtrl;
struct NMHDR;
struct NMLVCUSTOMDRAW;

class CNameDropListCtrl : public CListCtrl {
public:
    static constexpr UINT ScrolledCommand = 9327;
    static constexpr UINT CheckCellCommand = 9329;
    static constexpr int MaxNames = 500;

    CNameDropListCtrl() = default;

    // Grid mode (0): count text columns and rows name rows (0 counts as 1), plus the append row
    // unless the list is full. List mode (1): count rows in one column.
    void InitList(int count, int rows, int mode);
    // The cell's rectangle for the LVIR_ code; for column 0 of a grid the part of the row left of
    // column 1.
    BOOL GetCellRect(int row, int column, int code, RECT* out) const;
    // The cell under a client point: its row (-1 for none) and column.
    int CellAt(CPoint point, int* column) const;
    // The text of column 0 of a grid row: the row's number, "+" on the append row (none when the
    // list holds 500 names).
    CString NumberText(int row) const;

    CRichEditCtrl* m_pEdit = nullptr; // the in-place editor while a cell is edited (the owner's)
    CWnd* m_pOwner = nullptr;
    int m_nMode = 0;
    int m_nCurRow = 0;
    int m_nCurCol = 0;
    int m_nCheckRow = 0;
    int m_nCheckCol = 0;
    int m_bCheckFailed = 0;
    int m_nLastRow = 0; // grid mode: the number of names, the index of the append row

protected:
    afx_msg void OnBeginTrack(NMHDR* header, LRESULT* result);
    afx_msg void OnChar(UINT ch, UINT repeats, UINT flags);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void RepaintRow(int row);
    void AfterScroll(UINT code);
    LRESULT DrawCell(NMLVCUSTOMDRAW& draw);

    CImageList m_RowHeight;
};
