// The stitch-data object on the view: its stitches and extent frame, its outline polygon, the
// hit test of its needle lines, and the markers and hit tests of its edit points.
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "geometry/Geocmn.h"

#include "platform/core/base/Exceptions.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

#include <algorithm>

namespace {

// Marker half sizes: the hit square spans (x - 5, x + 6), a drawn marker (x - 4, x + 4); a point
// within 10 design units of the visible area may show.
constexpr int kHitBefore = 5;
// PtInRect leaves out the right and bottom edges, so one more on this side makes the square even:
// around x = 100 the device positions 95 to 105 hit.
constexpr int kHitAfter = 6;
constexpr int kMarker = 4;
constexpr int kVisibleMargin = 10;
// Needle lines are hit within this many design units.
constexpr int kStitchTolerance = 5;

constexpr COLORREF kUnselectedColor = RGB(70, 70, 70);
constexpr COLORREF kSelectedColor = RGB(200, 0, 0);

} // namespace

// A nonzero frame leaves the dotted extent frame out. The stitches are brought up to date first,
// because the range check and the drawing both read m_DesignParts; a part outside it throws.
void CEmbOne::Draw(CDC* dc, int part, BOOL frame) {
    UpdateDesignStitches();
    if (part < 0 || size_t(part) >= m_DesignParts.size())
        AfxThrowInvalidArgException();
    m_DesignParts[size_t(part)].Draw(dc, 1, 0, 0, Application().GetColData(), 0, 0.0f, 0, 0, 0, 0);
    if (!frame)
        DrawMaskFrame(dc);
}

void CEmbOne::DrawMaskFrame(CDC* dc) {
    LOGPEN look{PS_DOT, POINT{0, 0}, RGB(0, 0, 0)};
    CPen pen;
    if (!pen.CreatePenIndirect(&look))
        return;
    // Each corner is mapped on its own and the four are joined by lines, so the frame follows the
    // mapping even where the result is no upright rectangle.
    const CPoint topLeft = ToDesign(CPoint(m_Mask.Left(), m_Mask.Top()));
    const CPoint bottomLeft = ToDesign(CPoint(m_Mask.Left(), m_Mask.Bottom()));
    const CPoint bottomRight = ToDesign(CPoint(m_Mask.Right(), m_Mask.Bottom()));
    const CPoint topRight = ToDesign(CPoint(m_Mask.Right(), m_Mask.Top()));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(topLeft);
    dc->LineTo(bottomLeft);
    dc->LineTo(bottomRight);
    dc->LineTo(topRight);
    dc->LineTo(topLeft);
    // The old pen has to be back in the DC before the local pen is destroyed, since GDI does not
    // free a pen that is still selected.
    dc->SelectObject(old);
}

// Part -1 tests the whole list, another number only that part, and a part without a list is a
// miss. The point is compared with the stored points as they are, so it must be in the same
// coordinates as those lists.
BOOL CEmbOne::HitTestStitches(const CPoint& point, int part) {
    UpdateDesignStitches();
    const CSew* sew = part == -1 ? &m_Sew : GetPartSew(part);
    if (!sew)
        return FALSE;
    for (int i = 0; i < sew->GetSize(); ++i) {
        const CPoints& points = sew->GetAt(i).GetRep()->m_Points;
        // The result is a position in the point list, with 0xFFFFFFFF for a miss, so 0 is a hit as
        // well.
        if (CGeocmn::ChkPointOnVec(point, points, kStitchTolerance) != 0xFFFFFFFF)
            return TRUE;
    }
    return FALSE;
}

void CEmbOne::AddOutlinePolygon(CPolylineBufArray& polygons) {
    const CPoint topLeft = ToDesign(CPoint(m_Mask.Left(), m_Mask.Top()));
    const CPoint topRight = ToDesign(CPoint(m_Mask.Right(), m_Mask.Top()));
    const CPoint bottomRight = ToDesign(CPoint(m_Mask.Right(), m_Mask.Bottom()));
    const CPoint bottomLeft = ToDesign(CPoint(m_Mask.Left(), m_Mask.Bottom()));
    CPolylineBufI polygon;
    // Bottom left goes in twice at the start and once more at the end: six points for four
    // corners, which matters to code that counts or indexes them.
    for (const CPoint& p : {bottomLeft, bottomLeft, topLeft, topRight, bottomRight, bottomLeft})
        polygon.AddPoint(p);
    polygons.push_back(polygon);
}

