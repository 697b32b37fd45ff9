/*
 * Keeps an outline as a list of anchors in object coordinates and turns it into a polyline of
 * straight and cubic segments. The anchors' flags decide the form of each segment, and m_bOpen
 * decides whether the last anchor is joined to the first. Code that changes anchors after
 * construction marks the outline dirty, so that it is built anew. The region checks work on the
 * finished outline and switch region sewing off when it encloses no usable area. SetAttributesFrom
 * takes over a letter's sewing settings through a set of values and a mask saying which of them
 * apply.
 */
#include "editor/model/objects/shapes/EmbLine.h"

#include "editor/model/objects/base/LetterSewing.h"

#include "geometry/FLine.h"
#include "geometry/Geocmn.h"

#include "editor/model/objects/shapes/internal/ShapeRecords.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CEmbLine, CEmbPath, 0)

namespace {

// How near a point must lie to the line through the extremes for the outline to be flat.
constexpr float kFlatTolerance = 0.1f;

// Sets the position alone; handles and flags stay as the anchor's constructor leaves them.
CAnchorPoint PlainAnchor(const CPoint& p) {
    CAnchorPoint a;
    a.x = p.x;
    a.y = p.y;
    return a;
}

} // namespace

CEmbLine::CEmbLine() = default;

CEmbLine::CEmbLine(const CDesignServices& services, const CRect& rect, const CPoints& points, BOOL open)
    : CEmbPath(services, rect, open) {
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        CAnchorPoint a = PlainAnchor(p);
        m_Anchors.Add(a);
    }
    ResetOutlineParams();
}

CEmbLine::CEmbLine(const CDesignServices& services, const CRect& rect, const CAnchorPoint* anchors, int count,
                   BOOL open)
    : CEmbPath(services, rect, open) {
    for (int i = 0; i < count; ++i) {
        CAnchorPoint a = anchors[i];
        m_Anchors.Add(a);
    }
    // The shape rectangle has to be brought up to date from the anchors first, because both base
    // points are placed at its centre.
    UpdateShapeRect();
    const CPoint centre((m_rcShape.left + m_rcShape.right) / 2, (m_rcShape.top + m_rcShape.bottom) / 2);
    m_ptRadialBase = centre;
    m_ptCCircleBase = centre;
    ResetOutlineParams();
}

CEmbLine::CEmbLine(const CPoints& points, const CEmbPath& pattern) : CEmbPath(pattern) {
    // The base copy brought the pattern's transform along, which would otherwise be applied to the
    // new points as well.
    m_Trans = CAffineTrans();
    for (int i = 0; i < points.GetSize(); ++i) {
        CPoint p;
        points.GetAt(i, &p);
        CAnchorPoint a = PlainAnchor(p);
        m_Anchors.Add(a);
    }
    m_bOutlineDirty = TRUE;
    ResetOutlineParams();
    OnOutlineChanged();
}

CEmbLine::CEmbLine(const CEmbLine& other) : CEmbPath(other) {
    // A subclass reports its anchors as it sees them.
    CEmbLine& source = const_cast<CEmbLine&>(other);
    const int count = source.GetPointCount();
    for (int i = 0; i < count; ++i) {
        CAnchorPoint a;
        source.GetAnchorPoint(i, a);
        m_Anchors.Add(a);
    }
}

CEmbLine::CEmbLine(const CDesignServices& services, const CRect& rect, BOOL open)
    : CEmbPath(services, rect, open) {}

CEmbLine::~CEmbLine() = default;

std::unique_ptr<CEmbObj> CEmbLine::Clone() const {
    return std::make_unique<CEmbLine>(*this);
}

void CEmbLine::Serialize(CArchive& ar) {
    ar.Flush();
    if (ar.IsStoring()) {
        StorePathRecord(ar);
        m_Anchors.Serialize(ar);
        return;
    }
    // Both records are read before anything changes, so that a damaged one leaves the object.
    PathRecord record = LoadPathRecord(ar);
    CAnchorPoints anchors;
    anchors.Serialize(ar);
    // From here on the object changes. The anchors were read into a local list, so a read that
    // throws leaves the old outline in place.
    ApplyPathRecord(std::move(record));
    m_Anchors = std::move(anchors);
    m_bOutlineDirty = TRUE;
    if (!IsMemoryArchive(ar) && ServicesFor(ar).Document().GetLoadVersion() < kFirstVersionWithPositions)
        ResetOutlineParams();
}

// ---- Outline

