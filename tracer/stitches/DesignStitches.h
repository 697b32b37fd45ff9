// CDesignStitches: the traced design as one stitch list. Every area of the engine's current step
// is filled by the generator of its region kind and every line chain is sewn along a depth-first
// tour of its lines, areas first, both grouped by colour. The list is built once and kept until a
// change flag is raised; the previews draw it, the extent measures it and the hand-off writes it
// (those two discard it afterwards, since they may build it at another scale).
//
// Output points are scale x (model point - origin) / 1000 through integers; scale 500 gives tenths
// of a millimetre.
#pragma once

#include "stitch/model/Sew.h"

#include "geometry/PolylineBuf.h"

#include "platform/core/base/Rect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class COthc;
struct AreaItem;
struct LineItem;
struct TraceItem;

class CDesignStitches {
public:
    static constexpr int kNaturalScale = 500;
    // Joins closer than this (output units, 1.0 mm at scale 500) are sewn without lock stitches.
    static constexpr double kJoinDistance = 10.0;

    explicit CDesignStitches(COthc& engine) : m_engine(engine) {}
    CDesignStitches(const CDesignStitches&) = delete;
    CDesignStitches& operator=(const CDesignStitches&) = delete;

    // The design's stitch list, owned here (null only when the engine has no step). failed gets 1
    // when some object could not be divided; the rest of the design is still sewn.
    CSew* BuildDesignSew(int scale, int* failed);

    // The figures changed (0) or the attributes changed (1): the next build starts afresh.
    void MarkChanged(int which = 0) { m_changed[which & 1] = 1; }
    bool HasCache() const { return m_cache != nullptr; }
    int GetFailed() const { return m_nFailed; }
    // Deletes the kept list and clears the failed flag.
    void DiscardCache();

    // The profile's "IsMultiSheet": long stitches are divided only on a single-position page.
    bool multiSheet = false;
    // The model point that maps to output (0, 0).
    CPoint origin{0, 0};
    // How many builds ran (the previews' and the benchmark's measure).
    int buildCount = 0;
    // The underlay pass angles of each area of the last build that has an underlay.
    std::vector<std::vector<int>> underlayAngles;
    // How often the shape-following satin ran, and the last centre a circle or radial area got.
    int satinGeneratorRuns = 0;
    CPoint lastCentre{0, 0};
    // Where the stippling reports its progress: records {message, wParam, lParam} of 0x1401 to
    // 0x1404; none when empty.
    std::function<void(const std::uint32_t* record)> progress;

private:
    struct LineParams;
    struct LinePart;
    struct LineTour;

    int ForcedDivision() const { return multiSheet ? 0 : 1; }
    CPoint ToOutput(float x, float y, int scale) const;
    int SewAreaObject(CSew& design, AreaItem* area, int scale);
    int SewDividedArea(CSew& design, AreaItem* area, int scale);
    int SewOrnafillArea(CSew& design, AreaItem* area, int scale);
    int SewStipplingArea(CSew& design, AreaItem* area, int scale);
    int SewMotifArea(CSew& design, AreaItem* area, int scale);
    static std::intptr_t ReportStipplingProgress(void* self, std::uint32_t* record);
    // The area's outline and its holes, each its own open polygon at the scale.
    bool CollectAreaOutlines(const AreaItem* area, int scale, std::vector<CPolylineBufF>& out) const;
    bool AreaFloatOutline(AreaItem* area, int scale, int angle, CPolylineBufF& out) const;
    int SewLineChain(CSew& design, LineItem* first, int scale, std::set<const LineItem*>* done);
    void ExpandLinePart(CSew& design, LineTour& tour, const LinePart& part, bool last);

    COthc& m_engine;
    std::unique_ptr<CSew> m_cache;
    int m_changed[2] = {0, 0};
    int m_nFailed = 0;
    int m_bUnderlayPending = 0;
};
