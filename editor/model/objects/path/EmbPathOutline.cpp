// The outline polylines of the outline object, its rectangles, the path fractions a fitted
// text is laid out by, and the thinning of float outlines.
#include "editor/model/objects/path/EmbPath.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "geometry/LLine.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kPi_2 = 1.5707963267948966;
constexpr double kDegPerRad = 57.29577951308232;
constexpr double kRadPerDeg = 0.01745329238474369;
// A corner whose circle stands further than this from its chord (0.2 mm) is sharp.
constexpr double kMaxSagitta = 2.0;
// Thinning keeps both ends of long segments and never spans more than this.
constexpr double kThinReach = 1000.0;

// Segment lengths as the outline measures them: the square root in double of the integer
// differences, made a float.
float SegLen(const CPoint& a, const CPoint& b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    return float(std::sqrt(dx * dx + dy * dy));
}

CPoint RoundedStep(const CPoint& from, double fx, double fy) {
    return CPoint(from.x + CEMath::round(fx), from.y + CEMath::round(fy));
}

} // namespace

// ---- Polylines and rectangles

void CEmbPath::UpdateOutline() {
    if (!m_bOutlineDirty)
        return;
    // One object-space outline gives both: the float one mapped without rounding, the integer
    // one through the placement's rounding.
    CPolylineBufI shape;
    CWordArray anchors;
    MakeOutlinePolyline(shape, anchors);

    m_OutlineF.RemoveAll();
    m_OutlineAnchorsF.Copy(anchors);
    m_Outline.RemoveAll();
    m_OutlineAnchors.Copy(anchors);
    for (int i = 0; i < shape.m_nCount; ++i) {
        const CPoint& p = shape.m_pBuf[size_t(i)];
        float fx = 0.0f, fy = 0.0f;
        m_Trans.Transform(float(p.x), float(p.y), &fx, &fy);
        m_OutlineF.AddPoint(CFPoint(fx, fy));
        int x = p.x, y = p.y;
        m_Trans.Transform(&x, &y);
        m_Outline.AddPoint(CPoint(x, y));
    }
    m_bOutlineDirty = FALSE;
}

void CEmbPath::GetOutline(CPolylineBufI& polyline) {
    UpdateOutline();
    polyline = m_Outline;
}

void CEmbPath::GetOutlineF(CPolylineBufF& polyline) {
    UpdateOutline();
    polyline = m_OutlineF;
}

void CEmbPath::AddOutlinePolygon(CPolylineBufArray& polygons) {
    UpdateOutline();
    polygons.push_back(m_Outline);
}

void CEmbPath::UpdateShapeRect() {
    UpdateOutline();
    // A shape without points keeps the rectangle it has.
    if (m_Outline.m_nCount > 0)
        m_Outline.GetBoundRect(&m_rcShape);
    UpdateBoundRect();
}

void CEmbPath::UpdateBoundRect() {
    m_rcBound = m_rcShape;
    if (!m_Sewing.m_bLineSew)
        return;
    const CPathAttributes& a = m_Sewing.m_Attr;
    int margin = 0;
    switch (m_Sewing.m_LineKind) {
    case LINE_ZIGZAG:
        // The figure widens the rectangle by itself.
        if (!m_bLineFigValid)
            MakeZigzagLineFigure();
        break;
    case LINE_MOTIF:
        margin = CEMath::round(a.Get<PathAttr::LineMotifHeight>() / 2.0);
        break;
    case LINE_EV:
        margin = a.Get<PathAttr::LineEVStroke>();
        break;
    case LINE_STEM:
        margin = CEMath::round(a.Get<PathAttr::LineStemWidth>() / 2.0);
        break;
    case LINE_CANDLE:
        margin = CEMath::round(a.Get<PathAttr::LineCandleSize>() / 2.0);
        break;
    default:
        break;
    }
    m_rcBound.InflateRect(margin, margin);
}

void CEmbPath::OnOutlineChanged() {
    UpdateShapeRect();
    UpdateTextOutline();
    RelayoutText();
    InvalidateLineFigure();
    InvalidateAllStitches();
    InvalidateDoughnutRelatives();
}

int CEmbPath::GetDoughnutOutlinePointCount() {
    int count = GetOutlinePointCount();
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;)
        count += static_cast<CEmbPath*>(m_Holes.GetNext(pos))->GetOutlinePointCount();
    return count;
}

// ---- Fitted text

