// Moving, scaling and rotating an outline object with everything that hangs on it: the holes and
// the owner of a doughnut, the fitted text, the stamps and the cached stitches; and the tests of
// a doughnut family that the shape edits ask before they change an outline.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/base/StampList.h"

#include "geometry/Geocmn.h"

#include <vector>

namespace {

template <class Each> void ForEachHole(const CObList& holes, Each each) {
    for (POSITION pos = holes.GetHeadPosition(); pos;)
        each(static_cast<CEmbPath*>(holes.GetNext(pos)));
}

// The outline as a polygon: without the repeated first point that closes it.
std::vector<CPoint> PolygonOf(CEmbPath& path) {
    CPolylineBufI outline;
    path.GetOutline(outline);
    std::vector<CPoint> points(outline.m_pBuf.get(), outline.m_pBuf.get() + outline.m_nCount);
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    return points;
}

bool AllInside(const std::vector<CPoint>& points, const std::vector<CPoint>& polygon) {
    for (const CPoint& p : points)
        if (!CGeocmn::ChkPointInPoly(p, polygon.data(), UINT(polygon.size())))
            return false;
    return true;
}

bool AnyInside(const std::vector<CPoint>& points, const std::vector<CPoint>& polygon) {
    for (const CPoint& p : points)
        if (CGeocmn::ChkPointInPoly(p, polygon.data(), UINT(polygon.size())))
            return true;
    return false;
}

bool Cross(const std::vector<CPoint>& a, const std::vector<CPoint>& b) {
    return CGeocmn::ChkPolyPolyCross(a.data(), UINT(a.size()), b.data(), UINT(b.size())) != 0;
}

CAffineTrans AboutCentre(int cx, int cy) {
    CAffineTrans t;
    t.Translate(float(-cx), float(-cy));
    return t;
}

} // namespace

// ---- The placement change every concrete shape makes, followed by what it carries along

void CEmbPath::Move(int dx, int dy) {
    if (m_bMoved)
        return;
    m_bOutlineDirty = TRUE;
    m_bMoved = TRUE;
    m_Trans.Translate(float(dx), float(dy));
    m_rcShape.OffsetRect(dx, dy);
    m_rcBound.OffsetRect(dx, dy);
    UpdateTextOutline();
    CarryMove(dx, dy);
}

void CEmbPath::MoveShape(int dx, int dy) {
    if (m_bMoved)
        return;
    m_bOutlineDirty = TRUE;
    m_bMoved = TRUE;
    m_Trans.Translate(float(dx), float(dy));
    m_rcShape.OffsetRect(dx, dy);
    m_rcBound.OffsetRect(dx, dy);
    UpdateTextOutline();
    CarryMoveShape(dx, dy);
}

void CEmbPath::Scale(int cx, int cy, float sx, float sy) {
    if (m_bMoved)
        return;
    m_bOutlineDirty = TRUE;
    m_bMoved = TRUE;
    CEmbObj::Scale(cx, cy, sx, sy);
    UpdateShapeRect();
    UpdateTextOutline();
    CarryScale(cx, cy, sx, sy);
}

void CEmbPath::Rotate(int cx, int cy, float angle) {
    if (m_bMoved)
        return;
    m_bOutlineDirty = TRUE;
    m_bMoved = TRUE;
    CEmbObj::Rotate(cx, cy, angle);
    UpdateShapeRect();
    UpdateTextOutline();
    CarryRotate(cx, cy, angle);
}

void CEmbPath::MapStampCentre(const CAffineTrans& t, CStampInfo& stamp) {
    t.Transform(&stamp.m_nCenterX, &stamp.m_nCenterY);
}

void CEmbPath::CarryMove(int dx, int dy) {
    ForEachHole(m_Holes, [&](CEmbPath* hole) { hole->Move(dx, dy); });
    if (m_pOwner)
        m_pOwner->Move(dx, dy);
    if (m_pFittedText) {
        RelayoutText();
        CEmbObj* text = m_pFittedText->GetTextObject();
        for (int i = 0; i < text->GetStampCount(); ++i) {
            CStampInfo stamp = text->GetStamp(i);
            stamp.MovePos(dx, dy);
            text->SetStamp(stamp, i);
        }
        // The text's own move in this operation must not move this outline again.
        m_pFittedText->SetMovedMark(TRUE);
    }
    for (CStampInfo& stamp : m_Stamps)
        stamp.MovePos(dx, dy);
    // Moved stitches stay valid.
    for (const std::unique_ptr<CSew>* list : {&m_pLineSew, &m_pRegionSew, &m_pRegion2Sew, &m_pUnderSew})
        if (*list)
            (*list)->OffsetSewPoints(dx, dy);
    InvalidateLineFigure();
    if (m_Sewing.m_LineKind == LINE_ZIGZAG && m_Sewing.m_bLineSew)
        MakeZigzagLineFigure();
}

void CEmbPath::CarryMoveShape(int dx, int dy) {
    // As a move, but the stamps stay where they are in the design while the shape moves.
    ForEachHole(m_Holes, [&](CEmbPath* hole) { hole->MoveShape(dx, dy); });
    if (m_pOwner)
        m_pOwner->MoveShape(dx, dy);
    if (m_pFittedText) {
        RelayoutText();
        m_pFittedText->SetMovedMark(TRUE);
    }
    for (const std::unique_ptr<CSew>* list : {&m_pLineSew, &m_pRegionSew, &m_pRegion2Sew, &m_pUnderSew})
        if (*list)
            (*list)->OffsetSewPoints(dx, dy);
    InvalidateLineFigure();
    if (m_Sewing.m_LineKind == LINE_ZIGZAG && m_Sewing.m_bLineSew)
        MakeZigzagLineFigure();
}

