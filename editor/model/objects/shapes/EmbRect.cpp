#include "editor/model/objects/shapes/EmbRect.h"

#include "editor/model/objects/shapes/internal/ShapeRecords.h"

#include "geometry/EMath.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CEmbRect, CEmbPath, 0)

namespace {

// 4 (sqrt 2 - 1) to nine decimals: a cubic's handles of a third of it make a quarter circle.
constexpr double kQuarterHandle = 1.656854248;

int HeldRadius(int radius) {
    return std::clamp(radius, 0, CEmbRect::kMaxRadius);
}

bool FitsInWord(LONG value) {
    return value >= -32768 && value <= 32767;
}

} // namespace

CEmbRect::CEmbRect() = default;

CEmbRect::CEmbRect(const CDesignServices& services, const CRect& rect, BOOL rounded)
    : CEmbPath(services, rect, FALSE),
      m_nRadius(rounded ? HeldRadius(services.Document().GetCornerRadius()) : 0), m_rcRect(rect) {
    // The path has put both base points at the rectangle's centre.
    ResetOutlineParams();
}

CEmbRect::CEmbRect(const CEmbRect& other)
    : CEmbPath(other), m_nRadius(other.m_nRadius), m_rcRect(other.m_rcRect) {}

CEmbRect::~CEmbRect() = default;

std::unique_ptr<CEmbObj> CEmbRect::Clone() const {
    return std::make_unique<CEmbRect>(*this);
}

void CEmbRect::Serialize(CArchive& ar) {
    ar.Flush();
    if (ar.IsStoring()) {
        // Written wrapped, a rectangle would come back as another one: refused before the record
        // starts.
        const CRect& r = m_rcRect;
        if (!FitsInWord(r.left) || !FitsInWord(r.top) || !FitsInWord(r.right) || !FitsInWord(r.bottom))
            AfxThrowArchiveException(CArchiveException::genericException);
        StorePathRecord(ar);
        ar << SHORT(m_nRadius) << SHORT(r.left) << SHORT(r.top) << SHORT(r.right) << SHORT(r.bottom);
        return;
    }
    // Both records are read before anything changes, so that a damaged one leaves the object.
    PathRecord record = LoadPathRecord(ar);
    SHORT radius = 0, l = 0, t = 0, r = 0, b = 0;
    ar >> radius >> l >> t >> r >> b;
    ApplyPathRecord(std::move(record));
    // No radius below 0 is ever written; one read is taken as square corners.
    m_nRadius = HeldRadius(radius);
    m_rcRect.SetRect(l, t, r, b);
    m_bOutlineDirty = TRUE;
    if (!IsMemoryArchive(ar) && ServicesFor(ar).Document().GetLoadVersion() < kFirstVersionWithPositions)
        ResetOutlineParams();
}

// ---- Radius

void CEmbRect::SetRadius(int radius) {
    radius = HeldRadius(radius);
    AnchorPos* positions[] = {&m_LineEntry, &m_LineExit, &m_RegionEntry, &m_RegionExit};
    if (m_nRadius == 0 && radius != 0) {
        for (AnchorPos* pos : positions)
            pos->seg *= 2;
    } else if (m_nRadius != 0 && radius == 0) {
        // A position on an arc goes to the end of the edge before it: the corner.
        for (AnchorPos* pos : positions) {
            if (pos->seg % 2 != 0)
                pos->frac = 1.0f;
            pos->seg /= 2;
        }
    }
    m_nRadius = radius;
    m_bOutlineDirty = TRUE;
    OnOutlineChanged();
}

BOOL CEmbRect::CanSetRadius(int radius) {
    if (!IsInDoughnut())
        return TRUE;
    const int old = m_nRadius;
    m_nRadius = HeldRadius(radius);
    m_bOutlineDirty = TRUE;
    const BOOL answer = IsDoughnutConsistent();
    m_nRadius = old;
    m_bOutlineDirty = TRUE;
    return answer;
}

int CEmbRect::GetHandleLength(int radius) {
    return CEMath::round(radius * kQuarterHandle / 3.0);
}

// ---- Outline

void CEmbRect::MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) {
    if (m_nRadius == 0)
        BuildSquareOutline(polyline, anchorEnds);
    else
        BuildRoundedOutline(polyline, anchorEnds);
}

void CEmbRect::BuildSquareOutline(CPolylineBufI& polyline, CWordArray& anchorEnds) const {
    const CRect& r = m_rcRect;
    const int mx = (r.left + r.right) / 2;
    // From the middle of the bottom edge round the corners left-bottom, left-top, right-top and
    // right-bottom back to the middle.
    if (!polyline.MoveTo(mx, r.bottom))
        return;
    const CPoint ends[] = {
        {r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {mx, r.bottom}};
    for (const CPoint& p : ends) {
        if (!polyline.LineTo(p.x, p.y))
            return;
        anchorEnds.Add(WORD(polyline.m_nCount - 1));
    }
}

BOOL CEmbRect::BuildRoundedOutline(CPolylineBufI& polyline, CWordArray& anchorEnds) const {
    const CRect& rc = m_rcRect;
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    int R = m_nRadius;
    // Only the outline is limited to the rectangle; the stored radius stays.
    if (w < 2 * R || h < 2 * R)
        R = std::min(w, h) / 2;
    const int cx = (rc.left + rc.right) / 2, cy = (rc.top + rc.bottom) / 2;
    const int hx = std::max(cx - rc.left - R, 0), hy = std::max(cy - rc.top - R, 0);
    const int k = GetHandleLength(R);
    const int l = rc.left, t = rc.top, r = rc.right, b = rc.bottom;

    // Straight pieces (even segments) and quarter arcs (odd ones); with hx or hy 0 the straight
    // pieces between two arcs have no length, and the outline still has its ten anchors.
    struct Step {
        bool curve;
        int c1x, c1y, c2x, c2y, x, y;
    };
    const Step steps[] = {
        {false, 0, 0, 0, 0, cx - hx, b}, {true, cx - hx - k, b, l, cy + hy + k, l, cy + hy},
        {false, 0, 0, 0, 0, l, cy - hy}, {true, l, cy - hy - k, cx - hx - k, t, cx - hx, t},
        {false, 0, 0, 0, 0, cx + hx, t}, {true, cx + hx + k, t, r, cy - hy - k, r, cy - hy},
        {false, 0, 0, 0, 0, r, cy + hy}, {true, r, cy + hy + k, cx + hx + k, b, cx + hx, b},
        {false, 0, 0, 0, 0, cx, b},
    };
    if (!polyline.MoveTo(cx, b))
        return FALSE;
    for (const Step& s : steps) {
        const int ok =
            s.curve ? polyline.BezierTo(s.c1x, s.c1y, s.c2x, s.c2y, s.x, s.y) : polyline.LineTo(s.x, s.y);
        if (!ok)
            return FALSE;
        anchorEnds.Add(WORD(polyline.m_nCount - 1));
    }
    return TRUE;
}
