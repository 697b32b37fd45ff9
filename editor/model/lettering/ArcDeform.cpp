// The arc kinds of the deformed text: the arc's numbers from the rate, the circle the text owns,
// the letters placed along it, the two circle polylines that serve as its envelope, the arc
// rotation, and the arc a version-80 design converts into a text on a path.
#include "editor/model/lettering/EmbDText.h"

#include "editor/model/lettering/FontServices.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include "geometry/EMath.h"
#include "geometry/PolylineBuf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// The arc is held as a centre, radius and rotation, which InitArcFromRate derives from the deform
// rate and SetArcRotation turns. BuildArcCircle makes the circle object from these numbers, and
// LayoutLettersOnArc and BuildArcEnvelope then read it, so it must be built first; without it
// neither places anything. BuildArcForPathText stands apart: it works from the rate again and puts
// an open arc into the same circle member, leaving the stored numbers alone.
constexpr double kArcPi = 3.14159265358979323846;
// Caps the radius derived from a small rate: a run of 1000 at 1 percent would need a radius of
// about 15915 and gets 10000.
constexpr float kArcMaxRadius = 10000.0f;
// Beyond this (100 m) no circle is laid out: a damaged record's arc would only flatten without end.
constexpr double kArcLayoutLimit = 1e6;

double ArcRadians(double degrees) { return degrees * kArcPi / 180.0; }

// Truncation towards zero held to the int range.
int ArcTrunc(double v) {
    // Only NaN differs from itself; it has to be caught here because clamping would let it through
    // to the int conversion, which is undefined for it.
    if (!(v == v))
        return 0;
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

// The first operand is widened before the subtraction, so corners far apart cannot overflow an
// int.
double ArcCornerDistance(const CPoint& a, const CPoint& b) { return std::hypot(double(b.x) - a.x, double(b.y) - a.y); }

// Such a letter counts as already turned for vertical text: it advances by its width and is not
// given the extra quarter turn.
bool ArcStandsTurned(const CLetter& letter) { return letter.IsTrueType() && letter.IsVerticalFace(); }

} // namespace

// The 270 degrees put the anchor of an unrotated arc at the smallest y of the circle: centre (100,
// 200) with radius 50 gives (100, 150).
CFPoint CEmbDText::ArcAnchor() const {
    const double a = ArcRadians(double(m_ArcRotation) + 270.0);
    return CFPoint(float(m_ArcCenterX + double(m_ArcRadius) * std::cos(a)),
                   float(m_ArcCenterY + double(m_ArcRadius) * std::sin(a)));
}

float CEmbDText::LetterExtentAcross() const {
    return m_bVertical ? GetMaxLetterWidthInDesign() : GetMaxLetterHeightInDesign();
}

// A value of 1 for which measures the frame's run, any other value the letters'. The result is the
// third measured value, with the first added when spacing is wanted; the other three are dropped.
float CEmbDText::GetRunLength(int which, BOOL withSpacing) {
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f, e = 0.0f;
    if (which == 1)
        MeasureFrameLetterRun(&a, &b, &c, &d, &e);
    else
        MeasureLetterRun(&a, &b, &c, &d, &e);
    return withSpacing ? a + c : c;
}