void CEmbPath::CarryScale(int cx, int cy, float sx, float sy) {
    ForEachHole(m_Holes, [&](CEmbPath* hole) { hole->Scale(cx, cy, sx, sy); });
    if (m_pOwner)
        m_pOwner->Scale(cx, cy, sx, sy);
    CAffineTrans t = AboutCentre(cx, cy);
    t.Scale(sx, sy);
    t.Translate(float(cx), float(cy));

    // Only the two mirrorings change stamps; a stamp keeps its size and place otherwise.
    const bool flipV = sx == 1.0f && sy == -1.0f;
    const bool flipH = sx == -1.0f && sy == 1.0f;
    auto mirror = [&](CStampInfo& stamp) {
        if (flipV)
            stamp.m_bVMirror = !stamp.m_bVMirror;
        else
            stamp.m_bHMirror = !stamp.m_bHMirror;
        MapStampCentre(t, stamp);
    };
    if (m_pFittedText) {
        RelayoutText();
        if (flipV || flipH) {
            CEmbObj* text = m_pFittedText->GetTextObject();
            for (int i = 0; i < text->GetStampCount(); ++i) {
                CStampInfo stamp = text->GetStamp(i);
                mirror(stamp);
                text->SetStamp(stamp, i);
            }
        }
    }
    MirrorStamps(m_Stamps, cx, cy, sx, sy);
    // Scaled stitches are generated again, not transformed.
    InvalidateLineFigure();
    UpdateBoundRect();
    InvalidateAllStitches();
}

void CEmbPath::CarryRotate(int cx, int cy, float angle) {
    ForEachHole(m_Holes, [&](CEmbPath* hole) { hole->Rotate(cx, cy, angle); });
    if (m_pOwner)
        m_pOwner->Rotate(cx, cy, angle);
    CAffineTrans t = AboutCentre(cx, cy);
    const double back = 360.0 - double(angle);
    if (back != 0.0)
        t.Rotate(angle);
    t.Translate(float(cx), float(cy));

    // A stamp's angle counts the other way round from the placement's turn. The text keeps its
    // stamps' angles unreduced; the object's are taken modulo 360.
    auto turned = [&](int a) { return int(double(a) + back + 0.5); };
    if (m_pFittedText) {
        RelayoutText();
        CEmbObj* text = m_pFittedText->GetTextObject();
        for (int i = 0; i < text->GetStampCount(); ++i) {
            CStampInfo stamp = text->GetStamp(i);
            stamp.m_nAngle = turned(stamp.m_nAngle);
            MapStampCentre(t, stamp);
            text->SetStamp(stamp, i);
        }
    }
    TurnStamps(m_Stamps, cx, cy, angle);
    InvalidateLineFigure();
    UpdateBoundRect();
    InvalidateAllStitches();
}

void CEmbPath::InvalidateStitches() {
    InvalidateLineFigure();
    InvalidateAllStitches();
}

// ---- Moved marks and doughnut families

void CEmbPath::ClearMovedMark(BOOL family) {
    if (!m_bMoved)
        return;
    m_bMoved = FALSE;
    if (!family || !IsInDoughnut())
        return;
    CEmbPath* root = GetDoughnutRoot();
    root->m_bMoved = FALSE;
    CObList members;
    root->GetDoughnutMembers(members);
    ForEachHole(members, [](CEmbPath* member) { member->m_bMoved = FALSE; });
}

void CEmbPath::InvalidateDoughnutRelatives() {
    ForEachHole(m_Holes, [](CEmbPath* hole) { hole->InvalidateStitches(); });
    if (m_pOwner)
        m_pOwner->InvalidateStitches();
}

BOOL CEmbPath::AreHolesInside() {
    const std::vector<CPoint> own = PolygonOf(*this);
    BOOL inside = TRUE;
    ForEachHole(m_Holes, [&](CEmbPath* hole) {
        if (!inside)
            return;
        const std::vector<CPoint> h = PolygonOf(*hole);
        inside = AllInside(h, own) && !Cross(h, own);
    });
    return inside;
}

BOOL CEmbPath::IsHoleInsideOwner() {
    if (!m_pOwner)
        return TRUE;
    const std::vector<CPoint> own = PolygonOf(*this);
    const std::vector<CPoint> owner = PolygonOf(*m_pOwner);
    if (!AllInside(own, owner) || Cross(own, owner))
        return FALSE;
    BOOL apart = TRUE;
    ForEachHole(m_pOwner->m_Holes, [&](CEmbPath* other) {
        if (!apart || other == this)
            return;
        const std::vector<CPoint> o = PolygonOf(*other);
        apart = !AnyInside(o, own) && !AnyInside(own, o) && !Cross(o, own);
    });
    return apart;
}

BOOL CEmbPath::IsDoughnutConsistent() {
    if (HasDoughnutHoles() && !AreHolesInside())
        return FALSE;
    if (IsDoughnutHole() && !IsHoleInsideOwner())
        return FALSE;
    return TRUE;
}

void CEmbPath::SetDoughnutMarker(int value) { GetDoughnutRoot()->SetFamilyMarker(value); }

void CEmbPath::SetFamilyMarker(int value) {
    // The whole family below this object, each member once, with the texts fitted to them.
    auto mark = [value](CEmbPath* path) {
        path->m_bMarker = value;
        if (path->m_pFittedText)
            path->m_pFittedText->GetTextObject()->SetMarker(value);
    };
    mark(this);
    CObList members;
    GetDoughnutMembers(members);
    ForEachHole(members, mark);
}
