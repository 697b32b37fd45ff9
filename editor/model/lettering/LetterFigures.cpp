// A letter's figures from its font shape: its own segments and letter box scaled to its height,
// the outline contours of its satin columns united through the region library, the contours
// handed out for outline conversion, and the tests whether its parts are sewn.
//
// Font shapes come from font files: any shape the reader accepts (no figures, a rail without its
// partner, a column of one point, large coordinates) is taken without reading past a segment.
#include "editor/model/lettering/EmbText.h"
#include "shared/letters/FntPunch.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/LetterOutlineCache.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "makerlibs/regionsplit/Regionsplit.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <set>
#include <utility>

namespace {

SewSegType FigureToSegmentType(SewFigSegType type) {
    if (type == SewFigFeed)
        return SewSegFeed;
    if (type == SewFigRun)
        return SewSegStitch;
    return SewSegType(int(type));
}

// The shape's segments, each mapped with its figure's transform and then by k when scaled.
template <class Visit> void ForEachShapeSegment(const COneLetter& shape, bool scaled, float k, Visit visit) {
    for (const auto& figure : shape.GetFigures()) {
        const auto* punch = dynamic_cast<const CFntPunch*>(figure.get());
        if (!punch)
            continue;
        CAffineTrans trans = *const_cast<CFntPunch*>(punch)->GetTransform();
        if (scaled)
            trans.Scale(k, k);
        const CSewFig& fig = punch->GetSewFig();
        for (int i = 0; i < fig.GetSize(); ++i) {
            CSewFigSeg seg = fig.GetAt(i);
            CAnchorPoints side1 = seg.GetPoints1(), side2 = seg.GetPoints2();
            trans.Transform(&side1);
            if (CSewFigSeg::IsBlock(seg.GetType()) && side1.GetSize() > 0 && side2.GetSize() > 0) {
                trans.Transform(&side2);
                seg.SetPoints(side1, side2);
            } else if (!CSewFigSeg::IsBlock(seg.GetType())) {
                seg.SetPoints(side1);
            } else {
                continue; // a block without sides has no points
            }
            visit(seg);
        }
    }
}

// A box value scaled by k and truncated as the letter box always was; false when the product is
// not an int (a font file may pair huge coordinates with an inner height of one unit).
bool TruncScaled(long long value, float k, int* out) {
    const float scaled = float(value) * k;
    if (!(scaled > -2147483648.0f && scaled < 2147483648.0f))
        return false;
    *out = int(scaled);
    return true;
}

tagQXRegion RegionFromPolygon(const std::vector<CFPoint>& polygon) {
    tagQXRegion region{};
    auto* points = static_cast<tagQXPoint*>(std::malloc(sizeof(tagQXPoint) * polygon.size()));
    if (!points)
        throw std::bad_alloc();
    for (size_t i = 0; i < polygon.size(); ++i)
        points[i] = tagQXPoint{polygon[i].x, polygon[i].y};
    region.nPointCount = int(polygon.size());
    region.pPoints = points;
    return region;
}

CPolylineBufF ClosedRing(const tagQXPoint* points, int count, int reverseWhen) {
    CPolylineBufF ring;
    if (count <= 0 || !points)
        return ring;
    for (int i = 0; i < count; ++i)
        ring.AddPoint(CFPoint(points[i].x, points[i].y));
    ring.AddPoint(CFPoint(points[0].x, points[0].y));
    if (CGeocmn::ChkPolyRot(ring.m_pBuf.get(), UINT(ring.m_nCount)) == reverseWhen)
        ring.Reverse();
    return ring;
}

// The contour tree of a TrueType letter's outline.
struct LetterContourNode {
    int contour = -1;
    std::vector<std::unique_ptr<LetterContourNode>> children;
    std::vector<int> holes;
};

bool LetterContourContains(const CPolylineBufI& a, const CPolylineBufI& b) {
    if (a.m_nCount < 2)
        return false;
    for (int i = 0; i + 1 < b.m_nCount; ++i)
        if (!CGeocmn::ChkPointInPoly(b.m_pBuf[i], a.m_pBuf.get(), UINT(a.m_nCount - 1)))
            return false;
    return b.m_nCount > 1;
}

void InsertOuterContour(LetterContourNode& node, int contour, const CPolylineBufArray& all) {
    for (auto& child : node.children)
        if (LetterContourContains(all[size_t(child->contour)], all[size_t(contour)])) {
            InsertOuterContour(*child, contour, all);
            return;
        }
    auto fresh = std::make_unique<LetterContourNode>();
    fresh->contour = contour;
    for (auto it = node.children.begin(); it != node.children.end();) {
        if (LetterContourContains(all[size_t(contour)], all[size_t((*it)->contour)])) {
            fresh->children.push_back(std::move(*it));
            it = node.children.erase(it);
        } else {
            ++it;
        }
    }
    node.children.push_back(std::move(fresh));
}

bool InsertHoleContour(LetterContourNode& node, int hole, const CPolylineBufArray& all) {
    for (auto& child : node.children)
        if (LetterContourContains(all[size_t(child->contour)], all[size_t(hole)]))
            return InsertHoleContour(*child, hole, all);
    if (node.contour < 0)
        return false;
    if (LetterContourContains(all[size_t(node.contour)], all[size_t(hole)])) {
        node.holes.push_back(hole);
        return true;
    }
    return false;
}

void FlattenContourTree(const LetterContourNode& node, const CPolylineBufArray& all, CPolylineBufArray& out,
                        CByteArray& dirs) {
    if (node.contour >= 0) {
        out.push_back(all[size_t(node.contour)]);
        dirs.Add(1);
        for (int hole : node.holes) {
            out.push_back(all[size_t(hole)]);
            dirs.Add(0);
        }
    }
    for (const auto& child : node.children)
        FlattenContourTree(*child, all, out, dirs);
}

CRect ContourGroupRect(const CPolylineBufArray& all, const std::vector<int>& group) {
    CRect box;
    bool first = true;
    for (int index : group) {
        const CPolylineBufI& line = all[size_t(index)];
        for (int i = 0; i < line.m_nCount; ++i) {
            const CPoint p = line.m_pBuf[i];
            if (first) {
                box = CRect(p.x, p.y, p.x, p.y);
                first = false;
            } else {
                box.left = std::min(box.left, p.x);
                box.top = std::min(box.top, p.y);
                box.right = std::max(box.right, p.x);
                box.bottom = std::max(box.bottom, p.y);
            }
        }
    }
    return box;
}

} // namespace