void CEmbLine::MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) {
    const int n = int(m_Anchors.GetSize());
    // A line without anchors (being loaded) has no outline.
    if (n == 0)
        return;
    const CAnchorPoint& first = m_Anchors.GetAt(0);
    if (!polyline.MoveTo(first.x, first.y))
        return;
    // A closed outline has one segment more, from the last anchor back to the first: three anchors
    // give 0-1, 1-2 and 2-0 when closed, but two segments when open.
    const int segments = m_bOpen ? n - 1 : n;
    anchorEnds.SetSize(segments < 0 ? 0 : segments);
    for (int k = 0; k < segments; ++k) {
        const CAnchorPoint& b = m_Anchors.GetAt(k);
        const CAnchorPoint& a = m_Anchors.GetAt((k + 1) % n);
        int ok = 1;
        // A segment is cubic as soon as one of its ends has a handle on that side. If just one
        // has, its handle serves as both inner control points; if neither has, the segment is a
        // straight line.
        if (b.m_nFlags & FlagHandle2) {
            const CPoint& c2 = (a.m_nFlags & FlagHandle1) ? static_cast<const CPoint&>(a.m_ctrl1) : b.m_ctrl2;
            ok = polyline.BezierTo(b.m_ctrl2.x, b.m_ctrl2.y, c2.x, c2.y, a.x, a.y);
        } else if (a.m_nFlags & FlagHandle1) {
            ok = polyline.BezierTo(a.m_ctrl1.x, a.m_ctrl1.y, a.m_ctrl1.x, a.m_ctrl1.y, a.x, a.y);
        } else {
            ok = polyline.LineTo(a.x, a.y);
        }
        if (!ok)
            return;
        // Entry k is the polyline index at which segment k ends. It is read after the segment is
        // drawn, since a cubic may add several points.
        anchorEnds.SetAt(k, WORD(polyline.m_nCount - 1));
    }
}

// ---- Point access

void CEmbLine::GetAnchorPoint(int index, CAnchorPoint& anchor) {
    anchor = m_Anchors.GetAt(index);
}

void CEmbLine::GetPointPos(int index, CPoint& point) {
    // Gives the transformed position, unlike GetAnchorPoint, which returns the anchor as stored.
    point = m_Anchors.GetAt(index);
    m_Trans.Transform(&point.x, &point.y);
}

void CEmbLine::SetAnchorPoint(int index, const CAnchorPoint& anchor) {
    m_bOutlineDirty = TRUE;
    CAnchorPoint copy = anchor;
    m_Anchors.SetAt(index, copy);
    // Announced last, when the new anchor is stored and the dirty flag is set.
    OnOutlineChanged();
}

int CEmbLine::HitTestPoint(CPoint devicePoint) {
    const IDesignView& view = View();
    // Searching from the end means that where anchors overlap, the one with the highest index is
    // hit.
    for (int i = int(m_Anchors.GetSize()) - 1; i >= 0; --i) {
        CPoint d;
        GetPointPos(i, d);
        view.LogicalToDevicePoint(d);
        if (devicePoint.x >= d.x - 5 && devicePoint.x <= d.x + 5 && devicePoint.y >= d.y - 5 &&
            devicePoint.y <= d.y + 5)
            return i;
    }
    return -1;
}

void CEmbLine::SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) {
    const IDesignView& view = View();
    for (int i = 0; i < int(m_Anchors.GetSize()); ++i) {
        CPoint d;
        GetPointPos(i, d);
        view.LogicalToDevicePoint(d);
        if (deviceRect.PtInRect(d))
            indexes.Add(DWORD(i));
    }
}

int CEmbLine::SelectAllPoints(CDWordArray& indexes) {
    const int n = int(m_Anchors.GetSize());
    for (int i = 0; i < n; ++i)
        indexes.Add(DWORD(i));
    return n;
}

void CEmbLine::DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) {
    m_Anchors.Draw(dc, drawDC, m_Trans, selected, m_bOpen);
}

// ---- Region checks

