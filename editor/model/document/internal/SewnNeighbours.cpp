/*
 * Decides where an element's part gets fasten stitches by comparing its sewn ends with those of
 * its sewn neighbours. StopPattern asks Walk for the neighbour on either side; Walk finds the
 * element's list position through Locate, then steps along the order past elements without
 * stitches. Locate fills the shared table on its first call and later calls read it, so the stored
 * positions hold just as long as the order is unchanged. An end keeps its fasten stitches unless a
 * neighbour of the same colour meets it or can be joined to it.
 */
#include "editor/model/document/internal/SewnNeighbours.h"

#include "editor/model/objects/base/EmbObj.h"

#include "stitch/model/Sew.h"

#include <cmath>

namespace {

// Seams between parts: within kSeamTouch the parts meet; within kSeamNear of the objects' own
// entry and exit points they are joined by a short run instead of fasten stitches.
constexpr double kSeamTouch = 10.0;
constexpr double kSeamNear = 30.0;

// The coordinates become double before they are subtracted, so neither the difference nor its
// square can overflow an integer. Points (0, 0) and (6, 8) are exactly 10 apart, which still
// counts as touching because the callers compare with <=.
double SeamDistance(const CPoint& a, const CPoint& b) {
    const double dx = double(a.x) - double(b.x), dy = double(a.y) - double(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

bool CStitchSewnNeighbours::IsSewnWithStitches(const CSewOrderElement& element) {
    if (!element.IsPresent())
        return false;
    const CSew* sew = element.GetSew();
    return sew && sew->GetStitchCount() > 0;
}

// Returns null when no element of the order has this object and part. The first call costs a pass
// over the whole order, later ones a single lookup.
POSITION CStitchSewnNeighbours::Locate(const CSewOrderElement& element) {
    if (!m_bIndexed) {
        m_Index.reserve(size_t(m_Order.GetCount()));
        for (POSITION pos = m_Order.GetHeadPosition(); pos;) {
            // GetNext moves pos on to the following element, so the position of the current one is
            // kept first.
            const POSITION at = pos;
            const CSewOrderElement& e = m_Order.GetNext(pos);
            // emplace leaves an existing key alone, so of several equal elements the first one's
            // position stays.
            m_Index.emplace(std::make_pair(static_cast<const void*>(e.m_pObject), e.m_nPart), at);
        }
        m_bIndexed = true;
    }
    const auto found =
        m_Index.find(std::make_pair(static_cast<const void*>(element.m_pObject), element.m_nPart));
    return found == m_Index.end() ? nullptr : found->second;
}

CSewOrderElement* CStitchSewnNeighbours::Walk(const CSewOrderElement& element, bool forward) {
    POSITION pos = Locate(element);
    if (!pos)
        return nullptr;
    // The first step leaves the element itself, which would otherwise be found as its own
    // neighbour. At the end of the list pos becomes null and the loop does not run.
    if (forward)
        m_Order.GetNext(pos);
    else
        m_Order.GetPrev(pos);
    while (pos) {
        CSewOrderElement& candidate = forward ? m_Order.GetNext(pos) : m_Order.GetPrev(pos);
        if (IsSewnWithStitches(candidate))
            return &candidate;
    }
    return nullptr;
}

// Both join flags are cleared before anything else, so they are valid on the early returns too.
// StopNone therefore has two sources: nothing to fasten, or both ends meeting a neighbour.
STOP_PATTERN CStitchSewnNeighbours::StopPattern(const CSewOrderElement& element, int* joinsPrevious,
                                                int* joinsNext) {
    *joinsPrevious = 0;
    *joinsNext = 0;
    CEmbObj* object = element.m_pObject;
    const int part = element.m_nPart;
    // IsPresent is tested first; the object is asked about its cut line after that.
    if (!element.IsPresent() || (part == 1 && object->IsCutLine()))
        return StopNone;
    const CSew* sew = element.GetSew();
    if (!sew || sew->GetStitchCount() == 0)
        return StopNone;

    bool lockStart = true, lockEnd = true;
    const CPoint start = object->GetStartPoint(part);
    const CPoint end = object->GetEndPoint(part);
    const UINT color = object->GetPartColor(part);
    const CPoint first = sew->GetStartPoint();
    const CPoint last = sew->GetEndPoint();

    if (const CSewOrderElement* previous = Previous(element)) {
        const CSew* before = previous->GetSew();
        // Walk returns just elements with a stitch count above 0, so before is not null here. A
        // colour change, or an end segment that is not a stitch, keeps the fasten stitches however
        // close the parts are.
        if (previous->IsPresent() && previous->m_pObject->GetPartColor(previous->m_nPart) == color &&
            sew->GetAt(0).GetType() == SewSegStitch &&
            before->GetAt(before->GetSize() - 1).GetType() == SewSegStitch) {
            const CPoint beforeLast = before->GetEndPoint();
            const CPoint beforeEnd = previous->m_pObject->GetEndPoint(previous->m_nPart);
            // The stitches themselves meet, so no joining run is asked for and joinsPrevious stays
            // 0.
            if (SeamDistance(first, beforeLast) <= kSeamTouch) {
                lockStart = false;
            } else if (SeamDistance(beforeEnd, start) <= kSeamTouch &&
                       SeamDistance(first, start) <= kSeamNear &&
                       SeamDistance(beforeLast, beforeEnd) <= kSeamNear) {
                // The objects' points are at most 10 apart and the stitches at most 30 from their
                // own points, so the run spans at most 30 + 10 + 30 = 70.
                lockStart = false;
                *joinsPrevious = 1;
            }
        }
    }
    // The same tests mirrored: this part's last stitch and end point against the next part's first
    // stitch and start point.
    if (const CSewOrderElement* next = Next(element)) {
        const CSew* after = next->GetSew();
        if (next->IsPresent() && next->m_pObject->GetPartColor(next->m_nPart) == color &&
            sew->GetAt(sew->GetSize() - 1).GetType() == SewSegStitch &&
            after->GetAt(0).GetType() == SewSegStitch) {
            const CPoint afterFirst = after->GetStartPoint();
            const CPoint afterStart = next->m_pObject->GetStartPoint(next->m_nPart);
            if (SeamDistance(afterFirst, last) <= kSeamTouch) {
                lockEnd = false;
            } else if (SeamDistance(afterStart, end) <= kSeamTouch && SeamDistance(last, end) <= kSeamNear &&
                       SeamDistance(afterFirst, afterStart) <= kSeamNear) {
                lockEnd = false;
                *joinsNext = 1;
            }
        }
    }
    // A flag still true means that no neighbour took over that end. With a touching previous part
    // and no next one, lockStart is false and lockEnd true, which gives StopEndOnly.
    if (lockStart && lockEnd)
        return StopBothEnds;
    if (lockStart)
        return StopStartOnly;
    if (lockEnd)
        return StopEndOnly;
    return StopNone;
}
