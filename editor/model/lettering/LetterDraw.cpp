// A letter drawn: its stitches' segments, the preview of its outline in the pen of its line kind,
// its shape as rails and outlines (plain, or in the not-XOR mix on the view for dragging), its
// shape as polygons and as a clip region; its hit tests and the handles of letter editing.
#include "editor/model/lettering/Letter.h"
#include "editor/model/lettering/internal/LetterPoints.h"

#include "editor/model/lettering/EmbText.h"
#include "shared/letters/SatinStitches.h"

#include "geometry/EMath.h"
#include "geometry/Geocmn.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/gdi/objects/Rgn.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Thread colours are drawn as they are, not matched to a palette.
constexpr COLORREF kLetterPaletteRelative = 0x02000000;
constexpr UINT kLetterNeutralColor = 103;
// Measured in the same units as the point given to HitTest. It is the starting tolerance and also
// the floor for the line kinds that take their tolerance from their own width.
constexpr int kLetterHitTolerance = 5;

// Compares enumerator values, so it relies on the satin types lying next to each other: whatever
// is numbered between the two bounds counts as satin.
bool IsSatinType(int type) {
    return type >= SewSegSatin11 && type <= SewSegSatin22;
}

std::vector<POINT> LetterPolylinePoints(const CPoints& points) {
    std::vector<POINT> out;
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint p = LetterPointAt(points, i);
        out.push_back(POINT{p.x, p.y});
    }
    return out;
}

// A smaller zoom value counts as closer here, and one axis below the limit is enough. With a
// minimum zoom of 10 the limit is 20, so 19 counts as zoomed in and 20 does not. Without a view
// the answer is no, which leaves the full hit tolerance in use.
bool LetterViewZoomedIn(const CDesignServices& services) {
    const IDesignView* view = services.ViewIfAny();
    if (!view)
        return false;
    int h = 0, v = 0;
    view->GetViewZoom(h, v);
    const int twiceMinimum = 2 * view->GetMinimumZoom();
    return h < twiceMinimum || v < twiceMinimum;
}

// The four middles of a rectangle's edges (top, left, bottom, right), turned about a centre.
void LetterDiamond(const CRect& rect, CPoint centre, float angle, POINT diamond[4]) {
    // The order runs round the rectangle, so Polygon gets a diamond that does not cross itself.
    // DrawHandle also depends on it: it joins entries 1 and 3 for the line across, 0 and 2 for the
    // line along.
    const CPoint middles[4] = {
        CPoint((rect.left + rect.right) / 2, rect.top), CPoint(rect.left, (rect.top + rect.bottom) / 2),
        CPoint((rect.left + rect.right) / 2, rect.bottom), CPoint(rect.right, (rect.top + rect.bottom) / 2)};
    // The centre goes to the origin before the turn and back after it. A turn alone would swing
    // the handle about the origin of the view.
    CAffineTrans turn;
    turn.Translate(float(-centre.x), float(-centre.y));
    turn.Rotate(angle);
    turn.Translate(float(centre.x), float(centre.y));
    for (int i = 0; i < 4; ++i) {
        int x = 0, y = 0;
        turn.Transform(middles[i].x, middles[i].y, &x, &y);
        diamond[i] = POINT{x, y};
    }
}

} // namespace

// ---- Pens and drawing.

