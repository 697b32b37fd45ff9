// The deformed text: construction, the record, kinds and rates, the envelope's extents and
// bound rectangle, the frame operations made on an undeformed copy, and the geometry
// operations. The arc kinds are in ArcDeform.cpp, the handles in DeformHandles.cpp.
#include "editor/model/lettering/EmbDText.h"

#include "editor/model/objects/base/RecordMedium.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include "geometry/EMath.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CEmbDText, CEmbNText, 0)

namespace {

// Design files before this version hold the rate alone, as whole percent.
constexpr int kFullDeformRecordVersion = 90;
// Up to this version the first letter of a line kept no shift of its own.
constexpr int kUnshiftedLineStartVersion = 60;
constexpr int kDeformAnchorMiddleLeft = 3;
constexpr double kDeformPi = 3.14159265358979323846;

// Serialize reads its numbers through this before it changes any member, so the exception for an
// infinity or a NaN leaves the text as it was.
float DeformRecordFloat(CArchive& ar) {
    float value = 0.0f;
    ar >> value;
    if (!std::isfinite(value))
        throw CArchiveException(CArchiveException::genericException,
                                CString("a deformed text's number is not finite"));
    return value;
}

} // namespace

CEmbDText::CEmbDText() = default;

// Nothing is laid out here: the caller has to run RecalcLayout, as RebaseFrame does with its
// temporary text. The arc numbers are derived from m_DeformRate, so the initializer list must have
// set it first.
CEmbDText::CEmbDText(const CEmbNText& text, int kind, float rate)
    : CEmbNText(text), m_DeformKind(kind), m_DeformRate(rate) {
    if (IsArcKind(kind))
        InitArcFromRate();
    m_bValid = FALSE;
}

CEmbDText::CEmbDText(const CEmbNText& text, int kind, float rate, float radius, float centreX, float centreY,
                     float rotation)
    : CEmbNText(text), m_DeformKind(kind), m_DeformRate(rate), m_ArcRadius(radius), m_ArcCenterX(centreX),
      m_ArcCenterY(centreY), m_ArcRotation(rotation) {
    m_bValid = FALSE;
}

CEmbDText::CEmbDText(const CEmbDText& other)
    : CEmbNText(other), m_DeformKind(other.m_DeformKind), m_DeformRate(other.m_DeformRate),
      m_ArcRadius(other.m_ArcRadius), m_ArcCenterX(other.m_ArcCenterX), m_ArcCenterY(other.m_ArcCenterY),
      m_ArcRotation(other.m_ArcRotation), m_Envelope(other.m_Envelope), m_FramePlacement(other.m_FramePlacement) {
    // The circle is owned through a unique_ptr, so the copy needs a clone of its own; sharing the
    // pointer would delete it twice. A source that has no circle yet leaves this one null too.
    if (other.m_pArcCircle) {
        std::unique_ptr<CEmbObj> clone = other.m_pArcCircle->Clone();
        m_pArcCircle.reset(static_cast<CEmbCirc*>(clone.release()));
    }
}

CEmbDText::~CEmbDText() = default;

std::unique_ptr<CEmbObj> CEmbDText::Clone() const { return std::make_unique<CEmbDText>(*this); }

// ---- Kinds and rates.

int CEmbDText::GetDeformKindGroup(int kind) {
    // The groups cover kinds 0 to 25 without gaps; any other number, such as 40 or -1, falls
    // through to group 8, so the answer is always between 1 and 8.
    if (kind >= 0 && kind <= 5)
        return 1;
    if (kind == 6 || kind == 7)
        return 2;
    if (kind == 8 || kind == 9)
        return 3;
    if (kind == 10 || kind == 11)
        return 4;
    if (kind >= 12 && kind <= 17)
        return 5;
    if (kind >= 18 && kind <= 23)
        return 6;
    if (IsArcKind(kind))
        return 7;
    return 8;
}

