// CMFCRibbonProgressBar: a progress bar element (on the status bar while work runs), showing its
// position within its range, or a moving band in endless mode.
#pragma once

#include "platform/ui/ribbon/RibbonBaseElement.h"

class CMFCRibbonProgressBar : public CMFCRibbonBaseElement {
    DECLARE_DYNCREATE(CMFCRibbonProgressBar)
public:
    CMFCRibbonProgressBar() = default;
    CMFCRibbonProgressBar(UINT id, int width = 90, int height = 22, BOOL vertical = FALSE);

    void SetRange(int min, int max);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // Limited to the range.
    void SetPos(int pos, BOOL redraw = TRUE);
    int GetPos() const { return m_nPos; }
    void SetInfiniteMode(BOOL set = TRUE) { m_bInfiniteMode = set; }
    BOOL IsInfiniteMode() const { return m_bInfiniteMode; }

    CSize GetRegularSize(CDC* dc) override;
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnDraw(CDC* dc) override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    void OnUpdateCmdUI(CMFCRibbonCmdUI*, CFrameWnd*, BOOL) override {}
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }
    int AddToListBox(CMFCRibbonCommandsListBox*, BOOL) override { return -1; }
    CMFCRibbonBaseElement* HitTest(CPoint) override { return nullptr; }

protected:
    int m_nWidth = 90;
    int m_nHeight = 22;
    BOOL m_bVertical = FALSE;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    BOOL m_bInfiniteMode = FALSE;
};
