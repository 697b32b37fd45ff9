/*
 * Turns the engine's traced objects into one stitch list, at a scale given in thousandths.
 * BuildDesignSew fetches the areas and lines ordered by colour and sends each to SewAreaObject or
 * SewLineChain. Both map points to output coordinates, have a divider or pattern generator make a
 * figure of them, and let CExpander2 turn that figure into stitches for the design. An object that
 * cannot be divided sets m_nFailed and the work goes on, while a 0 from an area ends the loop it
 * runs in. The list is kept until DiscardCache or a change flag drops it.
 */
#include "tracer/stitches/DesignStitches.h"

#include "tracer/engine/top/Othc.h"

#include "editor/model/objects/sewing/MotifInput.h"
#include "editor/model/objects/sewing/OrnafillFunc.h"
#include "makerlibs/meanderfill/Meanderfill.h"

#include "stitch/divider/Divider.h"
#include "stitch/expander/Expander2.h"
#include "stitch/model/SewFig.h"
#include "stitch/motiffill/MotifStitch.h"
#include "stitch/underlay/UnderSew.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

// The under-sewing's thread density by its density byte (0, 1, anything else).
int UnderlayDensity(int byte) { return byte == 0 ? 7 : byte == 1 ? 5 : 3; }

// Packs plain numbers into the divider's long positional constructor. Arguments not offered here
// are fixed at null or 0; open is 1 for a path with two ends and 0 for a closed outline.
CDivider MakeDivider(int type, int angle, int runTimes, int width, int open, int route = 0, int corner = 0,
                     int output = 0) {
    return CDivider(DivideType(type), angle, runTimes, width, open, nullptr, 0, 0, 0, 0, MotifHArrange(0),
                    MotifVArrange(0), UnderRunRouteType(route), SharpCornerType(corner),
                    ZigzagBlockOutputType(output));
}

CPolylineBufI ToBuf(const std::vector<CPoint>& points) {
    CPolylineBufI buf;
    for (const CPoint& p : points)
        buf.AddPoint(p);
    return buf;
}

} // namespace

// ---- Lines ----

// What one part of a line chain is sewn with; the chain's one expander keeps what a part does not
// set, so these carry over from part to part.
struct CDesignStitches::LineParams {
    bool zigzag = false;
    int passes = 1;
    int width = 0;
    int pitch = 20;
    int runType = RunPreferVertex;
    int density = 5;
    int halfStitch = 0;
    int corner = 0;
    int underlay = 0;
    // Set only on the way back, by a zigzag or a triple line, and then kept for the later parts of
    // the chain.
    int lineKind = EXP2LineSingle;
};

struct CDesignStitches::LinePart {
    std::vector<CPoint> points;
    const LineItem* line = nullptr;
    int pass = 1;
    bool endsAtStart = false; // the part ends where the chain began
};

// State shared by the parts of one chain: the expander with its last settings, and the last sewn
// point, by which the next part decides whether it joins on.
struct CDesignStitches::LineTour {
    CExpander2 expander;
    LineParams params;
    bool closed = false;
    CPoint lastSewn{-100000, -100000};
    bool anySewn = false;
};

// Rounds to whole model units first, then shifts and scales in 64 bits so that the product does
// not overflow an int. With scale 500 and origin.x 1000, an x of 1400.4 gives 1400, then 400 * 500
// / 1000 = 200. The division cuts toward zero.
CPoint CDesignStitches::ToOutput(float x, float y, int scale) const {
    const long long px = std::lround(x), py = std::lround(y);
    return CPoint(int(scale * (px - origin.x) / 1000), int(scale * (py - origin.y) / 1000));
}

namespace {

// Maps through a plain function pointer plus self, so that this free function can use the member
// ToOutput. A line without points gives an empty list.
std::vector<CPoint> WorldLine(const LineItem* line, int scale, CPoint (*map)(const void*, float, float, int),
                              const void* self) {
    std::vector<CPoint> out;
    if (!line->points)
        return out;
    for (const CFPoint& p : *line->points) {
        CFPoint w;
        CGeocore::ItemToWorld(line, w, p.x, p.y);
        out.push_back(map(self, w.x, w.y, scale));
    }
    return out;
}

// The lines met at one end of a line: every line linked there, through either link slot, with
// the end by which it is met.
std::vector<std::pair<LineItem*, int>> JunctionAt(LineItem* line, int end) {
    std::vector<std::pair<LineItem*, int>> out;
    // The links are followed from line to line, so one tied to this end only through a third line
    // is found too.
    std::vector<std::pair<LineItem*, int>> todo{{line, end}};
    std::set<std::pair<LineItem*, int>> seen{{line, end & 1}};
    // seen ends the walk on circular links, and the cap of 4096 bounds it on a very large
    // junction.
    while (!todo.empty() && seen.size() < 4096) {
        auto [l, e] = todo.back();
        todo.pop_back();
        for (int slot = 0; slot < 2; ++slot) {
            LineItem* other = slot ? ForwardLink(l, e) : BackLink(l, e);
            const int kind = slot ? ForwardKind(l, e) : BackKind(l, e);
            if (!other)
                continue;
            // The low bit names the end that is met. A line whose two ends both meet here gives
            // two entries, one for each end.
            const std::pair<LineItem*, int> key{other, kind & 1};
            if (seen.insert(key).second) {
                out.push_back(key);
                todo.push_back(key);
            }
        }
    }
    return out;
}

bool Sewable(const LineItem* line, int colour) {
    return line && line->colour == colour && line->lineSew.kind != TRACE_LINE_NONE && line->points &&
           line->points->size() >= 2;
}

// The one point where the sewing of the line begins: the start index at or past the last
// segment means the line's end.
std::pair<int, CPoint> StartPoint(const LineItem* line, const std::vector<CPoint>& points) {
    const int n = int(points.size());
    int index = line->startSegment;
    float fraction = line->startFraction;
    if (index < 0)
        index = 0, fraction = 0.0f;
    // With 4 points a start segment of 3 becomes segment 2 at fraction 1, which is the last point.
    // The caller guarantees at least two points.
    if (index >= n - 1)
        index = n - 2, fraction = 1.0f;
    const CPoint a = points[size_t(index)], b = points[size_t(index + 1)];
    const CPoint at(int(std::lround(a.x + (b.x - a.x) * double(fraction))),
                    int(std::lround(a.y + (b.y - a.y) * double(fraction))));
    return {index, at};
}

} // namespace

