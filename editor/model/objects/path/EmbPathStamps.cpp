// The stamps placed on the region of an outline object. Out-of-range indexes are ignored; every
// change makes the region and its under-sewing sew again, while the line keeps its stitches.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/base/StampList.h"

BOOL CEmbPath::CanHaveStamps() {
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    return !m_bOpen && m_Sewing.m_bRegionSew && (kind == REGION_SATIN || kind == REGION_FILL || kind == REGION_PROG);
}

CStampInfo CEmbPath::HitTestStamp(const CPoint& point, int* index) { return HitTestStampList(m_Stamps, point, index); }

void CEmbPath::InsertStamp(CStampInfo stamp, int index) {
    if (!InsertStampAt(m_Stamps, stamp, index))
        return;
    m_bRegionSewValid = FALSE;
    m_bUnderSewValid = FALSE;
}

void CEmbPath::DeleteStamp(int index) {
    if (!DeleteStampAt(m_Stamps, index))
        return;
    m_bRegionSewValid = FALSE;
    m_bUnderSewValid = FALSE;
}

void CEmbPath::SetStamp(CStampInfo stamp, int index) {
    if (!SetStampAt(m_Stamps, stamp, index))
        return;
    m_bRegionSewValid = FALSE;
    m_bUnderSewValid = FALSE;
}

CStampInfo CEmbPath::GetStamp(int index) { return GetStampAt(m_Stamps, index); }
