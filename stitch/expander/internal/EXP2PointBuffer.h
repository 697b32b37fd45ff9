// CEXP2PointBuffer: the needle points of the stitch segment being built. It grows in blocks that
// double in size, so that a long fill allocates only a few times and never moves or copies the
// points already laid. The needle-point rule divides a move that is too long for the machine into
// equal steps before its target.
#pragma once

#include "geometry/EMath.h"
#include "geometry/FPoint.h"
#include "geometry/Points.h"

#include "platform/core/base/Point.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

class CEXP2PointBuffer {
public:
    // Block b holds FirstBlockSize << b points and starts at index FirstBlockSize * (2^b - 1).
    static constexpr int FirstBlockSize = 64;
    // The longest needle move along either axis, with forced division and as the machine allows.
    static constexpr int ForcedMoveLimit = 127;
    static constexpr int MachineMoveLimit = 2047;

    CEXP2PointBuffer() = default;
    CEXP2PointBuffer(const CEXP2PointBuffer&) = delete;
    CEXP2PointBuffer& operator=(const CEXP2PointBuffer&) = delete;

    void Add(const CPoint& point) { Add(point.x, point.y); }
    // The same from the coordinates, stored as one 8-byte word made in registers: the next point
    // reads this one back whole (GetLast) and would wait on a point stored in halves, or on one
    // built in memory first and copied. Always inline: the fills call it once per stitch, and a
    // call would put the walk's values to memory and back around it.
    [[gnu::always_inline]] void Add(LONG x, LONG y) {
        if (m_pNext == m_pBlockEnd)
            NextBlock();
        static_assert(sizeof(CPoint) == 8 && sizeof(LONG) == 4);
        if constexpr (std::endian::native == std::endian::little) {
            const uint64_t word = uint64_t(uint32_t(x)) | uint64_t(uint32_t(y)) << 32;
            std::memcpy(static_cast<void*>(m_pNext), &word, sizeof word);
        } else {
            m_pNext->x = x;
            m_pNext->y = y;
        }
        ++m_pNext;
    }
    // Rounded to whole units (halves away from zero), as a needle coordinate is rounded.
    void Add(const CFPoint& point);
    // The point as Add stores it: x in the low half of the word, y in the high one.
    static uint64_t Word(LONG x, LONG y) { return uint64_t(uint32_t(x)) | uint64_t(uint32_t(y)) << 32; }
    // The word of the point at plus the offset d: each half summed on its own, wrapping as Add's
    // words do.
    static uint64_t Offset(uint64_t at, uint64_t d) {
        constexpr uint64_t low = 0x7FFFFFFF7FFFFFFFull, high = ~low;
        return ((at & low) + (d & low)) ^ ((at ^ d) & high);
    }
    // The points base + offsets[k] (offsets as Word makes them), as Add puts them one by one: each
    // half summed on its own, wrapping as Add's words do, the block's room looked at once and the
    // next place held in a register meanwhile.
    void AddOffsets(const uint64_t* offsets, int count, const CPoint& base) {
        const uint64_t at = Word(base.x, base.y);
        if (m_pBlockEnd - m_pNext < count) {
            for (int k = 0; k < count; ++k) {
                const uint64_t word = Offset(at, offsets[k]);
                Add(LONG(uint32_t(word)), LONG(uint32_t(word >> 32)));
            }
            return;
        }
        CPoint* to = m_pNext;
        for (int k = 0; k < count; ++k) {
            const uint64_t word = Offset(at, offsets[k]);
            std::memcpy(static_cast<void*>(to + k), &word, sizeof word);
        }
        m_pNext = to + count;
    }
    // The same from an array of `room` offsets set to the last (count at most room): with room
    // for all of them left in the block, every one is worked out and written in one pass of fixed
    // length, laid out without a loop, and the buffer takes the first count. The points past them
    // lie where the next points go, to be written over.
    template <int room> void AddOffsetsOf(const uint64_t (&offsets)[room], int count, const CPoint& base) {
        if (count < 0 || count > room || m_pBlockEnd - m_pNext < room) {
            AddOffsets(offsets, count, base);
            return;
        }
        const uint64_t at = Word(base.x, base.y);
        CPoint* to = m_pNext;
        for (int k = 0; k < room; ++k) {
            const uint64_t word = Offset(at, offsets[k]);
            std::memcpy(static_cast<void*>(to + k), &word, sizeof word);
        }
        m_pNext = to + count;
    }
    // Needle points one after another, each as AppendNeedlePoint puts it, with the buffer's ends
    // held in registers meanwhile: a run of hundreds of stitches pays the buffer's bookkeeping
    // once, not per stitch.
    void AddNeedlePoints(const CFPoint* points, int count, int bForced);
    // The same for points that the caller knows follow one another closely: no move after the
    // first is longer than the limit, and no coordinate lies 2^20 units or more from the origin.
    // The first is put as AddNeedlePoints puts it; the others are rounded and stored, a block's
    // room at a time, their moves not measured.
    void AddNearNeedlePoints(const CFPoint* points, int count, int bForced);
    static constexpr double NearRange = 0x1p20;
    // Room for count points in the block being filled, which the caller writes one after another
    // as Add stores them and then ends with Commit; null when the block has less left, or there is
    // none yet.
    CPoint* Room(int count) { return m_pNext && m_pBlockEnd - m_pNext >= count ? m_pNext : nullptr; }
    void Commit(CPoint* end) { m_pNext = end; }
    // A bad index raises the invalid-argument exception.
    CPoint GetAt(int i) const;
    // The first and the last point; the buffer must not be empty.
    const CPoint& GetFirst() const { return m_Blocks[0][0]; }
    const CPoint& GetLast() const { return m_pNext[-1]; }
    // The count is where the next point goes, not a count kept beside it: a point added is then
    // one store of the point and one of the pointer, with nothing read back from memory.
    int GetSize() const { return m_pNext ? m_nBlockFirst + int(m_pNext - m_pBlockBegin) : 0; }
    // Only the first block's start can be where the next point goes while none is held.
    bool IsEmpty() const { return m_pNext == m_pFirst; }
    // Empties the buffer. Its blocks stay for the next points: the expander empties it after
    // every segment it cuts.
    void RemoveAll();
    // The first count points in one array, when they all lie in the first block (as every short
    // segment's do); null otherwise.
    const CPoint* FirstPoints(int count) const {
        return count > 0 && count <= FirstBlockSize && count <= GetSize() ? m_Blocks[0] : nullptr;
    }
    // Points from to to - 1 into the list, which is sized to hold exactly them.
    void CopyRange(int from, int to, CPoints& points) const;
    // Points from to to - 1 packed as a point list holds them (CPoints::Pack), into out. Inline
    // for a range in the first block, as every short segment's points are.
    void PackRange(int from, int to, DWORD* out) const {
        if (from == 0 && to >= 0 && to <= GetSize() && to <= FirstBlockSize) {
            const CPoint* p = m_nBlocks == 0 ? nullptr : m_Blocks[0];
            for (int k = 0; k < to; ++k)
                out[k] = CPoints::Pack(p[k].x, p[k].y);
            return;
        }
        PackBlocks(from, to, out);
    }
    // Room for count points (up to a million or so) without a block made on the way: the blocks
    // that would hold them and that the buffer has not had yet are made now, together.
    void Reserve(int count);

private:
    // Moves on to the next block, allocating it when the buffer has not had it yet.
    void NextBlock();
    // Blocks m_nBlocks .. last, in one piece of memory.
    void MakeBlocks(size_t last);
    // PackRange block by block.
    void PackBlocks(int from, int to, DWORD* out) const;