BOOL CLetter::IsLineFont() const {
    if (IsTrueType())
        return TRUE;
    if (m_FontID == 24 || m_FontID == 28)
        return FALSE;
    return (m_FontID >= 0 && m_FontID <= 94) || (m_FontID >= 400 && m_FontID <= 599);
}

void CLetter::SetOneLetter(const COneLetter& shape, BOOL withOutlines, CLetterOutlineCache* outlines) {
    if (IsTrueType())
        return;
    m_OneLetter = shape;
    if (withOutlines)
        BuildFigureOutlines(outlines);
    BuildSewFig();
}

float CLetter::SewFigHeight() const {
    float h = m_Size * m_Scale;
    if (m_pText) {
        float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
        const CAffineTrans* owner = m_pText->GetTransform();
        owner->Transform(0.0f, 0.0f, &x0, &y0);
        owner->Transform(0.0f, h, &x1, &y1);
        h = float(std::hypot(double(x1) - x0, double(y1) - y0));
    }
    return std::clamp(h, 50.0f, 1000.0f);
}

void CLetter::BuildSewFig() {
    if (IsTrueType())
        return;
    const float h = SewFigHeight();

    const CMask& mask = m_OneLetter.m_Mask;
    m_LetterSew.m_Sew.RemoveAll();
    if (mask.FHeight() == 0) {
        // A shape without height has no scale: the letter keeps an empty box and sews nothing.
        m_LetterSew.m_Mask = CMask();
        if (IsLineFont()) {
            m_Outline.clear();
            m_DeformOutline.clear();
        }
        return;
    }
    const float k = h / float(mask.FHeight());
    // The margins are taken wide: a box at the edge of the int range must not overflow here.
    const long long values[8] = {mask.Left(),
                                 mask.Bottom(),
                                 mask.FWidth(),
                                 mask.FHeight(),
                                 (long long)mask.FLeft() - mask.Left(),
                                 (long long)mask.FTop() - mask.Top(),
                                 (long long)mask.Right() - mask.FRight(),
                                 (long long)mask.Bottom() - mask.FBottom()};
    int box[8] = {};
    for (int i = 0; i < 8; ++i)
        if (!TruncScaled(values[i], k, &box[i])) {
            // A box that scales beyond the int range is refused like a shape without height.
            m_LetterSew.m_Mask = CMask();
            if (IsLineFont()) {
                m_Outline.clear();
                m_DeformOutline.clear();
            }
            return;
        }
    m_LetterSew.m_Mask =
        CMask(box[0], box[1], box[2] == 0 ? 1 : box[2], box[3], box[4], box[5], box[6], box[7]);

    ForEachShapeSegment(m_OneLetter, true, k, [this](const CSewFigSeg& seg) {
        // A segment without points (a run of no anchors in a font file) has no ends to sew from.
        if (seg.GetPoints().GetSize() == 0)
            return;
        m_LetterSew.m_Sew.Add(CSewSeg(FigureToSegmentType(seg.GetType()), m_RegionColor, seg.GetPoints(), 1));
    });
    if (m_LetterSew.m_Sew.GetSize() == 0) {
        CPoints corner;
        corner.Add(CPoint(m_LetterSew.m_Mask.Left(), m_LetterSew.m_Mask.Top()));
        corner.Add(CPoint(m_LetterSew.m_Mask.Left(), m_LetterSew.m_Mask.Top()));
        m_LetterSew.m_Sew.Add(CSewSeg(SewSegStitch, m_RegionColor, corner, 1));
    }
    if (IsLineFont()) {
        m_Outline.clear();
        m_DeformOutline.clear();
        for (const CPolylineBufF& line : m_FigOutlines) {
            CPolylineBufI scaled;
            for (int i = 0; i < line.m_nCount; ++i)
                scaled.AddPoint(CPoint(CEMath::round(line.m_pBuf[i].x * k), CEMath::round(line.m_pBuf[i].y * k)));
            m_Outline.push_back(scaled);
            m_DeformOutline.push_back(scaled);
        }
    }
}

