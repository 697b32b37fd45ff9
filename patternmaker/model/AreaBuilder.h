// The area builder: the region that the pattern's lines close off around a clicked point, traced
// into an area of an outer polygon and its holes. The lines are rasterised into a 1025 x 1025 bit
// grid (one pixel per tile unit) as 8-connected lines with both end points, so that the 4-connected
// scan-line fill cannot slip through them; free space touching the tile's edge and every existing
// area is blackened first. The region goes into a byte grid (0 outside, 1 region, 2 marked), its
// outer contour and every hole contour are traced as chains of moves, and CTssm reduces each chain
// to vertices. Everything is bounded by the grid; storage for contours and points grows as needed.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedLists.h"

#include <cstdint>
#include <vector>

class CArea;

// A remembered area for rebuilding.
struct AreaInfo {
    int x = 0;
    int y = 0;
    int kind = 0;
};

// What a build reaches of the document and the view.
class IAreaBuildContext {
public:
    virtual ~IAreaBuildContext() = default;
    virtual const CObList& Lines() const = 0; // of CLine*
    virtual CObList& Areas() = 0;              // of CArea*
    // A tile rectangle of the view to be drawn again.
    virtual void InvalidateTileRect(const CRect&) {}
    // The memory for a grid could not be had (message 702).
    virtual void OutOfMemory() {}
};

// The vertex extractor: one step per point of a chain; a vertex where the direction of the last
// four moves changes enough, or after every 25 silent steps on a straight run.
class CTssm {
public:
    virtual ~CTssm() = default;
    // The caller sets m_Current first; a vertex or null.
    const CPoint* NextVertex();

    CPoint m_Current;
    int m_nCount = 0;
    int m_nWrite = 0;
    int m_nRead = 0;
    CPoint m_Ring[4];
    CPoint m_Reference;
    int m_nRun = 0;

private:
    CPoint m_Vertex;
};

namespace areabuild {

constexpr int kSide = 1025;

// A monochrome grid of kSide x kSide pixels, rows of 130 bytes; a set bit is black.
class CBitGrid {
public:
    static constexpr int kRowBytes = 130;
    CBitGrid() : m_bits(size_t(kRowBytes) * kSide, 0) {}
    bool Black(int x, int y) const { return (m_bits[Index(y) + size_t(x >> 3)] >> (7 - (x & 7))) & 1; }
    void SetBlack(int x, int y) { m_bits[Index(y) + size_t(x >> 3)] |= uint8_t(0x80 >> (x & 7)); }
    static bool Inside(int x, int y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }
    // An 8-connected line holding both end points; pixels off the grid are left out.
    void Line(CPoint a, CPoint b);
    // The 4-connected white region around the seed made black; nothing when the seed is black.
    // The rectangle of the pixels filled (inclusive) goes to *box when given; all zero for none.
    void Fill(int x, int y, CRect* box = nullptr);
    void Xor(const CBitGrid& other);
    void Or(const CBitGrid& other);
    const std::vector<uint8_t>& Bits() const { return m_bits; }

private:
    static size_t Index(int y) { return size_t(y) * kRowBytes; }
    std::vector<uint8_t> m_bits;
};

} // namespace areabuild

// The work of one build: the byte grid, the row the tracer stands on, the chain buffer (grown in
// blocks of 4096 bytes) and the contour starts.
class CAreaWork {
public:
    static constexpr int kWidth = areabuild::kSide;
    static constexpr int kHeight = areabuild::kSide;

    std::vector<uint8_t> m_Grid;
    // The rows and columns (inclusive) outside which the byte grid holds no region pixel.
    CRect m_Bounds{0, 0, kWidth - 1, kHeight - 1};
    int m_nRow = 0;
    std::vector<uint8_t> m_Chain;
    int m_nBlocks = 0;
    std::vector<CPoint> m_Starts;
};

// Builds at most one area of the kind from the seed and appends it to the context's areas; the
// new area's rectangle, all zero when none resulted.
CRect BuildArea(CAreaWork& work, IAreaBuildContext& context, int kind, int seedX, int seedY);
// Deletes every area and builds them anew from the list, skipping a set point inside an area
// already rebuilt; each new area's rectangle is invalidated.
void RebuildAreas(CAreaWork& work, IAreaBuildContext& context, const std::vector<AreaInfo>& areas);

// The pieces of the builder, for its tests: the lines drawn and the outside blackened.
areabuild::CBitGrid LineGrid(const CObList& lines);
// The area traced from a byte grid of 0 and 1 with the seed and kind; null when the grid holds no
// region pixel.
CArea* TraceRegion(CAreaWork& work, int kind, int seedX, int seedY);
