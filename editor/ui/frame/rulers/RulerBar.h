// CRulerBar: a ruler along the editing view, horizontal above it or vertical to its left. Its
// scale counts from the design page's centre in millimetres or inches with a tick spacing that
// follows the zoom, shades the stretch over the page, and shows up to two cursor marks that the
// mouse tools move. The horizontal ruler's corner shows the unit and switches it when clicked.
#pragma once

#include "platform/gdi/objects/Font.h"
#include "platform/ui/docking/Pane.h"

class CView;

class CRulerBar : public CPane {
public:
    static constexpr int Horizontal = 1;
    static constexpr int Vertical = 2;
    // The view's unit commands that the corner posts.
    static constexpr UINT CommandMillimetres = 32852;
    static constexpr UINT CommandInches = 32853;

    // The unit from the profile ("SystemUnit"); no window yet.
    CRulerBar();
    ~CRulerBar() override;

    // Horizontal when the style has CBRS_ALIGN_TOP or CBRS_ALIGN_BOTTOM, else vertical.
    virtual BOOL Create(CWnd* parent, DWORD style, UINT id);
    int GetOrientation() const { return m_nOrientation; }
    void SetUnit(int unit) { m_nUnit = unit; }
    int GetUnit() const { return m_nUnit; }
    // A mark at the view's client point (x for the horizontal ruler, y for the vertical); a
    // negative coordinate removes it. index 0 or 1.
    void SetCursorMark(int x, int y, int index);
    int GetCursorMark(int index) const { return m_nMark[index & 1]; }

    BOOL SaveState(LPCTSTR profileName = nullptr, int index = -1, UINT id = UINT(-1)) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void DoPaint(CDC* dc) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void CreateFonts();
    CView* EditingView() const;
    // The offset from the view's client coordinates to the ruler's.
    int Offset() const;
    void DrawRuler(CDC* dc, const CRect& scale);
    void DrawUnitCorner(CDC* dc);
    void InvertMark(CDC& dc, int position);

    CFont m_fontLabel;
    CFont m_fontCorner;
    int m_nOrientation = Horizontal;
    int m_nMark[2] = {-1, -1};
    int m_nCornerSize = -1;
    int m_nUnit = 0;
};
