// The deformed text on screen: its envelope as a dotted outline (a ring sector for a framed arc),
// the rate, arc-rotation and arc-height handles with their hit boxes, and what a dragged handle
// position means: a new rate, rotation or letter height.
#include "editor/model/lettering/EmbDText.h"

#include "editor/model/lettering/DeformHandles.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/services/DesignServices.h"

#include "geometry/AnchorPoints.h"
#include "geometry/EMath.h"
#include "geometry/Geocmn.h"
#include "geometry/PolylineBuf.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kHandlePi = 3.14159265358979323846;
constexpr int kRateHandleHalf = 8;
constexpr int kArrowHalf = 9;

double HandleRadians(double degrees) { return degrees * kHandlePi / 180.0; }

// The rate handle's path for kinds 0 to 23: 0 at A, 100 at B. Points are named by x (0 L, 1 m,
// 2 R) and y (0 Y0, 1 my, 2 Y1).
struct RatePath {
    unsigned char ax, ay, bx, by;
};
// Each path runs along one axis. The rows with ax == bx are exactly the kinds IsRateHandleVertical
// accepts, so a changed row may need that list and OffsetRateHandleMark changed too. Kind 6, {0,
// 0, 1, 0}, runs from (left, Y0) to (middle, Y0).
constexpr RatePath kRatePaths[24] = {
    {0, 0, 0, 2}, {2, 0, 2, 2}, {2, 2, 2, 0}, {0, 2, 0, 0}, {0, 0, 0, 1}, {2, 0, 2, 1}, // 0 - 5
    {0, 0, 1, 0}, {0, 2, 1, 2}, {0, 0, 0, 2}, {2, 0, 2, 2}, {0, 0, 2, 0}, {2, 0, 0, 0}, // 6 - 11
    {1, 0, 1, 2}, {1, 2, 1, 0}, {0, 0, 0, 2}, {0, 2, 0, 0}, {0, 0, 0, 1}, {1, 0, 1, 1}, // 12 - 17
    {0, 0, 0, 2}, {1, 0, 1, 2}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, // 18 - 23
};

// The shapes around (0, 0), device pixels.
constexpr POINT kRateDiamond[4] = {{0, -8}, {-8, 0}, {0, 8}, {8, 0}};
constexpr POINT kArrowAlong[10] = {{-9, 0}, {-3, 6}, {-3, 3}, {3, 3}, {3, 6}, {9, 0}, {3, -6}, {3, -3}, {-3, -3}, {-3, -6}};
constexpr POINT kArrowAcross[10] = {{0, -9}, {-6, -3}, {-3, -3}, {-3, 3}, {-6, 3}, {0, 9}, {6, 3}, {3, 3}, {3, -3}, {6, -3}};

CPoint DesignToDevice(IDesignView& view, CPoint p) {
    view.LogicalToDevicePoint(p);
    return p;
}

// The window system's point-in-rectangle rule: left and top in, right and bottom out.
BOOL InHandleBox(const CPoint& centre, int half, const CPoint& p) {
    // With half 8 and a centre at x = 100, the box takes x from 92 to 107.
    return p.x >= centre.x - half && p.x < centre.x + half && p.y >= centre.y - half && p.y < centre.y + half ? TRUE
                                                                                                              : FALSE;
}

// The shape's points about its centre, turned by the angle (integer points rounded).
std::vector<POINT> HandleShape(const POINT* shape, int count, const CPoint& centre, float angle) {
    CAffineTrans turn;
    // Rotation comes before translation so that the shape turns about its own (0, 0) and is then
    // carried to the centre.
    turn.Rotate(angle);
    turn.Translate(float(centre.x), float(centre.y));
    std::vector<POINT> points(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        turn.Transform(shape[i].x, shape[i].y, &x, &y);
        points[size_t(i)] = POINT{x, y};
    }
    return points;
}

} // namespace