void CEmbDText::InitArcFromRate() {
    // The rate is the percentage of the full circle that the run covers: a run of 1000 at rate 50
    // gives a radius of 1000 / (0.5 * 2 pi), about 318. The floor of 0.01 keeps a zero or negative
    // rate out of the divisor.
    const double r = std::max(double(m_DeformRate) / 100.0, 0.01);
    const int which = m_bFrame && m_Letters.empty() ? 1 : 0;
    const double run = GetRunLength(which, FALSE);
    const double radius = std::min(run / (r * 2.0 * kArcPi), double(kArcMaxRadius));
    const CPoint base = GetBasePoint();
    double px = base.x, py = base.y;
    double rot = m_Trans.RotateAngle();
    // Moves from the base point to the middle of the run along the text's direction: half a run
    // forward for alignment 0, half a run back for 2, and nothing for other values.
    if (m_Alignment == 0) {
        px += run / 2 * std::cos(ArcRadians(rot));
        py += run / 2 * std::sin(ArcRadians(rot));
    } else if (m_Alignment == 2) {
        px -= run / 2 * std::cos(ArcRadians(rot));
        py -= run / 2 * std::sin(ArcRadians(rot));
    }
    double d = radius;
    // For the downward arc the centre goes to the other side of the base point, a letter height
    // further off. With base y 0, radius 318 and height 100 the centre is at y -418 and the
    // circle's nearest point at -100, leaving the letters the room between.
    if (m_DeformKind == kArcDown) {
        rot += 180.0;
        d = radius + GetMaxLetterHeightInDesign();
    }
    m_ArcRadius = float(radius);
    m_ArcCenterX = float(px - d * std::cos(ArcRadians(rot + 270.0)));
    m_ArcCenterY = float(py - d * std::sin(ArcRadians(rot + 270.0)));
    m_ArcRotation = float(rot);
}