// ---- Edit points

void CEmbOne::GetPointPos(int index, CPoint& point) {
    // The lookup works on a copy, so for an index out of range the caller's point stays as it was.
    CPoint p = point;
    GetStitchPoint(index, p);
    if (index >= 0 && index < m_nStitchPoints)
        point = ToDesign(p);
}

int CEmbOne::HitTestPoint(CPoint devicePoint) {
    const IDesignView& view = View();
    // Backwards, so that of overlapping markers the one drawn last wins.
    int index = m_nStitchPoints - 1;
    for (auto part = m_Parts.rbegin(); part != m_Parts.rend(); ++part) {
        for (int s = part->GetSize() - 1; s >= 0; --s) {
            const CSewSeg seg = part->GetAt(s);
            if (seg.GetType() == SewSegFeed)
                continue;
            const CPoints& points = seg.GetRep()->m_Points;
            // The edit index falls together with i and feeds are skipped without touching it. With
            // runs of 3 and 2 points it starts at 4 and reaches the first run at 2, so
            // m_nStitchPoints must match the parts.
            for (int i = points.GetSize() - 1; i >= 0; --i, --index) {
                CPoint p;
                points.GetAt(i, &p);
                p = ToDesign(p);
                view.LogicalToDevicePoint(p);
                CRect marker(p.x - kHitBefore, p.y - kHitBefore, p.x + kHitAfter, p.y + kHitAfter);
                marker.NormalizeRect();
                if (marker.PtInRect(devicePoint))
                    return index;
            }
        }
    }
    return -1;
}

// Hits are added in ascending order to whatever indexes already holds. The rectangle must be
// normalized, or PtInRect finds nothing in it.
void CEmbOne::SelectPointsInRect(CRect deviceRect, CDWordArray& indexes) {
    const IDesignView& view = View();
    ForEachStitchSegment([&](int, int, const CSewSeg& seg, int first) {
        const CPoints& points = seg.GetRep()->m_Points;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            p = ToDesign(p);
            view.LogicalToDevicePoint(p);
            if (deviceRect.PtInRect(p))
                indexes.Add(DWORD(first + i));
        }
        return true;
    });
}

// dc supplies the mapping and the visible area, while the markers are drawn on drawDC in device
// units. The selected indexes must ascend, because they are looked up by binary search.
void CEmbOne::DrawPoints(CDC* dc, CDC* drawDC, const CDWordArray& selected) {
    CPen grey, red;
    CBrush black;
    if (!grey.CreatePen(PS_SOLID, 0, kUnselectedColor) || !red.CreatePen(PS_SOLID, 0, kSelectedColor) ||
        !black.CreateSolidBrush(RGB(0, 0, 0)))
        return;
    CPen* oldPen = drawDC->SelectObject(&grey);
    CBrush* oldBrush = drawDC->SelectObject(&black);
    const int oldRop = drawDC->SetROP2(R2_COPYPEN);

    ForEachStitchSegment([&](int, int, const CSewSeg& seg, int first) {
        const CPoints& points = seg.GetRep()->m_Points;
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            p = ToDesign(p);
            // The visibility test takes logical units, so it has to come before LPtoDP turns p
            // into device units.
            const CRect around(p.x - kVisibleMargin, p.y - kVisibleMargin, p.x + kVisibleMargin, p.y + kVisibleMargin);
            if (!dc->RectVisible(&around))
                continue;
            dc->LPtoDP(&p);
            CRect marker(p.x - kMarker, p.y - kMarker, p.x + kMarker, p.y + kMarker);
            marker.NormalizeRect();
            if (std::binary_search(selected.begin(), selected.end(), DWORD(first + i))) {
                drawDC->SelectObject(&red);
                // Rectangle leaves out its right and bottom edges; the added 1 gives a selected
                // marker the same outer size as the one drawn with lines below.
                drawDC->Rectangle(marker.left, marker.top, marker.right + 1, marker.bottom + 1);
            } else {
                drawDC->SelectObject(&grey);
                drawDC->MoveTo(marker.left, marker.top);
                drawDC->LineTo(marker.right, marker.top);
                drawDC->LineTo(marker.right, marker.bottom);
                drawDC->LineTo(marker.left, marker.bottom);
                drawDC->LineTo(marker.left, marker.top);
            }
        }
        return true;
    });

    drawDC->SetROP2(oldRop);
    drawDC->SelectObject(oldBrush);
    drawDC->SelectObject(oldPen);
}
