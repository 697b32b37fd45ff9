#include "geometry/Points.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CPoints, CObject, 0)

namespace {

// Room for at least ten more points, and for half as many again as the list holds, so that adding
// points one by one to a long stitch list stays linear.
constexpr size_t growStep = 10;

void Grow(CPointWords& words, size_t size) {
    if (size > words.capacity())
        words.reserve(std::max(size, words.capacity() + std::max(growStep, words.capacity() / 2)));
}

} // namespace

const CPoints& CPoints::operator=(const CPoints& other) {
    m_rep = other.m_rep;
    return *this;
}

void CPoints::BadIndex() { AfxThrowInvalidArgException(); }

int CPoints::operator==(const CPoints& other) const {
    return m_rep.Get() == other.m_rep.Get() || m_rep->m_points == other.m_rep->m_points;
}

bool CPoints::GetBounds(LONG* left, LONG* top, LONG* right, LONG* bottom) const {
    const CPointWords& words = m_rep->m_points;
    if (words.empty())
        return false;
    auto field = [](std::uint64_t box, int i) { return LONG(SHORT(WORD(box >> (16 * i)))); };
    std::uint64_t box = m_rep->m_box.load(std::memory_order_relaxed);
    if (field(box, 0) > field(box, 2)) {
        // The halves of a packed word, each kept as a sign-flipped 16-bit value so that unsigned
        // order is signed order: one pass that the compiler can run several words at a time.
        std::uint16_t xLo = 0xFFFF, xHi = 0, yLo = 0xFFFF, yHi = 0;
        for (const DWORD word : words) {
            const std::uint16_t x = std::uint16_t(word ^ 0x8000u), y = std::uint16_t((word >> 16) ^ 0x8000u);
            xLo = std::min(xLo, x);
            xHi = std::max(xHi, x);
            yLo = std::min(yLo, y);
            yHi = std::max(yHi, y);
        }
        box = std::uint64_t(xLo ^ 0x8000u) | std::uint64_t(yLo ^ 0x8000u) << 16 |
              std::uint64_t(xHi ^ 0x8000u) << 32 | std::uint64_t(yHi ^ 0x8000u) << 48;
        m_rep->m_box.store(box, std::memory_order_relaxed);
    }
    *left = field(box, 0);
    *top = field(box, 1);
    *right = field(box, 2);
    *bottom = field(box, 3);
    return true;
}

const std::uint64_t* CPoints::GetRunBoxes() const {
    const CPointWords& words = m_rep->m_points;
    const int n = int(words.size());
    if (n < 2 * kRunPoints)
        return nullptr;
    if (const std::uint64_t* made = m_rep->m_runBoxes.load(std::memory_order_acquire))
        return made;
    const int runs = RunCount(n);
    auto boxes = std::make_unique<std::uint64_t[]>(size_t(runs));
    for (int k = 0; k < runs; ++k) {
        // As GetBounds: each half sign-flipped so that unsigned order is signed order.
        std::uint16_t xLo = 0xFFFF, xHi = 0, yLo = 0xFFFF, yHi = 0;
        const int last = std::min(n - 1, (k + 1) * kRunPoints);
        for (int i = k * kRunPoints; i <= last; ++i) {
            const DWORD word = words[size_t(i)];
            const std::uint16_t x = std::uint16_t(word ^ 0x8000u), y = std::uint16_t((word >> 16) ^ 0x8000u);
            xLo = std::min(xLo, x);
            xHi = std::max(xHi, x);
            yLo = std::min(yLo, y);
            yHi = std::max(yHi, y);
        }
        boxes[size_t(k)] = std::uint64_t(xLo ^ 0x8000u) | std::uint64_t(yLo ^ 0x8000u) << 16 |
                           std::uint64_t(xHi ^ 0x8000u) << 32 | std::uint64_t(yHi ^ 0x8000u) << 48;
    }
    // The first to finish keeps its boxes; the others, of the same values, go.
    std::uint64_t* expected = nullptr;
    if (m_rep->m_runBoxes.compare_exchange_strong(expected, boxes.get(), std::memory_order_acq_rel))
        return boxes.release();
    return expected;
}

