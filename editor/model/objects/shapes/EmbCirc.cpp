/*
 * Keeps an ellipse rectangle, a kind and two angles, and turns them into an outline polyline, edit
 * points and a run step. The stored shape is in object coordinates; m_Trans is applied when a
 * design position is asked for, and the view's mapping follows for device positions.
 * SetCircleShape stores a new shape, marks the outline dirty and then announces the change, while
 * loading assigns the fields and marks the outline itself. MakeOutlinePolyline chooses a builder
 * by kind and records where the outline's segments end.
 */
#include "editor/model/objects/shapes/EmbCirc.h"

#include "editor/model/objects/shapes/internal/ShapeRecords.h"
#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <cmath>
#include <utility>

IMPLEMENT_SERIAL(CEmbCirc, CEmbPath, 0)

CEmbCirc::CEmbCirc() = default;

CEmbCirc::CEmbCirc(const CDesignServices& services, const CRect& ellipse, int kind)
    : CEmbPath(services, ellipse, kind == CircleArc), m_nKind(kind), m_rcEllipse(ellipse) {
    ResetOutlineParams();
}

CEmbCirc::CEmbCirc(const CDesignServices& services, const CRect& ellipse, int kind, float start, float end)
    : CEmbPath(services, ellipse, kind == CircleArc), m_nKind(kind), m_rcEllipse(ellipse) {
    SetCircleShape(kind, start, end);
    ResetOutlineParams();
}

CEmbCirc::CEmbCirc(const CEmbCirc& other) : CEmbPath(other), m_rcEllipse(other.m_rcEllipse) {
    // The kind and angles are not in the initialiser list; this call copies them and marks the new
    // object's outline dirty.
    SetCircleShape(other.m_nKind, other.m_fStart, other.m_fEnd);
}

CEmbCirc::~CEmbCirc() = default;

std::unique_ptr<CEmbObj> CEmbCirc::Clone() const {
    return std::make_unique<CEmbCirc>(*this);
}

void CEmbCirc::Serialize(CArchive& ar) {
    ar.Flush();
    if (ar.IsStoring()) {
        StorePathRecord(ar);
        ar << WORD(m_nKind) << m_fStart << m_fEnd;
        // The rectangle is stored in 16 bits per side, so its coordinates must lie within -32768
        // .. 32767. The order of these writes is the file format and must match the reads below.
        ar << SHORT(m_rcEllipse.left) << SHORT(m_rcEllipse.top) << SHORT(m_rcEllipse.right)
           << SHORT(m_rcEllipse.bottom);
        return;
    }
    // Both records are read before anything changes, so that a damaged one leaves the object.
    PathRecord record = LoadPathRecord(ar);
    WORD kind = 0;
    float start = 0.0f, end = 0.0f;
    SHORT l = 0, t = 0, r = 0, b = 0;
    ar >> kind >> start >> end >> l >> t >> r >> b;
    ApplyPathRecord(std::move(record));
    m_nKind = kind;
    m_fStart = start;
    m_fEnd = end;
    m_rcEllipse.SetRect(l, t, r, b);
    m_bOutlineDirty = TRUE;
    // The memory test comes first, so the document's load version is not consulted for a memory
    // archive.
    if (!IsMemoryArchive(ar) && ServicesFor(ar).Document().GetLoadVersion() < kFirstVersionWithPositions)
        ResetOutlineParams();
}

// ---- Shape

void CEmbCirc::SetCircleShape(int kind, float start, float end) {
    m_bOutlineDirty = TRUE;
    m_nKind = kind;
    m_fStart = start;
    m_fEnd = end;
    OnOutlineChanged();
}

void CEmbCirc::GetCircleShape(int& kind, float& start, float& end) const {
    kind = m_nKind;
    start = m_fStart;
    end = m_fEnd;
}

int CEmbCirc::TestCircleShape(float start, float end) {
    if (!IsInDoughnut())
        return 1;
    // The trial angles are put into the object itself, because the consistency check takes no
    // angles. The change is not announced through OnOutlineChanged, since it is undone before
    // returning.
    const float oldStart = m_fStart, oldEnd = m_fEnd;
    m_fStart = start;
    m_fEnd = end;
    m_bOutlineDirty = TRUE;
    const int answer = IsDoughnutConsistent() ? 1 : 0;
    m_fStart = oldStart;
    m_fEnd = oldEnd;
    // Dirty a second time, so that an outline built from the trial angles is not kept for the
    // restored ones.
    m_bOutlineDirty = TRUE;
    return answer;
}

void CEmbCirc::GetHorizontalDiameter(float& x1, float& y1, float& x2, float& y2) {
    const float cy = float((m_rcEllipse.top + m_rcEllipse.bottom) / 2);
    m_Trans.Transform(float(m_rcEllipse.left), cy, &x1, &y1);
    m_Trans.Transform(float(m_rcEllipse.right), cy, &x2, &y2);
}

// ---- Edit points

