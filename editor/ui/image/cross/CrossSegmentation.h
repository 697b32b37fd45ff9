// The segmentation the cross stitch conversion asks for, answered by the picture segmentation
// engine of the wizards: the picture's working area handed over once, then segmentations into a
// number of colours, the colours mapped to a chart's threads and the regions as outlines in
// design units.
#pragma once

#include "editor/ui/image/cross/APunchCrossConvDlg.h"

#include <functional>
#include <memory>
#include <vector>

class CBitmapEx;
class CColData;

class CCrossStitchEngine : public ICrossSegmentation {
public:
    explicit CCrossStitchEngine(CColData& colours);
    ~CCrossStitchEngine() override;

    // The resampled working area, its mask (-1 excluded, 0 kept; none for no mask) and its
    // rectangle in design units.
    void Prepare(CBitmapEx& picture, const std::vector<int>* mask, const CRect& design);

    // The frame's progress display during a segmentation (kind 10, the conversion).
    std::function<void(int kind)> setProgressKind;
    std::function<void(UINT message, int wParam, int lParam)> sendProgress;

    void LoadChartColors(int chartPosition) override;
    void Segment(int colours) override;
    std::vector<COLORREF> SegmentedColors(int listKind, bool markBackground) override;
    void Regions(std::vector<CrossRegion>& foreground, std::vector<CrossRegion>& background) override;
    bool HasMask() const override;
    DWORD NearestThread(int chartPosition, COLORREF colour) override;

private:
    int ChartOf(int chartPosition) const;

    struct State;
    CColData& m_Colours;
    std::unique_ptr<State> m_State;
};