double ProjectRatePercent(const CFPoint& P, const CFPoint& A, const CFPoint& B, float* rate) {
    // Guards the division below, whose divisor is the squared length of AB.
    if (A == B)
        return *rate;
    const double bx = double(B.x) - A.x, by = double(B.y) - A.y;
    // The dot product keeps only the part of the drag along AB. With A (0, 0), B (0, 200) and P
    // (30, 50) it is 50 * 200 / 40000 * 100 = 25, and the sideways 30 has no effect. A P behind A
    // gives a negative rate.
    const double value = (bx * (double(P.x) - A.x) + by * (double(P.y) - A.y)) / (bx * bx + by * by) * 100.0;
    *rate = float(std::min(value, 100.0));
    return *rate;
}

double FindRootByBisection(double a, double b, double tolerance, const std::function<double(double)>& f) {
    if (tolerance < 0)
        tolerance = 0;
    if (b < a)
        std::swap(a, b);
    double fa = f(a);
    const double fb = f(b);
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    // Exact zeros have already returned, so equal signs mean the interval brackets no root that
    // halving could close in on.
    if ((fa > 0) == (fb > 0))
        return std::fabs(fa) <= std::fabs(fb) ? a : b;
    for (;;) {
        const double m = (a + b) / 2;
        // Stops once half the interval is within the tolerance, so the midpoint is at most that
        // far from the root. With tolerance 0 the loop still ends, when the midpoint rounds onto
        // an end. The negated comparisons also end it when a value is not a number.
        if (!(m - a > tolerance) || !(b - m > tolerance))
            return m;
        const double fm = f(m);
        if (fm == 0)
            return m;
        // Keeps the sign change between a and b: the midpoint replaces the end whose sign it
        // shares. Only the sign at a is consulted, so the value at b needs no update.
        if ((fm > 0) == (fa > 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
        }
    }
}

// An arc of radius R and half angle x has the chord 2R sin x and the run 2R x, so their ratio is
// sin x / x. For a half circle that is 1 / 1.5708 = 0.6366. Zero solves the equation for any
// factor, so a search must start above it.
double ArcChordEquation(double x, double factor) { return std::sin(x) - factor * x; }

// ---- Handle positions.

BOOL CEmbDText::IsRateHandleVertical() const {
    // Kinds 6, 7, 10 and 11 slide horizontally; a kind outside 0 to 23 also gives FALSE.
    const int k = m_DeformKind;
    return (k >= 0 && k <= 5) || k == 8 || k == 9 || (k >= 12 && k <= 23) ? TRUE : FALSE;
}

// Works in device pixels, so the shift stays the same at any zoom and must follow the conversion
// to device coordinates. Paths on the left edge push the mark left and paths on the right edge
// push it right; the others move it in y. Any kind not listed keeps its mark in place.
void CEmbDText::OffsetRateHandleMark(CPoint& mark) const {
    switch (m_DeformKind) {
    case 0: case 3: case 4: case 8: case 14: case 15: case 16: case 18: case 20: case 21: case 22: case 23:
        mark.x -= kRateHandleHalf;
        break;
    case 1: case 2: case 5: case 9:
        mark.x += kRateHandleHalf;
        break;
    case 6: case 10: case 11: case 12: case 17: case 19:
        mark.y += kRateHandleHalf;
        break;
    case 7: case 13:
        mark.y -= kRateHandleHalf;
        break;
    default:
        break;
    }
}

CPoint CEmbDText::RateHandleCentre(IDesignView& view) const {
    // Copies, because Transform writes its result back into its arguments. The envelope of an arc
    // kind is already in design space, while the other kinds still need the text's placement.
    float x = m_Envelope.m_RateHandle.x, y = m_Envelope.m_RateHandle.y;
    if (!IsArcKind(m_DeformKind))
        m_Trans.Transform(&x, &y);
    CPoint centre = DesignToDevice(view, CPoint(CEMath::round(x), CEMath::round(y)));
    OffsetRateHandleMark(centre);
    return centre;
}

CPoint CEmbDText::ArcRotationHandleCentre(IDesignView& view) const {
    const CFPoint a = ArcAnchor();
    return DesignToDevice(view, CPoint(CEMath::round(a.x), CEMath::round(a.y)));
}

CPoint CEmbDText::ArcHeightHandleCentre(IDesignView& view) const {
    const double g = LetterExtentAcross();
    // At rotation 0 the direction is 270 degrees, where the cosine is 0 and the sine -1. With
    // centre (0, 0), radius 1000 and an extent of 200 the handle stands at (0, -1200).
    // GetArcLetterHeightFromPoint reads the height back as distance less radius.
    const double a = HandleRadians(double(m_ArcRotation) + 270.0);
    const double r = double(m_ArcRadius) + g;
    return DesignToDevice(view, CPoint(CEMath::round(m_ArcCenterX + r * std::cos(a)),
                                       CEMath::round(m_ArcCenterY + r * std::sin(a))));
}

// ---- Hit tests.

BOOL CEmbDText::HitTestRateHandle(IDesignView& view, const CPoint& point, int* vertical) {
    if (!IsEnvelopeKind(m_DeformKind) && !IsArcKind(m_DeformKind))
        return FALSE;
    if (!InHandleBox(RateHandleCentre(view), kRateHandleHalf, DesignToDevice(view, point)))
        return FALSE;
    // Written on a hit only, and the caller may pass null.
    if (vertical)
        *vertical = IsRateHandleVertical();
    return TRUE;
}

BOOL CEmbDText::HitTestArcRotationHandle(IDesignView& view, const CPoint& point) {
    if (!IsArcKind(m_DeformKind))
        return FALSE;
    return InHandleBox(ArcRotationHandleCentre(view), kArrowHalf, DesignToDevice(view, point));
}

BOOL CEmbDText::HitTestArcHeightHandle(IDesignView& view, const CPoint& point) {
    // A framed arc has no height handle; DrawDeformHandleMarks leaves it out under the same
    // condition.
    if (!IsArcKind(m_DeformKind) || m_bFrame)
        return FALSE;
    return InHandleBox(ArcHeightHandleCentre(view), kArrowHalf, DesignToDevice(view, point));
}

// ---- Drags.

void CEmbDText::GetRateFromPoint(float x, float y, float* rate) {
    if (IsEnvelopeKind(m_DeformKind)) {
        if (!m_Trans.Invertible())
            return;
        CFPoint P(x, y);
        // The envelope is kept in the text's local space, so the dragged design point is taken
        // back there before it is projected. A placement that cannot be inverted has already left
        // the rate unchanged.
        m_Trans.InverseTransform(&P.x, &P.y);
        const CDeformEnvelope& e = m_Envelope;
        // Indexes 0, 1 and 2 match the point codes of kRatePaths.
        const float xs[3] = {e.m_OuterLeft, (e.m_OuterLeft + e.m_OuterRight) / 2, e.m_OuterRight};
        const float ys[3] = {e.m_EnvelopeTop, (e.m_EnvelopeTop + e.m_EnvelopeBottom) / 2, e.m_EnvelopeBottom};
        // The kind is used directly as the index, so a new envelope kind needs a row in the table.
        const RatePath& path = kRatePaths[m_DeformKind];
        ProjectRatePercent(P, CFPoint(xs[path.ax], ys[path.ay]), CFPoint(xs[path.bx], ys[path.by]), rate);
        return;
    }
    if (!IsArcKind(m_DeformKind) || !m_pArcCircle)
        return;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    m_pArcCircle->GetHorizontalDiameter(x1, y1, x2, y2);
    const double mx = (double(x1) + x2) / 2, my = (double(y1) + y2) / 2;
    // The vector from the circle's centre to the diameter end that the drag is measured towards:
    // the second end for kArcUp, otherwise the first. Its length is the radius.
    const double ex = (m_DeformKind == kArcUp ? x2 : x1) - mx, ey = (m_DeformKind == kArcUp ? y2 : y1) - my;
    const double len2 = ex * ex + ey * ey;
    const double run = GetRunLength(0, FALSE);
    // Without a diameter or a run there is nothing to measure the drag by: the rate stays.
    if (len2 == 0 || run == 0)
        return;
    // The drag's projection in units of the radius; a point beyond the centre on the other side
    // counts as 0.
    const double t = std::max(((double(x) - mx) * ex + (double(y) - my) * ey) / len2, 0.0);
    const double h2 = std::hypot(t * ex, t * ey);
    const double factor = 2 * h2 / run;
    // The factor is the dragged chord over the held run, and phi the half angle that gives it.
    // With radius 1000, rate 50 and a run of 3141.6, a drag to 1000 gives factor 0.6366, phi near
    // 1.5708 and again a rate near 50. A factor of 1 or more has no root here and returns the
    // lower end, an almost flat arc; factor 0 returns pi, the full circle.
    const double phi = FindRootByBisection(0.00001, kHandlePi, 0.01,
                                           [factor](double v) { return ArcChordEquation(v, factor); });
    *rate = float(100.0 * ((2.0 * m_ArcRadius * kHandlePi * m_DeformRate / 100.0) / run) * phi / kHandlePi);
}

void CEmbDText::GetArcRotationFromPoint(float x, float y, float* angle) {
    const CFPoint a = ArcAnchor();
    *angle = float(CGeocmn::Angle(double(m_ArcCenterX), double(m_ArcCenterY), double(a.x), double(a.y), double(x),
                                  double(y)));
}

void CEmbDText::GetArcLetterHeightFromPoint(float x, float y, float* height) {
    // A point inside the circle makes this negative; the floor of 50 at the end then applies.
    double h = std::hypot(double(x) - m_ArcCenterX, double(y) - m_ArcCenterY) - m_ArcRadius;
    // In vertical writing it is the letters' width that lies across the arc, so the dragged extent
    // is converted by height over width: 300 with letters 400 high and 200 wide becomes 600. A
    // zero width skips the conversion.
    if (m_bVertical) {
        const double width = GetMaxLetterWidthInDesign();
        if (width != 0)
            h *= GetMaxLetterHeightInDesign() / width;
    }
    *height = float(std::max(h, 50.0));
}

void CEmbDText::GetCurveEnds(CCurveSectArray& curve, CPoint* start, CPoint* end) const {
    *start = *end = CPoint(0, 0);
    if (curve.GetSize() == 0)
        return;
    CFPoint first, last;
    auto endsOf = [](CCurveSect* sect, CFPoint& a, CFPoint& b) {
        if (sect->IsKindOf(RUNTIME_CLASS(CBezSect))) {
            a = static_cast<CBezSect*>(sect)->GetControlPoint(0);
            b = static_cast<CBezSect*>(sect)->GetControlPoint(3);
        } else {
            a = sect->GetPointAt(0.0f);
            b = sect->GetPointAt(1.0f);
        }
    };
    CFPoint unused;
    // A curve of one section passes through both calls, and the end not wanted goes to the unused
    // point.
    endsOf(curve.GetAt(0), first, unused);
    endsOf(curve.GetAt(curve.GetSize() - 1), unused, last);
    if (!IsArcKind(m_DeformKind)) {
        m_Trans.Transform(&first.x, &first.y);
        m_Trans.Transform(&last.x, &last.y);
    }
    *start = CPoint(CEMath::round(first.x), CEMath::round(first.y));
    *end = CPoint(CEMath::round(last.x), CEMath::round(last.y));
}

// ---- Drawing.

void CEmbDText::DrawCurveArray(CDC* dc, CCurveSectArray& curve, CPoint* start, CPoint* end, IDesignView& view,
                               BOOL inDesignUnits) {
    // Arc curves are already in design space; applying the placement to them would move them
    // twice.
    const bool placed = !IsArcKind(m_DeformKind);
    auto toScreen = [&](CFPoint p) {
        if (placed)
            m_Trans.Transform(&p.x, &p.y);
        CPoint q(CEMath::round(p.x), CEMath::round(p.y));
        if (!inDesignUnits)
            view.LogicalToDevicePoint(q);
        return q;
    };
    for (int i = 0; i < curve.GetSize(); ++i) {
        CCurveSect* sect = curve.GetAt(i);
        if (sect->IsKindOf(RUNTIME_CLASS(CBezSect))) {
            const CBezSect* bez = static_cast<CBezSect*>(sect);
            const CPoint p0 = toScreen(bez->GetControlPoint(0));
            // Only the first section moves the pen. Later ones continue from the current position,
            // which PolyBezierTo and LineTo both advance, so the sections must follow one another
            // end to end. An empty curve leaves the start and end points unwritten.
            if (i == 0) {
                dc->MoveTo(p0);
                *start = p0;
            }
            const POINT rest[3] = {toScreen(bez->GetControlPoint(1)), toScreen(bez->GetControlPoint(2)),
                                   toScreen(bez->GetControlPoint(3))};
            dc->PolyBezierTo(rest, 3);
            *end = rest[2];
        } else {
            const CPoint p0 = toScreen(sect->GetPointAt(0.0f)), p1 = toScreen(sect->GetPointAt(1.0f));
            if (i == 0) {
                dc->MoveTo(p0);
                *start = p0;
            }
            dc->LineTo(p1);
            *end = p1;
        }
    }
}

void CEmbDText::DrawDeformHandles(IDesignView& view, BOOL skipWhenFramed) {
    if (skipWhenFramed && m_bFrame)
        return;
    const std::unique_ptr<CDC> dc = view.GetClientDC();
    if (!dc)
        return;
    DrawDeformFrame(view, dc.get(), FALSE, TRUE);
}

void CEmbDText::DrawDeformFrame(IDesignView& view, CDC* dc, BOOL inDesignUnits, BOOL xorMode) {
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 0, m_bFrame ? RGB(255, 0, 0) : RGB(0, 0, 0)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    // With R2_NOTXORPEN a second identical drawing restores the pixels, which is how the outline
    // is erased. Only a framed text with xorMode off is drawn with plain copying.
    const int oldMix = dc->SetROP2(!m_bFrame || xorMode ? R2_NOTXORPEN : R2_COPYPEN);
    auto drawClosed = [&](CCurveSectArray& upper, CCurveSectArray& lower) {
        CPoint s1, e1, s2, e2;
        DrawCurveArray(dc, upper, &s1, &e1, view, inDesignUnits);
        DrawCurveArray(dc, lower, &s2, &e2, view, inDesignUnits);
        // The end points are set only for a curve that has sections, so the two joining sides are
        // drawn only when both curves have length.
        if (upper.GetLength() > 0 && lower.GetLength() > 0) {
            dc->MoveTo(s1);
            dc->LineTo(s2);
            dc->MoveTo(e1);
            dc->LineTo(e2);
        }
    };
    if (!m_bFrame || !IsArcKind(m_DeformKind)) {
        drawClosed(m_Envelope.m_TopCurve, m_Envelope.m_BottomCurve);
    } else if (m_pArcCircle) {
        // A framed arc shows its frame as a sector of the ring.
        UpdateFrameCorners();
        auto dist = [](const CPoint& a, const CPoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); };
        const double g = m_bVertical ? GetMaxLetterWidthInDesign() : GetMaxLetterHeightInDesign();
        const double height = dist(m_FrameCorners[1], m_FrameCorners[3]);
        const double width = dist(m_FrameCorners[0], m_FrameCorners[1]);
        // Fa is the frame's extent across the run and Fw its extent along it; vertical writing
        // swaps the two sides.
        const double Fa = m_bVertical ? width : height, Fw = m_bVertical ? height : width;
        // The frame's width as an angle of the circle, in degrees.
        const double span = m_ArcRadius != 0 ? std::min(Fw / m_ArcRadius * 180.0 / kHandlePi, 360.0) : 0.0;
        // The sector is centred on the direction of the height handle. With rotation 0, radius
        // 1000 and Fw 1570.8 the span is 90 degrees, from -135 to -45.
        const float a1 = float(std::fmod(m_ArcRotation - 90.0 - span / 2, 360.0));
        const float a2 = float(std::fmod(m_ArcRotation - 90.0 + span / 2, 360.0));
        // How far the ring's inner edge lies inside the circle. With Fa 300, g 200 and placement 1
        // it is 50, so the ring reaches from radius - 50 to radius + 250 and the letters have 50
        // free on either side.
        double offset = 0.0;
        if (m_FrameVPlacement == 1)
            offset = (Fa - g) / 2;
        else if ((m_FrameVPlacement == 0 && m_DeformKind == kArcUp) || (m_FrameVPlacement == 2 && m_DeformKind == kArcDown))
            offset = Fa - g;
        // The angles already hold the arc's rotation: the arcs are made in the circle's design
        // rectangle as they are.
        const CRect rect = *m_pArcCircle->GetShapeRect();
        const int shrink = CEMath::round(offset), grow = CEMath::round(Fa);
        CCurveSectArray arcs[2];
        for (int k = 0; k < 2; ++k) {
            CRect r = rect;
            r.InflateRect(-shrink, -shrink);
            // Growth is added to the shrunken rectangle, so the outer arc stays exactly Fa from
            // the inner one.
            if (k == 1)
                r.InflateRect(grow, grow);
            CAnchorPoints ring;
            int i1 = 0, i2 = 0;
            CEmbCirc::InsertArcPoints(r, a1, a2, ring, i1, i2, 1);
            CPolylineBufI line;
            // An arc that cannot be flattened stays empty, and drawClosed then leaves out the
            // joining sides.
            if (!CEmbCirc::FlattenAnchorRun(ring, i1, i2, line))
                continue;
            for (int i = 1; i < line.m_nCount; ++i) {
                const CPoint a = line.m_pBuf[size_t(i - 1)], b = line.m_pBuf[size_t(i)];
                arcs[k].AddLine(CFPoint(float(a.x), float(a.y)), CFPoint(float(b.x), float(b.y)));
            }
        }
        drawClosed(arcs[0], arcs[1]);
    }
    dc->SetROP2(oldMix);
    dc->SelectObject(oldPen);
}

