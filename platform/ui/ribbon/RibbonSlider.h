// CMFCRibbonSlider: a horizontal slider on the ribbon or the status bar, optionally with a zoom
// button at each end that steps the position by the page size. Dragging the thumb, a click in the
// channel and the zoom buttons (repeating while held) change the position and send the command.
#pragma once

#include "platform/ui/ribbon/RibbonBaseElement.h"

class CMFCRibbonSlider : public CMFCRibbonBaseElement {
    DECLARE_DYNCREATE(CMFCRibbonSlider)
public:
    CMFCRibbonSlider();
    explicit CMFCRibbonSlider(UINT id, int width = 100);

    void SetRange(int min, int max);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // Limited to the range.
    void SetPos(int pos, BOOL redraw = TRUE);
    int GetPos() const { return m_nPos; }
    void SetPageSize(int page) { m_nPageSize = page; }
    int GetPageSize() const { return m_nPageSize; }
    void SetZoomButtons(BOOL set = TRUE) { m_bZoomButtons = set; }
    BOOL HasZoomButtons() const { return m_bZoomButtons; }
    // Where the parts are drawn, in the parent window's client coordinates (empty before the
    // layout): the zoom-in (plus) and zoom-out (minus) buttons, the channel and the thumb.
    CRect GetZoomInRect() const { return m_rectZoomIn; }
    CRect GetZoomOutRect() const { return m_rectZoomOut; }
    CRect GetChannelRect() const { return m_rectSlider; }
    CRect GetThumbRect() const { return m_rectThumb; }

    // ---- CMFCRibbonBaseElement ----
    BOOL HasLargeMode() const override { return FALSE; }
    CSize GetRegularSize(CDC* dc) override;
    CSize GetIntermediateSize(CDC* dc) override { return GetRegularSize(dc); }
    CSize GetCompactSize(CDC* dc) override { return GetRegularSize(dc); }
    void OnAfterChangeRect(CDC* dc) override;
    void OnDraw(CDC* dc) override;
    void OnLButtonDown(CPoint point) override;
    void OnLButtonUp(CPoint point) override;
    void OnMouseMove(CPoint point) override;
    void OnHighlight(BOOL highlight) override;
    BOOL IsAutoRepeatMode(int& delay) const override;
    BOOL OnAutoRepeat() override;
    void CopyFrom(const CMFCRibbonBaseElement& source) override;
    BOOL CanBeAddedToQuickAccessToolBar() const override { return FALSE; }

protected:
    void OnPressEnded() override { m_nPressed = nNone; }
    // The parts: the thumb or the channel, the zoom-in (plus) and zoom-out (minus) button.
    enum { nNone = -1, nThumb = 0, nZoomIn = 2, nZoomOut = 3 };
    int GetHitTest(CPoint point) const;
    // The position under a point of the channel.
    int GetPosFromPoint(int x) const;
    void SetThumbRect();

    int m_nWidth = 100;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nPageSize = 10;
    BOOL m_bZoomButtons = FALSE;
    int m_nHighlighted = nNone;
    int m_nPressed = nNone;
    CRect m_rectZoomOut;
    CRect m_rectZoomIn;
    CRect m_rectSlider;
    CRect m_rectThumb;
};
