// The pattern browsers' grid: a dialog whose drawing area shows its entries as cells of one width
// in lines of one height, scrolled by whole lines, a click selecting a cell and a double click
// confirming it. The fill and motif browser and the feather browser configure it with their
// cells, the cell width and how far scrolling reaches.
#pragma once

#include "platform/core/collections/Array.h"
#include "platform/ui/dialogs/Dialog.h"

class CDC;
class CScrollBar;

// A line of the grid: its height in pixels (100 for a line that holds cells) and its cells.
struct BrowseLine {
    int nHeight = 0;
    int nCount = 0;
};

class CBrowseGridDialog : public CDialog {
public:
    static constexpr int kLineHeight = 100;

    CBrowseGridDialog(UINT idd, CWnd* parent, UINT areaId, UINT scrollId);

    int m_nTopLine = 0;
    int m_nLineCount = 0;
    int m_nSelected = -1;
    CArray<BrowseLine, BrowseLine&> m_lines;
    // The scroll bar's position: the top line's top in pixels.
    int m_nScrollPos = 0;
    // 1 while the grid is taller than the area and its scroll bar shows.
    int m_bScrollBar = 0;

    // The lines for the area's width, the caller's entry selected (the first when none is the
    // caller's), scrolled to the top; the scroll bar shown when the lines are taller than the area.
    void LayoutLines();
    // The top line moved by the scroll bar or the wheel, held to 0 to LastTopLine(); the scroll
    // bar follows.
    void ScrollTo(int topLine);

    // A click at a point of the dialog's client area: selects the cell under it (the cell and the
    // one selected before are repainted, and the area takes the focus); nonzero when the point
    // lies in a cell.
    BOOL HitTest(CPoint point);

protected:
    // ---- what each browser sets ----
    virtual int EntryCount() const = 0;
    virtual int GridCellWidth() const = 0;
    // The entry that equals the caller's pattern is selected when the grid is laid out.
    virtual bool IsCallersEntry(int entry) const = 0;
    virtual void DrawCell(CDC* dc, int x, int y, int entry) = 0;
    // The highest top line scrolling reaches.
    virtual int LastTopLine() const = 0;
    // After the top line changed: the grid is repainted.
    virtual void RepaintGrid();

    // The cells of the lines shown, over the area's client rectangle painted white.
    void PaintGrid(CDC* dc, const CRect& client);
    CWnd* Area() const { return GetDlgItem(m_nAreaId); }
    CScrollBar* Bar() const;

    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nAreaId;
    UINT m_nScrollId;
};
