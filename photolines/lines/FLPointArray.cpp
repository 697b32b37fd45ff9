#include "photolines/lines/FLPointArray.h"

#include <algorithm>

namespace {

constexpr size_t kPointBlock = 512;

} // namespace

// The first block is taken when the first point comes: many arrays (the cells of the stroke
// search) stay small or empty.
CFLPointArray::CFLPointArray() = default;

CFLPointArray::~CFLPointArray() {
    RemoveAll();
}

CFLPoint* CFLPointArray::Add(CFLPoint p, int append) {
    if (!append && !m_points.empty())
        RemoveAll();
    // The storage grows by at least a block of 512 and by half of itself beyond that, so long
    // stroke lists are not copied over and over; only the room differs, never the points.
    if (m_points.size() == m_points.capacity())
        m_points.reserve(m_points.capacity() + std::max(kPointBlock, m_points.capacity() / 2));
    m_points.push_back(p);
    return &m_points.back();
}

void CFLPointArray::InsertAt(int index, CFLPoint p) {
    if (index < 0 || index > GetSize() - 1)
        return;
    m_points.insert(m_points.begin() + index, p);
}

void CFLPointArray::SetAt(int index, CFLPoint p) {
    if (index < 0 || index > GetSize() - 1)
        return;
    m_points[size_t(index)] = p;
}

void CFLPointArray::RemoveAt(int index) {
    if (index < 0 || index > GetSize() - 1)
        return;
    m_points.erase(m_points.begin() + index);
}

CFLPoint CFLPointArray::GetAt(int index) const {
    if (index < 0 || index > GetSize() - 1)
        return FLPoint(-1, -1);
    return m_points[size_t(index)];
}

void CFLPointArray::RemoveAll() {
    std::vector<CFLPoint>().swap(m_points);
}
