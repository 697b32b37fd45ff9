// CFeatherBrowse: the modal dialog (layout 2902) in which the user picks the feather pattern of
// one edge of a region from the 22 built-in patterns, shown as a scrolling grid of labelled
// cells. The top/bottom feather panel opens it with its pattern and edge flag and takes the
// chosen pattern back after OK.
//
// A pattern that equals no built-in entry selects nothing, and OK without a selection returns
// the pattern unchanged, so an object's own pattern survives a confirming OK.
#pragma once

#include "editor/attributes/panels/PaintedStatic.h"
#include "stitch/patterns/FeatherPat.h"

#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/ui/dialogs/Dialog.h"

class CDC;

// A line of the grid: its height in pixels (100 for a line that holds cells) and its cells.
struct FeatherOneLine {
    int nHeight = 0;
    int nCount = 0;
};

class CFeatherBrowse : public CDialog {
public:
    enum { IDD = 2902 };
    static constexpr UINT IDC_AREA = 2903;
    static constexpr UINT IDC_SCROLL = 2904;
    static constexpr int kEntries = CFeatherPat::PresetCount + 1;
    static constexpr int kLineHeight = 100;
    static constexpr COLORREF kSelectedFill = RGB(123, 125, 189);
    static constexpr COLORREF kFrame = RGB(192, 192, 192);
    static constexpr COLORREF kLabelSelected = RGB(0, 0, 132);

    // languageId: the application's language; 1041 draws the labels in the Japanese font.
    explicit CFeatherBrowse(CWnd* parent, int languageId = 0);
    ~CFeatherBrowse() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CFeatherPat m_featherPat;
    int m_bFromBottom = 1;
    CFeatherPatArray m_patterns;
    CStringArray m_names;
    int m_nTopLine = 0;
    int m_nLineCount = 0;
    int m_nSelected = -1;
    CArray<FeatherOneLine, FeatherOneLine&> m_lines;

    // ---- the steps, reachable for the tests ----
    void BuildPatternTable();
    void LayoutLines();
    // A click at a point of the dialog's client area: selects the cell under it; nonzero when
    // the point lies in a cell.
    BOOL HitTest(CPoint point);
    // The cell width: the pattern's width and a margin of 8 on each side.
    int CellWidth() const;
    // The label as it fits the width: cut, with "...", until it does.
    static CString FitLabel(const CDC& dc, const CString& text, int width);
    // Paints the drawing area: white, then the cells of the lines shown.
    void PaintArea(CDC* dc, const CRect& client);

protected:
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void ScrollTo(int topLine);
    void DrawCell(CDC* dc, int x, int y, int entry);
    void DrawLabel(CDC* dc, CRect box, const CString& text, bool selected);
    CWnd* Area() const { return GetDlgItem(IDC_AREA); }

    int m_nLanguage;
    // The drawing area paints its cells itself.
    CPaintedStatic m_area;
};
