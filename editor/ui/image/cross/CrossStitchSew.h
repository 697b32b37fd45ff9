// The stitches of a cross stitch grid. CCrossCellSew sews every coloured cell as a full cross,
// walking from cell to cell through shared corners so that one colour's connected cells become
// one needle path; CCrossLineSew sews the edges and diagonals as running lines out and back. Each
// walk is one stitch segment framed by fasten stitches; both walks run depth first on explicit
// stacks, so a long walk never exhausts the call stack.
#pragma once

#include "stitch/model/Sew.h"

#include "platform/core/base/Point.h"
#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"

class CCrossCellSew : public CSew {
public:
    // The most cells one walk enters; the rest of a larger area start walks of their own.
    static constexpr int kMostWalkCells = 5000;

    CCrossCellSew(int passes, int cellSize, int columns, int rows, int originX, int originY, const CWordArray& cells,
                  const CDWordArray& colourIds);

    void Build();

    int GetCellColor(int x, int y) const { return m_awCells[y * m_nColumns + x] & 0x0FFF; }
    void SetCellColor(int x, int y, int colour) {
        WORD& word = m_awCells[y * m_nColumns + x];
        word = WORD((word & 0xF000) | (colour & 0x0FFF));
    }
    int IsCellDone(int x, int y) const { return m_awCells[y * m_nColumns + x] >> 12; }
    void SetCellDone(int x, int y, int flag) {
        WORD& word = m_awCells[y * m_nColumns + x];
        word = WORD((word & 0x0FFF) | ((flag & 0xF) << 12));
    }
    void AddCorner(int x, int y, int corner);

    const CArray<CPoint, CPoint>& Path() const { return m_Path; }

private:
    void WalkCells(int x, int y, int colour);
    void CloseCross(int x, int y, int start, int visited, int cur);
    bool Takes(int x, int y, int colour) const;

    int m_nPasses, m_nCellSize, m_nColumns, m_nRows, m_nOriginX, m_nOriginY;
    CWordArray m_awCells;
    CDWordArray m_adwColorIds;
    CArray<CPoint, CPoint> m_Path;
    // Cells entered by the walk being laid.
    int m_nWalkCells = 0;
};

class CCrossLineSew : public CSew {
public:
    CCrossLineSew(int passes, int cellSize, int columns, int rows, int originX, int originY,
                  const CWordArray& vertical, const CWordArray& horizontal, const CWordArray& backslash,
                  const CWordArray& slash, const CDWordArray& colourIds);

    void Build();

    // The element leaving grid point (x, y) in the step, with (x, y) moved to its other end; null
    // when the grid has none there.
    WORD* GetElement(int& x, int& y, int step);

private:
    void WalkLines(int x, int y, int colour);

    int m_nPasses, m_nCellSize, m_nColumns, m_nRows, m_nOriginX, m_nOriginY;
    CWordArray m_awVertical, m_awHorizontal, m_awBackslash, m_awSlash;
    CDWordArray m_adwColorIds;
    CArray<CPoint, CPoint> m_Path;
};

namespace CrossSew {
// One finished walk as a fastened stitch segment of the thread appended to sew; the path is
// emptied. A path of fewer than two points is dropped.
void AddWalk(CSew& sew, CArray<CPoint, CPoint>& path, DWORD thread);
} // namespace CrossSew
