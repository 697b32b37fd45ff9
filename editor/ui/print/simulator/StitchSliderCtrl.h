// CStitchSliderCtrl: the simulator's position slider. Its channel shows the play list as a row of
// colour bands, one per colour block in its thread colour, as wide as the block's share of all
// stitches; neighbouring blocks of one colour share a band. While the play list has no stitches it
// ignores the mouse.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/ui/controls/SliderCtrl.h"

#include <vector>

class CDC;

class CStitchSliderCtrl : public CSliderCtrl {
public:
    CStitchSliderCtrl() = default;
    ~CStitchSliderCtrl() override = default;
    CStitchSliderCtrl(const CStitchSliderCtrl&) = delete;
    CStitchSliderCtrl& operator=(const CStitchSliderCtrl&) = delete;

    // One band of the channel: its pixels from left up to right (exclusive) and its colour.
    struct Band {
        int left = 0;
        int right = 0;
        COLORREF color = 0;
    };

    // The colour and stitch count of each play-list entry, and the stitches of all; a total of 0
    // gives no bands. Redraws the control at once.
    void SetColorBands(const COLORREF* colors, const int* counts, int count, int total);
    void SetEmpty(BOOL empty) { m_bEmpty = empty; }
    BOOL IsEmpty() const { return m_bEmpty; }
    int GetBandCount() const { return int(m_BandColors.size()); }

    // The bands across the inside of a channel; each width is taken from what is left of the
    // width and of the fractions, so the bands fill the channel exactly.
    std::vector<Band> LayBands(int left, int width) const;
    // A sunken edge around the channel and the bands inside it.
    void DrawChannel(CDC* dc, CRect channel) const;
    // The band filled in its colour, each row towards the middle 2 levels lighter.
    static void DrawBand(CDC* dc, int left, int top, int right, int bottom, COLORREF color);
    // The channel's rectangle in the control's client area.
    CRect GetChannelRect() const;

protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bEmpty = TRUE;
    std::vector<COLORREF> m_BandColors;
    std::vector<float> m_BandFractions;
};