BOOL CEmbLine::IsRegionInvalid() {
    CPolylineBufF outline;
    GetOutlineF(outline);
    std::vector<CFPoint> p;
    p.reserve(size_t(std::max(outline.m_nCount, 0)));
    for (int i = 0; i < outline.m_nCount; ++i) {
        const CFPoint& q = outline.m_pBuf[size_t(i)];
        // Repeated neighbours are dropped, as they would form segments without length or
        // direction. The closing point goes too, because the loops below wrap round by index.
        if (p.empty() || !(q == p.back()))
            p.push_back(q);
    }
    if (p.size() >= 2 && p.back() == p.front())
        p.pop_back();
    const int n = int(p.size());
    // Two distinct points give a line there and back, with no area. One point falls through to the
    // final test and is invalid as well.
    if (n == 2)
        return TRUE;

    // Self-crossings; neighbouring segments meet at their common point and do not count.
    for (int i = 0; i + 1 < n; ++i) {
        const CFLine si(p[size_t(i)], p[size_t(i + 1)]);
        // The wrap at j = n adds the closing segment, so an open outline is checked as if it were
        // closed. With four points, segment 0 is compared with segment 2 and segment 1 with
        // segment 3; the other pairs are neighbours.
        for (int j = i + 2; j <= n; ++j) {
            const CFPoint& a = p[size_t(j - 1)];
            const CFPoint& b = p[size_t(j % n)];
            // Positions are compared, not indexes, so separate segments are also passed over when
            // one starts where the other ends.
            if (b == si.m_ptStart || a == si.m_ptEnd)
                continue;
            CFPoint cross;
            if (si.isCrossTwoLines(CFLine(a, b), &cross))
                return TRUE;
        }
    }

    // All points on one line: the line through the extremes along the first segment's main
    // direction holds them all.
    if (n == 0)
        return TRUE;
    bool alongY = false;
    // Searching along the longer axis keeps the extremes apart: on a vertical line all x are equal
    // and could not tell them.
    if (n >= 2)
        alongY = std::fabs(p[1].y - p[0].y) > std::fabs(p[1].x - p[0].x);
    int lo = 0, hi = 0;
    for (int i = 1; i < n; ++i) {
        const float v = alongY ? p[size_t(i)].y : p[size_t(i)].x;
        if (v < (alongY ? p[size_t(lo)].y : p[size_t(lo)].x))
            lo = i;
        if (v > (alongY ? p[size_t(hi)].y : p[size_t(hi)].x))
            hi = i;
    }
    for (int i = 0; i < n; ++i) {
        if (i == lo || i == hi)
            continue;
        // One point off the line is enough for a valid region: with (0, 0), (10, 0) and (10, 10)
        // the extremes are the first two, and the third lies 10 away.
        if (!CGeocmn::ChkPointOnSeg(p[size_t(i)], p[size_t(lo)], p[size_t(hi)], kFlatTolerance))
            return FALSE;
    }
    return TRUE;
}

int CEmbLine::RemoveRegionIfInvalid() {
    // A valid region is left alone and answers 0; the views are refreshed only after the region
    // has been switched off.
    if (!IsRegionInvalid())
        return 0;
    SetRegionSew(FALSE, TRUE);
    IDesignView& view = View();
    view.UpdateSewingOrderWindow(FALSE, TRUE);
    view.RefreshThreadColorTab();
    return 1;
}

// ---- A letter's look

void CEmbLine::SetAttributesFrom(const CLetterSewing& letter, BYTE regionOn, BOOL lineOnly) {
    m_bHMirror = letter.m_bHMirror;
    m_bVMirror = letter.m_bVMirror;

    const CPathAttributes& from = letter.m_Sewing.m_Attr;
    // Starts from this object's own attributes, so those not taken from the letter keep their
    // values.
    CPathAttributes values = m_Sewing.m_Attr;
    CPathAttrSet apply;
    auto take = [&](int first, int last, bool on) {
        for (int n = first; n <= last; ++n) {
            const PathAttr a = PathAttr(n);
            // The mask is set for the whole range even when nothing is copied, so a false argument
            // marks those attributes as not to be applied.
            apply.Set(a, on);
            if (on)
                values.CopyFrom(from, a);
        }
    };
    // The line: every attribute but the cutwork ones.
    take(1, 33, true);
    if (regionOn == 0)
        values.Get<PathAttr::LineEVArrange>() = from.Get<PathAttr::LineEVArrange>() == 0 ? 1 : 0;
    // The region's density, fill, tile, base-sewing and compensation settings.
    const bool region = !lineOnly;
    take(int(PathAttr::RegionUndersew), int(PathAttr::RegionUndersew), region);
    take(int(PathAttr::RegionUndersewDens), int(PathAttr::RegionUndersewDens), region);
    take(int(PathAttr::RegionDensity), int(PathAttr::RegionDensity), region);
    // The range follows the numeric order of PathAttr, as the one from 1 to 33 does, so reordering
    // that enumeration changes which attributes are copied.
    take(int(PathAttr::RegionFillPitch), int(PathAttr::RegionPullCompensation), region);
    apply.Set(PathAttr::RegionGradation, region);
    apply.Set(PathAttr::RegionDirectionType, region);
    if (region) {
        // These two are applied as 0 instead of taking over the letter's values.
        values.Get<PathAttr::RegionGradation>() = 0;
        values.Get<PathAttr::RegionDirectionType>() = 0;
    }
    SetSewAttributes(values, apply);

    const CPathSewing& s = letter.m_Sewing;
    SetLineSew(s.m_bLineSew, TRUE);
    SetLineKind(s.m_LineKind);
    SetLineColor(s.m_nLineColor);
    // With lineOnly the region is switched off but keeps its kind and colour. Otherwise both are
    // taken over even when regionOn is 0, and just the sewing stays off.
    if (lineOnly) {
        SetRegionSew(FALSE, TRUE);
    } else {
        SetRegionSew(regionOn ? s.m_bRegionSew : FALSE, TRUE);
        SetRegionKind(s.m_RegionKind);
        SetRegionColor(s.m_nRegionColor);
    }
    UpdateShapeRect();
}