void CLetter::GetOutlinePen(LOGPEN* pen, BOOL neutral) const {
    IDesignApplication& app = Services().Application();
    if (!m_LineSew) {
        if (!m_RegionSew) {
            pen->lopnStyle = PS_DOT;
            pen->lopnWidth = POINT{0, 0};
            pen->lopnColor = RGB(0, 0, 0);
        } else {
            // Width and colour are left as the caller had them, so the LOGPEN should be
            // initialised first, as Draw does.
            pen->lopnStyle = PS_NULL;
        }
        return;
    }
    int width = 0;
    switch (m_LineKind) {
    case 0:
        width = m_LineZigzagWidth;
        break;
    case 2:
        width = m_LineMotifHeight;
        break;
    case 3:
        // The stroke lies to both sides of the outline: a value of 20 gives a pen 40 wide, and
        // HitTest accepts points up to 20 away to match.
        width = 2 * m_LineEVStroke;
        break;
    case 4:
        width = 3;
        break;
    case 5:
        width = m_LineStemWidth;
        break;
    case 6:
        width = m_LineCandleSize;
        break;
    default:
        width = 0;
        break;
    }
    pen->lopnStyle = PS_SOLID;
    // GDI takes the width of a LOGPEN from x and ignores y.
    pen->lopnWidth = POINT{width, width};
    pen->lopnColor = app.GetRGBValue(neutral ? kLetterNeutralColor : m_LineColor) | kLetterPaletteRelative;
}

void CLetter::Draw(CDC* dc, BOOL outline) {
    const CDesignServices& services = Services();
    if (!outline) {
        // A line font whose region is not sewn has no segments to show in this mode. Other fonts
        // draw theirs whatever m_RegionSew says.
        if (!m_RegionSew && IsLineFont())
            return;
        CSew segments;
        GetDesignSegments(segments);
        segments.Draw(dc, 0, 0, 0, services.Application().GetColData(), 0, 0.0f, 0, 0, 0, 0);
        return;
    }
    // Past this test the letter has a line font and either its line is sewn or neither part is.
    // GetOutlinePen therefore returns a solid pen or the dotted one here, never PS_NULL.
    if ((!m_LineSew && m_RegionSew) || !IsLineFont())
        return;
    LOGPEN logPen{};
    GetOutlinePen(&logPen, FALSE);
    if (m_LineSew && m_LineKind == 0) {
        // The zigzag line is painted from m_LineFig, so an invalid line sew goes through
        // UpdateFrameRect before its segments are read.
        if (!m_bLineSewValid)
            UpdateFrameRect();
        CPen pen;
        CBrush brush;
        if (!pen.CreatePen(PS_SOLID, 0, logPen.lopnColor) || !brush.CreateSolidBrush(logPen.lopnColor))
            return;
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        for (int k = 0; k < m_LineFig.GetSize(); ++k) {
            const CSewFigSeg& seg = m_LineFig.GetAt(k);
            if (!CSewFigSeg::IsBlock(seg.GetType()))
                continue;
            const std::vector<POINT> p = LetterPolylinePoints(seg.GetPoints());
            const size_t n = p.size();
            // Rail pairs: one quadrilateral for every two; an unpaired last point draws nothing.
            for (size_t j = 0; j + 3 < n; j += 2) {
                // The points alternate between the two rails, so the last two are swapped to go
                // round the quadrilateral; in stored order the sides would cross. Six points give
                // 0, 2, 3, 1 and then 2, 4, 5, 3, which share the edge 2-3 and leave no gap.
                const POINT quad[4] = {p[j], p[j + 2], p[j + 3], p[j + 1]};
                dc->Polygon(quad, 4);
            }
        }
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
        return;
    }
    CPen pen;
    const int kind = m_LineKind;
    // These kinds have a real width, so they take a geometric pen with flat ends. A wide pen made
    // from a LOGPEN has round ends, which would reach past the end of the line. PS_SOLID is zero
    // and needs no mention in the style.
    if (m_LineSew && (kind == 2 || kind == 3 || kind == 5 || kind == 6)) {
        LOGBRUSH brush{BS_SOLID, logPen.lopnColor, 0};
        if (!pen.CreatePen(int(PS_GEOMETRIC | PS_ENDCAP_FLAT), logPen.lopnWidth.x, &brush))
            return;
    } else if (!pen.CreatePenIndirect(&logPen)) {
        return;
    }
    PrepareLineOutline();
    CPen* oldPen = dc->SelectObject(&pen);
    for (const CPolylineBufI& line : m_DesignOutline) {
        if (line.m_nCount < 2)
            continue;
        // Stroking a closed path joins the last point to the first like any other corner. A bare
        // Polyline would leave the contour open or show two flat ends meeting, which is visible
        // with a wide pen. StrokePath uses up the path, so each contour begins a new one.
        dc->BeginPath();
        dc->Polyline(reinterpret_cast<const POINT*>(line.m_pBuf.get()), line.m_nCount);
        dc->CloseFigure();
        dc->EndPath();
        dc->StrokePath();
    }
    dc->SelectObject(oldPen);
}

