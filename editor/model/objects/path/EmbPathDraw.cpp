// The outline object shown without its stitches: each part's preview (the region filled in its
// colour, the line with a pen that suggests its stitch), the bare outline, and the tests whether
// a design point hits a part or lies inside the sewn region.
#include "editor/model/objects/path/EmbPath.h"

#include "shared/letters/SatinStitches.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include <algorithm>
#include <vector>

namespace {

// 0.5 mm about the line, halved while the view shows the design very small.
constexpr int kHitTolerance = 5;

const POINT* Points(const CPolylineBufI& p) {
    return reinterpret_cast<const POINT*>(p.m_pBuf.get());
}

// The points of a closed outline without the repeated first point that closes it.
UINT PolygonCount(const CPolylineBufI& p) {
    const int n = p.m_nCount;
    return UINT(n > 1 && p.m_pBuf[0] == p.m_pBuf[size_t(n - 1)] ? n - 1 : n);
}

bool ZoomedOut(const IDesignView& view) {
    int h = 0, v = 0;
    view.GetViewZoom(h, v);
    const int twiceMinimum = 2 * view.GetMinimumZoom();
    return h < twiceMinimum || v < twiceMinimum;
}

} // namespace

void CEmbPath::Draw(CDC* dc, int part, BOOL flag) {
    DrawPart(dc, part, flag, FALSE);
}

void CEmbPath::DrawPartInList(CDC* dc, int part, BOOL flag) {
    DrawPart(dc, part, flag, TRUE);
}

void CEmbPath::DrawOutline(CDC* dc) {
    m_bMoved = FALSE;
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0)))
        return;
    CPen* old = dc->SelectObject(&pen);
    UpdateOutline();
    dc->Polyline(Points(m_Outline), m_Outline.m_nCount);
    dc->SelectObject(old);
}