void CEmbDText::SetArcRotation(float angle) {
    if (!IsArcKind(m_DeformKind))
        return;
    // The angle is added to the present rotation, it does not replace it.
    m_ArcRotation += angle;
    // Turning about the arc's centre takes these three steps in this order: centre to the origin,
    // turn, and back.
    CAffineTrans turn;
    turn.Translate(-m_ArcCenterX, -m_ArcCenterY);
    turn.Rotate(angle);
    turn.Translate(m_ArcCenterX, m_ArcCenterY);
    // A stamp's angle counts the other way round from the turn.
    for (CStampInfo& stamp : m_Stamps) {
        // The added 360 keeps the sum positive for ordinary angles before the remainder is taken:
        // a stamp at 30 turned by 90 becomes 300.
        turn.Transform(&stamp.m_nCenterX, &stamp.m_nCenterY);
        stamp.m_nAngle = int(double(stamp.m_nAngle) + 360.0 - double(angle) + 0.5) % 360;
    }
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

std::unique_ptr<CEmbCirc> CEmbDText::MakeArcCircle(float r) const {
    const int left = ArcTrunc(double(m_ArcCenterX) - r), top = ArcTrunc(double(m_ArcCenterY) - r);
    // Right and bottom are measured from the truncated left and top, not from the exact centre:
    // centre 100.7 with radius 50.5 gives 50 to 151.
    const CRect rect(left, top, ArcTrunc(left + 2.0 * r), ArcTrunc(top + 2.0 * r));
    auto circle = std::make_unique<CEmbCirc>(m_Services, rect, CircleEllipse);
    circle->SetLineSew(FALSE, TRUE);
    circle->SetRegionSew(FALSE, TRUE);
    const int cx = ArcTrunc(m_ArcCenterX), cy = ArcTrunc(m_ArcCenterY);
    // The circle's outline runs from its bottom through its left side, so its middle is at the
    // top, where the anchor of rotation 0 lies; a mirroring keeps it there.
    if (m_Trans.Det() < 0) {
        circle->ClearMovedMark(TRUE);
        circle->Scale(cx, cy, -1.0f, 1.0f);
    }
    circle->ClearMovedMark(TRUE);
    // The turn must follow the mirroring; mirrored afterwards, a rotation of 30 would come out as
    // -30.
    circle->Rotate(cx, cy, m_ArcRotation);
    return circle;
}

void CEmbDText::BuildArcCircle() {
    // Works on a copy, so the room a frame adds never gets into the stored radius and cannot build
    // up over repeated calls.
    float r = m_ArcRadius;
    if (m_bFrame && m_bFrameMode) {
        // Across the text: the frame's extent and the letters'.
        const double F = m_bVertical ? ArcCornerDistance(m_FrameCorners[1], m_FrameCorners[0])
                                     : ArcCornerDistance(m_FrameCorners[1], m_FrameCorners[3]);
        const double g = m_bVertical ? GetMaxLetterWidthInDesign() : GetMaxLetterHeightInDesign();
        // The spare room is the frame's extent less the letters'. With 500 and 300, placement 1
        // adds 100, and an upward arc with placement 0 or a downward one with 2 adds 200; other
        // combinations keep the radius. Letters larger than the frame make the radius shrink.
        const int placement = m_FrameVPlacement;
        if (placement == 1)
            r = float(r + (F - g) / 2);
        else if ((m_DeformKind == kArcUp && placement == 0) || (m_DeformKind == kArcDown && placement == 2))
            r = float(r + (F - g));
    }
    // Dropped before the check, so numbers that cannot be laid out leave no circle instead of a
    // stale one. The condition is a negated "all in range" so that NaN is refused too.
    m_pArcCircle.reset();
    if (!(r >= 0 && r <= kArcLayoutLimit && std::fabs(m_ArcCenterX) <= kArcLayoutLimit &&
          std::fabs(m_ArcCenterY) <= kArcLayoutLimit))
        return;
    m_pArcCircle = MakeArcCircle(r);
}

void CEmbDText::LayoutLettersOnArc() {
    if (!m_pArcCircle)
        return;
    CEmbCirc& circle = *m_pArcCircle;
    const BOOL up = m_DeformKind == kArcUp ? TRUE : FALSE;
    const bool horizontal = !m_bVertical;
    const float det = m_Trans.Det();
    // A mirrored transformation swaps the two cases, so an upward arc then starts from 180 degrees
    // and a downward one from 0.
    const float baseAngle = (det >= 0 && up) || (det < 0 && !up) ? 0.0f : 180.0f;

    // The faces follow the writing direction, by the ordinary layout's own rule: a face that
    // cannot be switched is reported once and kept, and the placement goes on.
    int mismatched = 0;
    // Counted before any face is switched, since the switching changes what is compared; the same
    // count then decides both the start and the end of the progress display, which keeps them
    // paired.
    for (const auto& letter : m_Letters)
        if (letter->IsTrueType() && (letter->IsVerticalFace() ? 1 : 0) != (m_bVertical ? 1 : 0) &&
            letter->HasVerticalFace(m_bVertical))
            ++mismatched;
    IFontServices* fonts = m_Services.pFonts;
    if (mismatched > 0 && fonts)
        fonts->BeginTrueTypeProgress(2 * mismatched);
    m_bFaceFailureReported = false;
    for (auto& letter : m_Letters)
        MatchFaceToDirection(*letter);
    if (mismatched > 0 && fonts)
        fonts->EndTrueTypeProgress();

    double start = 0.0;
    // The start is the distance from the circle's middle back to the text's beginning. In a frame
    // 1000 wide, a text of 600 starts 500 back for placement 0 (at the frame's edge), 300 back for
    // 1 (centred) and 100 back for the rest, so that it ends 500 past the middle.
    if (m_bFrame) {
        const double Wf = horizontal ? ArcCornerDistance(m_FrameCorners[0], m_FrameCorners[1])
                                     : ArcCornerDistance(m_FrameCorners[1], m_FrameCorners[3]);
        const double T = GetRunLength(0, TRUE);
        if (!m_bFrameMode)
            start = T / 2;
        else if (m_FrameHPlacement == 0)
            start = Wf / 2;
        else if (m_FrameHPlacement == 1)
            start = T / 2;
        else
            start = T - Wf / 2;
    } else {
        start = GetRunLength(0, TRUE) / 2;
    }
    // Parameter 0.5 is the middle of the outline. This walk goes against the writing direction,
    // hence !up, while the letters below advance with up.
    float p = circle.OffsetOutlineParam(0.5f, !up, ArcTrunc(start));

    auto advance = [horizontal](const CLetter& letter) {
        return horizontal || ArcStandsTurned(letter) ? letter.GetWidth() : letter.m_Size * letter.m_Scale;
    };
    const CLetter* previous = nullptr;
    for (auto& owned : m_Letters) {
        CLetter& letter = *owned;
        const float adv = advance(letter);
        // Steps run from letter centre to letter centre. With advances 40 and 60, spacing 5 and no
        // shift, the first step is 20 and the second 20 + 5 + 30 = 55.
        const float step = previous ? advance(*previous) / 2 + m_TextSpacing + letter.m_ShiftX + adv / 2
                                    : letter.m_ShiftX + adv / 2;
        // The step is in the text's own measure and has to be converted before it is walked along
        // the circle, which is in design units.
        const float length = horizontal ? LocalToDesignLengthX(step) : LocalToDesignLengthY(step);
        // The parameter carries over from letter to letter, so changing one letter's step moves
        // all the letters after it.
        p = circle.OffsetOutlineParam(p, up, ArcTrunc(length));
        const CPoint at = circle.GetOutlinePoint(p);
        float angle = baseAngle + circle.GetOutlineAngle(p);
        if (!horizontal && !ArcStandsTurned(letter))
            angle -= 90.0f;
        letter.m_LayoutX = float(at.x);
        letter.m_LayoutY = float(at.y);
        letter.m_LayoutAngle = letter.m_BaselineAngle = angle;
        previous = &letter;
    }
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbDText::BuildArcEnvelope() {
    CCurveSectArray& bottom = m_Envelope.m_BottomCurve;
    CCurveSectArray& top = m_Envelope.m_TopCurve;
    // Emptied before the check, so a text without a circle ends up with an empty envelope and not
    // its former one.
    bottom.RemoveAll();
    top.RemoveAll();
    if (!m_pArcCircle)
        return;
    CPolylineBufI outline;
    m_pArcCircle->GetOutline(outline);
    double total = 0.0;
    std::vector<double> cumulative;
    for (int i = 1; i < outline.m_nCount; ++i) {
        const CPoint a = outline.m_pBuf[size_t(i - 1)], b = outline.m_pBuf[size_t(i)];
        bottom.AddLine(CFPoint(float(a.x), float(a.y)), CFPoint(float(b.x), float(b.y)));
        total += ArcCornerDistance(a, b);
        // Entry i holds the length up to outline point i + 1, which is why the search below takes
        // that point.
        cumulative.push_back(total);
    }
    // The rate handle sits at the text's end along the circle, on a point of the polyline.
    const double run = GetRunLength(0, FALSE);
    // The text is centred on the middle of the outline, so its end lies half a run to one side:
    // for a length of 2000 and a run of 600, at 1300 upward or 700 downward.
    const double goal = m_DeformKind == kArcUp ? (total + run) / 2 : (total - run) / 2;
    if (outline.m_nCount > 0) {
        CPoint handle = outline.m_pBuf[0];
        // A run longer than the circumference puts the goal outside the outline; the handle then
        // stays on the last point, or on the first when the goal is not positive.
        if (goal > total) {
            handle = outline.m_pBuf[size_t(outline.m_nCount - 1)];
        } else if (goal > 0) {
            for (size_t i = 0; i < cumulative.size(); ++i)
                if (cumulative[i] >= goal && (i == 0 || cumulative[i - 1] < goal)) {
                    // Takes the first point at or past the goal, so the handle can lie up to one
                    // polyline segment beyond the exact end.
                    handle = outline.m_pBuf[i + 1];
                    break;
                }
        }
        m_Envelope.m_RateHandle = CFPoint(float(handle.x), float(handle.y));
    }
    // The ring the letters occupy: the same circle grown by the letters' extent across.
    if (!(double(m_ArcRadius) + LetterExtentAcross() <= kArcLayoutLimit))
        return;
    const std::unique_ptr<CEmbCirc> outer = MakeArcCircle(float(double(m_ArcRadius) + ArcTrunc(LetterExtentAcross())));
    CPolylineBufI ring;
    outer->GetOutline(ring);
    for (int i = 1; i < ring.m_nCount; ++i) {
        const CPoint a = ring.m_pBuf[size_t(i - 1)], b = ring.m_pBuf[size_t(i)];
        top.AddLine(CFPoint(float(a.x), float(a.y)), CFPoint(float(b.x), float(b.y)));
    }
    top.GetLength();
    bottom.GetLength();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbDText::BuildArcForPathText() {
    const double r = std::max(double(m_DeformRate) / 100.0, 0.01);
    // Unlike the run in InitArcFromRate, this one includes the spacing.
    const double run = GetRunLength(0, TRUE);
    const double radius = std::min(run / (2.0 * kArcPi * r), double(kArcMaxRadius));
    const CPoint base = GetBasePoint();
    double px = base.x, py = base.y;
    double rot = m_Trans.RotateAngle();
    if (m_Alignment == 0) {
        px += run / 2 * std::cos(ArcRadians(rot));
        py += run / 2 * std::sin(ArcRadians(rot));
    } else if (m_Alignment == 2) {
        px -= run / 2 * std::cos(ArcRadians(rot));
        py -= run / 2 * std::sin(ArcRadians(rot));
    }
    // The top of the box is at the base point's y, so the unturned circle touches the middle of
    // the run with its topmost point.
    const int left = ArcTrunc(px - radius), top = ArcTrunc(py);
    const CRect rect(left, top, ArcTrunc(left + 2 * radius), ArcTrunc(top + 2 * radius));
    if (m_DeformKind == kArcDown)
        rot += 180.0;
    // A circle of radius 0 covers no angle.
    const double theta = radius > 0 ? run / radius : 0.0;
    // The arc is centred on 270 degrees, the top of the circle. At rate 50 the run covers half of
    // it, from 180 to 360 degrees; at rate 25 it goes from 225 to 315.
    const float startAngle = float(((kArcPi - theta) / 2 + kArcPi) * 57.29577951308232);
    const float endAngle = float(((theta + kArcPi) / 2 + kArcPi) * 57.29577951308232);
    m_pArcCircle.reset();
    m_pArcCircle = std::make_unique<CEmbCirc>(m_Services, rect, CircleArc, startAngle, endAngle);
    m_pArcCircle->SetLineSew(FALSE, TRUE);
    m_pArcCircle->SetRegionSew(FALSE, TRUE);
    const int cx = ArcTrunc(px), cy = ArcTrunc(py);
    if (m_Trans.Det() < 0) {
        float m11 = 0, m12 = 0, m21 = 0, m22 = 0, dx = 0, dy = 0;
        m_Trans.Matrix(&m11, &m12, &m21, &m22, &dx, &dy);
        m_pArcCircle->ClearMovedMark(TRUE);
        // The sign of m11 chooses the axis: negative mirrors left to right and takes half a turn
        // off the rotation, otherwise the mirroring is top to bottom and the rotation stays.
        if (m11 < 0) {
            m_pArcCircle->Scale(cx, cy, -1.0f, 1.0f);
            rot -= 180.0;
        } else {
            m_pArcCircle->Scale(cx, cy, 1.0f, -1.0f);
        }
    }
    m_pArcCircle->ClearMovedMark(TRUE);
    // The pivot is the middle of the run, not the circle's centre, so that point stays put; the
    // half turn added for a downward arc thereby swings the circle to its other side.
    m_pArcCircle->Rotate(cx, cy, float(rot));
}

void CEmbDText::GetArcOuterRect(CRect* rect) {
    if (!IsArcKind(m_DeformKind)) {
        *rect = CRect(0, 0, 0, 0);
        return;
    }
    // The square encloses the whole circle plus the letter height, not just the part the text
    // covers, so it does not depend on the rotation. Centre (0, 0), radius 300 and height 100 give
    // -400 to 400 both ways.
    const double e = double(GetMaxLetterHeightInDesign()) + m_ArcRadius;
    *rect = CRect(CEMath::round(m_ArcCenterX - e), CEMath::round(m_ArcCenterY - e), CEMath::round(m_ArcCenterX + e),
                  CEMath::round(m_ArcCenterY + e));
}