// The pen is dotted black whatever the line kind or colour, and the contours are drawn as stored,
// without the closing that Draw adds.
void CLetter::DrawOutline(CDC* dc) {
    if (!IsLineFont())
        return;
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0)))
        return;
    PrepareLineOutline();
    CPen* oldPen = dc->SelectObject(&pen);
    for (const CPolylineBufI& line : m_DesignOutline)
        if (line.m_nCount > 1)
            dc->Polyline(reinterpret_cast<const POINT*>(line.m_pBuf.get()), line.m_nCount);
    dc->SelectObject(oldPen);
}

std::vector<std::vector<CPoint>> CLetter::GetShapeLines() {
    std::vector<std::vector<CPoint>> lines;
    if (IsTrueType()) {
        PrepareLineOutline();
        for (const CPolylineBufI& line : m_DesignOutline)
            lines.emplace_back(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
        return lines;
    }
    CSew segments;
    GetDesignSegments(segments);
    // This needs a pass of its own, because a run may come before the first column. Once the
    // letter has a satin column its runs are left out of the shape; a letter made of runs alone is
    // shown by them.
    bool columns = false;
    for (int i = 0; i < segments.GetSize(); ++i)
        columns = columns || IsSatinType(segments.GetAt(i).GetType());
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CSewSeg seg = segments.GetAt(i);
        const CPoints points = seg.GetPoints();
        const int n = points.GetSize();
        if (IsSatinType(seg.GetType())) {
            if (n < 3)
                continue;
            // Even points form one rail and odd points the other. Six points give 0, 2, 4 and 1,
            // 3, 5, and the two lines added afterwards close the ends with 0-1 and 4-5. With three
            // points the second rail is a single point, which the drawing methods skip.
            for (int rail = 0; rail < 2; ++rail) {
                std::vector<CPoint> line;
                for (int k = rail; k < n; k += 2)
                    line.push_back(LetterPointAt(points, k));
                lines.push_back(line);
            }
            lines.push_back({LetterPointAt(points, 0), LetterPointAt(points, 1)});
            lines.push_back({LetterPointAt(points, n - 2), LetterPointAt(points, n - 1)});
        } else if (seg.GetType() == SewSegStitch && !columns) {
            std::vector<CPoint> line;
            for (int k = 0; k < n; ++k)
                line.push_back(LetterPointAt(points, k));
            lines.push_back(line);
        }
    }
    return lines;
}

void CLetter::DrawShape(CDC* dc) {
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    for (const std::vector<CPoint>& line : GetShapeLines())
        if (line.size() > 1)
            dc->Polyline(line.data(), int(line.size()));
    dc->SelectObject(oldPen);
}