float CEmbDText::GetDefaultDeformRate(int kind) {
    // Indexed by the group: kind 6 is in group 2 and gets 30, kind 24 is in group 7 and gets 30,
    // an unknown kind is in group 8 and gets 50. Entry 0 only fills the place of a group that
    // GetDeformKindGroup never answers. A new group needs a new entry here.
    static constexpr float kGroupRates[9] = {50.0f, 50.0f, 30.0f, 20.0f, 10.0f, 50.0f, 20.0f, 30.0f, 50.0f};
    return kGroupRates[GetDeformKindGroup(kind)];
}

void CEmbDText::SetDeformKind(int kind) {
    if (kind == m_DeformKind)
        return;
    // Kept because m_DeformKind is overwritten next, and the branch below depends on where the
    // change came from. A change from an arc to an envelope kind leaves both the rate and the arc
    // numbers as they are.
    const int old = m_DeformKind;
    m_DeformKind = kind;
    if (IsArcKind(kind)) {
        if (IsArcKind(old)) {
            // The circle flips to the other side of the letters; the anchor becomes their far edge.
            const CFPoint anchor = ArcAnchor();
            const float h = GetMaxLetterHeightInDesign();
            const double a = (double(m_ArcRotation) + 90.0) * kDeformPi / 180.0;
            // The centre moves through the old anchor to h + radius beyond it, and the half turn
            // points the new anchor back at the old centre. With centre (0, 0), radius 1000,
            // rotation 0 and h 200, the anchor is (0, -1000); the centre becomes (0, -2200), the
            // rotation 180 and the new anchor (0, -1200), which is 200 from the old one.
            m_ArcCenterX = float(anchor.x - (double(h) + m_ArcRadius) * std::cos(a));
            m_ArcCenterY = float(anchor.y - (double(h) + m_ArcRadius) * std::sin(a));
            m_ArcRotation += 180.0f;
        } else {
            // The rate must be set before InitArcFromRate, which derives the arc from it; an
            // envelope's rate would otherwise be taken as an arc rate.
            m_DeformRate = GetDefaultDeformRate(kind);
            InitArcFromRate();
        }
    }
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbDText::SetDeformRate(float rate) {
    if (IsArcKind(m_DeformKind)) {
        // The lower limit keeps the division below away from zero and from negative rates. It
        // applies to the arc kinds only; envelope kinds take the number unchanged.
        rate = std::max(rate, 0.00001f);
        // Radius times rate stays constant: radius 1000 at rate 30 becomes 500 at rate 60. Rate 1
        // would give 30000, so the radius stops at 10000 and the rate is set back to 3 to keep the
        // product. Both formulas need the old m_ArcRadius and m_DeformRate, which are therefore
        // replaced only afterwards.
        float radius = m_ArcRadius * m_DeformRate / rate;
        if (radius > 10000.0f) {
            radius = 10000.0f;
            rate = m_ArcRadius * m_DeformRate / 10000.0f;
        }
        // The anchor stays: the centre moves along the line to it by the change of radius.
        const double a = (double(m_ArcRotation) + 270.0) * kDeformPi / 180.0;
        // With centre (0, 0), rotation 0 and a radius going from 1000 to 500, the centre moves to
        // (0, -500) and the anchor stays at (0, -1000). This has to run before m_ArcRadius takes
        // the new value, because the difference of the two radii is the distance moved.
        m_ArcCenterX = float(m_ArcCenterX - (double(radius) - m_ArcRadius) * std::cos(a));
        m_ArcCenterY = float(m_ArcCenterY - (double(radius) - m_ArcRadius) * std::sin(a));
        m_ArcRadius = radius;
    }
    m_DeformRate = rate;
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

// ---- Layout.

int CEmbDText::GetLetterAnchor() const {
    // Kind 24 sets the letters on the circle by their bottom edge, kind 25 by their top edge;
    // vertical writing uses the left and the right edge instead. The anchor thus changes with the
    // kind, which is why SetDeformKind lays the text out again.
    if (m_DeformKind == kArcUp)
        return m_bVertical == 1 ? kDeformAnchorMiddleLeft : CLetter::AnchorBottomCentre;
    if (m_DeformKind == kArcDown)
        return m_bVertical == 1 ? CLetter::AnchorMiddleRight : CLetter::AnchorTopCentre;
    return CEmbNText::GetLetterAnchor();
}

int CEmbDText::GetVerticalFaceAnchor() const {
    if (m_DeformKind == kArcUp)
        return CLetter::AnchorBottomCentre;
    if (m_DeformKind == kArcDown)
        return CLetter::AnchorTopCentre;
    return CEmbNText::GetVerticalFaceAnchor();
}

void CEmbDText::RecalcLayout() {
    if (IsEnvelopeKind(m_DeformKind)) {
        // The order matters: the extents are measured on the letters just laid out, the curves are
        // built over those extents, and the frame update then maps the extents through the
        // finished curves. Swapping any two steps would use values of the previous layout.
        LayoutLetters(m_Letters);
        CalcEnvelopeExtents();
        BuildEnvelope();
        UpdateLetterFrames();
        m_bValid = FALSE;
        return;
    }
    if (IsArcKind(m_DeformKind)) {
        // The circle comes first because the letters are placed along it.
        BuildArcCircle();
        LayoutLettersOnArc();
        BuildEnvelope();
        CEmbText::UpdateLetterFrames();
        m_bValid = FALSE;
        InvalidateLetters();
        return;
    }
    // A kind no deformation knows (a damaged record): the letters stand as ordinary text.
    CEmbNText::RecalcLayout();
}

void CEmbDText::UpdateLetterFrames() {
    CEmbText::UpdateLetterFrames();
    // The arc kinds keep the text's own frames: their envelope extents are not kept current.
    if (!IsEnvelopeKind(m_DeformKind) || m_Letters.empty())
        return;
    CRect deformed;
    GetDeformedBoundRect(&deformed);
    m_rcBound.UnionRect(m_rcBound, deformed);
}

void CEmbDText::AppendLetterPlacement(const CLetter& letter, CAffineTrans& trans, BOOL withOwner) {
    if (!IsArcKind(m_DeformKind)) {
        CEmbText::AppendLetterPlacement(letter, trans, withOwner);
        return;
    }
    // The letters stand on the circle in design space: the placement only scales them.
    if (withOwner)
        AppendUnrotatedOwner(trans, m_Trans);
    // Operations are appended, so the letter is scaled, then turned about its own origin, then
    // moved to its place. Translating before the turn would swing the letter away from its place
    // on the circle.
    trans.Rotate(letter.m_LayoutAngle);
    trans.Translate(letter.m_LayoutX, letter.m_LayoutY);
}

// ---- Envelope.

void CEmbDText::CalcEnvelopeExtents() {
    // A text in frame mode is measured on its frame letters if it has some. Those stand in the
    // frame's units, so the result is taken back through the fit at the end.
    const bool frameLetters = m_bFrameMode && !m_FrameLetters.empty();
    const CLetterList& letters = frameLetters ? m_FrameLetters : m_Letters;
    CDeformEnvelope& e = m_Envelope;
    bool first = true;
    for (const auto& letter : letters) {
        CFPoint in[4], out[4];
        // Each letter is measured twice, with two different boxes. Top and bottom come from the
        // first box only; the second adds nothing but the outer left and right.
        letter->GetBoxCorners(TRUE, FALSE, &in[0], &in[1], &in[2], &in[3]);
        letter->GetBoxCorners(FALSE, FALSE, &out[0], &out[1], &out[2], &out[3]);
        const float il = CEMath::min4(in[0].x, in[1].x, in[2].x, in[3].x);
        const float ir = CEMath::max4(in[0].x, in[1].x, in[2].x, in[3].x);
        const float it = CEMath::min4(in[0].y, in[1].y, in[2].y, in[3].y);
        const float ib = CEMath::max4(in[0].y, in[1].y, in[2].y, in[3].y);
        const float ol = CEMath::min4(out[0].x, out[1].x, out[2].x, out[3].x);
        const float orr = CEMath::max4(out[0].x, out[1].x, out[2].x, out[3].x);
        // The first letter sets the extents outright, so no value from an earlier layout survives
        // in the minimum and maximum below.
        if (first) {
            e.m_InnerLeft = il;
            e.m_InnerRight = ir;
            e.m_EnvelopeTop = it;
            e.m_EnvelopeBottom = ib;
            e.m_OuterLeft = ol;
            e.m_OuterRight = orr;
            first = false;
            continue;
        }
        e.m_InnerLeft = std::min(e.m_InnerLeft, il);
        e.m_InnerRight = std::max(e.m_InnerRight, ir);
        e.m_EnvelopeTop = std::min(e.m_EnvelopeTop, it);
        e.m_EnvelopeBottom = std::max(e.m_EnvelopeBottom, ib);
        e.m_OuterLeft = std::min(e.m_OuterLeft, ol);
        e.m_OuterRight = std::max(e.m_OuterRight, orr);
    }
    if (frameLetters && !first && m_FramePlacement.Invertible()) {
        // Back through the fit as box corners, which also holds for a fit that turns or shears.
        auto back = [this](float x0, float x1, float y0, float y1, float& minX, float& maxX, float* minY,
                           float* maxY) {
            float xs[4], ys[4];
            const float cx[4] = {x0, x1, x0, x1}, cy[4] = {y0, y0, y1, y1};
            for (int i = 0; i < 4; ++i)
                m_FramePlacement.InverseTransform(cx[i], cy[i], &xs[i], &ys[i]);
            minX = CEMath::min4(xs[0], xs[1], xs[2], xs[3]);
            maxX = CEMath::max4(xs[0], xs[1], xs[2], xs[3]);
            if (minY) {
                *minY = CEMath::min4(ys[0], ys[1], ys[2], ys[3]);
                *maxY = CEMath::max4(ys[0], ys[1], ys[2], ys[3]);
            }
        };
        // Top and bottom are copied because the first call overwrites both members, while the
        // second still needs them in frame units. The lambda takes its input by value, so the left
        // and right members can serve as input and output of one call.
        const float y0 = e.m_EnvelopeTop, y1 = e.m_EnvelopeBottom;
        back(e.m_InnerLeft, e.m_InnerRight, y0, y1, e.m_InnerLeft, e.m_InnerRight, &e.m_EnvelopeTop,
             &e.m_EnvelopeBottom);
        back(e.m_OuterLeft, e.m_OuterRight, y0, y1, e.m_OuterLeft, e.m_OuterRight, nullptr, nullptr);
    }
    m_bValid = FALSE;
    InvalidateLetters();
}

// The curves depend on extents kept in m_Envelope, so call CalcEnvelopeExtents first when the
// letters have changed, as RecalcLayout does.
void CEmbDText::BuildEnvelope() {
    if (IsArcKind(m_DeformKind))
        BuildArcEnvelope();
    else
        m_Envelope.Build(m_DeformKind, m_DeformRate);
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbDText::DeformPoint(float* x, float* y) const {
    const CFPoint p = m_Envelope.Deform(CFPoint(*x, *y));
    *x = p.x;
    *y = p.y;
}

void CEmbDText::UndeformPoint(float* x, float* y) const {
    // The mapping works on a copy, so a failed inverse cannot leave a half-changed point with the
    // caller.
    CFPoint p(*x, *y);
    if (m_Envelope.Undeform(m_DeformKind, p)) {
        *x = p.x;
        *y = p.y;
    }
}

void CEmbDText::GetDeformedBoundRect(CRect* rect) const {
    *rect = CRect(0, 0, 0, 0);
    if (!IsEnvelopeKind(m_DeformKind))
        return;
    const CDeformEnvelope& e = m_Envelope;
    const float L = e.m_OuterLeft, R = e.m_OuterRight, m = (L + R) / 2, Y0 = e.m_EnvelopeTop,
                Y1 = e.m_EnvelopeBottom;
    // The corners and the middle of both edges are bent by the envelope and then placed in the
    // design; the middle samples bring in a curve that bulges between its ends.
    const CFPoint samples[6] = {{R, Y0}, {m, Y0}, {L, Y0}, {L, Y1}, {m, Y1}, {R, Y1}};
    for (int i = 0; i < 6; ++i) {
        const CFPoint d = e.Deform(samples[i]);
        float x = 0.0f, y = 0.0f;
        m_Trans.Transform(d.x, d.y, &x, &y);
        const int rx = CEMath::round(x), ry = CEMath::round(y);
        if (i == 0) {
            *rect = CRect(rx, ry, rx, ry);
            continue;
        }
        rect->left = std::min<LONG>(rect->left, rx);
        rect->top = std::min<LONG>(rect->top, ry);
        rect->right = std::max<LONG>(rect->right, rx);
        rect->bottom = std::max<LONG>(rect->bottom, ry);
    }
}

// ---- Frame operations.

std::unique_ptr<CEmbNText> CEmbDText::UndeformedCopy() const {
    // The cast picks the base class's copy constructor, so the result is a real CEmbNText and its
    // RecalcLayout applies no deformation.
    auto copy = std::make_unique<CEmbNText>(static_cast<const CEmbNText&>(*this));
    copy->RecalcLayout();
    return copy;
}

void CEmbDText::TakePlacementFromUndeformedCopy() {
    std::unique_ptr<CEmbNText> copy = UndeformedCopy();
    // Horizontal writing measures the fit on the frame letters: without them there is none.
    if (copy->IsVertical() || !copy->GetFrameLetters().empty()) {
        // UpdateFrame hands its fit to this text through StoreFramePlacement and changes the
        // copy's own placement, so the transform can be read only after it. The closing layout
        // runs even when there is no fit to take.
        copy->UpdateFrame(this);
        m_Trans = *copy->GetTransform();
    }
    RecalcLayout();
}

void CEmbDText::LayoutFrameAndCorners() {
    LayoutFrameLetters();
    UpdateFrameCorners();
}

void CEmbDText::RefitFramePlacement() {
    // The frame letters and corners must be current first, since the undeformed copy is made from
    // this text.
    LayoutFrameAndCorners();
    TakePlacementFromUndeformedCopy();
}

void CEmbDText::AssignLetters(const CLetterList& letters, const CLineStarts& lineStarts) {
    CopyLetters(letters, lineStarts);
    TakePlacementFromUndeformedCopy();
}

void CEmbDText::MakeFrameLetters() {
    std::unique_ptr<CEmbNText> copy = UndeformedCopy();
    copy->MakeFrameLetters();
    m_FrameLetters.clear();
    for (const auto& letter : copy->GetFrameLetters()) {
        auto own = letter->Clone();
        // The clones still refer to the temporary copy, which is destroyed at the end of this
        // method; without this they would point to a dead text.
        own->SetText(this);
        m_FrameLetters.push_back(std::move(own));
    }
    LayoutFrameLetters();
    m_FrameRect = copy->GetFrameRect();
    RecalcLayout();
}

void CEmbDText::RebaseFrame() {
    std::unique_ptr<CEmbNText> copy = UndeformedCopy();
    copy->RebaseFrameFor(copy->GetFrameMode() ? this : nullptr);
    // A temporary deformed text of the same kind and rate is laid out from the rebased copy, and
    // its placement and name drop data are taken over. For an arc kind it derives its own arc from
    // the rate; the arc numbers of this text stay.
    CEmbDText second(*copy, m_DeformKind, m_DeformRate);
    second.RecalcLayout();
    m_Trans = *second.GetTransform();
    CopyNameDropData(second);
    m_FrameTrans = copy->GetFrameTrans();
    RecalcLayout();
}

BOOL CEmbDText::IsFrameTextTooSmall() {
    CPoint topStart, topEnd, bottomStart, bottomEnd;
    GetCurveEnds(m_Envelope.m_TopCurve, &topStart, &topEnd);
    GetCurveEnds(m_Envelope.m_BottomCurve, &bottomStart, &bottomEnd);
    // The shorter of the two gaps between the curves counts, one taken at their starts and one at
    // their ends.
    const double e = std::min(std::hypot(double(topStart.x) - bottomStart.x, double(topStart.y) - bottomStart.y),
                              std::hypot(double(topEnd.x) - bottomEnd.x, double(topEnd.y) - bottomEnd.y));
    if (e < 50.0)
        return TRUE;
    // A fit that cannot be undone, or collapses an axis, leaves no scale to measure by.
    if (!m_FramePlacement.Invertible())
        return TRUE;
    // The difference of two mapped points drops the translation and leaves the inverse scale. A
    // fit that halves x maps a distance of 1 back to 2, so dx is 2 and sx is 0.5.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_FramePlacement.InverseTransform(0.0f, 0.0f, &x0, &y0);
    m_FramePlacement.InverseTransform(1.0f, 1.0f, &x1, &y1);
    const double dx = double(x1) - x0, dy = double(y1) - y0;
    if (dx == 0.0 || dy == 0.0)
        return TRUE;
    const double sx = 1.0 / dx, sy = 1.0 / dy;
    if (e * sy < 50.0)
        return TRUE;
    int height = 0;
    GetAllLetterHeightInDesign(&height);
    if (height == 0)
        return TRUE;
    // At sx 0.5 a letter height of 80 is too small, since 50 / 80 = 0.625 is more than 0.5, while
    // a height of 200 gives 0.25 and passes. The test for height 0 above guards this division.
    return 50.0 / height > sx ? TRUE : FALSE;
}

// ---- Geometry.

void CEmbDText::Move(int dx, int dy) {
    CEmbObj::Move(dx, dy);
    CEmbText::Move(dx, dy);
    if (IsArcKind(m_DeformKind)) {
        // Arc letters take their position from the circle and not from the placement's
        // translation, so the text would stay where it is if only the placement moved.
        m_ArcCenterX += float(dx);
        m_ArcCenterY += float(dy);
    }
    for (CStampInfo& stamp : m_Stamps)
        stamp.MovePos(dx, dy);
    RecalcLayout();
}

// Unlike Move, this leaves the stamps where they are.
void CEmbDText::MoveShape(int dx, int dy) {
    CEmbObj::MoveShape(dx, dy);
    CEmbText::MoveShape(dx, dy);
    if (IsArcKind(m_DeformKind)) {
        m_ArcCenterX += float(dx);
        m_ArcCenterY += float(dy);
    }
    RecalcLayout();
}

void CEmbDText::Scale(int cx, int cy, float sx, float sy) {
    // A mirroring is recognised only by exact factors of 1 and -1.
    const bool mirrorV = sx == 1.0f && sy == -1.0f, mirrorH = sx == -1.0f && sy == 1.0f;
    if (IsArcKind(m_DeformKind)) {
        // A circle stays a circle: anything but a uniform scale or a plain mirroring is refused.
        if (sx != sy && !mirrorV && !mirrorH)
            return;
        CEmbObj::Scale(cx, cy, sx, sy);
        CEmbText::Scale(cx, cy, sx, sy);
        UpdateFrameCorners();
        // The centre scales about the given point: with cx 100 and sx 2, a centre at 300 goes to
        // 500. The radius takes the factor without its sign, so a mirroring keeps it positive.
        m_ArcCenterX = float(cx + (double(m_ArcCenterX) - cx) * sx);
        m_ArcCenterY = float(cy + (double(m_ArcCenterY) - cy) * sy);
        m_ArcRadius *= std::fabs(sx);
        // The rotation is reflected so that the anchor lands on its mirror image: 30 degrees
        // becomes -30 for the horizontal mirroring and 150 for the vertical one.
        if (mirrorH)
            m_ArcRotation = -m_ArcRotation;
        else if (mirrorV)
            m_ArcRotation = 180.0f - m_ArcRotation;
    } else {
        CEmbObj::Scale(cx, cy, sx, sy);
        CEmbText::Scale(cx, cy, sx, sy);
    }
    MirrorStamps(m_Stamps, cx, cy, sx, sy);
    if (m_bFrame && m_bFrameMode)
        RefitFramePlacement();
    RecalcLayout();
}

void CEmbDText::Rotate(int cx, int cy, float angle) {
    if (IsArcKind(m_DeformKind)) {
        // The letters take their direction from the circle: only the circle turns.
        CAffineTrans turn;
        // The turning point is moved to the origin, the turn is made there, and the point is moved
        // back. m_Trans is left alone, because an arc kind takes only its scaling from it.
        turn.Translate(float(-cx), float(-cy));
        turn.Rotate(angle);
        turn.Translate(float(cx), float(cy));
        turn.Transform(&m_ArcCenterX, &m_ArcCenterY);
        m_ArcRotation += angle;
    } else {
        CEmbObj::Rotate(cx, cy, angle);
        CEmbText::Rotate(cx, cy, angle);
    }
    TurnStamps(m_Stamps, cx, cy, angle);
    RecalcLayout();
}

// ---- Record.

void CEmbDText::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreTextRecord(ar);
        ar << m_BaseX << m_BaseY;
        ar << WORD(m_DeformKind) << m_DeformRate << m_ArcRadius << m_ArcCenterX << m_ArcCenterY << m_ArcRotation;
        return;
    }
    TextRecord record = LoadTextRecord(ar);
    // The two declarators are evaluated from left to right, so x is read before y, as it was
    // stored. As arguments of one call the reads would have no fixed order.
    const float baseX = DeformRecordFloat(ar), baseY = DeformRecordFloat(ar);
    WORD kind = 0;
    ar >> kind;
    // Copied out now, because the record is moved into the text before the later steps ask for
    // them.
    const bool memory = record.memory;
    const int version = record.version;
    const bool shortForm = !memory && version < kFullDeformRecordVersion;
    float rate = 0.0f, radius = 1000.0f, centreX = 0.0f, centreY = 0.0f, rotation = 0.0f;
    if (shortForm) {
        short percent = 0;
        ar >> percent;
        rate = float(percent);
    } else {
        rate = DeformRecordFloat(ar);
        radius = DeformRecordFloat(ar);
        centreX = DeformRecordFloat(ar);
        centreY = DeformRecordFloat(ar);
        rotation = DeformRecordFloat(ar);
    }
    // Everything read: only now does the text change.
    ApplyTextRecord(std::move(record));
    m_BaseX = baseX;
    m_BaseY = baseY;
    m_DeformKind = kind;
    m_DeformRate = rate;
    m_ArcRadius = radius;
    m_ArcCenterX = centreX;
    m_ArcCenterY = centreY;
    m_ArcRotation = rotation;
    // The circle, envelope and fit are not stored. What the object held before loading is dropped
    // here, and the steps below build them anew from the loaded numbers.
    m_pArcCircle.reset();
    m_Envelope = CDeformEnvelope();
    m_FramePlacement = CAffineTrans();
    // The short form has no arc numbers, so they are derived from the rate, once the text, kind
    // and rate are in place.
    if (shortForm && IsArcKind(m_DeformKind))
        InitArcFromRate();
    // The fit was just reset and is not in the record, so a text in frame mode has to derive it
    // again from its frame letters.
    if (memory) {
        LayoutFrameLetters();
        if (m_bFrameMode)
            TakePlacementFromUndeformedCopy();
    }
    if (!memory && version <= kUnshiftedLineStartVersion) {
        CDWordArray all, firsts;
        SelectAllPoints(all);
        // An empty text has no points, so it has no first letters to look for. The shifts are
        // cleared before the closing layout, which then already places the lines without them.
        if (all.GetSize() > 0)
            GetFirstSelectedOfEachLine(all, firsts);
        for (INT_PTR i = 0; i < firsts.GetSize(); ++i)
            GetLetter(int(firsts[i]))->m_ShiftX = 0.0f;
    }
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}