void CEmbPath::SetFittedText(CFittedText* text) {
    m_pFittedText = text;
    UpdateTextOutline();
}

void CEmbPath::RefitText() {
    UpdateTextOutline();
    RelayoutText();
}

void CEmbPath::UpdateTextOutline() {
    if (m_pFittedText)
        UpdateOutline();
}

void CEmbPath::RelayoutText() {
    if (!m_pFittedText)
        return;
    // The old area and the new one are both repainted.
    IDesignView& view = View();
    view.InvalidateObject(m_pFittedText->GetTextObject());
    m_pFittedText->RecalcLayout();
    view.InvalidateObject(m_pFittedText->GetTextObject());
}

// ---- Path fractions

int CEmbPath::GetOutlineLength() {
    UpdateOutline();
    float sum = 0.0f;
    for (int i = 1; i < m_Outline.m_nCount; ++i)
        sum += SegLen(m_Outline.m_pBuf[size_t(i - 1)], m_Outline.m_pBuf[size_t(i)]);
    return CEMath::round(sum);
}

float CEmbPath::OffsetOutlineParam(float t, BOOL forward, int distance) {
    const int length = GetOutlineLength();
    // An outline without length has no fraction to move along.
    if (length == 0)
        return t;
    const float step = float(distance) / float(length);
    return forward ? t + step : t - step;
}

CPoint CEmbPath::GetOutlinePoint(float t) {
    UpdateOutline();
    const int n = m_Outline.m_nCount;
    const CPoint* p = m_Outline.m_pBuf.get();
    if (n == 0)
        return CPoint(0, 0);
    if (n == 1)
        return p[0];
    const int length = GetOutlineLength();

    if (m_bOpen && (t > 1.0f || t < 0.0f)) {
        // Beyond an end the outline goes on along its end segment.
        const bool after = t > 1.0f;
        const CPoint a = after ? p[n - 2] : p[1];
        const CPoint b = after ? p[n - 1] : p[0];
        const float d = (after ? t - 1.0f : std::fabs(t)) * float(length);
        const float len = SegLen(a, b);
        if (len == 0.0f)
            return b;
        return RoundedStep(b, double(d * float(b.x - a.x) / len), double(d * float(b.y - a.y) / len));
    }
    if (!m_bOpen) {
        if (t > 1.0f || t < -1.0f)
            t -= std::trunc(t);
        if (t < 0.0f)
            t += 1.0f;
    }

    const float target = t * float(length);
    float s = 0.0f;
    for (int i = 1; i < n; ++i) {
        const float d = SegLen(p[i - 1], p[i]);
        s += d;
        if (target <= s) {
            if (d == 0.0f)
                return p[i];
            const float back = (s - target) / d;
            return RoundedStep(p[i], -double(float(p[i].x - p[i - 1].x) * back),
                               -double(float(p[i].y - p[i - 1].y) * back));
        }
    }
    // The rounded length may reach past the float sum.
    return p[n - 1];
}