BOOL CLetter::IsDegeneratePair(const CFPoint& a, const CFPoint& b, const CFPoint& c, const CFPoint& d) {
    if ((a == c && b == d) || (a == d && b == c))
        return TRUE;
    if (a.x == b.x && a.x == c.x && a.x == d.x)
        return TRUE;
    return a.y == b.y && a.y == c.y && a.y == d.y;
}

BOOL CLetter::PairBreaksPolygon(const std::vector<CFPoint>& polygon, const CFPoint& a, const CFPoint& b) {
    const int count = int(polygon.size());
    if (count < 4)
        return FALSE;
    if (CGeocmn::ChkPointInPoly(a, polygon.data(), UINT(count)) || CGeocmn::ChkPointInPoly(b, polygon.data(), UINT(count)))
        return TRUE;
    const int m = count / 2;
    const CFPoint u = polygon[size_t(m)], w = polygon[size_t(m + 1)];
    const CFPoint quad[4] = {w, u, b, a};
    for (int i = 0; i < count; ++i)
        if (i != m && i != m + 1 && CGeocmn::ChkPointInPoly(polygon[size_t(i)], quad, 4))
            return TRUE;
    for (int i = 0; i < count; ++i) {
        if (i == m)
            continue;
        const CFPoint& p = polygon[size_t(i)];
        const CFPoint& q = polygon[size_t((i + 1) % count)];
        if (i != m - 1 && CGeocmn::ChkSegSegCross(p, q, u, b))
            return TRUE;
        const bool skipBA = (i == m - 1 && u == b) || (i == m + 1 && w == a);
        if (!skipBA && CGeocmn::ChkSegSegCross(p, q, b, a))
            return TRUE;
        if (i != m + 1 && CGeocmn::ChkSegSegCross(p, q, a, w))
            return TRUE;
    }
    return FALSE;
}