    // The blocks had so far (their first m_nBlocks), and the memory they lie in: one piece a
    // block, or one for several that Reserve made together. The memory is left as it is until
    // the points are written, and none is read before.
    static constexpr size_t BlockLimit = 25; // past block 24 the indices leave the int range
    std::array<CPoint*, BlockLimit> m_Blocks{};
    std::array<std::unique_ptr<unsigned char[]>, BlockLimit> m_Rooms;
    size_t m_nBlocks = 0;
    size_t m_nBlock = 0;           // the block being filled, when m_pNext is set
    CPoint* m_pNext = nullptr;     // where the next point goes
    CPoint* m_pBlockEnd = nullptr; // the end of the block being filled
    CPoint* m_pBlockBegin = nullptr; // the start of the block being filled
    CPoint* m_pFirst = nullptr;      // the start of the first block, once there is one
    int m_nBlockFirst = 0;           // the index of the block's first point
};

// Appends the intermediate points of a too-long straight move from the buffer's last point, then
// the target.
void AppendDividedMove(const CPoint& to, const CPoint& from, CEXP2PointBuffer* buffer, int bForced);

// CEMath::round of a needle coordinate, always inline: in the large functions that lay needle
// points the compiler would otherwise call the shared one out of line, twice per stitch.
[[gnu::always_inline]] inline int RoundNeedleCoordinate(float v) {
    const double x = v;
    if (std::fabs(x) < 2147483646.0)
        return int(x + std::copysign(0.5, x));
    return CEMath::round(x);
}

// Inline: a walk over thousands of pieces adds their ends so.
inline void CEXP2PointBuffer::Add(const CFPoint& point) {
    Add(RoundNeedleCoordinate(point.x), RoundNeedleCoordinate(point.y));
}

// Appends one needle point (whole units), dividing the move to it when it is longer along either
// axis than the machine allows: 127 units with forced division (bForced > 0), else 2047. Always
// inline: every stitch of a fill passes here.
[[gnu::always_inline]] inline void AppendNeedlePoint(const CPoint& point, CEXP2PointBuffer* buffer, int bForced) {
    const LONGLONG limit =
        bForced > 0 ? CEXP2PointBuffer::ForcedMoveLimit : CEXP2PointBuffer::MachineMoveLimit;
    const LONG x = point.x, y = point.y;
    if (!buffer->IsEmpty()) {
        const CPoint q = buffer->GetLast();
        // |d| > limit as one unsigned comparison per axis: d + limit below 0 wraps far above.
        const auto beyond = [limit](LONGLONG d) { return ULONGLONG(d + limit) > ULONGLONG(2 * limit); };
        if (beyond(LONGLONG(x) - q.x) || beyond(LONGLONG(y) - q.y)) {
            AppendDividedMove(CPoint(x, y), q, buffer, bForced > 0 ? 1 : 0); // one reading of a negative switch
            return;
        }
    }
    buffer->Add(x, y);
}

// The same for a float point, rounded first (RoundNeedleCoordinate).
[[gnu::always_inline]] inline void AppendNeedlePoint(CFPoint point, CEXP2PointBuffer* buffer, int bForced) {
    AppendNeedlePoint(CPoint(RoundNeedleCoordinate(point.x), RoundNeedleCoordinate(point.y)), buffer, bForced);
}