float CEmbPath::GetOutlineAngle(float t) {
    UpdateOutline();
    const int n = m_Outline.m_nCount;
    const CPoint* p = m_Outline.m_pBuf.get();
    if (n < 2)
        return 0.0f;

    // The outline segment (a, a + 1) that holds t and the fraction f within it.
    int a = n - 2;
    float f = 1.0f;
    if (m_bOpen && t > 1.0f) {
        a = n - 2;
        f = 1.0f;
    } else if (m_bOpen && t < 0.0f) {
        a = 0;
        f = 0.0f;
    } else {
        if (!m_bOpen) {
            if (t > 1.0f || t < -1.0f)
                t -= std::trunc(t);
            if (t < 0.0f)
                t += 1.0f;
        }
        const float target = t * float(GetOutlineLength());
        float s = 0.0f;
        for (int i = 1; i < n; ++i) {
            const float d = SegLen(p[i - 1], p[i]);
            s += d;
            if (target < s) {
                a = i - 1;
                f = (target - s + d) / d;
                break;
            }
        }
    }
    const int b = a + 1;
    const float straight = CLLine(p[a], p[b]).GetAngle();

    // Three points about the nearer end of the segment, wrapping over the repeated first point
    // of a closed outline.
    const bool nearStart = f < 0.5f;
    int i0 = nearStart ? a - 1 : a;
    int i1 = nearStart ? a : a + 1;
    int i2 = nearStart ? a + 1 : a + 2;
    if (m_bOpen) {
        if (n == 2 || (a == 0 && nearStart) || (b == n - 1 && !nearStart))
            return straight;
    } else if (nearStart) {
        if (a == 0)
            i0 = n - 2;
        if (a == n - 2)
            i2 = 0;
    } else {
        if (a == n - 2) {
            i1 = 0;
            i2 = 1;
        } else if (a == n - 3) {
            i2 = 0;
        }
    }
    if (i0 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n)
        return straight;

    // The circle through the three points.
    const double x0 = p[i0].x, y0 = p[i0].y, x1 = p[i1].x, y1 = p[i1].y, x2 = p[i2].x, y2 = p[i2].y;
    const double a1 = x1 - x0, b1 = y1 - y0, c1 = (x0 * x0 + y0 * y0 - x1 * x1 - y1 * y1) / 2.0;
    const double a2 = x2 - x1, b2 = y2 - y1, c2 = (x1 * x1 + y1 * y1 - x2 * x2 - y2 * y2) / 2.0;
    const double det = a1 * b2 - a2 * b1;
    if (det == 0.0)
        return straight;
    const double cx = (b1 * c2 - b2 * c1) / det, cy = (a2 * c1 - a1 * c2) / det;
    const double r = std::hypot(x1 - cx, y1 - cy);
    const double phi =
        double(CGeocmn::Angle(float(cx), float(cy), float(cx + 1.0), float(cy), float(x1), float(y1))) * kRadPerDeg;

    // A corner that the circle bends away from its chord by much is sharp.
    const double qx0 = nearStart ? x1 : x0, qy0 = nearStart ? y1 : y0;
    const double qx1 = nearStart ? x2 : x1, qy1 = nearStart ? y2 : y1;
    const double chord = std::hypot(qx1 - qx0, qy1 - qy0);
    const double dist = chord == 0.0 ? std::hypot(cx - qx0, cy - qy0)
                                     : std::fabs((qx1 - qx0) * (cy - qy0) - (qy1 - qy0) * (cx - qx0)) / chord;
    if (r - dist > kMaxSagitta)
        return straight;

    const bool left = (x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1) >= 0.0;
    const double alpha = chord / r;
    double psi = 0.0;
    if (nearStart)
        psi = left ? phi + f * alpha : phi - f * alpha;
    else
        psi = left ? phi - (1.0 - f) * alpha : phi + (1.0 - f) * alpha;
    return float(left ? (psi + kPi_2) * kDegPerRad : (psi - kPi_2) * kDegPerRad);
}

// ---- Thinning

void CEmbPath::ThinOutlineF(CPolylineBufF& polyline, float tolerance, int* protectedA, int* protectedB) {
    const int n = polyline.m_nCount;
    if (n < 3)
        return;
    const std::vector<CFPoint> P(polyline.m_pBuf.get(), polyline.m_pBuf.get() + n);
    auto isProtected = [&](int i) { return (protectedA && *protectedA == i) || (protectedB && *protectedB == i); };
    auto dist = [](const CFPoint& u, const CFPoint& v) { return std::hypot(double(v.x) - u.x, double(v.y) - u.y); };

    std::vector<CFPoint> out{P[0]};
    auto keep = [&](int i) {
        const int at = int(out.size());
        out.push_back(P[size_t(i)]);
        if (protectedA && *protectedA == i)
            *protectedA = at;
        if (protectedB && *protectedB == i)
            *protectedB = at;
    };

    int a = 0, j = 2;
    while (j < n) {
        bool accepted = dist(P[size_t(j - 1)], P[size_t(j)]) <= kThinReach && !isProtected(j - 1);
        if (accepted) {
            const CFPoint& pa = P[size_t(a)];
            const CFPoint& pj = P[size_t(j)];
            const double chord = dist(pa, pj);
            // Coming back onto the anchor ends the thinning here.
            if (chord == 0.0)
                break;
            for (int i = a + 1; i < j && accepted; ++i) {
                const CFPoint& q = P[size_t(i)];
                const double cross =
                    (double(pj.x) - pa.x) * (double(q.y) - pa.y) - (double(pj.y) - pa.y) * (double(q.x) - pa.x);
                accepted = std::fabs(cross) / chord < tolerance && dist(pa, q) <= kThinReach;
            }
        }
        if (!accepted) {
            keep(j - 1);
            a = j - 1;
        }
        ++j;
    }
    keep(j - 1);

    polyline.RemoveAll();
    for (const CFPoint& q : out)
        polyline.AddPoint(q);
}
