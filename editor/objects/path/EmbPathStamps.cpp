// The stamps placed on the region of an outline object. Out-of-range indexes are ignored; every
// change makes the region and its under-sewing sew again, while the line keeps its stitches.
#include "editor/objects/path/EmbPath.h"

namespace {

bool InList(int index, int count) { return count > 0 && index >= -1 && index < count; }

size_t Resolve(int index, int count) { return size_t(index == -1 ? count - 1 : index); }

} // namespace

BOOL CEmbPath::CanHaveStamps() {
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    return !m_bOpen && m_Sewing.m_bRegionSew && (kind == REGION_SATIN || kind == REGION_FILL || kind == REGION_PROG);
}

CStampInfo CEmbPath::HitTestStamp(const CPoint& point, int* index) {
    // The stamp drawn last lies on top.
    for (int i = GetStampCount() - 1; i >= 0; --i) {
        if (m_Stamps[size_t(i)].Contains(point)) {
            if (index)
                *index = i;
            return m_Stamps[size_t(i)];
        }
    }
    if (index)
        *index = -1;
    return CStampInfo();
}

void CEmbPath::InsertStamp(CStampInfo stamp, int index) {
    const int count = GetStampCount();
    if (index < -1 || index > count)
        return;
    m_Stamps.insert(index == -1 ? m_Stamps.end() : m_Stamps.begin() + index, stamp);
    m_bRegionSewValid = FALSE;
    m_bUnderSewValid = FALSE;
}

void CEmbPath::DeleteStamp(int index) {
    const int count = GetStampCount();
    if (!InList(index, count))
        return;
    m_Stamps.erase(m_Stamps.begin() + std::ptrdiff_t(Resolve(index, count)));
    m_bRegionSewValid = FALSE;
    m_bUnderSewValid = FALSE;
}

void CEmbPath::SetStamp(CStampInfo stamp, int index) {
    // Unlike the other operations, -1 does not name the last stamp here.
    if (index < 0 || index >= GetStampCount())
        return;
    m_Stamps[size_t(index)] = stamp;
    m_bRegionSewValid = FALSE;
    m_bUnderSewValid = FALSE;
}

CStampInfo CEmbPath::GetStamp(int index) {
    const int count = GetStampCount();
    if (!InList(index, count))
        return CStampInfo();
    return m_Stamps[Resolve(index, count)];
}
