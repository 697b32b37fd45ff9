// CEXP2PointBuffer: the needle points of the stitch segment being built. It grows in blocks of 50
// points so that a long fill never moves or copies the points already laid. The needle-point rule
// divides a move that is too long for the machine into equal steps before its target.
#pragma once

#include "geometry/FPoint.h"

#include "platform/core/base/Point.h"

#include <array>
#include <memory>
#include <vector>

class CPoints;

class CEXP2PointBuffer {
public:
    static constexpr int BlockSize = 50;

    CEXP2PointBuffer() = default;
    CEXP2PointBuffer(const CEXP2PointBuffer&) = delete;
    CEXP2PointBuffer& operator=(const CEXP2PointBuffer&) = delete;

    void Add(const CPoint& point);
    // Rounded to whole units (halves away from zero).
    void Add(const CFPoint& point);
    // A bad index raises the invalid-argument exception.
    CPoint GetAt(int i) const;
    // The last point; the buffer must not be empty.
    const CPoint& GetLast() const { return (*m_Blocks.back())[size_t(m_nLastCount) - 1]; }
    int GetSize() const { return m_Blocks.empty() ? 0 : int(m_Blocks.size() - 1) * BlockSize + m_nLastCount; }
    bool IsEmpty() const { return m_Blocks.empty(); }
    void RemoveAll();
    // Points from to to - 1 into the list, which is sized to hold exactly them.
    void CopyRange(int from, int to, CPoints& points) const;

private:
    using Block = std::array<CPoint, BlockSize>;
    std::vector<std::unique_ptr<Block>> m_Blocks;
    int m_nLastCount = 0; // points used in the last block
};

// Appends one needle point, dividing the move to it when it is longer along either axis than the
// machine allows: 127 units with forced division (bForced > 0), else 2047.
void AppendNeedlePoint(CFPoint point, CEXP2PointBuffer* buffer, int bForced);
// Appends the intermediate points of a too-long straight move from the buffer's last point, then
// the target.
void AppendDividedMove(const CPoint& to, const CPoint& from, CEXP2PointBuffer* buffer, int bForced);
