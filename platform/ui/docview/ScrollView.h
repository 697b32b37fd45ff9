// CScrollView: a view larger than its window. The view gives its total size, page and line in a
// mapping mode; the view scrolls by the scroll bars and the wheel, and OnPrepareDC moves the
// context's origin by the scroll position.
#pragma once

#include "platform/ui/docview/View.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const SIZE sizeDefault;

    // total, page and line in logical units of the mapping mode (MM_TEXT to MM_TWIPS); the
    // defaults are a tenth of the total for the page and a tenth of the page for the line.
    void SetScrollSizes(int mapMode, SIZE total, const SIZE& page = sizeDefault, const SIZE& line = sizeDefault);
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
    void ScrollToPosition(POINT logical);
    void FillOutsideRect(CDC* dc, CBrush* brush);
    void ResizeParentToFit(BOOL shrinkOnly = TRUE);
    void CheckScrollBars(BOOL& hasHorzBar, BOOL& hasVertBar) const;

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // Moves by the scroll code (low byte horizontal, high byte vertical; 0xFF: none).
    virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL doScroll = TRUE);

protected:
    CScrollView();
    ~CScrollView() override;

    void ScrollToDevicePosition(POINT device);
    void UpdateBars();
    BOOL GetTrueClientSize(CSize& size, CSize& scrollBarSizes);
    // The wheel's scrolling: three lines a notch, at most a page.
    BOOL DoMouseWheel(UINT flags, short delta, CPoint point);

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* scrollBar);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;
    BOOL m_bInsideUpdate = FALSE;

    DECLARE_MESSAGE_MAP()
};
