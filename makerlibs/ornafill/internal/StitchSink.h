// Collects the runs and travels of a generation in sewing order and hands them over as a result
// record. Used only inside the library.
#pragma once

#include "makerlibs/fillgeometry/FillRegion.h"
#include "makerlibs/fillgeometry/FillRouter.h"
#include "makerlibs/ornafill/OrnafillRecords.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace ornafill {

using fillgeometry::Pt;

// Whether the caller asked the generation to stop.
inline bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

class StitchSink {
public:
    // The needle starts at `start` without a stitch.
    explicit StitchSink(Pt start) : m_at(start) {}

    Pt At() const { return m_at; }
    // A stitch from the needle to p; a run continues the run before it.
    void RunTo(Pt p);
    // Stitches along the points; the first one is reached with a stitch as well.
    void RunAlong(const std::vector<Pt>& points);
    // Moves the needle to p without stitching, along a way inside the region when a router is
    // given. Nothing when p is where the needle is.
    void TravelTo(Pt p, const fillgeometry::Router* router);
    // Whether the result grew past the limit (the generation should give up).
    bool Overflow() const;
    bool Empty() const { return m_items.empty(); }
    // The items as the result record (released first); 1, or 0 on overflow with an empty result.
    int Deliver(tagOFStitches* result);
    // The same as one point array.
    int Deliver(tagOFFlatStitches* result);

private:
    // The points of every item lie one after the other in m_all, each item's from its start to
    // the next one's: a generation of many short pieces (crosses, rays) costs no heap block each.
    struct Item {
        bool travel;
        size_t start;
    };
    size_t End(size_t item) const {
        return item + 1 < m_items.size() ? m_items[item + 1].start : m_all.size();
    }

    std::vector<Item> m_items;
    std::vector<Pt> m_all;
    Pt m_at;
};

// Releases what a result holds.
void ClearResult(tagOFStitches* result);
void ClearResult(tagOFFlatStitches* result);

// The region of a record as cleaned rings (see fillgeometry::CleanRegion); false when invalid.
bool ReadRegion(const tagOFRegion* region, std::vector<fillgeometry::Ring>& rings);

inline Pt ToPt(const tagOFPoint& p) { return {double(p.x), double(p.y)}; }
bool Finite(const tagOFPoint& p);

} // namespace ornafill