void CEmbDText::DrawAllLetterShapesXor(IDesignView&) {
    for (auto& letter : m_Letters)
        letter->DrawShapeXor();
}

void CEmbDText::DrawDeformHandleMarks(IDesignView& view, BOOL xorMode) {
    const std::unique_ptr<CDC> dc = view.GetClientDC();
    if (!dc)
        return;
    CPen pen;
    CBrush brush;
    // Nothing has been selected into the context yet, so leaving here needs no restoring.
    if (!pen.CreatePen(xorMode ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0)) || !brush.CreateSolidBrush(RGB(0, 255, 0)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    const int oldMix = dc->SetROP2(xorMode ? R2_NOTXORPEN : R2_COPYPEN);
    const bool arc = IsArcKind(m_DeformKind);
    const float turn = arc ? m_ArcRotation : 0.0f;
    // Polyline draws edges only and ignores the brush; Polygon closes the shape and fills it
    // green.
    auto draw = [&](const std::vector<POINT>& shape) {
        if (xorMode)
            dc->Polyline(shape.data(), int(shape.size()));
        else
            dc->Polygon(shape.data(), int(shape.size()));
    };
    const std::vector<POINT> diamond = HandleShape(kRateDiamond, 4, RateHandleCentre(view), turn);
    draw(diamond);
    // The diagonal across the drag direction.
    if (IsRateHandleVertical()) {
        // Points 1 and 3 are the diamond's left and right corners, 0 and 2 its top and bottom.
        dc->MoveTo(diamond[1]);
        dc->LineTo(diamond[3]);
    } else {
        dc->MoveTo(diamond[0]);
        dc->LineTo(diamond[2]);
    }
    if (arc) {
        draw(HandleShape(kArrowAlong, 10, ArcRotationHandleCentre(view), turn));
        if (!m_bFrame)
            draw(HandleShape(kArrowAcross, 10, ArcHeightHandleCentre(view), turn));
    }
    // The context is declared before the pen and brush and so outlives them; both must be
    // deselected before they are destroyed.
    dc->SetROP2(oldMix);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}
