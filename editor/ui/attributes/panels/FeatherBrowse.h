// CFeatherBrowse: the modal dialog (layout 2902) in which the user picks the feather pattern of
// one edge of a region from the 22 built-in patterns, shown as a scrolling grid of labelled
// cells. The top/bottom feather panel opens it with its pattern and edge flag and takes the
// chosen pattern back after OK.
//
// A pattern that equals no built-in entry selects nothing, and OK without a selection returns
// the pattern unchanged, so an object's own pattern survives a confirming OK.
#pragma once

#include "editor/ui/attributes/pane/BrowseGrid.h"
#include "editor/ui/controls/PaintedStatic.h"
#include "stitch/patterns/FeatherPat.h"

#include "platform/core/collections/TypedArrays.h"

class CDC;

class CFeatherBrowse : public CBrowseGridDialog {
public:
    enum { IDD = 2902 };
    static constexpr UINT IDC_AREA = 2903;
    static constexpr UINT IDC_SCROLL = 2904;
    static constexpr int kEntries = CFeatherPat::PresetCount + 1;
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

    // ---- the steps, reachable for the tests ----
    void BuildPatternTable();
    // The cell width: the pattern's width and a margin of 8 on each side.
    int CellWidth() const;
    // The label as it fits the width: cut, with "...", until it does.
    static CString FitLabel(const CDC& dc, const CString& text, int width);
    // Paints the drawing area: white, then the cells of the lines shown.
    void PaintArea(CDC* dc, const CRect& client);

protected:
    int EntryCount() const override { return int(m_patterns.GetSize()); }
    int GridCellWidth() const override { return CellWidth(); }
    bool IsCallersEntry(int entry) const override { return m_patterns[entry] == m_featherPat; }
    void DrawCell(CDC* dc, int x, int y, int entry) override;
    // Scrolling stops when the last line shows at the bottom.
    int LastTopLine() const override;
    // The area paints itself, so it is repainted with the dialog.
    void RepaintGrid() override;

private:
    void DrawLabel(CDC* dc, CRect box, const CString& text, bool selected);

    int m_nLanguage;
    // The drawing area paints its cells itself.
    CPaintedStatic m_area;
};