// Lays out the whole walk as a list of parts first, since ExpandLinePart must know which part is
// the last, and then sews them in order. Each line taken into the chain goes into done, if given,
// so that the caller can skip it later. A line without colour, kind or length is no failure and
// also returns 1.
int CDesignStitches::SewLineChain(CSew& design, LineItem* first, int scale, std::set<const LineItem*>* done) {
    if (!first || first->colour < 0 || first->lineSew.kind == TRACE_LINE_NONE)
        return 1;
    if (!first->points || first->points->size() < 2)
        return 1;
    const int colour = first->colour;
    auto map = [](const void* self, float x, float y, int s) {
        return static_cast<const CDesignStitches*>(self)->ToOutput(x, y, s);
    };

    // The tour: outward along each line (pass 1), into the lines met at its far end, and back
    // (pass 2). The first line starts at its start point; its part before that point is sewn
    // last, out and back, so that the chain ends where it began.
    std::vector<LinePart> parts;
    // Lines are marked when they are found, not when they are sewn, so one that is met at two
    // junctions is still walked once.
    std::set<const LineItem*> visited{first};
    if (done)
        done->insert(first);
    // One open line of the walk: enter is the end it was entered by, or -1 for the root, whose own
    // parts are added outside the walk; at counts the neighbours already taken.
    struct Frame {
        LineItem* line;
        int enter;
        int stage;
        std::vector<std::pair<LineItem*, int>> next;
        size_t at;
    };
    // Points are stored from end 0 to end 1. Entered at 0, a line keeps that order on pass 1 and
    // is reversed on pass 2; entered at 1, it is the other way round.
    auto partOf = [&](const LineItem* line, int enter, int pass) {
        LinePart part;
        part.line = line;
        part.pass = pass;
        part.points = WorldLine(line, scale, map, this);
        if ((pass == 1) != (enter == 0))
            std::reverse(part.points.begin(), part.points.end());
        return part;
    };
    auto neighbours = [&](LineItem* line, int end) {
        std::vector<std::pair<LineItem*, int>> out;
        for (auto& [other, e] : JunctionAt(line, end))
            if (Sewable(other, colour) && visited.insert(other).second)
                out.push_back({other, e});
        return out;
    };
    // A subtree below (line, far end) as an explicit stack: deep chains do not grow the call stack.
    auto tourFrom = [&](LineItem* line, int farEnd) {
        std::vector<Frame> stack;
        stack.push_back({line, -1, 1, neighbours(line, farEnd), 0});
        while (!stack.empty()) {
            // The push_back below may move the stack and end this reference, so child and enter
            // are copies and the loop fetches the top again.
            Frame& top = stack.back();
            if (top.at < top.next.size()) {
                auto [child, enter] = top.next[top.at++];
                if (done)
                    done->insert(child);
                parts.push_back(partOf(child, enter, 1));
                stack.push_back({child, enter, 1, neighbours(child, enter ^ 1), 0});
                continue;
            }
            // Reached when the line has no neighbours left, so its way back follows its whole
            // subtree. If the root leads to B and B to C, the parts are B out, C out, C back, B
            // back.
            if (top.enter >= 0)
                parts.push_back(partOf(top.line, top.enter, 2));
            stack.pop_back();
        }
    };

    const std::vector<CPoint> points = WorldLine(first, scale, map, this);
    const auto [index, start] = StartPoint(first, points);
    // For points p0 to p3 with the start s halfway along segment 1, after is s, p2, p3 and before
    // is p0, p1, s.
    std::vector<CPoint> after{start}, before;
    for (size_t i = size_t(index) + 1; i < points.size(); ++i)
        if (points[i] != after.back())
            after.push_back(points[i]);
    for (int i = 0; i <= index; ++i)
        before.push_back(points[size_t(i)]);
    if (before.back() != start)
        before.push_back(start);
    bool hasBefore = before.size() >= 2 && !(index == 0 && first->startFraction <= 0.0f);

    LineTour tour;
    // A chain that begins where the design so far ended goes on from there.
    if (design.GetSize() > 0) {
        tour.lastSewn = design.GetEndPoint();
        tour.anySewn = true;
    }
    tour.closed = (ForwardLink(first, 1) == first || BackLink(first, 0) == first ||
                   ForwardLink(first, 0) == first || BackLink(first, 1) == first);
    // A closed line sews round from its start point back to it in one part: the satin column is
    // closed there, so the columns of both sides of the start meet without a gap.
    if (tour.closed && hasBefore) {
        // The ring may repeat its first point at the end; the repeat is dropped so that the modulo
        // steps over each corner once. For p0 to p3 with the start inside segment 1, after becomes
        // start, p2, p3, p0, p1, start.
        std::vector<CPoint> ring(points.begin(), points.end());
        if (ring.size() > 1 && ring.back() == ring.front())
            ring.pop_back();
        after.assign(1, start);
        for (size_t k = 1; k <= ring.size(); ++k) {
            const CPoint& p = ring[(size_t(index) + k) % ring.size()];
            if (p != after.back())
                after.push_back(p);
        }
        if (after.back() != start)
            after.push_back(start);
        hasBefore = false;
    }
    tour.expander.SetSewColor(UINT(colour + 1));
    tour.expander.SetRunPitch(20);
    tour.expander.SetRunType(RunEveryEdge);
    tour.expander.SetThreadDensity(5);
    tour.expander.SetUseGrad(0);
    tour.expander.SetUseForcedDivision(ForcedDivision());
    tour.expander.SetUseTatami(0);
    tour.expander.SetPullCompLength(0);
    tour.expander.SetUseHalfStitch(0);
    tour.expander.SetUseTile(0);
    tour.expander.SetUseStamp(0);
    tour.expander.SetUseFeatherTop(0);
    tour.expander.SetUseFeatherBot(0);
    tour.expander.SetUseBlockSewDir(1);
    tour.expander.SetUseRadial(1);
    tour.expander.SetUsePiping(0);
    tour.expander.SetUseRunBlock(0);

    // A start at the line's far end leaves a single point here and adds no part, but the lines met
    // at that end are still toured below.
    if (after.size() >= 2) {
        LinePart out{after, first, 1, false};
        parts.push_back(out);
    }
    tourFrom(first, 1);
    if (after.size() >= 2) {
        // Without a stretch before the start, this way back finishes where the chain began.
        // endsAtStart is read for the last part alone.
        LinePart back{std::vector<CPoint>(after.rbegin(), after.rend()), first, 2, !hasBefore};
        parts.push_back(back);
    }
    if (hasBefore) {
        LinePart out{std::vector<CPoint>(before.rbegin(), before.rend()), first, 1, false};
        parts.push_back(out);
    }
    tourFrom(first, 0);
    if (hasBefore)
        parts.push_back(LinePart{before, first, 2, true});
    for (size_t i = 0; i < parts.size(); ++i)
        ExpandLinePart(design, tour, parts[i], i + 1 == parts.size());
    return 1;
}

