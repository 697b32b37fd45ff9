#include "geometry/Points.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <memory>

IMPLEMENT_SERIAL(CPoints, CObject, 0)

namespace {

// Room for at least ten more points, and for half as many again as the list holds, so that adding
// points one by one to a long stitch list stays linear.
constexpr size_t growStep = 10;

void Grow(std::vector<DWORD>& words, size_t size) {
    if (size > words.capacity())
        words.reserve(std::max(size, words.capacity() + std::max(growStep, words.capacity() / 2)));
}

} // namespace

CPoints::CPoints() : m_pRep(new CPointsRep) {}

CPoints::CPoints(const CPoints& other) : CObject(other), m_pRep(other.m_pRep) {
    ++m_pRep->m_nRefs;
}

const CPoints& CPoints::operator=(const CPoints& other) {
    if (m_pRep != other.m_pRep) {
        ++other.m_pRep->m_nRefs;
        Release(m_pRep);
        m_pRep = other.m_pRep;
    }
    return *this;
}

CPoints::~CPoints() {
    Release(m_pRep);
}

void CPoints::Release(CPointsRep* rep) {
    if (rep->m_nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete rep;
}

size_t CPoints::Check(int i) const {
    if (i < 0 || i >= GetSize())
        AfxThrowInvalidArgException();
    return size_t(i);
}

void CPoints::CopyOnWrite() {
    if (m_pRep->m_nRefs.load(std::memory_order_acquire) < 2)
        return;
    // Built completely before the switch, so a failed copy leaves the list as it was.
    auto copy = std::make_unique<CPointsRep>();
    copy->m_points.reserve(m_pRep->m_points.size() + growStep);
    copy->m_points = m_pRep->m_points;
    Release(m_pRep);
    m_pRep = copy.release();
}

int CPoints::operator==(const CPoints& other) const {
    return m_pRep == other.m_pRep || m_pRep->m_points == other.m_pRep->m_points;
}

void CPoints::Add(int x, int y) {
    CopyOnWrite();
    auto& words = m_pRep->m_points;
    Grow(words, words.size() + 1);
    words.push_back(Pack(x, y));
}

void CPoints::SetAt(int i, int x, int y) {
    const size_t at = Check(i);
    CopyOnWrite();
    m_pRep->m_points[at] = Pack(x, y);
}

void CPoints::InsertAt(int i, int x, int y) {
    if (i < 0)
        AfxThrowInvalidArgException();
    CopyOnWrite();
    auto& words = m_pRep->m_points;
    Grow(words, std::max(words.size(), size_t(i)) + 1);
    if (size_t(i) > words.size())
        words.resize(size_t(i), 0);
    words.insert(words.begin() + i, Pack(x, y));
}

void CPoints::RemoveAt(int i) {
    const size_t at = Check(i);
    CopyOnWrite();
    m_pRep->m_points.erase(m_pRep->m_points.begin() + std::ptrdiff_t(at));
}

void CPoints::SetSize(int n) {
    if (n < 0)
        AfxThrowInvalidArgException();
    CopyOnWrite();
    Grow(m_pRep->m_points, size_t(n));
    m_pRep->m_points.resize(size_t(n), 0);
}

void CPoints::RemoveAll() {
    if (m_pRep->m_nRefs.load(std::memory_order_acquire) < 2) {
        std::vector<DWORD>().swap(m_pRep->m_points);
        return;
    }
    auto fresh = std::make_unique<CPointsRep>();
    Release(m_pRep);
    m_pRep = fresh.release();
}

CPoints CPoints::operator+(const CPoints& other) const {
    CPoints sum;
    auto& words = sum.m_pRep->m_points;
    words.reserve(m_pRep->m_points.size() + other.m_pRep->m_points.size());
    words = m_pRep->m_points;
    words.insert(words.end(), other.m_pRep->m_points.begin(), other.m_pRep->m_points.end());
    return sum;
}

// The packed word is x then y as little-endian 16-bit values, which is exactly the stored pair,
// so the points go to and from the archive as one block.
void CPoints::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const auto& words = m_pRep->m_points;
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
    Release(m_pRep);
    m_pRep = loaded.release();
}

template <> void SerializeElements<CPoints>(CArchive& ar, CPoints* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}