CPoint CEmbCirc::EndPoint(int index) const {
    CPoint p;
    PointAtAngle(m_rcEllipse, index == 0 ? m_fStart : m_fEnd, p);
    return p;
}

CPoint CEmbCirc::DevicePoint(int index) {
    CPoint p = EndPoint(index);
    m_Trans.Transform(&p.x, &p.y);
    View().LogicalToDevicePoint(p);
    return p;
}

int CEmbCirc::HitTestPoint(CPoint devicePoint) {
    if (m_nKind == CircleEllipse)
        return -1;
    for (int i = 0; i < 2; ++i) {
        const CPoint d = DevicePoint(i);
        // The target is a square of 5 device units either way, borders included: a point at x =
        // 100 accepts 95 to 105. Where both ends overlap, the start wins.
        if (devicePoint.x >= d.x - 5 && devicePoint.x <= d.x + 5 && devicePoint.y >= d.y - 5 &&
            devicePoint.y <= d.y + 5)
            return i;
    }
    return -1;
}

void CEmbCirc::SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) {
    if (m_nKind == CircleEllipse)
        return;
    if (deviceRect.PtInRect(DevicePoint(0)))
        indexes.Add(0);
    else if (deviceRect.PtInRect(DevicePoint(1)))
        indexes.Add(1);
}

void CEmbCirc::DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) {
    if (m_nKind == CircleEllipse)
        return;
    CAnchorPoints ends;
    for (int i = 0; i < 2; ++i) {
        CAnchorPoint a;
        a.SetPoint(EndPoint(i).x, EndPoint(i).y);
        ends.Add(a);
    }
    ends.Draw(dc, drawDC, m_Trans, selected, m_nKind == CircleArc);
}

void CEmbCirc::GetPointPos(int index, CPoint& point) {
    // The caller's point stays as it was, so it needs a value of its own before the call.
    if (m_nKind == CircleEllipse)
        return;
    point = EndPoint(index == 0 ? 0 : 1);
    m_Trans.Transform(&point.x, &point.y);
}

// ---- Run line

float CEmbCirc::GetRunParam() {
    const float a = float(m_rcEllipse.right - m_rcEllipse.left) / 2.0f;
    const float b = float(m_rcEllipse.bottom - m_rcEllipse.top) / 2.0f;
    float ax = 0, ay = 0, bx = 0, by = 0, ox = 0, oy = 0;
    m_Trans.Transform(a, 0.0f, &ax, &ay);
    m_Trans.Transform(0.0f, b, &bx, &by);
    // The transformed origin is subtracted from both half-axis ends, which removes the translation
    // and leaves the lengths after scaling. Their mean serves as the radius.
    m_Trans.Transform(0.0f, 0.0f, &ox, &oy);
    const double r =
        (std::hypot(double(ax) - ox, double(ay) - oy) + std::hypot(double(bx) - ox, double(by) - oy)) / 2.0;
    // A chord spanning twice the angle acos(1 - 1/r) bulges exactly one unit from the circle. For
    // r = 50 the angle is about 0.2003, giving a step of about 20.
    const float step = float(2.0 * r * std::acos(1.0 - 1.0 / r));
    const float pitch = CEmbPath::GetRunParam();
    // A circle too small for the formula (no number) takes the pitch.
    return step < pitch ? step : pitch;
}

void CEmbCirc::MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) {
    CPolylineBufI built;
    int ok = 0;
    switch (m_nKind) {
    case CircleEllipse: {
        CAnchorPoints ring;
        MakeEllipseAnchors(m_rcEllipse, ring);
        // Running from anchor 0 to its closing copy, index 4, covers all four quarters.
        ok = FlattenAnchorRun(ring, 0, 4, built);
        break;
    }
    case CircleArc:
        ok = MakeArcPolyline(built, m_rcEllipse, m_fStart, m_fEnd);
        break;
    case CircleSector:
        ok = MakeSectorPolyline(built, m_rcEllipse, m_fStart, m_fEnd);
        break;
    case CircleSegment:
        ok = MakeSegmentPolyline(built, m_rcEllipse, m_fStart, m_fEnd);
        break;
    default:
        return;
    }
    // A build that ran out of memory keeps what it made, without segment ends.
    polyline.Append(built);
    if (!ok)
        return;
    // The count is taken from the target polyline after appending, so the indexes below fit an
    // outline that started empty.
    const int n = polyline.m_nCount;
    anchorEnds.RemoveAll();
    if (m_nKind == CircleEllipse || m_nKind == CircleArc) {
        anchorEnds.Add(WORD(n - 1));
    } else {
        // Sector and segment have three stretches: the lead-in to the arc's start at index 1, the
        // arc up to n - 2, and the way back to n - 1. With n = 12 the ends are 1, 10 and 11.
        anchorEnds.Add(1);
        anchorEnds.Add(WORD(n - 2));
        anchorEnds.Add(WORD(n - 1));
    }
}