// Sets the parameters for the part's kind and pass, divides the points into a figure, decides how
// it joins the last stitch and expands it into the design. A part that cannot be divided sets
// m_nFailed and is left out; the remaining parts still follow.
void CDesignStitches::ExpandLinePart(CSew& design, LineTour& tour, const LinePart& part, bool last) {
    if (part.points.size() < 2)
        return;
    LineParams& p = tour.params;
    const LineAttrRecord& a = part.line->lineSew;
    const bool pass1 = part.pass == 1;
    switch (a.kind) {
    case TRACE_LINE_ZIGZAG:
        // The satin column is sewn on the way back only. The way out is a single running line to
        // the far end or, with underlay on, the underlay at the column's width.
        if (pass1 && !a.underlayOn) {
            p.zigzag = false;
            p.passes = 1;
            p.pitch = 20;
            p.runType = RunPreferVertex;
            p.underlay = 0;
        } else if (pass1) {
            p.zigzag = true;
            p.width = a.secondValue;
            p.halfStitch = a.halfStitch;
            p.corner = a.sharpCornerType;
            p.underlay = 1;
            m_bUnderlayPending = 1;
        } else {
            p.zigzag = true;
            p.width = a.secondValue;
            p.density = a.firstValue;
            p.halfStitch = a.halfStitch;
            p.corner = a.sharpCornerType;
            p.pitch = 20;
            p.underlay = 0;
            p.lineKind = 1;
        }
        break;
    case TRACE_LINE_TRIPLE:
        p.zigzag = false;
        p.pitch = a.secondValue;
        p.runType = RunEqualIntervalWide;
        p.underlay = 0;
        if (!pass1)
            p.lineKind = EXP2LineTriple;
        break;
    default: {
        p.zigzag = false;
        p.pitch = a.secondValue;
        p.runType = RunPreferVertex;
        p.underlay = 0;
        // The pass out counts as one: a firstValue of 3 gives one pass out and two back. A value
        // of 1 still goes back once, and anything above 6 falls back to a single pass as well.
        const int back = a.firstValue - 1;
        p.passes = pass1 ? 1 : (back >= 1 && back <= 5 ? back : 1);
        break;
    }
    }

    CSewFig fig;
    // Only a closed line outside the underlay step is divided as a ring; underlay is divided as an
    // open path even there.
    const int open = tour.closed && !(p.zigzag && p.underlay) ? 0 : 1;
    CDivider divider = MakeDivider(p.zigzag ? 1 : 0, 0, p.passes, p.width, open, 0, p.corner, p.underlay);
    if (!divider.Divide(ToBuf(part.points), &fig, 0, 0) || fig.GetSize() == 0) {
        m_nFailed = 1;
        return;
    }
    if (p.zigzag && p.underlay) {
        CreateLineUnderSew(fig, p.width, 1, m_bUnderlayPending);
        m_bUnderlayPending = 0;
        if (fig.GetSize() == 0)
            return;
    }
    const CPoint firstPoint = fig.GetStartPoint();
    // The divider may begin a closed column away from the last stitch, so a run from the design's
    // end to the column's first point goes in front of it. If that run cannot be divided, the
    // column is used as it is.
    if (p.zigzag && !p.underlay && tour.closed && design.GetSize() > 0) {
        CSewFig travel;
        CDivider run = MakeDivider(0, 0, 1, p.width, 1);
        if (run.Divide(ToBuf({design.GetEndPoint(), firstPoint}), &travel, 0, 0) && travel.GetSize() > 0) {
            travel.Append(fig, 0);
            fig = travel;
        }
    }
    // Taken after the travel run was put in front, so the distance is measured to the point where
    // sewing begins.
    const CPoint begin = fig.GetStartPoint();
    const bool connected =
        tour.anySewn && std::hypot(double(tour.lastSewn.x - begin.x), double(tour.lastSewn.y - begin.y)) <
                            kJoinDistance;
    // Take a lone line sewn out and back: the way out joins nothing and gets a stop at its start;
    // the way back joins it, comes last and ends at the beginning, so it gets a stop at its end.
    // Parts in between get none as long as they join.
    STOP_PATTERN stop;
    if (!last)
        stop = connected ? StopNone : StopStartOnly;
    else if (!connected)
        stop = StopBothEnds;
    else
        stop = part.endsAtStart ? StopEndOnly : StopNone;

    CExpander2& e = tour.expander;
    e.SetStopPattern(stop);
    e.SetRunPitch(p.pitch);
    e.SetRunType(RUN_TYPE(p.runType));
    e.SetThreadDensity(p.density);
    e.SetUseHalfStitch(p.halfStitch);
    e.SetEXP2LineKind(EXP2_LK(p.lineKind));
    CSew sewn;
    e.Expand(fig, &sewn);
    design.AppendWithDecision(sewn, connected ? 1 : 0);
    // An empty expansion leaves the last point alone, so the next part still measures from
    // stitches that exist.
    if (sewn.GetSize() > 0) {
        tour.lastSewn = sewn.GetEndPoint();
        tour.anySewn = true;
    }
}

