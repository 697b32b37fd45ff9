#include "stitch/motiffill/MotifStitch.h"

#include "stitch/expander/RunSpacing.h"
#include "stitch/motiffill/internal/MotifFillGeometry.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

using namespace motiffill;

namespace {

// A link across the region costs this much more than a run along one ring.
constexpr double kSeparateCost = 10000.0;
// Points of a path this close on both axes are sewn as one.
constexpr double kMergeDistance = 1.0;
// A motif pitch or row height below one unit (needle points lie on whole units) gives nothing to
// step by, and so does a grid of more cells than this: either would keep the fill busy for good.
constexpr double kMinStep = 1.0;
constexpr double kMaxCells = 4.0e6;

struct MotifUnit {
    COpenPath forward;
    COpenPath reverse;
    double pitch = 0; // horizontal extent of the forward path, link included
    double height = 0;
    double vInterval = 0;
    double firstX = 0; // ends of the motif line itself
    double lastX = 0;
    int hArrange = 0;
    int vArrange = 0;
};

using MotifPiece = CCrossPt3Array;

// The pieces of one row of motifs, as they are laid.
struct MotifRow {
    std::vector<MotifPiece> pieces;
    // The last piece ends with a motif instance that lies inside whole, clear of every edge.
    bool endsInside = false;
};

// The working data of one call.
class MotifFill {
public:
    MotifFill(const tagInData& in, int bMotif1, int bMotif2)
        : m_in(in), m_bMotif1(bMotif1), m_bMotif2(bMotif2) {}

    void Run(CMFOpenPathArray* out);

private:
    void ReadRegion();
    void ReadMotif(int k);
    void LayRows(int k, int rows, double minX, double minY, double width, double shift, double pairHeight);
    void Place(int k, double x, double y, bool upsideDown, bool mirrored, MotifRow* row);
    void Offer(MotifPiece piece, MotifRow* row) const;
    void OfferWhole(const COpenPath& path, MotifRow* row) const;
    bool JoinsLast(const CCrossingPoint3& first, const MotifRow& row) const;
    std::vector<MotifPiece> OrderAndLink(std::vector<MotifPiece> pieces) const;
    static bool SameRing(const CCrossingPoint3& a, const CCrossingPoint3& b) {
        return a.IsCrossing() && b.IsCrossing() && a.m_nRing == b.m_nRing;
    }
    static double Cost(const CCrossingPoint3& a, const CCrossingPoint3& b);

