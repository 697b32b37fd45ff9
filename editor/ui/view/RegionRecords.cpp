/*
 * Converts outline objects into float regions for the region library, divides them there, and
 * tests the results again on integer coordinates. DivideRegions drives the flow: MakeQXRegion
 * builds each region, CreateDivide cuts it, AreRegionsValid accepts or refuses the output, and the
 * accepted pieces leave as RegionRecords. A region struct comes from new but its point and hole
 * arrays from malloc and calloc, so it must go through ReleaseQXRegion and not a bare delete.
 */
#include "editor/ui/view/RegionRecords.h"

#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/path/PolylineSelfCross.h"

#include "geometry/Geocmn.h"
#include "geometry/PolylineBuf.h"
#include "makerlibs/regionsplit/Regionsplit.h"

#include "platform/core/collections/TypedLists.h"

#include <cstdlib>
#include <new>

namespace {

// The outline's points as floats, without a closing point that repeats the first.
tagQXPoint* RegionRecordsPoints(const CPolylineBufI& outline, std::int32_t& count) {
    int n = outline.m_nCount;
    // Only one repeated point is dropped: (0,0), (10,0), (10,10), (0,0) gives a count of 3. The n
    // > 1 test keeps a lone point from being compared with itself and lost.
    if (n > 1 && outline.m_pBuf[n - 1] == outline.m_pBuf[0])
        --n;
    // Zeroed before the early return and the allocation, so the caller's count never promises
    // points that its pointer does not have.
    count = 0;
    if (n <= 0)
        return nullptr;
    auto* points = static_cast<tagQXPoint*>(std::malloc(sizeof(tagQXPoint) * size_t(n)));
    if (!points)
        throw std::bad_alloc();
    for (int i = 0; i < n; ++i)
        points[i] = {float(outline.m_pBuf[i].x), float(outline.m_pBuf[i].y)};
    count = n;
    return points;
}

// The ring's points truncated toward zero.
CPolylineBufI RegionRecordsRing(const tagQXPoint* points, std::int32_t count) {
    CPolylineBufI ring;
    // A null array gives an empty ring whatever the count says. Truncation works on both signs:
    // 2.9 becomes 2 and -2.9 becomes -2.
    for (std::int32_t i = 0; points && i < count; ++i)
        ring.AddPoint(CPoint(int(points[i].x), int(points[i].y)));
    return ring;
}

} // namespace

tagQXRegion* MakeQXRegion(CEmbPath& object) {
    auto* region = new tagQXRegion{};
    try {
        CPolylineBufI outline;
        object.GetOutline(outline);
        region->pPoints = RegionRecordsPoints(outline, region->nPointCount);
        CObList holes;
        object.GetDoughnutHoles(holes);
        if (!holes.IsEmpty()) {
            // The zeroed memory matters when a later outline throws: the rings not yet reached
            // hold null pointers and zero counts when the catch block releases the region.
            region->pHoles = static_cast<tagQXRing*>(std::calloc(size_t(holes.GetCount()), sizeof(tagQXRing)));
            if (!region->pHoles)
                throw std::bad_alloc();
            // Set before the rings are filled, so that a failure at the third of five holes still
            // releases the arrays of the first two.
            region->nHoleCount = std::int32_t(holes.GetCount());
            std::int32_t i = 0;
            for (POSITION pos = holes.GetHeadPosition(); pos; ++i) {
                CPolylineBufI ring;
                static_cast<CEmbPath*>(holes.GetNext(pos))->GetOutline(ring);
                region->pHoles[i].pPoints = RegionRecordsPoints(ring, region->pHoles[i].nPointCount);
            }
        }
    } catch (...) {
        ReleaseQXRegion(region);
        throw;
    }
    return region;
}

void ReleaseQXRegion(tagQXRegion* region) {
    if (!region)
        return;
    // The arrays are reachable only through the struct, so they go first.
    FreeQXRegion(region);
    delete region;
}

void ReleaseRegionRecords(std::vector<RegionRecord*>& records) {
    for (RegionRecord* record : records) {
        // A marker record carries a null region, which ReleaseQXRegion ignores. The source object
        // is left alone.
        ReleaseQXRegion(record->region);
        delete record;
    }
    records.clear();
}

BOOL IsRegionValid(const tagQXRegion& region) {
    std::vector<CPolylineBufI> rings;
    // The outer outline is ring 0 and the holes follow, so the loops below treat them alike.
    // Truncating can bring edges together that were apart as floats, which is why the integer form
    // is tested.
    rings.push_back(RegionRecordsRing(region.pPoints, region.nPointCount));
    for (std::int32_t h = 0; region.pHoles && h < region.nHoleCount; ++h)
        rings.push_back(RegionRecordsRing(region.pHoles[h].pPoints, region.pHoles[h].nPointCount));
    for (const CPolylineBufI& ring : rings)
        if (ChkPolylineSelfCross(ring))
            return FALSE;
    // Visits each pair once: an outline with two holes gives 0-1, 0-2 and 1-2.
    for (size_t i = 0; i < rings.size(); ++i)
        for (size_t j = i + 1; j < rings.size(); ++j)
            if (CGeocmn::ChkPolyPolyCross(rings[i].m_pBuf.get(), UINT(rings[i].m_nCount), rings[j].m_pBuf.get(),
                                          UINT(rings[j].m_nCount)))
                return FALSE;
    return TRUE;
}

