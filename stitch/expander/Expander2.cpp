/*
 * Holds the expander's settings, the lists its fills share and the last step, which turns
 * collected needle points into stitch segments. Setters taking a pointer ignore null, so the
 * earlier value stays in force. The working lists are created on first access, while the point
 * buffer, segment arena and joint room exist from construction. AddSewSeg reads the filled point
 * buffer and sends the segments to the appender when one is set, otherwise to the result.
 */
#include "stitch/expander/Expander2.h"

#include "stitch/expander/internal/EXP2PointBuffer.h"
#include "stitch/expander/internal/EXP2Seg.h"
#include "stitch/expander/internal/EXP2SegArena.h"
#include "stitch/expander/internal/LineSeg.h"
#include "stitch/model/Sew.h"
#include "stitch/patterns/internal/TransStamp.h"
#include "stitch/patterns/internal/TransStampIndex.h"

#include "geometry/FPoint.h"
#include "geometry/Points.h"
#include "geometry/internal/JointBlock.h"

#include <memory>

namespace {

// A stitch segment holds at most this many points; a longer run continues in the next segment
// from the last point of the one before.
constexpr int maxSegmentPoints = 60000;

} // namespace

CExpander2::CExpander2()
    : m_pPointBuffer(std::make_unique<CEXP2PointBuffer>()), m_pSegArena(std::make_unique<CEXP2SegArena>()),
      m_pJointRoom(std::make_unique<CJointRoom>()) {}

// Defaulted here because the unique_ptr members need their complete types to delete them, and the
// header only forward-declares those.
CExpander2::~CExpander2() = default;

// The member is mutable, so a const reader that comes first gets a newly made list instead of a
// null dereference.
const CPositionArray& CExpander2::DivPositions() const {
    return Made(m_pDivPositions);
}

CPositionArray& CExpander2::DivPositions() {
    return Made(m_pDivPositions);
}

CFPoints& CExpander2::RunScratch() {
    return Made(m_pRunScratch);
}

CFPoints& CExpander2::RunPathScratch() {
    return Made(m_pRunPathScratch);
}

CEXP2RowScratch& CExpander2::RowScratch() {
    return Made(m_pRowScratch);
}

const CTransStampArray& CExpander2::TransStamps() const {
    return Made(m_pTransStamps);
}

const CTransStampIndex& CExpander2::TransStampIndex() const {
    return Made(m_pTransStampIndex);
}

void CExpander2::SetGradPat(const CGradPat* pattern) {
    if (pattern)
        m_Settings.m_GradPat = *pattern;
}

void CExpander2::SetTilePattern(const CTilePat* pattern) {
    if (pattern)
        m_Settings.m_TilePattern = *pattern;
}

void CExpander2::SetTileMirror(int horizontal, int vertical) {
    m_Settings.m_bTileHMirror = horizontal;
    m_Settings.m_bTileVMirror = vertical;
}

void CExpander2::SetTileBasePoint(const CPoint* point) {
    if (point)
        m_Settings.m_TileBasePoint = *point;
}

void CExpander2::SetFeatherTopPat(const CFeatherPat* pattern) {
    if (pattern)
        m_Settings.m_FeatherTopPat = *pattern;
}

void CExpander2::SetFeatherBotPat(const CFeatherPat* pattern) {
    if (pattern)
        m_Settings.m_FeatherBotPat = *pattern;
}

void CExpander2::SetStampInfoArray(const CArray<CStampInfo, CStampInfo&>* stamps, int bFlipAngles) {
    if (!stamps)
        return;
    m_Settings.m_StampInfoArray = *stamps;
    // Only the expander's own array is changed: 90 becomes 270, and 0 becomes 360 because the
    // result is not wrapped. The subtraction runs in 64 bits, so it cannot overflow int.
    if (bFlipAngles)
        for (CStampInfo& stamp : m_Settings.m_StampInfoArray)
            stamp.m_nAngle = int(360LL - stamp.m_nAngle);
}

// The two tests are independent because one range can move both ends: 10 to 20 widened by 5 to 25
// becomes 5 to 25. A NaN bound fails its comparison and changes nothing.
void CExpander2::WidenExtent(float lo, float hi) {
    if (lo < m_fExtentMin)
        m_fExtentMin = lo;
    if (hi > m_fExtentMax)
        m_fExtentMax = hi;
}

// Fewer than two points make no segment. The result is touched only when no appender is set, and
// the buffer is not emptied here.
void CExpander2::AddSewSeg(SewSegType type, CSew* result) {
    const int n = m_pPointBuffer->GetSize();
    if (n <= 1)
        return;
    const UINT color = m_Settings.OutputColor();
    const CEXP2PointBuffer& buffer = *m_pPointBuffer;
    // The ends as the list holds them (16 bits a coordinate), read from the buffer rather than
    // from the words just written to fresh memory.
    const auto held = [](const CPoint& p) { return CPoint(SHORT(p.x), SHORT(p.y)); };
    if (m_pAppender && n <= maxSegmentPoints) {
        // One segment, made by the appender after the joins before it: from the points where
        // they lie when a short one's do.
        if (const CPoint* points = buffer.FirstPoints(n)) {
            m_pAppender->AddNew(m_pJointRoom.get(), type, color, points, n);
            return;
        }
        DWORD* words = m_pAppender->AddNew(m_pJointRoom.get(), type, color, n, held(buffer.GetFirst()),
                                           held(buffer.GetLast()));
        buffer.PackRange(0, n, words);
        return;
    }
    for (int start = 0;;) {
        const int end = start + maxSegmentPoints < n ? start + maxSegmentPoints : n;
        DWORD* words = nullptr;
        std::unique_ptr<CSewSeg> seg = CSewSeg::MakeJoint(m_pJointRoom.get(), type, color, end - start, 1, &words);
        m_pPointBuffer->PackRange(start, end, words);
        if (m_pAppender) {
            m_pAppender->Add(std::move(seg), held(start == 0 ? buffer.GetFirst() : buffer.GetAt(start)),
                             held(end == n ? buffer.GetLast() : buffer.GetAt(end - 1)));
        } else {
            result->Add(std::move(seg));
        }
        if (end == n)
            break;
        // Stepping back one point makes neighbouring segments share it, so the thread line has no
        // gap. 120000 points give ranges 0 to 60000, 59999 to 119999 and 119998 to 120000, ends
        // exclusive; the last piece therefore always has at least two points.
        start = end - 1;
    }
}