// ---- Areas ----

bool CDesignStitches::AreaFloatOutline(AreaItem* area, int scale, int angle, CPolylineBufF& out) const {
    // Gives the outline closed, with its first point repeated at the end, or empty together with
    // false when there are fewer than three points.
    out.RemoveAll();
    if (!area->points || area->points->size() < 3)
        return false;
    // The angle reaches BuildRegionOutline only through the area's record, so the wanted one is
    // lent to it and the area's own is put back below. The underlay asks for angles that differ
    // from the area's.
    const int saved = area->regionSew.directionAngle;
    area->regionSew.directionAngle = angle;
    bool holes = false;
    for (const TraceItem* sub = area->child; sub; sub = sub->next)
        if (const AreaItem* h = AsArea(sub); h && h->regionSew.regionKind == 0)
            holes = true;
    if (holes) {
        CTrnw::RegionRecord record;
        const std::vector<CFLPoint> joined =
            m_engine.BuildRegionOutline(record, area, scale, -float(origin.x), -float(origin.y));
        for (const CFLPoint& p : joined)
            out.AddPoint(CFPoint(float(p.x), float(p.y)));
    } else {
        for (const CFPoint& p : *area->points) {
            CFPoint w;
            CGeocore::ItemToWorld(area, w, p.x, p.y);
            const CPoint o = ToOutput(w.x, w.y, scale);
            out.AddPoint(CFPoint(float(o.x), float(o.y)));
        }
    }
    area->regionSew.directionAngle = saved;
    if (out.m_nCount < 3) {
        out.RemoveAll();
        return false;
    }
    out.AddPoint(out.m_pBuf[0]);
    return true;
}

// Picks the generator by the region kind. An area without kind or colour returns 1, because 0
// would end the caller's loop over the objects.
int CDesignStitches::SewAreaObject(CSew& design, AreaItem* area, int scale) {
    const SewAttrRecord& r = area->regionSew;
    if (r.regionKind == TRACE_REGION_NONE || area->regionColour < 0)
        return 1;
    switch (r.regionKind) {
    case TRACE_REGION_CROSS:
    case TRACE_REGION_CCIRCLE:
    case TRACE_REGION_RADIAL:
    case TRACE_REGION_SPIRAL:
        return SewOrnafillArea(design, area, scale);
    case TRACE_REGION_STIPPLING:
        return SewStipplingArea(design, area, scale);
    case TRACE_REGION_MOTIF:
        return SewMotifArea(design, area, scale);
    default:
        return SewDividedArea(design, area, scale);
    }
}