void CEmbPath::DrawPart(CDC* dc, int part, BOOL flag, BOOL inList) {
    LOGPEN logPen{};
    LOGBRUSH logBrush{};
    GetPartPenAndBrush(part, logPen, logBrush);
    if (!flag)
        m_bMoved = FALSE;
    UpdateOutline();
    const BOOL closed = !m_bOpen;

    // The line drawn along the outline with the pen made for it, as a path, so that wide pens
    // join and end cleanly.
    auto stroke = [&](CPen& pen) {
        CPen* old = dc->SelectObject(&pen);
        dc->BeginPath();
        dc->Polyline(Points(m_Outline), m_Outline.m_nCount);
        if (closed)
            dc->CloseFigure();
        dc->EndPath();
        dc->StrokePath();
        dc->SelectObject(old);
    };

    if (part == EMB_PART_REGION || part == EMB_PART_REGION2) {
        if (!IsPartSewn(part))
            return;
        CBrush brush;
        CPen edge;
        if (!brush.CreateBrushIndirect(&logBrush) || !edge.CreatePen(PS_SOLID, 0, logBrush.lbColor))
            return;
        CBrush* oldBrush = dc->SelectObject(&brush);
        CPen* oldPen = dc->SelectObject(&edge);
        const int oldMode = dc->SetPolyFillMode(WINDING);
        if (HasDoughnutHoles()) {
            CPolylineBufI joined;
            int entry = 0, exit = 0;
            if (MakeDoughnutOutline(joined, entry, exit, FALSE, 0))
                dc->Polygon(Points(joined), joined.m_nCount);
        } else if (closed) {
            dc->Polygon(Points(m_Outline), m_Outline.m_nCount);
        }
        dc->SetPolyFillMode(oldMode);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        if (flag)
            return;

        DrawStampsInRegion(dc);
        if (m_Sewing.m_bLineSew) {
            CPen pen;
            if (pen.CreatePenIndirect(&logPen)) {
                CPen* old = dc->SelectObject(&pen);
                dc->Polyline(Points(m_Outline), m_Outline.m_nCount);
                dc->SelectObject(old);
            }
        }
        return;
    }

    const BOOL lineSew = m_Sewing.m_bLineSew;
    if (!(part == EMB_PART_LINE && lineSew)) {
        if (m_Sewing.m_bRegionSew && closed)
            return;
        if (lineSew || inList)
            return;
        CPen pen;
        if (pen.CreatePenIndirect(&logPen))
            stroke(pen);
        return;
    }

    const LOGBRUSH solid{BS_SOLID, logPen.lopnColor, 0};
    CPen pen;
    switch (m_Sewing.m_LineKind) {
    case LINE_ZIGZAG: {
        if (!m_bLineFigValid)
            MakeZigzagLineFigure();
        CPen edge;
        CBrush brush;
        if (!edge.CreatePen(PS_SOLID, 0, solid.lbColor) || !brush.CreateBrushIndirect(&solid))
            return;
        CPen* oldPen = dc->SelectObject(&edge);
        CBrush* oldBrush = dc->SelectObject(&brush);
        const CSewFig figure = m_LineFig;
        for (int s = 0; s < figure.GetSize(); ++s) {
            const CSewFigSeg& seg = figure.GetAt(s);
            if (!CSewFigSeg::IsBlock(seg.GetType()))
                continue;
            const CPoints& q = seg.GetPoints();
            const int m = q.GetSize();
            // Each quadrilateral between two rungs is one band of stitches.
            for (int i = 0; i + 3 < m; i += 2) {
                POINT quad[4];
                for (int k = 0; k < 4; ++k) {
                    static constexpr int kOrder[4] = {0, 2, 3, 1};
                    CPoint p;
                    q.GetAt(i + kOrder[k], &p);
                    quad[k] = POINT{p.x, p.y};
                }
                dc->Polygon(quad, 4);
            }
        }
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        return;
    }
    case LINE_MOTIF:
    case LINE_EV:
    case LINE_STEM:
    case LINE_CANDLE:
        if (!pen.CreatePen(int(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID), logPen.lopnWidth.x, &solid))
            return;
        break;
    case LINE_CUT:
        if (flag || inList) {
            if (!pen.CreatePenIndirect(&logPen))
                return;
        } else if (!pen.CreatePen(int(PS_GEOMETRIC | PS_DOT), logPen.lopnWidth.x, &solid)) {
            return;
        }
        break;
    default:
        if (!pen.CreatePenIndirect(&logPen))
            return;
        break;
    }
    stroke(pen);
}

void CEmbPath::DrawStampsInRegion(CDC* dc) {
    const int tool = Application().GetCurrentTool();
    const RegionSewKind kind = m_Sewing.m_RegionKind;
    if ((tool != IDesignApplication::ToolStampSet && tool != IDesignApplication::ToolStampEdit) ||
        m_Stamps.empty() || m_bOpen || !(kind == REGION_SATIN || kind == REGION_FILL || kind == REGION_PROG))
        return;
    const IDesignView& view = View();
    CEmbObj* selected = view.GetFirstSelected();
    if (selected && selected != this)
        return;

    // The selected object shows its stamps whole, every other one only inside its region.
    CRgn clip;
    bool clipped = false;
    if (selected != this) {
        CPolylineBufI region;
        int entry = 0, exit = 0;
        bool ok = true;
        if (HasDoughnutHoles())
            ok = MakeDoughnutOutline(region, entry, exit, FALSE, 0) != FALSE;
        else
            region = m_Outline;
        if (ok) {
            std::vector<POINT> device;
            for (int i = 0; i < region.m_nCount; ++i) {
                CPoint p = region.m_pBuf[size_t(i)];
                view.LogicalToDevicePoint(p);
                device.push_back(POINT{p.x, p.y});
            }
            if (clip.CreatePolygonRgn(device.data(), int(device.size()), WINDING)) {
                dc->SelectClipRgn(&clip);
                clipped = true;
            }
        }
    }
    CPen pen;
    if (pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0))) {
        CPen* old = dc->SelectObject(&pen);
        for (const CStampInfo& stamp : m_Stamps)
            stamp.Draw(dc);
        dc->SelectObject(old);
    }
    if (clipped)
        dc->SelectClipRgn(nullptr);
}