std::vector<std::vector<CFPoint>> CLetter::ColumnPolygons(const CPoints& points) {
    std::vector<std::vector<CFPoint>> out;
    const int pairs = int(points.GetSize()) / 2;
    if (pairs < 1)
        return out;
    auto at = [&points](int i) {
        const CPoint p = LetterPointAt(points, i);
        return CFPoint(float(p.x), float(p.y));
    };
    std::vector<CFPoint> polygon{at(0), at(1)};
    CFPoint prevA = at(0), prevB = at(1);
    auto emit = [&out](const std::vector<CFPoint>& p) {
        if (p.size() > 3)
            out.push_back(p);
    };
    for (int j = 2; j + 1 < 2 * pairs; j += 2) {
        const CFPoint a = at(j), b = at(j + 1);
        if (IsDegeneratePair(prevA, prevB, a, b)) {
            emit(polygon);
            polygon = {a, b};
        } else if (polygon.size() > 3 && PairBreaksPolygon(polygon, a, b)) {
            emit(polygon);
            const size_t m = polygon.size() / 2;
            polygon = {polygon[m + 1], polygon[m], b, a};
        } else {
            const size_t m = polygon.size() / 2;
            polygon.insert(polygon.begin() + std::ptrdiff_t(m + 1), a);
            polygon.insert(polygon.begin() + std::ptrdiff_t(m + 1), b);
        }
        prevA = a;
        prevB = b;
    }
    emit(polygon);
    return out;
}

namespace {

// What UniteRegions knows of a record without asking the region library again: its identity
// (a new one for every union), its outline's box, and whether it is one piece of area (its union
// with itself is one region), asked once.
struct LetterRegionFacts {
    size_t id = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    int single = -1; // not asked yet

    LetterRegionFacts(size_t identity, const tagQXRegion& region) : id(identity) {
        for (int k = 0; k < region.nPointCount && region.pPoints; ++k) {
            const tagQXPoint& p = region.pPoints[k];
            if (k == 0 || p.x < left)
                left = p.x;
            if (k == 0 || p.x > right)
                right = p.x;
            if (k == 0 || p.y < top)
                top = p.y;
            if (k == 0 || p.y > bottom)
                bottom = p.y;
        }
    }
    bool Single(const tagQXRegion& region) {
        if (single < 0) {
            tagQXRegion self{};
            single = CreateUnion(&region, &region, &self) ? 1 : 0;
            FreeQXRegion(&self);
        }
        return single == 1;
    }
};

// Two single pieces whose boxes lie more than a unit apart (well beyond the library's rounding)
// have a union of two regions: the union would fail.
bool LetterRegionsApart(LetterRegionFacts& a, const tagQXRegion& ra, LetterRegionFacts& b, const tagQXRegion& rb) {
    const bool boxesApart =
        a.right + 1.0f < b.left || b.right + 1.0f < a.left || a.bottom + 1.0f < b.top || b.bottom + 1.0f < a.top;
    return boxesApart && a.Single(ra) && b.Single(rb);
}

} // namespace

void CLetter::UniteRegions(std::vector<tagQXRegion>& regions) {
    // The union of two records depends on the two alone: a pair that failed is not tried again
    // while neither changed, and pieces far apart are not tried at all. Each pass still starts
    // again at the first record after a union, but no longer repeats the work of the passes
    // before, which made a letter of many columns cubic in its columns.
    std::vector<LetterRegionFacts> facts;
    for (size_t k = 0; k < regions.size(); ++k)
        facts.emplace_back(k, regions[k]);
    size_t nextId = regions.size();
    std::set<std::pair<size_t, size_t>> failed;
    size_t i = 0;
    while (i + 1 < regions.size()) {
        bool united = false;
        size_t j = i + 1;
        while (j < regions.size()) {
            if (failed.count({facts[i].id, facts[j].id}) ||
                LetterRegionsApart(facts[i], regions[i], facts[j], regions[j])) {
                ++j;
                continue;
            }
            tagQXRegion both{};
            if (CreateUnion(&regions[i], &regions[j], &both)) {
                FreeQXRegion(&regions[i]);
                FreeQXRegion(&regions[j]);
                regions[i] = both;
                regions.erase(regions.begin() + std::ptrdiff_t(j));
                facts[i] = LetterRegionFacts(nextId++, regions[i]);
                facts.erase(facts.begin() + std::ptrdiff_t(j));
                united = true;
            } else {
                FreeQXRegion(&both);
                failed.insert({facts[i].id, facts[j].id});
                ++j;
            }
        }
        i = united ? 0 : i + 1;
    }
}

