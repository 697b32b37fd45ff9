/*
 * Builds one sewing path from stitches and moves, then copies it into the caller's record. All
 * points go into one shared array in sewing order, and each item stores only where its points
 * begin, so points may only be appended and an item must be opened before its first point. The
 * needle position links successive calls: a new run or travel begins where the last call left it.
 * Delivery turns those ranges into either one array per item or one flat array with offsets.
 */
#include "makerlibs/ornafill/internal/StitchSink.h"

#include "makerlibs/ornafill/Ornafill.h"

#include <cmath>
#include <memory>

namespace ornafill {

namespace {

// Points closer than this are one needle position.
constexpr double kSamePoint = 1e-3;

// Whether p and q are farther apart than kSamePoint, as their distance says. Points clearly apart
// along either axis need no measuring: the distance is never less than the larger offset, and the
// margin is far beyond the last bit it could lose.
bool NeedlesApart(Pt p, Pt q) {
    if (std::fabs(p.x - q.x) > 1.001 * kSamePoint || std::fabs(p.y - q.y) > 1.001 * kSamePoint)
        return true;
    // Offsets of 0.0008 on both axes pass neither test above, yet the distance is about 0.00113,
    // so the points count as apart.
    return fillgeometry::Distance(p, q) > kSamePoint;
}

} // namespace

void StitchSink::RunTo(Pt p) {
    // A new run stores the needle position as its own first point, even if the travel before it
    // ended there. If p is that same position, the run holds a single point.
    if (m_items.empty() || m_items.back().travel) {
        m_items.push_back({false, m_all.size()});
        m_all.push_back(m_at);
    }
    // The comparison is with the last point kept, not the last one asked for, so tiny steps add
    // up: at steps of 0.0004 the first two are dropped and the third, 0.0012 away, is kept.
    if (NeedlesApart(m_all.back(), p))
        m_all.push_back(p);
    m_at = p;
}

void StitchSink::RunAlong(const std::vector<Pt>& points) {
    if (points.empty())
        return;
    RunTo(points.front());
    // The run is open now: each further point only needs to lie apart from the last one kept.
    Pt last = m_all.back();
    for (size_t i = 1; i < points.size(); ++i) {
        const Pt p = points[i];
        if (NeedlesApart(last, p)) {
            m_all.push_back(p);
            last = p;
        }
    }
    m_at = points.back();
}

void StitchSink::TravelTo(Pt p, const fillgeometry::Router* router) {
    if (!NeedlesApart(m_at, p))
        return;
    // The start index must be taken before the way's points are appended, or the item would miss
    // them.
    m_items.push_back({true, m_all.size()});
    if (router) {
        router->Route(m_at, p, m_all);
    } else {
        m_all.push_back(m_at);
        m_all.push_back(p);
    }
    m_at = p;
}

bool StitchSink::Overflow() const {
    return std::int64_t(m_all.size()) > kMaxResultPoints;
}

int StitchSink::Deliver(tagOFStitches* result) {
    ClearResult(result);
    if (Overflow())
        return 0;
    auto items = std::make_unique<tagOFStitchItem[]>(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        tagOFStitchItem& to = items[i];
        // With starts 0 and 4 and six points in all, item 0 gets points 0 to 3 and item 1 gets 4
        // and 5.
        const size_t start = m_items[i].start, end = End(i);
        to.nKind = m_items[i].travel ? tagOFStitchItem::kTravel : tagOFStitchItem::kRun;
        to.pPoints = new tagOFPoint[end - start];
        to.nPointCount = std::int32_t(end - start);
        for (size_t k = start; k < end; ++k) {
            to.pPoints[k - start].x = float(m_all[k].x);
            to.pPoints[k - start].y = float(m_all[k].y);
        }
    }
    result->nItemCount = std::int32_t(m_items.size());
    // Without items the record gets null and the zero-length array is freed here; otherwise the
    // record takes ownership.
    result->pItems = m_items.empty() ? nullptr : items.release();
    return 1;
}

int StitchSink::Deliver(tagOFFlatStitches* result) {
    ClearResult(result);
    if (Overflow())
        return 0;
    auto items = std::make_unique<tagOFFlatItem[]>(m_items.size());
    auto points = std::make_unique<tagOFPoint[]>(m_all.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        tagOFFlatItem& to = items[i];
        const size_t start = m_items[i].start, end = End(i);
        to.nKind = m_items[i].travel ? tagOFStitchItem::kTravel : tagOFStitchItem::kRun;
        // Offsets index the shared point array, whose order is kept unchanged below.
        to.nFirst = std::int32_t(start);
        to.nPointCount = std::int32_t(end - start);
    }
    for (size_t k = 0; k < m_all.size(); ++k) {
        points[k].x = float(m_all[k].x);
        points[k].y = float(m_all[k].y);
    }
    result->nItemCount = std::int32_t(m_items.size());
    result->pItems = m_items.empty() ? nullptr : items.release();
    result->nPointCount = std::int32_t(m_all.size());
    result->pPoints = m_all.empty() ? nullptr : points.release();
    return 1;
}

void ClearResult(tagOFFlatStitches* result) {
    if (!result)
        return;
    // The pointers must be null or come from new[], so a record has to be initialised before its
    // first use. Nulling them afterwards makes a repeated call harmless.
    delete[] result->pItems;
    result->pItems = nullptr;
    result->nItemCount = 0;
    delete[] result->pPoints;
    result->pPoints = nullptr;
    result->nPointCount = 0;
}

void ClearResult(tagOFStitches* result) {
    if (!result)
        return;
    delete[] result->pItems;
    result->pItems = nullptr;
    result->nItemCount = 0;
}

bool Finite(const tagOFPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= fillgeometry::kCoordinateLimit &&
           std::fabs(p.y) <= fillgeometry::kCoordinateLimit;
}

bool ReadRegion(const tagOFRegion* region, std::vector<fillgeometry::Ring>& rings) {
    rings.clear();
    if (!region || region->outer.nPointCount < 3 || !region->outer.pPoints || region->nHoleCount < 0 ||
        (region->nHoleCount > 0 && !region->pHoles))
        return false;
    const auto toRing = [](const tagOFPath& path) {
        fillgeometry::Ring ring;
        // A hole without points becomes an empty ring instead of failing the region, unlike an
        // outline without points.
        if (path.nPointCount > 0 && path.pPoints) {
            ring.reserve(size_t(path.nPointCount));
            for (std::int32_t i = 0; i < path.nPointCount; ++i)
                ring.push_back(ToPt(path.pPoints[i]));
        }
        return ring;
    };
    std::vector<fillgeometry::Ring> holes;
    for (std::int32_t h = 0; h < region->nHoleCount; ++h)
        holes.push_back(toRing(region->pHoles[h]));
    return fillgeometry::CleanRegion(toRing(region->outer), holes, rings);
}

} // namespace ornafill