namespace {

// Twice the signed area of a closed polygon (the last point need not repeat the first).
double PolygonAreaTwice(const CPolylineBufF& p) {
    double sum = 0;
    for (int i = 0; i < p.m_nCount; ++i) {
        const CFPoint& a = p.m_pBuf[size_t(i)];
        const CFPoint& b = p.m_pBuf[size_t((i + 1) % p.m_nCount)];
        // A square with side 10, listed from the origin round its corners, sums to 200. A flat
        // outline gives 0, by which SewDividedArea sorts such polygons out.
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}

} // namespace

// Puts the area's own outline at index 0 and its holes after it, not closed by a repeated point.
// The outline is added even when the area has no points, so out.front() exists and its count
// decides the result. Holes with fewer than three points are left out.
bool CDesignStitches::CollectAreaOutlines(const AreaItem* area, int scale, std::vector<CPolylineBufF>& out) const {
    out.clear();
    auto add = [&](const AreaItem* item) {
        CPolylineBufF poly;
        if (item->points)
            for (const CFPoint& p : *item->points) {
                CFPoint w;
                CGeocore::ItemToWorld(item, w, p.x, p.y);
                const CPoint o = ToOutput(w.x, w.y, scale);
                poly.AddPoint(CFPoint(float(o.x), float(o.y)));
            }
        out.push_back(std::move(poly));
    };
    add(area);
    for (const TraceItem* sub = area->child; sub; sub = sub->next)
        if (const AreaItem* hole = AsArea(sub); hole && hole->regionSew.regionKind == 0 && hole->PointCount() >= 3)
            add(hole);
    return out.front().m_nCount >= 3;
}

int CDesignStitches::SewOrnafillArea(CSew& design, AreaItem* area, int scale) {
    std::vector<CPolylineBufF> polygons;
    if (!CollectAreaOutlines(area, scale, polygons))
        return 0;
    const SewAttrRecord& r = area->regionSew;
    const UINT colour = UINT(area->regionColour + 1);
    const CFPoint first = polygons[0].m_pBuf[0];
    // The centres stay in the model's square (its middle at 12000), only scaled.
    const CFPoint centre1(float(scale * r.cCircleCenterX / 1000), float(scale * r.cCircleCenterY / 1000));
    const CFPoint centre2(float(scale * r.radialCenterX / 1000), float(scale * r.radialCenterY / 1000));
    COrnafillFunc generator;
    CSewFig fig;
    // These values stay for the cross stitch; the other kinds bring their own pitch and run type.
    int pitch = 127, runType = RunEveryEdge, runBlock = 0;
    switch (r.regionKind) {
    case TRACE_REGION_CROSS:
        generator.MakeCrossStitch(polygons, r.crossSize, r.crossTimes, colour, first, first, first, &fig, 0.25f, 0.5f);
        break;
    case TRACE_REGION_CCIRCLE:
        lastCentre = CPoint(int(centre1.x), int(centre1.y));
        generator.MakeCCircleStitch(polygons, float(r.cCircleDensity), colour, first, first, centre1, &fig);
        pitch = r.cCirclePitch;
        runType = RunPreferVertex;
        break;
    case TRACE_REGION_RADIAL:
        lastCentre = CPoint(int(centre2.x), int(centre2.y));
        generator.MakeRadialStitch(polygons, float(r.radialDensity), colour, first, first, centre2, &fig);
        pitch = r.radialPitch;
        runType = RunPreferVertex;
        runBlock = 1;
        break;
    default:
        generator.MakeSpiralStitch(polygons, float(r.spiralDensity), colour, first, first, &fig);
        pitch = r.spiralPitch;
        runType = RunPreferVertex;
        break;
    }
    CExpander2 e;
    e.SetSewColor(colour);
    e.SetRunPitch(pitch);
    e.SetRunType(RUN_TYPE(runType));
    e.SetUseRunBlock(runBlock);
    e.SetStopPattern(StopBothEnds);
    e.SetTatamiPitch(pitch);
    e.SetUseForcedDivision(ForcedDivision());
    CSew work;
    e.Expand(fig, &work);
    design.Append(work);
    return 1;
}

// Static so that it fits the generator's callback slot; self is cast back to the object that
// SewStipplingArea stores in m_pWnd.
std::intptr_t CDesignStitches::ReportStipplingProgress(void* self, std::uint32_t* record) {
    auto* stitches = static_cast<CDesignStitches*>(self);
    if (stitches && record && stitches->progress)
        stitches->progress(record);
    return 0;
}

int CDesignStitches::SewStipplingArea(CSew& design, AreaItem* area, int scale) {
    std::vector<CPolylineBufF> polygons;
    if (!CollectAreaOutlines(area, scale, polygons))
        return 0;
    const SewAttrRecord& r = area->regionSew;
    const UINT colour = UINT(area->regionColour + 1);
    CMeanderfill meander;
    meander.m_nSwitch2 = progress ? 1 : 0;
    meander.m_pProgress = &CDesignStitches::ReportStipplingProgress;
    meander.m_pWnd = this;
    auto toPath = [](const CPolylineBufF& poly, tagMeanderPath& path) {
        path.pPoints = new tagMeanderPoint[size_t(poly.m_nCount)];
        path.nPointCount = poly.m_nCount;
        for (int i = 0; i < poly.m_nCount; ++i)
            path.pPoints[i] = {poly.m_pBuf[size_t(i)].x, poly.m_pBuf[size_t(i)].y};
    };
    toPath(polygons[0], meander.m_Outline);
    if (polygons.size() > 1) {
        meander.m_Holes.pPaths = new tagMeanderPath[polygons.size() - 1];
        meander.m_Holes.nPathCount = std::int32_t(polygons.size() - 1);
        for (size_t i = 1; i < polygons.size(); ++i)
            toPath(polygons[i], meander.m_Holes.pPaths[i - 1]);
    }
    meander.m_nSpacing = r.stipplingSpace;
    meander.m_nPitch = r.stipplingPitch;
    meander.m_ptEntry = {polygons[0].m_pBuf[0].x, polygons[0].m_pBuf[0].y};
    meander.m_ptExit = meander.m_ptEntry;
    meander.m_nOutputForm = CMeanderfill::kOutputLines;
    // A failed generator returns 0, which ends the caller's loop, unlike a failed divider, which
    // is only flagged.
    if (!meander.MakeMeanderfill())
        return 0;
    CSewFig fig;
    for (std::int32_t i = 0; i < meander.m_Lines.nLineCount; ++i) {
        const tagMeanderLine& line = meander.m_Lines.pLines[i];
        if (line.nPointCount < 2)
            continue;
        CPoints points;
        for (std::int32_t k = 0; k < line.nPointCount; ++k)
            points.Add(line.pPoints[k].x, line.pPoints[k].y);
        fig.Add(CSewFigSeg(SewFigRun, points, colour));
    }
    CExpander2 e;
    e.SetSewColor(colour);
    e.SetRunPitch(r.stipplingPitch);
    e.SetRunType(RunEqualIntervalWide);
    e.SetStopPattern(StopBothEnds);
    e.SetUseRunBlock(0);
    e.SetUseForcedDivision(ForcedDivision());
    CSew work;
    e.Expand(fig, &work);
    design.Append(work);
    return 1;
}

namespace {

// The paths the motif fill handed over, deleted on every way out.
struct TraceMotifPaths {
    CMFOpenPathArray paths;
    ~TraceMotifPaths() {
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
            delete paths[i];
    }
};

void SetTraceMotifPoints(tagMFOpenPath& path, const CPolylineBufF& poly) {
    path.Resize(UINT(poly.m_nCount));
    for (int i = 0; i < poly.m_nCount; ++i)
        path.pPoints[i] = tagMFPoint{poly.m_pBuf[size_t(i)].x, poly.m_pBuf[size_t(i)].y};
}

} // namespace

int CDesignStitches::SewMotifArea(CSew& design, AreaItem* area, int scale) {
    std::vector<CPolylineBufF> polygons;
    if (!CollectAreaOutlines(area, scale, polygons))
        return 0;
    const SewAttrRecord& r = area->regionSew;
    const UINT colour = UINT(area->regionColour + 1);
    tagInData in;
    SetTraceMotifPoints(in.outline, polygons[0]);
    in.nHoles = int(polygons.size()) - 1;
    in.pHoles = in.nHoles > 0 ? new tagMFOpenPath[size_t(in.nHoles)] : nullptr;
    for (int i = 0; i < in.nHoles; ++i)
        SetTraceMotifPoints(in.pHoles[i], polygons[size_t(i) + 1]);
    RECT bounds;
    m_engine.GetItemBounds(false, area, bounds);
    // The top left corner of the area's bounds in output coordinates, so the motif layout moves
    // with the area.
    in.base = tagMFPoint{float(scale * (bounds.left - origin.x) / 1000), float(scale * (bounds.top - origin.y) / 1000)};
    in.fAngle = float(r.motifDirection);
    in.fRowOffset = float(r.motifRowOffset);
    in.fShapePitch = float(r.motifRunPitch);
    in.bLinkEnds = 1;
    // A slot whose motif is not in use takes the other one.
    auto fill = [&](size_t k, bool first) {
        if (first) {
            SetMotifInput(r.motif1Pat, r.motif1Width, r.motif1Height, r.motif1HArrange, r.motif1VArrange,
                          in.nVArrange[k], in.nHArrange[k], in.motif[k]);
            in.fHInterval[k] = float(r.motif1HInterval);
            in.fVInterval[k] = float(r.motif1VInterval);
        } else {
            SetMotifInput(r.motif2Pat, r.motif2Width, r.motif2Height, r.motif2HArrange, r.motif2VArrange,
                          in.nVArrange[k], in.nHArrange[k], in.motif[k]);
            in.fHInterval[k] = float(r.motif2HInterval);
            in.fVInterval[k] = float(r.motif2VInterval);
        }
    };
    // With both motifs in use slot 0 gets the first and slot 1 the second; with only one in use,
    // that one fills both slots.
    fill(0, r.motif1Use != 0);
    fill(1, r.motif2Use == 0);
    TraceMotifPaths out;
    CreateMotifStitch(&in, &out.paths, 1, 1);
    CSewFig fig;
    for (INT_PTR i = 0; i < out.paths.GetSize(); ++i) {
        const tagMFOpenPath* path = out.paths[i];
        if (!path || path->nCount < 2)
            continue;
        CPoints points;
        for (UINT k = 0; k < path->nCount; ++k)
            points.Add(int(std::lround(path->pPoints[k].x)), int(std::lround(path->pPoints[k].y)));
        fig.Add(CSewFigSeg(SewFigRun, points, colour));
    }
    CExpander2 e;
    e.SetSewColor(colour);
    e.SetRunPitch(r.motifRunPitch);
    e.SetRunType(RunPreferVertex2);
    e.SetStopPattern(StopBothEnds);
    e.SetUseForcedDivision(ForcedDivision());
    CSew work;
    e.Expand(fig, &work);
    design.Append(work);
    return 1;
}

// Sews in layers: an optional underlay, then the fill with its stamps, and a connecting segment
// where the two do not meet. The fill figure comes from the satin generator when directionType is
// 1; otherwise, or when that gives nothing, it comes from the divider.
int CDesignStitches::SewDividedArea(CSew& design, AreaItem* area, int scale) {
    const SewAttrRecord& r = area->regionSew;
    const UINT colour = UINT(area->regionColour + 1);
    // 2 is the plain fill, 3 the tiled pattern, 1 the other kinds. Only 2 and 3 take pitch and
    // frequency from the record, as tatami is off for 1.
    const int kind = r.regionKind == TRACE_REGION_FILL ? 2 : r.regionKind == TRACE_REGION_PROG ? 3 : 1;
    const int pitch = kind >= 2 ? r.fillPitch : 40;
    const int frequency = kind >= 2 ? r.fillFrequency : 30;

    CPolylineBufF outline;
    if (!AreaFloatOutline(area, scale, r.directionAngle, outline))
        return 0;

    CSew underlay;
    if (r.underlayOn) {
        std::vector<int> angles;
        // For a direction of 30 this gives 165 and 75, two layers crossing at right angles; the
        // other types give 120, straight across the fill.
        if (r.underlayType == 1) {
            const int a1 = (r.directionAngle + 45 + 90) % 180;
            angles = {a1, (a1 + 90) % 180};
        } else {
            angles = {(r.directionAngle + 90) % 180};
        }
        std::vector<CPolylineBufF> outlines(angles.size());
        std::vector<bool> built(angles.size());
        for (size_t k = 0; k < angles.size(); ++k)
            built[k] = AreaFloatOutline(area, scale, angles[k], outlines[k]);
        CExpander2 e;
        e.SetSewColor(colour);
        e.SetRunPitch(20);
        e.SetRunType(RunPreferVertex);
        e.SetThreadDensity(UnderlayDensity(r.underlayDensity));
        e.SetUseGrad(0);
        e.SetUseTatami(1);
        e.SetTatamiDeviation(30);
        e.SetTatamiPitch(40);
        e.SetTurningPattern(TurningConstDir);
        e.SetPullCompLength(0);
        e.SetUseHalfStitch(0);
        e.SetUseTile(0);
        e.SetUseFeatherTop(0);
        e.SetUseFeatherBot(0);
        e.SetUseStamp(0);
        e.SetUsePiping(0);
        e.SetUseBlockSewDir(0);
        e.SetUseForcedDivision(ForcedDivision());
        e.SetUseRunBlock(0);
        // Divides one outline and adds it to the underlay. False means the divider gave nothing,
        // which is not counted as a failure of the design.
        auto pass = [&](size_t k, int type) {
            CDivider d = type == DivideEdgeUnderlay ? MakeDivider(type, angles[k], 1, 10, 0, r.runningRouteType)
                                                    : MakeDivider(type, angles[k], 1, 10, 0);
            CSewFig fig;
            CPolylineBufF copy = outlines[k];
            if (!d.Divide(copy, &fig, 0, 0) || fig.GetSize() == 0)
                return false;
            // Only the first piece gets a stop at its start, since the later ones go on from it.
            e.SetStopPattern(underlay.GetSize() == 0 ? StopStartOnly : StopNone);
            e.SetConstSewDir(angles[k]);
            CSew work;
            e.Expand(fig, &work);
            underlay.AppendWithDecision(work, 1);
            return true;
        };
        // The edge run is sewn once, so the first angle that can be divided ends the loop; the
        // fill underlay then runs for each angle.
        for (size_t k = 0; k < angles.size(); ++k)
            if (built[k] && pass(k, DivideEdgeUnderlay))
                break;
        for (size_t k = 0; k < angles.size(); ++k)
            if (built[k])
                pass(k, DivideFillUnderlay);
        // One entry for each area with underlay; BuildDesignSew empties the list before a build.
        underlayAngles.push_back(angles);
        design.Append(underlay);
    }

    CArray<CStampInfo, CStampInfo&> stamps;
    for (INT_PTR i = 0; i < area->stamps.GetSize(); ++i) {
        // The program holds stamp sizes at half scale.
        CStampInfo s = area->stamps[i];
        // The sizes change on a copy, so the area's own stamps stay as they are. At scale 500 a
        // stored width of 300 becomes 300 * 2 * 500 / 1000 = 300.
        s.m_nCenterX = s.m_nCenterX * scale / 1000;
        s.m_nCenterY = s.m_nCenterY * scale / 1000;
        s.m_nWidth = s.m_nWidth * 2 * scale / 1000;
        s.m_nHeight = s.m_nHeight * 2 * scale / 1000;
        stamps.Add(s);
    }

    CSewFig fig;
    bool shaped = false;
    if (r.directionType == 1) {
        std::vector<CPolylineBufF> polygons;
        CollectAreaOutlines(area, scale, polygons);
        // An outline without surface returns 0 before the generator sees it, while flat holes are
        // merely dropped.
        if (!polygons.empty() && PolygonAreaTwice(polygons[0]) == 0)
            return 0;
        if (polygons.size() > 1)
            polygons.erase(std::remove_if(polygons.begin() + 1, polygons.end(),
                                          [](const CPolylineBufF& p) { return PolygonAreaTwice(p) == 0; }),
                           polygons.end());
        CFRect box;
        polygons[0].GetBoundRect(&box);
        // A shape no more than 5 units wide or high skips the satin generator and is left to the
        // divider.
        if (box.Width() > 5.0f && box.Height() > 5.0f) {
            ++satinGeneratorRuns;
            COrnafillFunc generator;
            const CFPoint at = polygons[0].m_pBuf[0];
            generator.MakeSatinStitch(polygons, float(r.density), 0, r.halfStitch, r.pullCompensation, colour, at, at,
                                      &fig);
            shaped = fig.GetSize() > 0;
        }
    }
    CDivider divider = MakeDivider(DivideFill, r.directionAngle, area->lineSew.firstValue, area->lineSew.secondValue,
                                   0, r.runningRouteType);
    // The underlay is already in the design by now and stays; the flag reports the missing fill,
    // while the 1 lets the next objects follow.
    if (!shaped && !divider.Divide(outline, &fig, 0, 0)) {
        m_nFailed = 1;
        return 1;
    }
    CExpander2 e;
    e.SetSewColor(colour);
    e.SetRunPitch(20);
    e.SetRunType(RunPreferVertex);
    e.SetThreadDensity(r.density);
    e.SetUseGrad(r.gradationOn);
    e.SetGradPat(&r.gradationPat);
    e.SetGetGrad2ndColor(0);
    e.SetUseTatami(kind == 2 || (kind == 3 && r.tileBaseSew));
    e.SetTatamiDeviation(frequency);
    e.SetTatamiPitch(pitch);
    e.SetTurningPattern(r.fillTurningType != 0 ? TurningConstDir : TurningOff);
    e.SetPullCompLength(r.pullCompensation);
    e.SetUseHalfStitch(r.halfStitch);
    // After an underlay the stop at the start was already made by its first piece, so the fill
    // needs one at its end alone.
    e.SetStopPattern(underlay.GetSize() == 0 ? StopBothEnds : StopEndOnly);
    e.SetUseTile(kind == 3);
    if (kind == 3) {
        e.SetTilePattern(&r.tilePat);
        e.SetTileWidth(r.tileWidth);
        e.SetTileHight(r.tileHeight);
        e.SetTileColumnShift(r.tileOffsetDir);
        e.SetTileShiftPercent(r.tileOffsetDir ? r.tileRowOffset : r.tileColumnOffset);
        e.SetTileDirection(-r.tileDirection);
        e.SetTileMirror(0, 0);
        RECT bounds;
        m_engine.GetItemBounds(false, area, bounds);
        const CPoint base(scale * (bounds.left - origin.x) / 1000, scale * (bounds.top - origin.y) / 1000);
        e.SetTileBasePoint(&base);
    }
    e.SetUseFeatherTop(0);
    e.SetUseFeatherBot(0);
    e.SetUseStamp(stamps.GetSize() > 0);
    if (stamps.GetSize() > 0)
        e.SetStampInfoArray(&stamps, 1);
    e.SetUseBlockSewDir(0);
    e.SetConstSewDir(r.directionAngle);
    e.SetUseRadial(0);
    e.SetUseForcedDivision(ForcedDivision());
    e.SetUseRunBlock(shaped ? 1 : 0);
    if (shaped)
        e.SetRunType(RunPreferVertex);
    CSew fill;
    e.Expand(fig, &fill);
    // Bridges the gap with one segment in the type and colour of the last underlay segment. It has
    // to go in before the fill, since the list is sewn in order.
    if (underlay.GetSize() > 0 && fill.GetSize() > 0 && underlay.GetEndPoint() != fill.GetStartPoint()) {
        const CSewSeg lastSeg = underlay.GetAt(underlay.GetSize() - 1);
        CPoints join;
        join.Add(underlay.GetEndPoint());
        join.Add(fill.GetStartPoint());
        design.Append(CSewSeg(lastSeg.GetType(), lastSeg.GetColor(), join, 0));
    }
    design.Append(fill);
    return 1;
}

// ---- The whole design ----

void CDesignStitches::DiscardCache() {
    // The failure flag describes the kept list and goes with it.
    m_cache.reset();
    m_nFailed = 0;
}

// Returns the kept list, which this object goes on owning: the pointer holds until DiscardCache or
// the next rebuild. Null comes back only when the engine cannot order the objects. failed, which
// may be null, receives the flag of that list.
CSew* CDesignStitches::BuildDesignSew(int scale, int* failed) {
    int dummy = 0;
    int& result = failed ? *failed : dummy;
    result = m_nFailed;
    // The kept list answers whatever scale is asked for, which is why the hand-off functions
    // discard theirs after use.
    if (m_cache) {
        if (!m_changed[0] && !m_changed[1])
            return m_cache.get();
        DiscardCache();
    }
    m_nFailed = 0;
    result = 0;
    m_changed[0] = m_changed[1] = 0;
    CObjlst areas, lines;
    areas.Empty();
    lines.Empty();
    underlayAngles.clear();
    const CObjlst& step = m_engine.CurrentStep();
    if (!m_engine.OrderAreasByColour(step, areas) || !m_engine.OrderLinesByColour(step, lines, false))
        return nullptr;
    ++buildCount;
    m_cache = std::make_unique<CSew>();
    CSew& design = *m_cache;
    m_bUnderlayPending = 0;
    for (int i = 0; i < areas.GetCount(); ++i) {
        TraceItem* item = areas.Entry(i).item;
        int ok = 1;
        if (AreaItem* area = AsArea(item))
            ok = SewAreaObject(design, area, scale);
        else if (LineItem* line = AsLine(item))
            ok = SewLineChain(design, line, scale, nullptr);
        // A 0 ends this loop only; the lines are still sewn, and what was built so far is kept.
        if (!ok)
            break;
    }
    std::set<const LineItem*> done;
    // Marks that no line has been sewn yet, so the first one does not count as a colour change.
    int lastColour = -2;
    for (int i = 0; i < lines.GetCount(); ++i) {
        TraceItem* item = lines.Entry(i).item;
        LineItem* line = AsLine(item);
        // If A leads to B in the same colour, sewing A takes B along, and B is skipped here when
        // its own turn comes.
        if (line && done.count(line))
            continue;
        if (line && line->colour != lastColour && lastColour != -2)
            done.clear();
        int ok = 1;
        if (line) {
            ok = SewLineChain(design, line, scale, &done);
            lastColour = line->colour;
        } else if (AreaItem* area = AsArea(item)) {
            ok = SewAreaObject(design, area, scale);
        }
        if (!ok)
            break;
    }
    // Read after both loops, because an area or a line part in either may have raised the flag.
    result = m_nFailed;
    return m_cache.get();
}