    const tagInData& m_in;
    int m_bMotif1;
    int m_bMotif2;
    CFillRegion m_region;
    // The rotated region's edges, for the motifs' many queries.
    std::optional<CFillRegionIndex> m_index;
    MotifUnit m_unit[2];
    std::vector<MotifPiece> m_finished;
    // Kept from one motif instance to the next for their memory.
    COpenPath m_path;
    std::vector<MotifPiece> m_clipped;
};

CDPoint Double(const tagMFPoint& p) {
    return CDPoint(double(p.x), double(p.y));
}

void ReadPath(const tagMFOpenPath& path, COpenPath* out) {
    for (UINT i = 0; i < path.nCount; ++i)
        out->Add(Double(path.pPoints[i]));
    RemoveDuplicates(out);
}

// The inner points of a straight or bent line, divided at pitch keeping its vertices.
void AddRun(const CFPoints& line, double pitch, COpenPath* out) {
    CFPoints inner;
    ExpandLinePartToRun_PreferVertex(line, 0, int(line.GetUpperBound()), float(pitch), &inner);
    for (const CFPoint& p : inner)
        out->Add(CDPoint(double(p.x), double(p.y)));
}

CFPoints TwoPoints(const CDPoint& a, const CDPoint& b) {
    CFPoints line;
    line.Add(CFPoint(float(a.x), float(a.y)));
    line.Add(CFPoint(float(b.x), float(b.y)));
    return line;
}

// x modulo m, folded to zero or below.
double Fold(double x, double m) {
    if (!(m > 0))
        return 0;
    double r = std::fmod(x, m);
    if (r > 0)
        r -= m;
    return r;
}

// The points of a motif path that lies inside whole, as ClipPathToRegion gives them.
void AppendWhole(const COpenPath& path, MotifPiece* to) {
    for (INT_PTR i = 0; i < path.GetSize(); ++i)
        to->Add(CCrossingPoint3(path[i], -1, int(i), -1));
}

bool Flag(int arrange, int column) {
    return arrange == 1 || (arrange == 2 && column % 2 == 1);
}

void MotifFill::ReadRegion() {
    ReadPath(m_in.outline, &m_region.outline);
    m_region.outline.m_bClosed = 1;
    for (int h = 0; h < m_in.nHoles && m_in.pHoles; ++h) {
        m_region.holes.emplace_back();
        ReadPath(m_in.pHoles[h], &m_region.holes.back());
    }
}

void MotifFill::ReadMotif(int k) {
    const tagMFMotif& motif = m_in.motif[k];
    MotifUnit& unit = m_unit[k];
    const tagMFOpenPath& line = motif.shape;
    if (line.nCount == 0 || !line.pPoints)
        AfxThrowInvalidArgException();
    CFPoints points;
    for (UINT i = 0; i < line.nCount; ++i)
        points.Add(CFPoint(line.pPoints[i].x, line.pPoints[i].y));
    const CDPoint first = Double(line.pPoints[0]), last = Double(line.pPoints[line.nCount - 1]);
    unit.forward.Add(first);
    AddRun(points, m_in.fShapePitch, &unit.forward);
    unit.forward.Add(last);
    for (INT_PTR i = unit.forward.GetUpperBound(); i >= 0; --i)
        unit.reverse.Add(unit.forward[i]);
    const double interval = m_in.fHInterval[k];
    if (interval != 0) {
        const CDPoint right(last.x + interval, last.y), left(first.x - interval, first.y);
        AddRun(TwoPoints(last, right), m_in.fIntervalPitch, &unit.forward);
        unit.forward.Add(right);
        AddRun(TwoPoints(first, left), m_in.fIntervalPitch, &unit.reverse);
        unit.reverse.Add(left);
    }
    unit.pitch = unit.forward[unit.forward.GetUpperBound()].x - unit.forward[0].x;
    unit.height = motif.fHeight;
    unit.vInterval = m_in.fVInterval[k];
    unit.firstX = first.x;
    unit.lastX = last.x;
    unit.hArrange = m_in.nHArrange[k];
    unit.vArrange = m_in.nVArrange[k];
}

void MotifFill::Run(CMFOpenPathArray* out) {
    ReadRegion();
    ReadMotif(0);
    ReadMotif(1);
    const bool linkEnds = m_in.bLinkEnds != 0;
    const INT_PTR corners = m_region.outline.GetSize();
    if (linkEnds && (m_in.wStart >= corners || m_in.wEnd >= corners))
        AfxThrowInvalidArgException();

    const CDPoint base = Double(m_in.base);
    RotatePoints(base, m_in.fAngle, &m_region.outline);
    for (COpenPath& hole : m_region.holes)
        RotatePoints(base, m_in.fAngle, &hole);
    m_index.emplace(m_region);
    double minX = 100000, maxX = -100000, minY = 100000, maxY = -100000;
    for (const CDPoint& p : m_region.outline) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double width = maxX - minX, height = maxY - minY;

    const MotifUnit& u1 = m_unit[0];
    const MotifUnit& u2 = m_unit[1];
    const double pairHeight = u1.height + u2.height + u1.vInterval + u2.vInterval;
    double shift1 = 0, shift2 = 0;
    if (m_bMotif1 && !m_bMotif2) {
        shift1 = shift2 = Fold(m_in.fVOffset[0], u1.height + u1.vInterval);
    } else if (!m_bMotif1 && m_bMotif2) {
        shift1 = shift2 = Fold(m_in.fVOffset[1], u2.height + u2.vInterval);
    } else if (m_bMotif1 && m_bMotif2) {
        shift1 = Fold(m_in.fVOffset[0], pairHeight);
        shift2 = Fold(m_in.fVOffset[1], pairHeight);
    }
    // No height or no pitch gives no rows or no columns rather than countless ones.
    const int rows = pairHeight >= kMinStep && height / pairHeight < kMaxCells
                         ? int(std::ceil(height / pairHeight)) + 1
                         : 0;
    if (rows > 0) {
        LayRows(0, rows, minX, minY, width, shift1, pairHeight);
        LayRows(1, rows, minX, minY, width, shift2, pairHeight);
    }

    if (linkEnds) {
        MotifPiece start, end;
        start.Add(CCrossingPoint3(m_region.outline[m_in.wStart], m_in.wStart, m_in.wStart, 0));
        end.Add(CCrossingPoint3(m_region.outline[m_in.wEnd], m_in.wEnd, m_in.wEnd, 0));
        m_finished.insert(m_finished.begin(), std::move(start));
        m_finished.push_back(std::move(end));
    }
    std::vector<MotifPiece> paths = OrderAndLink(std::move(m_finished));
    m_finished.clear();

    for (MotifPiece& path : paths) {
        MotifPiece kept;
        for (const CCrossingPoint3& c : path) {
            const CDPoint& last = kept.GetSize() ? kept[kept.GetUpperBound()].m_Point : c.m_Point;
            if (kept.GetSize() == 0 || std::fabs(c.m_Point.x - last.x) > kMergeDistance ||
                std::fabs(c.m_Point.y - last.y) > kMergeDistance)
                kept.Add(c);
        }
        RotatePoints(base, -m_in.fAngle, &kept);
        auto record = std::make_unique<tagMFOpenPath>();
        record->Resize(UINT(kept.GetSize()));
        for (INT_PTR i = 0; i < kept.GetSize(); ++i)
            record->pPoints[i] = tagMFPoint{float(kept[i].m_Point.x), float(kept[i].m_Point.y)};
        out->Add(record.get());
        record.release();
    }
}

void MotifFill::LayRows(int k, int rows, double minX, double minY, double regionWidth, double shift,
                        double pairHeight) {
    const MotifUnit& unit = m_unit[k];
    const double pitch = unit.pitch;
    if (!(pitch >= kMinStep) || regionWidth / pitch * rows > kMaxCells)
        return;
    const int columns = int(std::ceil(regionWidth / pitch)) + 2;
    const double baseX = m_in.base.x, baseY = m_in.base.y;
    const double rowOffset = m_in.fRowOffset;
    const double yStart = std::floor((minY - baseY) / pairHeight) * pairHeight + baseY + shift +
                          (k == 1 ? m_unit[0].height + m_unit[0].vInterval : 0);
    for (int row = 0; row < rows; ++row) {
        const double rowShift = k == 0 ? 2 * rowOffset * row : (2 * row + 1) * rowOffset;
        const double x0 = std::fmod(rowShift + m_in.fHOffset[k], 2 * pitch);
        const double xStart =
            std::floor((minX - (baseX + x0)) / (2 * pitch)) * 2 * pitch + baseX + x0 - unit.forward[0].x;
        const double y = row * pairHeight + yStart;
        MotifRow pieces;
        for (int column = 0; column < columns; ++column) {
            const double x = column * pitch + xStart;
            const bool upsideDown = Flag(unit.hArrange, column), mirrored = Flag(unit.vArrange, column);
            if (!m_in.bLinkEnds) {
                const CDPoint centre((unit.firstX + unit.lastX) / 2 + x, unit.height / 2 + y);
                if (PointInRegion(centre, *m_index) != PlaceInside)
                    continue;
            }
            Place(k, x, y, upsideDown, mirrored, &pieces);
        }
        for (MotifPiece& piece : pieces.pieces)
            if (piece.GetSize() > 1)
                m_finished.push_back(std::move(piece));
    }
}

void MotifFill::Place(int k, double x, double y, bool upsideDown, bool mirrored, MotifRow* row) {
    const MotifUnit& unit = m_unit[k];
    const COpenPath& source = mirrored ? unit.reverse : unit.forward;
    const auto at = [&](const CDPoint& p, bool flip) {
        const double px = mirrored ? unit.firstX + unit.lastX - p.x : p.x;
        const double py = flip ? unit.height - p.y : p.y;
        return CDPoint(px + x, py + y);
    };
    if (!m_in.bLinkEnds) {
        MotifPiece whole;
        for (const CDPoint& p : source)
            whole.Add(CCrossingPoint3(at(p, upsideDown), -1, -1, -1));
        Offer(std::move(whole), row);
        return;
    }
    COpenPath& path = m_path;
    path.RemoveAll();
    // Each point equal to the one before is left out as it comes, as RemoveDuplicates would.
    const auto add = [&path](const CDPoint& p) {
        if (path.GetSize() == 0 || !p.IsEqual(path.GetData()[path.GetSize() - 1]))
            path.Add(p);
    };
    // Flipped neighbours of an alternating row meet their upright ones at the same heights.
    const bool ends = upsideDown && unit.hArrange == 2;
    if (ends)
        add(at(source[0], false));
    for (const CDPoint& p : source)
        add(at(p, upsideDown));
    if (ends)
        add(at(source[source.GetUpperBound()], false));
    if (!m_index->ClearOfEdges(path)) {
        m_clipped.clear();
        ClipPathNearEdges(path, *m_index, m_in.fIntervalPitch, &m_clipped);
        for (MotifPiece& piece : m_clipped)
            Offer(std::move(piece), row);
        return;
    }
    // Clear of the edges, the instance lies inside whole or outside whole. When the row so far
    // ends inside and the join to this instance comes near no edge, it is inside and joins on.
    if (row->endsInside) {
        MotifPiece& last = row->pieces.back();
        if (SamePlace(last[last.GetUpperBound()].m_Point, path[0], *m_index)) {
            AppendWhole(path, &last);
            return;
        }
    }
    if (PointInRegion(path[0], *m_index) == PlaceInside)
        OfferWhole(path, row);
}

bool MotifFill::JoinsLast(const CCrossingPoint3& first, const MotifRow& row) const {
    if (row.pieces.empty())
        return false;
    const MotifPiece& last = row.pieces.back();
    const CCrossingPoint3& end = last[last.GetUpperBound()];
    // A join that meets the hole's edge only at its two ends still runs across the hole.
    return !end.IsCrossing() && !first.IsCrossing() && JoinStaysInRegion(end.m_Point, first.m_Point, *m_index);
}

void MotifFill::Offer(MotifPiece piece, MotifRow* row) const {
    if (piece.GetSize() == 0)
        return;
    if (JoinsLast(piece[0], *row))
        row->pieces.back().Append(piece);
    else
        row->pieces.push_back(std::move(piece));
    row->endsInside = false;
}

// Offer of the piece that a path inside whole, clear of every edge, makes, without making it first.
void MotifFill::OfferWhole(const COpenPath& path, MotifRow* row) const {
    if (!JoinsLast(CCrossingPoint3(path[0], -1, 0, -1), *row))
        row->pieces.emplace_back();
    AppendWhole(path, &row->pieces.back());
    row->endsInside = true;
}

double MotifFill::Cost(const CCrossingPoint3& a, const CCrossingPoint3& b) {
    const double dx = b.m_Point.x - a.m_Point.x, dy = b.m_Point.y - a.m_Point.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    return SameRing(a, b) ? d : d + kSeparateCost;
}

std::vector<MotifPiece> MotifFill::OrderAndLink(std::vector<MotifPiece> pieces) const {
    const size_t n = pieces.size();
    std::vector<MotifPiece> paths;
    if (n == 0)
        return paths;
    struct Step {
        size_t piece;
        bool reversed;
    };
    const auto entry = [&](const Step& s) -> const CCrossingPoint3& {
        const MotifPiece& p = pieces[s.piece];
        return s.reversed ? p[p.GetUpperBound()] : p[0];
    };
    const auto exitOf = [&](const Step& s) -> const CCrossingPoint3& {
        const MotifPiece& p = pieces[s.piece];
        return s.reversed ? p[0] : p[p.GetUpperBound()];
    };

    // Greedy: from each exit the nearest free end; the first and last pieces stay in place.
    std::vector<Step> order{{0, false}};
    std::vector<char> used(n, false); // bytes, not bits: looked at for every piece at every step
    used[0] = true;
    if (n > 1)
        used[n - 1] = true;
    for (size_t placed = n > 1 ? 2 : 1; placed < n; ++placed) {
        const CCrossingPoint3& from = exitOf(order.back());
        Step best{0, false};
        double bestCost = 0;
        bool found = false;
        for (size_t i = 0; i < n; ++i) {
            if (used[i])
                continue;
            const double forward = Cost(from, entry({i, false})), backward = Cost(from, entry({i, true}));
            const Step step{i, backward <= forward};
            const double cost = std::min(forward, backward);
            if (!found || cost < bestCost) {
                best = step;
                bestCost = cost;
                found = true;
            }
        }
        used[best.piece] = true;
        order.push_back(best);
    }
    if (n > 1)
        order.push_back({n - 1, false});

    const auto appendPiece = [&](const Step& s, MotifPiece* path) {
        const MotifPiece& p = pieces[s.piece];
        if (s.reversed)
            for (INT_PTR i = p.GetUpperBound(); i >= 0; --i)
                path->Add(p[i]);
        else
            path->Append(p);
    };
    MotifPiece current;
    appendPiece(order[0], &current);
    for (size_t k = 1; k < order.size(); ++k) {
        const CCrossingPoint3& from = exitOf(order[k - 1]);
        const CCrossingPoint3& to = entry(order[k]);
        if (k > 1 && Cost(from, to) > kSeparateCost) {
            paths.push_back(std::move(current));
            current = MotifPiece();
        } else {
            BoundaryRun(current[current.GetUpperBound()], to, m_region, &current, m_in.fIntervalPitch);
        }
        appendPiece(order[k], &current);
    }
    paths.push_back(std::move(current));
    return paths;
}

} // namespace

void CreateMotifStitch(const tagInData* in, CMFOpenPathArray* out, int bMotif1, int bMotif2) {
    if (!in || !out)
        AfxThrowInvalidArgException();
    MotifFill(*in, bMotif1, bMotif2).Run(out);
}