void CLetter::BuildFigureOutlines(CLetterOutlineCache* cache) {
    if (!IsLineFont())
        return;
    m_FigOutlines.clear();
    m_FigOutlineDirs.RemoveAll();
    // The satin columns' points are all the outlines are made of: the cache's key.
    std::vector<CPoints> columns;
    ForEachShapeSegment(m_OneLetter, false, 1.0f, [&columns](const CSewFigSeg& seg) {
        if (CSewFigSeg::IsBlock(seg.GetType()))
            columns.push_back(seg.GetPoints());
    });
    CLetterOutlineCache::Key key;
    CLetterOutlineCache::Outlines kept;
    if (cache) {
        for (const CPoints& points : columns) {
            key.push_back(DWORD(points.GetSize()));
            key.insert(key.end(), points.GetPacked(), points.GetPacked() + points.GetSize());
        }
        if (cache->Find(key, kept)) {
            m_FigOutlines = std::move(kept.rings);
            for (const BYTE dir : kept.dirs)
                m_FigOutlineDirs.Add(dir);
            return;
        }
    }
    std::vector<tagQXRegion> regions;
    try {
        for (const CPoints& points : columns)
            for (const auto& polygon : ColumnPolygons(points))
                regions.push_back(RegionFromPolygon(polygon));
        UniteRegions(regions);
    } catch (...) {
        for (tagQXRegion& r : regions)
            FreeQXRegion(&r);
        throw;
    }
    for (tagQXRegion& r : regions) {
        m_FigOutlines.push_back(ClosedRing(r.pPoints, r.nPointCount, 1));
        m_FigOutlineDirs.Add(1);
        for (int h = 0; h < r.nHoleCount && r.pHoles; ++h) {
            m_FigOutlines.push_back(ClosedRing(r.pHoles[h].pPoints, r.pHoles[h].nPointCount, 0));
            m_FigOutlineDirs.Add(0);
        }
        FreeQXRegion(&r);
    }
    if (cache) {
        kept.rings = m_FigOutlines;
        kept.dirs.clear();
        for (INT_PTR i = 0; i < m_FigOutlineDirs.GetSize(); ++i)
            kept.dirs.push_back(m_FigOutlineDirs[i]);
        cache->Keep(key, kept);
    }
}

void CLetter::GetOutlineContours(CPolylineBufArray& contours, CByteArray& dirs) const {
    if (!IsTrueType()) {
        GetDesignOutline(contours);
        for (INT_PTR i = 0; i < m_FigOutlineDirs.GetSize(); ++i)
            dirs.Add(m_FigOutlineDirs[i]);
        return;
    }
    CPolylineBufArray all;
    GetDesignOutline(all);
    std::vector<int> zero, other;
    for (size_t i = 0; i < all.size(); ++i)
        (CGeocmn::ChkPolyRot(all[i].m_pBuf.get(), UINT(all[i].m_nCount)) == 0 ? zero : other).push_back(int(i));
    if (zero.empty() || other.empty()) {
        for (const CPolylineBufI& line : all) {
            contours.push_back(line);
            dirs.Add(1);
        }
        return;
    }
    std::vector<int> all_indexes(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        all_indexes[i] = int(i);
    CRect zeroBox = ContourGroupRect(all, zero), allBox = ContourGroupRect(all, all_indexes);
    zeroBox.NormalizeRect();
    allBox.NormalizeRect();
    const std::vector<int>& outers = zeroBox == allBox ? zero : other;
    const std::vector<int>& holes = zeroBox == allBox ? other : zero;
    LetterContourNode root;
    for (int outer : outers)
        InsertOuterContour(root, outer, all);
    for (int hole : holes)
        if (!InsertHoleContour(root, hole, all)) {
            contours.push_back(all[size_t(hole)]);
            dirs.Add(1);
        }
    FlattenContourTree(root, all, contours, dirs);
}

BOOL CLetter::IsRegionPartSewn() const {
    if (m_FontID >= 600 || (m_FontID >= 300 && m_FontID <= 399) || m_FontID == 24 || m_FontID == 28)
        return TRUE;
    return m_RegionSew;
}

BOOL CLetter::IsLinePartSewn() const {
    if (m_FontID >= 600 || (m_FontID >= 300 && m_FontID <= 399) || m_FontID == 24 || m_FontID == 28)
        return FALSE;
    return m_LineSew;
}

BOOL CLetter::HasRegionData() const {
    if (!IsRegionPartSewn())
        return FALSE;
    return m_LetterSew.m_Sew.IsMinRectAtOrigin(0) ? FALSE : TRUE;
}

BOOL CLetter::HasLineOutline() const { return IsLinePartSewn() && !m_Outline.empty(); }