BOOL AreRegionsValid(const tagQXRegions& regions) {
    for (std::int32_t i = 0; regions.pRegions && i < regions.nRegionCount; ++i)
        if (!IsRegionValid(regions.pRegions[i]))
            return FALSE;
    return TRUE;
}

CEmbPath* PickLaterSewnObject(const CSewOrderList& order, CEmbPath* first, CEmbPath* second) {
    // Walking from the tail makes the first match the latest one: for the order A, B, A the answer
    // is A.
    for (POSITION pos = order.GetTailPosition(); pos;) {
        const CSewOrderElement& element = order.GetPrev(pos);
        if (element.m_nPart != 0)
            continue;
        if (element.m_pObject == static_cast<CEmbObj*>(first))
            return first;
        if (element.m_pObject == static_cast<CEmbObj*>(second))
            return second;
    }
    return first;
}

void DivideRegions(const std::vector<CEmbPath*>& objects, std::vector<RegionRecord*>& results, BOOL& invalid) {
    if (objects.size() < 2)
        return;
    struct Cutter {
        tagQXRegion* region;
        CEmbPath* source;
    };
    // Holds the uncut regions of the objects already handled, so for A, B, C the last is cut by
    // all of A and all of B, even where A had already cut B.
    std::vector<Cutter> cutters;
    std::vector<tagQXRegion*> pieces;
    auto releaseAll = [&] {
        for (Cutter& cutter : cutters)
            ReleaseQXRegion(cutter.region);
        cutters.clear();
        for (tagQXRegion* piece : pieces)
            ReleaseQXRegion(piece);
        pieces.clear();
    };
    try {
        cutters.push_back({MakeQXRegion(*objects[0]), objects[0]});
        for (size_t o = 1; o < objects.size(); ++o) {
            CEmbPath* object = objects[o];
            pieces.push_back(MakeQXRegion(*object));
            BOOL changed = FALSE;
            for (const Cutter& cutter : cutters) {
                // The index moves inside the body, because a cut replaces one piece with zero or
                // more.
                for (size_t b = 0; b < pieces.size();) {
                    tagQXRegions out{};
                    const int divided = CreateDivide(pieces[b], cutter.region, &out);
                    if (divided && AreRegionsValid(out)) {
                        changed = TRUE;
                        std::vector<tagQXRegion*> copies;
                        for (std::int32_t r = 0; r < out.nRegionCount; ++r) {
                            // The pieces must outlive the library's output, which is freed at the
                            // end of this pass, so each region is copied.
                            auto* copy = new tagQXRegion{};
                            // Listed before it is filled, so that a failed copy is released along
                            // with the earlier ones.
                            copies.push_back(copy);
                            if (!CopyQXRegion(out.pRegions[r], copy)) {
                                for (tagQXRegion* made : copies)
                                    ReleaseQXRegion(made);
                                // The throw skips the normal call below, so the output is freed
                                // here.
                                FreeQXRegions(&out);
                                throw std::bad_alloc();
                            }
                        }
                        ReleaseQXRegion(pieces[b]);
                        pieces.erase(pieces.begin() + std::ptrdiff_t(b));
                        pieces.insert(pieces.begin() + std::ptrdiff_t(b), copies.begin(), copies.end());
                        // Steps over the new pieces, so this cutter is not applied to its own
                        // results. If the first of two pieces splits into three, b goes from 0 to
                        // 3, the old second piece; with no copies b stays and already names the
                        // next piece.
                        b += copies.size();
                    } else {
                        // A refused division leaves the piece whole, and later cutters still try
                        // it.
                        if (divided)
                            invalid = TRUE;
                        ++b;
                    }
                    FreeQXRegions(&out);
                }
            }
            if (changed) {
                if (pieces.empty())
                    results.push_back(new RegionRecord{nullptr, object, FALSE});
                for (tagQXRegion* piece : pieces)
                    results.push_back(new RegionRecord{piece, object, FALSE});
                // The records own the pieces now, so the list is emptied without releasing them.
                pieces.clear();
            } else {
                for (tagQXRegion* piece : pieces)
                    ReleaseQXRegion(piece);
                pieces.clear();
            }
            // Built afresh, because the region made above may have been cut up, handed over or
            // released by now.
            cutters.push_back({MakeQXRegion(*object), object});
        }
    } catch (...) {
        releaseAll();
        throw;
    }
    releaseAll();
}
