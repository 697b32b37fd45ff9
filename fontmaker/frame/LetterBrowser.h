// CBrowseDlg: the font's letters as thumbnails in 100 x 120 cells, each with its character under
// it; a click picks one, a double click or OK goes to it. The window rectangle is kept in
// "BrowseWndRect".
#pragma once

#include "fontmaker/rules/LetterDialogRules.h"
#include "fontmaker/model/FontMakerHost.h"

#include "shared/controls/TemplateDialog.h"
#include "shared/makerframe/MakerProgram.h"

#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/dialogs/Dialog.h"

#include <vector>

class CLetterBrowseArea : public makerframe::CTemplatePreviewArea {
protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CBrowseDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 205;
    static constexpr int kArea = 206;
    static constexpr int kScrollBar = 207;

    // The placement is kept in the settings of the program given (none: not kept).
    explicit CBrowseDlg(CWnd* parent, IMakerProgram* program = nullptr);
    BOOL OnInitDialog() override;

    const BrowseEntry* m_pEntries = nullptr;
    int m_nEntries = 0;
    int m_nSelected = -1;

    // ---- What a session reads.
    const std::vector<LetterBrowse::OneLine>& Rows() const { return m_Rows; }
    int FirstRow() const { return m_nFirstRow; }
    int VisibleRows() const { return m_nVisibleRows; }
    bool ScrollBarShown() const;
    CWnd& Area() { return m_Area; }
    // The cell of the entry in the area's client pixels (empty when it is not drawn).
    CRect CellOf(int entry) const;

    friend class CLetterBrowseArea;

protected:
    afx_msg void OnDestroy();
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    void PaintArea(CDC* dc, const CRect& client);
    void DrawCell(CDC* dc, int entry, int x, int top);
    BOOL HitTest(CPoint point);
    void ScrollTo(std::optional<int> row);
    void UpdateOk();

    IMakerProgram* m_pProgram;
    CLetterBrowseArea m_Area;
    CScrollBar m_Scroll;
    std::vector<LetterBrowse::OneLine> m_Rows;
    int m_nFirstRow = 0;
    int m_nVisibleRows = 0;
    int m_nScrollPos = 0;
    CSize m_MinTrack{200, 250};
};