void CLetter::DrawShapeXor() {
    IDesignView& view = Services().View();
    const std::unique_ptr<CDC> dc = view.GetClientDC();
    if (!dc)
        return;
    CPen pen;
    if (!pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    // With a black pen this mode inverts the pixels it touches, so a second call with the letter
    // and view unchanged removes the drawing. To erase while dragging, call it again before moving
    // the letter.
    const int oldMix = dc->SetROP2(R2_NOTXORPEN);
    // Each line is taken by value because its points are converted in place. The client DC is
    // drawn in device coordinates, whereas DrawShape passes the logical points straight to its DC.
    for (std::vector<CPoint> line : GetShapeLines()) {
        for (CPoint& p : line)
            view.LogicalToDevicePoint(p);
        if (line.size() > 1)
            dc->Polyline(line.data(), int(line.size()));
    }
    dc->SetROP2(oldMix);
    dc->SelectObject(oldPen);
}

void CLetter::AddOutlinePolygons(CPolylineBufArray& out) {
    if (IsTrueType()) {
        GetDesignOutline(out);
        return;
    }
    CSew segments;
    GetDesignSegments(segments);
    // The same rule as in GetShapeLines: runs count only in a letter without satin columns. Keep
    // the two in step, or the polygons will no longer match the shape drawn.
    bool columns = false;
    for (int i = 0; i < segments.GetSize(); ++i)
        columns = columns || IsSatinType(segments.GetAt(i).GetType());
    for (int i = 0; i < segments.GetSize(); ++i) {
        const CSewSeg seg = segments.GetAt(i);
        const CPoints points = seg.GetPoints();
        const int n = points.GetSize();
        CPolylineBufI polygon;
        if (IsSatinType(seg.GetType())) {
            if (n < 3)
                continue;
            for (int k = 0; k < n; k += 2)
                polygon.AddPoint(LetterPointAt(points, k));
            for (int k = n - 1; k > 0; k -= 2)
                polygon.AddPoint(LetterPointAt(points, k));
            polygon.AddPoint(LetterPointAt(points, 0));
        } else if (seg.GetType() == SewSegStitch && !columns) {
            for (int k = 0; k < n; ++k)
                polygon.AddPoint(LetterPointAt(points, k));
        } else {
            continue;
        }
        // Polygons are appended here, so those already in the array from other letters stay.
        out.push_back(polygon);
    }
}

void CLetter::SetClipRegion(CDC* dc) {
    // Starting from an empty clip means that a letter without segments lets nothing be drawn,
    // instead of leaving the previous clip in force. SelectClipRgn works on a copy, so the local
    // region may go out of scope.
    CRgn empty;
    if (empty.CreateRectRgn(0, 0, 0, 0))
        dc->SelectClipRgn(&empty);
    CSew segments;
    GetDesignSegments(segments);
    for (int i = 0; i < segments.GetSize(); ++i)
        segments.GetAt(i).SetClipRegion(dc);
}

// ---- Hit tests.

BOOL CLetter::HitTest(CPoint point, int part) {
    // Part 1 asks for the line alone and part 0 for the region alone; other values try the region
    // first and then the line. A font that is not a line font has its region tested even when
    // m_RegionSew is off.
    if (part != 1 && (m_RegionSew || !IsLineFont()) && HitsRegion(point))
        return TRUE;
    if (part == 0 || !IsLineFont())
        return FALSE;
    const bool zoomedIn = m_pText && LetterViewZoomedIn(m_pText->GetServices());
    int tolerance = zoomedIn ? kLetterHitTolerance / 2 : kLetterHitTolerance;
    switch (m_LineKind) {
    // The wide kinds accept a hit up to half their drawn width, but never less than 5, and ignore
    // the zoom. A motif height of 30 gives 15; a height of 6 gives 3, which is raised to 5.
    case 2:
        tolerance = std::max(CEMath::round(m_LineMotifHeight / 2.0), kLetterHitTolerance);
        break;
    case 3:
        tolerance = std::max(m_LineEVStroke, kLetterHitTolerance);
        break;
    case 5:
        tolerance = std::max(CEMath::round(m_LineStemWidth / 2.0), kLetterHitTolerance);
        break;
    case 6:
        tolerance = std::max(CEMath::round(m_LineCandleSize / 2.0), kLetterHitTolerance);
        break;
    case 1:
    case 4:
    case 7:
        // This halves a value already halved above: 5 becomes 2 and then 1.
        if (zoomedIn)
            tolerance /= 2;
        break;
    case 0:
        // The zigzag's own stitches are tried first. A miss is not final, as the outline is still
        // tested below with the same tolerance.
        for (int k = 0; k < m_LineFig.GetSize(); ++k) {
            const CSewFigSeg& seg = m_LineFig.GetAt(k);
            if (CSewFigSeg::IsBlock(seg.GetType()) && PtOnSatinStitches(point, seg.GetPoints(), tolerance))
                return TRUE;
        }
        break;
    default:
        break;
    }
    for (const CPolylineBufI& line : m_DesignOutline)
        if (line.m_nCount > 0 &&
            CGeocmn::ChkPointOnVec(point, line.m_pBuf.get(), UINT(line.m_nCount), tolerance) != GEO_NOT_FOUND)
            return TRUE;
    return FALSE;
}

BOOL CLetter::HitsRegion(CPoint point) const {
    if (m_pText && m_pText->DeformsLetters()) {
        const CAffineTrans& owner = *m_pText->GetTransform();
        if (!owner.Invertible())
            return FALSE;
        // DeformLetterPoint gives points from before the text's transform, so the tested point is
        // taken back through that transform to be compared with them.
        CFPoint p(float(point.x), float(point.y));
        owner.InverseTransform(&p.x, &p.y);
        CFPoint bl, br, tl, tr;
        GetBoxCorners(FALSE, FALSE, &bl, &br, &tl, &tr);
        std::vector<CPoint> polygon;
        // Samples an edge of the letter box at 17 points, both ends included, since a straight
        // edge may become a curve. The whole bent box counts as a hit, gaps between the stitches
        // too.
        auto along = [&](const CFPoint& a, const CFPoint& b) {
            for (int i = 0; i <= 16; ++i) {
                const float f = float(i) / 16.0f;
                const CFPoint q =
                    m_pText->DeformLetterPoint(CFPoint(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f));
                polygon.emplace_back(CEMath::round(q.x), CEMath::round(q.y));
            }
        };
        // The bottom edge runs backwards so that the 34 points go round the box; left to right on
        // both would make the polygon cross itself. The sides are not sampled and stay straight.
        along(tl, tr);
        along(br, bl);
        return CGeocmn::ChkPointInPoly(CPoint(CEMath::round(p.x), CEMath::round(p.y)), polygon.data(),
                                       UINT(polygon.size()))
                   ? TRUE
                   : FALSE;
    }
    const CAffineTrans trans = GetTransform(TRUE);
    if (!trans.Invertible())
        return FALSE;
    float x = float(point.x), y = float(point.y);
    trans.InverseTransform(&x, &y);
    const CMask& box = m_LetterSew.m_Mask;
    const float left = float(std::min(box.Left(), box.Right())),
                right = float(std::max(box.Left(), box.Right()));
    const float top = float(std::min(box.Top(), box.Bottom())),
                bottom = float(std::max(box.Top(), box.Bottom()));
    // Written as a negated test so that a coordinate that is not a number is a miss too. It also
    // spares the stitch test for points outside the box and keeps the rounding below within the
    // range of an int.
    if (!(x >= left && x <= right && y >= top && y <= bottom))
        return FALSE;
    return m_LetterSew.m_Sew.Contains(CPoint(CEMath::round(x), CEMath::round(y))) ? TRUE : FALSE;
}

// ---- Handles.

CPoint CLetter::PointToward(CPoint p1, CPoint p2, int distance) {
    const double dx = double(p2.x) - p1.x, dy = double(p2.y) - p1.y;
    const double length = std::hypot(dx, dy);
    // Two points in the same place give no direction, and the division below would be by zero.
    if (length == 0.0)
        return p1;
    // From (0, 0) toward (30, 40) a distance of 10 gives (6, 8). The distance is not limited, so
    // one longer than the gap lands beyond p2.
    return CPoint(p1.x + CEMath::round(distance * dx / length), p1.y + CEMath::round(distance * dy / length));
}

CPoint CLetter::AnchorPoint(int code) const {
    float x = 0.0f, y = 0.0f;
    GetAnchorPos(code, &x, &y);
    return TransformPoint(CEMath::round(x), CEMath::round(y));
}

float CLetter::AngleAtAnchors(int at, int toward, BOOL upright) {
    const float angle = m_Angle;
    // The letter's own angle is taken out just while the two anchors are computed and is put back
    // before returning. This is why the method cannot be const.
    if (upright)
        m_Angle = 0.0f;
    const CPoint a = AnchorPoint(at), b = AnchorPoint(toward);
    m_Angle = angle;
    // The angle is taken at the first anchor, from a point 100 units away toward smaller y to the
    // second anchor. The 100 sets a direction only; its size does not affect the result.
    return CGeocmn::Angle(a, CPoint(a.x, a.y - 100), b);
}

void CLetter::GetHandleShape(int code, IDesignView& view, CRect* rect, POINT diamond[4]) {
    // Both points are converted to device coordinates before any size is applied, so the offsets
    // below are pixels and a handle looks equally large at every zoom. A code other than the three
    // handled here leaves rect and diamond untouched.
    CPoint p1 = AnchorPoint(code), p2 = AnchorPoint(AnchorCentre);
    view.LogicalToDevicePoint(p1);
    view.LogicalToDevicePoint(p2);
    if (code == AnchorBottomCentre) {
        *rect = CRect(p1.x - 8, p1.y - 8, p1.x + 8, p1.y + 8);
        // Upright leaves the letter's own angle out of this handle's turn, while the top right
        // handle further down keeps it and follows the letter's right edge.
        LetterDiamond(*rect, p1, AngleAtAnchors(AnchorBottomCentre, AnchorTopCentre, TRUE), diamond);
    } else if (code == AnchorTopLeft) {
        const CPoint c = PointToward(p1, p2, 10);
        *rect = CRect(c.x - 7, c.y - 7, c.x + 7, c.y + 7);
        LetterDiamond(*rect, c, 0.0f, diamond);
    } else if (code == AnchorTopRight) {
        const CPoint c = PointToward(p1, p2, 13);
        *rect = CRect(c.x - 8, c.y - 10, c.x + 8, c.y + 10);
        LetterDiamond(*rect, c, AngleAtAnchors(AnchorBottomRight, AnchorTopRight, FALSE), diamond);
    }
}

void CLetter::DrawHandle(int code, IDesignView& view) {
    const std::unique_ptr<CDC> dc = view.GetClientDC();
    if (!dc)
        return;
    CRect rect;
    POINT diamond[4] = {};
    GetHandleShape(code, view, &rect, diamond);
    CPen pen;
    CBrush brush;
    if (!pen.CreatePen(PS_SOLID, 0, RGB(0, 0, 0)) || !brush.CreateSolidBrush(RGB(0, 255, 0)))
        return;
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    // The handle must cover what lies beneath it in its own colours, whatever mix the DC came
    // with.
    const int oldMix = dc->SetROP2(R2_COPYPEN);
    if (code == AnchorTopLeft) {
        dc->Ellipse(&rect);
    } else {
        dc->Polygon(diamond, 4);
        const bool vertical = m_pText && m_pText->IsVertical();
        // The top right handle has its line across in every case. The bottom centre handle has it
        // along only in vertical text, and even there some letters keep it across: TrueType ones
        // with a vertical face, and the two codes named here in other fonts.
        const bool across = code == AnchorTopRight || !vertical || (IsTrueType() && IsVerticalFace()) ||
                            (!IsTrueType() && (m_Code == 0xFF08 || m_Code == 0xFF09));
        // Left to right across the handle, or top to bottom along a vertical line.
        if (across) {
            dc->MoveTo(diamond[1]);
            dc->LineTo(diamond[3]);
        } else {
            dc->MoveTo(diamond[0]);
            dc->LineTo(diamond[2]);
        }
    }
    dc->SetROP2(oldMix);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void CLetter::DrawHandles(IDesignView& view) {
    DrawHandle(AnchorBottomCentre, view);
    // Letters of a monogram get no top left handle. A letter without a text is treated as an
    // ordinary one and shows all three.
    if (!m_pText || !m_pText->IsMonogram())
        DrawHandle(AnchorTopLeft, view);
    DrawHandle(AnchorTopRight, view);
}
