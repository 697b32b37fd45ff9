// The thumbnail grid over the design list: the list's rows as cells of pictures, sharing the
// list control's selection. The pictures of the rows in sight are made on all cores before a
// paint draws them; that work is joined before any row goes.
#pragma once

#include "browser/formats/DesignListItem.h"

#include "platform/ui/controls/InPlaceEdit.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>
#include <vector>

class CColData;
class CListCtrl;

class CThumbView : public CWnd {
public:
    CThumbView(CListCtrl& list, const CColData* colData);
    BOOL Create(CWnd* parent, UINT id);

    // Large cells 150 px, small 100 px (picture and name line).
    void SetThumbSize(BOOL large);
    BOOL IsLarge() const { return m_bLarge; }
    int CellWidth() const { return m_bLarge ? 150 : 100; }
    int CellHeight() const { return CellWidth() + 18; }
    // Columns for a client width: at least one.
    static int ColumnsFor(int clientWidth, int cellWidth) { return clientWidth / cellWidth > 0 ? clientWidth / cellWidth : 1; }
    static int RowsFor(int items, int columns) { return (items + columns - 1) / columns; }
    int Columns() const;
    // The row of the list under a client point, -1 for none.
    int ItemAt(CPoint point) const;
    CRect CellRect(int index) const;
    // The pictures of the visible rows that are missing, made on the cores; those of the rows a
    // page or more out of sight are let go (but for the pictures that stand for a design without
    // stitches).
    void RenderVisible();
    void UpdateItemCount();
    // How many pictures were made (benchmarks and sessions).
    int RenderedCount() const { return m_nRendered; }
    // Whether the press that is held has moved far enough to be a drag.
    BOOL IsDragging() const { return m_bDragging; }
    // The grid as it paints it.
    QImage PaintImage();
    // The cell the keys move from (the last one clicked or moved to); -1 for none.
    int FocusedCell() const { return m_nFocus; }
    // Scrolls the cell into sight.
    void ScrollToCell(int index);
    // Opens an edit box with the text over the cell's name line; ended hears the text typed, or
    // null when the edit was cancelled.
    BOOL EditName(int index, const CString& text, std::function<void(const CString* text)> ended);
    CInPlaceEdit& NameEdit() { return m_NameEdit; }
    // Called when the selection changed by the grid.
    std::function<void()> m_SelectionChanged;
    std::function<void(int row)> m_Open;
    std::function<void()> m_ContextMenu;
    // The drag of the selection, once a press on a cell moved far enough (the browser's grid
    // only; the write panel's starts none).
    std::function<void()> m_BeginDrag;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    // The arrows move a cell or a row, Home and End to the first and last, Page Up and Down by
    // the rows in sight; Shift extends the selection as a Shift-click does, Ctrl moves without
    // selecting; Enter is a double-click on the cell.
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    DECLARE_MESSAGE_MAP()

private:
    void SelectOnly(int index);
    void SetSelected(int index, bool selected);
    bool IsSelected(int index) const;
    void SelectRectangle(int from, int to);
    void UpdateScroll();
    DesignListItem* Item(int index) const;

    CListCtrl& m_List;
    const CColData* m_pColData;
    BOOL m_bLarge = TRUE;
    int m_nScroll = 0; // pixels
    int m_nAnchor = -1;
    int m_nFocus = -1;
    int m_nRendered = 0;
    // The mouse: a press on a cell may start a drag; a press beside the cells a band.
    CPoint m_ptPress;
    bool m_bPressed = false;
    bool m_bBand = false;
    bool m_bDragging = false;
    int m_nPressedItem = -1;
    bool m_bPressedWasSelected = false;
    std::vector<char> m_BandBase;
    CRect m_rcBand;
    CInPlaceEdit m_NameEdit;
};

// A press that moved this far in either direction starts a drag.
constexpr int ThumbDragThreshold = 4;
