// The needle's position as the readers and decoders step it, one record or code at a time. The
// sums are 64-bit and each step is checked where its record enters, so that no file, however long,
// overflows them: a step whose placed point leaves the range the point lists hold (16 bits a
// coordinate), or one more needle point than the largest design the editor holds, is refused.
#pragma once

#include "editor/model/io/stitchfiles/CodingStatus.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/base/Point.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Whether a point fits the point lists' coordinates.
inline bool InCoordinateRange(long long x, long long y) {
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}

class CNeedle {
public:
    // At `start`; `offset` is added to a position to place it in the design. A start whose
    // placed point is out of range leaves the needle refused from the outset.
    explicit CNeedle(CPoint start = CPoint(0, 0), CPoint offset = CPoint(0, 0))
        : m_x(start.x), m_y(start.y), m_dx(offset.x), m_dy(offset.y) {
        if (!InCoordinateRange(m_x + m_dx, m_y + m_dy))
            m_status = CodingStatus::OutOfRange;
    }

    // Moves by (dx, dy), or to (x, y). FALSE, with the needle where it was and the reason in
    // Status(), once a step is refused; every later step is refused too.
    bool Step(long long dx, long long dy) { return MoveTo(m_x + dx, m_y + dy); }
    bool MoveTo(long long x, long long y) {
        if (m_status != CodingStatus::Ok)
            return false;
        if (!InCoordinateRange(x + m_dx, y + m_dy)) {
            m_status = CodingStatus::OutOfRange;
            return false;
        }
        if (++m_steps > CMorvSew::kMaxDesignPoints) {
            m_status = CodingStatus::TooLarge;
            return false;
        }
        m_x = x;
        m_y = y;
        return true;
    }

    // Steps by each of count displacements (anything with dx and dy) in turn, as Step would,
    // writing each placed point; the number taken, fewer than count once a step is refused.
    template <class Displacement>
    size_t StepThrough(const Displacement* steps, size_t count, CPoint* placed) {
        if (m_status != CodingStatus::Ok)
            return 0;
        // The design limit is checked once for the lot; the step that would pass it is left to
        // Step below, which tells it apart from one that leaves the coordinates.
        const size_t allowed = size_t(std::min<long long>(
            static_cast<long long>(count), std::max<long long>(0, CMorvSew::kMaxDesignPoints - m_steps)));
        long long x = m_x + m_dx, y = m_y + m_dy;
        size_t i = 0;
        for (; i < allowed; ++i) {
            const long long nx = x + steps[i].dx, ny = y + steps[i].dy;
            if (!InCoordinateRange(nx, ny))
                break;
            x = nx;
            y = ny;
            placed[i] = CPoint(int(x), int(y));
        }
        m_x = x - m_dx;
        m_y = y - m_dy;
        m_steps += static_cast<long long>(i);
        if (i < count)
            Step(steps[i].dx, steps[i].dy); // refused: records why
        return i;
    }

    bool Ok() const { return m_status == CodingStatus::Ok; }
    CodingStatus Status() const { return m_status; }
    // The position as the records give it, and placed in the design.
    CPoint Position() const { return CPoint(int(m_x), int(m_y)); }
    CPoint Placed() const { return CPoint(int(m_x + m_dx), int(m_y + m_dy)); }

private:
    long long m_x, m_y;
    long long m_dx, m_dy;
    long long m_steps = 0;
    CodingStatus m_status = CodingStatus::Ok;
};

// The needle points of a stitch list, feeds included: what the design limit counts.
inline long long DesignPoints(const CSew& sew) {
    long long n = 0;
    for (int i = 0; i < sew.GetSize(); ++i)
        n += sew.GetAt(i).GetRep()->m_Points.GetSize();
    return n;
}
