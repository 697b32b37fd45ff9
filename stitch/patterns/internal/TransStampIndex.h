// CTransStampIndex: the transformed stamps of a figure by place, so that a fill row looks only at
// the stamps near it instead of at every tile of the programmable fill. A grid of square cells
// over the stamps' boxes lists the stamps whose box reaches into each cell.
#pragma once

#include "geometry/FPoint.h"

#include <vector>

class CTransStampArray;

class CTransStampIndex {
public:
    void Build(const CTransStampArray& stamps);
    // Every stamp whose box the segment from a to b meets, as CGeocmn::ChkSegRectCross decides,
    // in descending order of their index.
    void Near(const CFPoint& a, const CFPoint& b, std::vector<int>& out) const;

private:
    // The floor of the cell number held within the grid (0 for a value that is no number):
    // between the ends the floor of a positive value is its truncation, which needs no call.
    static int CellWithin(float v, int count) {
        return !(v >= 0.0f) ? 0 : (v >= float(count - 1) ? count - 1 : int(v));
    }
    int Column(float x) const { return CellWithin((x - m_fMinX) / m_fCell, m_nColumns); }
    int Row(float y) const { return CellWithin((y - m_fMinY) / m_fCell, m_nRows); }

    float m_fMinX = 0.0f;
    float m_fMinY = 0.0f;
    float m_fCell = 1.0f;
    int m_nColumns = 0;
    int m_nRows = 0;
    std::vector<int> m_CellStart; // the stamps of cell k are m_Stamps[m_CellStart[k] .. m_CellStart[k + 1])
    std::vector<int> m_Stamps;
    // A stamp's box with its middle, half sizes and largest coordinate magnitude, which every row
    // near it asks for.
    struct Box {
        CFPoint lower, upper;
        double midX, midY, halfWidth, halfHeight;
        float reach;
    };
    std::vector<Box> m_Boxes; // by stamp
    mutable std::vector<int> m_Seen; // the query that last listed each stamp
    mutable int m_nQuery = 0;
};