// ---- Hit tests

BOOL CEmbPath::HitTestStitches(const CPoint& point, int part) {
    const bool zoomedOut = ZoomedOut(View());
    int t = kHitTolerance;
    if (zoomedOut)
        t /= 2;

    if (part == EMB_PART_ANY || part == EMB_PART_LINE) {
        const CPathAttributes& a = m_Sewing.m_Attr;
        if (m_Sewing.m_bLineSew) {
            switch (m_Sewing.m_LineKind) {
            case LINE_ZIGZAG:
                for (int s = 0; s < m_LineFig.GetSize(); ++s) {
                    const CSewFigSeg& seg = m_LineFig.GetAt(s);
                    if (CSewFigSeg::IsBlock(seg.GetType()) && PtOnSatinStitches(point, seg.GetPoints(), t))
                        return TRUE;
                }
                break;
            case LINE_MOTIF:
                t = std::max(kHitTolerance, CEMath::round(a.Get<PathAttr::LineMotifHeight>() / 2.0));
                break;
            case LINE_EV:
                t = std::max(kHitTolerance, a.Get<PathAttr::LineEVStroke>());
                break;
            case LINE_STEM:
                t = std::max(kHitTolerance, CEMath::round(a.Get<PathAttr::LineStemWidth>() / 2.0));
                break;
            case LINE_CANDLE:
                t = std::max(kHitTolerance, CEMath::round(a.Get<PathAttr::LineCandleSize>() / 2.0));
                break;
            default:
                if (zoomedOut)
                    t /= 2;
                break;
            }
        } else if (zoomedOut) {
            t /= 2;
        }
        UpdateOutline();
        if (CGeocmn::ChkPointOnVec(point, m_Outline.m_pBuf.get(), UINT(m_Outline.m_nCount), t) != 0xFFFFFFFFu)
            return TRUE;
        if (part == EMB_PART_LINE)
            return FALSE;
    }

    const CPathAttributes& a = m_Sewing.m_Attr;
    const bool region = part == EMB_PART_ANY || part == EMB_PART_REGION ||
                        (part == EMB_PART_REGION2 && a.Get<PathAttr::RegionUseColor2>() != 0 &&
                         a.Get<PathAttr::RegionGradation>() != 0);
    if (!region || !m_Sewing.m_bRegionSew || m_bOpen)
        return FALSE;
    UpdateOutline();
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;) {
        CEmbPath* hole = static_cast<CEmbPath*>(m_Holes.GetNext(pos));
        CPolylineBufI outline;
        hole->GetOutline(outline);
        if (CGeocmn::ChkPointInPoly(point, outline.m_pBuf.get(), PolygonCount(outline)))
            return FALSE;
    }
    return CGeocmn::ChkPointInPoly(point, m_Outline.m_pBuf.get(), PolygonCount(m_Outline)) != 0;
}

BOOL CEmbPath::PtInRegion(const CPoint& point) {
    if (!m_Sewing.m_bRegionSew || m_bOpen)
        return FALSE;
    if (HasDoughnutHoles()) {
        CPolylineBufI joined;
        int entry = 0, exit = 0;
        if (!MakeDoughnutOutline(joined, entry, exit, TRUE, 0))
            return FALSE;
        return CGeocmn::ChkPointInPoly(point, joined.m_pBuf.get(), PolygonCount(joined)) != 0;
    }
    UpdateOutline();
    return CGeocmn::ChkPointInPoly(point, m_Outline.m_pBuf.get(), PolygonCount(m_Outline)) != 0;
}
