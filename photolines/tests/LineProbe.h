// The line generator with its working state in reach of the tests, and the wizard's way of
// setting one up.
#pragma once

#include "photolines/lines/RotateLine.h"
#include "photolines/tests/Pictures.h"

#include <memory>
#include <utility>
#include <vector>

class LineProbe : public CRotateLine {
public:
    using CRotateLine::m_bmpLAP;
    using CRotateLine::m_bmpRLINE;
    using CRotateLine::m_bmpRSP;
    using CRotateLine::m_bmpRSPMASK;
    using CRotateLine::m_blockSizes;
    using CRotateLine::m_hasBlockSizes;
    using CRotateLine::m_nFeatureHeight;
    using CRotateLine::m_nFeatureWidth;
    using CRotateLine::m_nTmpUseColor;
    using CRotateLine::m_pDegree;
    using CRotateLine::m_pFeature;
    using CRotateLine::m_pLinePoints;
    using CRotateLine::m_pTmpUseIndex;
    using CRotateLine::m_pUseIndex;
    using CRotateLine::MakeRunList;

    // Strokes of a table index as (x1, y1, x2, y2).
    std::vector<std::vector<float>> Strokes(int tableIndex) {
        std::vector<std::vector<float>> out;
        const CFLPointArray& a = m_pLinePoints[size_t(tableIndex)];
        for (int k = 0; k + 1 < a.GetSize(); k += 2)
            out.push_back({a.GetAt(k).x, a.GetAt(k).y, a.GetAt(k + 1).x, a.GetAt(k + 1).y});
        return out;
    }
    void AddStroke(int tableIndex, float x1, float y1, float x2, float y2) {
        m_pLinePoints[size_t(tableIndex)].Add(FLPoint(x1, y1), 1);
        m_pLinePoints[size_t(tableIndex)].Add(FLPoint(x2, y2), 1);
    }
};

// The wizard's table: the thread colours at 95 percent, the background, then the blank colour.
inline std::vector<RGBQUAD> WizardTable(const std::vector<RGBQUAD>& threads, RGBQUAD background) {
    std::vector<RGBQUAD> table;
    for (RGBQUAD c : threads)
        table.push_back(Rgb(c.rgbRed * 95 / 100, c.rgbGreen * 95 / 100, c.rgbBlue * 95 / 100));
    table.push_back(background);
    table.push_back(Rgb(254, 254, 254));
    return table;
}

// A progress sink that keeps what it was sent.
class RecordingSink : public CProgressSink {
public:
    std::vector<std::pair<int, int>> calls; // position, kind
    void SetPos(int position, int kind) override { calls.push_back({position, kind}); }
};

// Arrays the generator hands over, deleted when done.
struct Features {
    double* directions = nullptr;
    int* strengths = nullptr;
    ~Features() {
        delete[] directions;
        delete[] strengths;
    }
};