void CPoints::Add(int x, int y) {
    auto& words = Writable();
    Grow(words, words.size() + 1);
    words.push_back(Pack(x, y));
}

void CPoints::SetAt(int i, int x, int y) {
    const size_t at = Check(i);
    Writable()[at] = Pack(x, y);
}

void CPoints::SetRange(int i, const CPoint* points, int count) {
    if (i < 0 || count < 0 || count > GetSize() - i)
        AfxThrowInvalidArgException();
    if (count == 0)
        return;
    DWORD* out = Writable().data() + i;
    for (int k = 0; k < count; ++k)
        out[k] = Pack(points[k].x, points[k].y);
}

void CPoints::InsertAt(int i, int x, int y) {
    if (i < 0)
        AfxThrowInvalidArgException();
    auto& words = Writable();
    Grow(words, std::max(words.size(), size_t(i)) + 1);
    if (size_t(i) > words.size())
        words.resize(size_t(i), 0);
    words.insert(words.begin() + i, Pack(x, y));
}

void CPoints::RemoveAt(int i) {
    const size_t at = Check(i);
    auto& words = Writable();
    words.erase(words.begin() + std::ptrdiff_t(at));
}

void CPoints::SetSize(int n) {
    if (n < 0)
        AfxThrowInvalidArgException();
    auto& words = Writable();
    Grow(words, size_t(n));
    words.resize(size_t(n), 0);
}

void CPoints::SetPoints(const CPoint* points, int count) {
    if (count < 0 || (count > 0 && !points))
        AfxThrowInvalidArgException();
    auto fill = [points, count](CPointWords& words) {
        words.resize(size_t(count));
        for (size_t i = 0; i < words.size(); ++i)
            words[i] = Pack(points[i].x, points[i].y);
    };
    // Every word is written over, so a shared list fills new storage rather than copying the
    // points it is about to replace; it lets go of the old only once the new is complete.
    if (count == 0 && m_rep.IsDeferred())
        return;
    if (m_rep.IsShared()) {
        auto filled = std::make_unique<CPointsRep>();
        fill(filled->m_points);
        m_rep.Reset(std::move(filled));
    } else {
        fill(Writable());
    }
}

void CPoints::RemoveAll() {
    // A shared list lets go of the points instead of copying them only to drop them.
    if (m_rep.IsShared())
        m_rep = CCopyOnWrite<CPointsRep>(deferRep);
    else if (!m_rep.IsDeferred())
        Writable().release();
}

CPoints CPoints::operator+(const CPoints& other) const {
    CPoints sum;
    auto& words = sum.Writable();
    words.reserve(m_rep->m_points.size() + other.m_rep->m_points.size());
    words = m_rep->m_points;
    words.insert(words.end(), other.m_rep->m_points.begin(), other.m_rep->m_points.end());
    return sum;
}

// The packed word is x then y as little-endian 16-bit values, which is exactly the stored pair,
// so the points go to and from the archive as one block.
void CPoints::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const auto& words = m_rep->m_points;
        if (words.size() > 0xFFFF)
            AfxThrowArchiveException(CArchiveException::genericException);
        ar << WORD(words.size());
        ar.Write(words.data(), UINT(words.size() * sizeof(DWORD)));
        return;
    }
    WORD count = 0;
    ar >> count;
    ar.EnsureAvailable(ULONGLONG(count) * sizeof(DWORD));
    auto loaded = std::make_unique<CPointsRep>();
    loaded->m_points.resize(count);
    ar.ReadExactly(loaded->m_points.data(), size_t(count) * sizeof(DWORD));
    m_rep.Reset(std::move(loaded));
}

template <> void SerializeElements<CPoints>(CArchive& ar, CPoints* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}
