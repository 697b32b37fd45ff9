// Drawing of sewing figures as previews, and the clip regions of their blocks.
#include "stitch/model/SewFig.h"

#include "stitch/model/internal/DrawTools.h"

#include "platform/gdi/objects/Rgn.h"
#include "geometry/PolylineBuf.h"

#include <algorithm>
#include <vector>

namespace {

// How much lighter the row lines of a filled block are drawn.
constexpr int lightenBy = 30;
// Every fifth row line of a filled block is shown.
constexpr int rowLineEvery = 10;

// Each channel is clamped before the cast: 100 becomes 130, but 240 gives 270 and is held at 255,
// where a bare BYTE would wrap to 14. The top byte is carried over separately because RGB leaves
// it zero.
COLORREF Lighter(COLORREF color) {
    const auto up = [](int c) { return BYTE(std::min(c + lightenBy, 255)); };
    return (color & 0xFF000000) | RGB(up(GetRValue(color)), up(GetGValue(color)), up(GetBValue(color)));
}

CPoint At(const CPoints& points, int i) {
    CPoint p;
    points.GetAt(i, &p);
    return p;
}

// The quadrilateral of pairs i and i + 2 of matched block points.
void Quad(const CPoints& pairs, int i, POINT quad[4]) {
    // Even indices lie on one side and odd ones on the other, so the corners are taken round the
    // edge: for i = 0 the points 0, 2, 3, 1. Plain order 0, 1, 2, 3 would make the polygon cross
    // itself.
    quad[0] = At(pairs, i);
    quad[1] = At(pairs, i + 2);
    quad[2] = At(pairs, i + 3);
    quad[3] = At(pairs, i + 1);
}

void StrokeLine(CDC* dc, CPoint a, CPoint b) {
    dc->MoveTo(a);
    dc->LineTo(b);
}

} // namespace

void CSewFigSeg::Draw(CDC* dc, int bFill, int bGrey, CColData* colData, int bOutline) const {
    DrawCore(dc, bFill, bGrey, colData, bOutline, 1);
}

void CSewFigSeg::DrawSimple(CDC* dc, CColData* colData) const { DrawCore(dc, 1, 0, colData, 0, 0); }

// Feeds and runs become one polyline and return early. Blocks are drawn either as black edges or
// as filled quadrilaterals between matched point pairs, with bDetail adding the row lines, dashed
// sides and rungs. The range test relies on the order of the type's enumerators.
void CSewFigSeg::DrawCore(CDC* dc, int bFill, int bGrey, CColData* colData, int bOutline, int bDetail) const {
    if (m_Type < SewFigFeed || m_Type > SewFigBlock22)
        return;
    const bool block = IsBlock(m_Type);
    if (!block && Side1().GetSize() < 2)
        return;
    if (block && Side1().GetSize() == 0 && m_Points2.GetSize() == 0)
        return;
    dc->SetROP2(R2_COPYPEN);
    const COLORREF color = DrawTools::ThreadColor(colData, m_nColor, bGrey);
    const COLORREF black = RGB(0, 0, 0);

    if (!block) {
        CPen pen;
        if (!pen.CreatePen(m_Type == SewFigFeed ? PS_DASH : PS_SOLID, 0, bFill || bGrey ? color : black))
            return;
        // Declared after the pen, so it is destroyed first and the pen is no longer selected when
        // it is deleted.
        DrawTools::CSelection selection(dc);
        selection.Select(&pen);
        std::vector<POINT> line;
        for (const CAnchorPoint& a : Side1())
            line.push_back(static_cast<const CPoint&>(a));
        dc->Polyline(line.data(), int(line.size()));
        return;
    }

    const auto side = [&](const CAnchorPoints& anchors) {
        CPolylineBufI polyline;
        MakeDrawPolylineForOneSide(&polyline, &anchors, nullptr);
        if (polyline.m_nCount >= 2)
            dc->Polyline(polyline.m_pBuf.get(), polyline.m_nCount);
    };
    const auto rungs = [&](INT_PTR count) {
        for (INT_PTR j = 0; j < count; ++j)
            StrokeLine(dc, static_cast<const CPoint&>(Side1()[j]), static_cast<const CPoint&>(m_Points2[j]));
    };
    // Both sides and the rungs they share, in black.
    const auto edges = [&](int style) {
        CPen pen;
        if (!pen.CreatePen(style, 0, black))
            return false;
        DrawTools::CSelection selection(dc);
        selection.Select(&pen);
        side(Side1());
        side(m_Points2);
        // The sides may hold different numbers of anchors; the smaller count keeps the index valid
        // in both.
        rungs(std::min(Side1().GetSize(), m_Points2.GetSize()));
        return true;
    };

    if (!bFill) {
        if (!edges(PS_SOLID))
            return;
    } else {
        CBrush brush;
        CPen solid, light, dashed;
        if (!brush.CreateSolidBrush(color) || !solid.CreatePen(PS_SOLID, 0, color) ||
            !light.CreatePen(PS_SOLID, 0, Lighter(color)) || !dashed.CreatePen(PS_DASH, 0, bGrey ? color : black))
            return;
        DrawTools::CSelection selection(dc);
        selection.Select(&brush);
        const CPoints& pairs = GetPoints();
        // Each step moves on by one pair and uses the next pair too: 6 points give quadrilaterals
        // at i = 0 and 2, while a single pair or an empty list gives none.
        for (int i = 0; i < pairs.GetSize() - 2; i += 2) {
            POINT quad[4];
            Quad(pairs, i, quad);
            // Selected again on each pass, since the detail lines leave the dashed pen in place.
            // It has the brush's colour, so the borders between neighbouring quadrilaterals do not
            // show.
            selection.Select(&solid);
            dc->Polygon(quad, 4);
            if (!bDetail)
                continue;
            // i counts points, two to a row, so lines appear at i = 0, 10, 20, which are rows 0, 5
            // and 10.
            if (i % rowLineEvery == 0 && !bGrey) {
                selection.Select(&light);
                StrokeLine(dc, At(pairs, i), At(pairs, i + 1));
            }
            selection.Select(&dashed);
            StrokeLine(dc, At(pairs, i), At(pairs, i + 2));
            StrokeLine(dc, At(pairs, i + 1), At(pairs, i + 3));
        }
        // Without detail the loop ends with the solid pen selected, so the dashed one must be
        // chosen here for the first rung.
        selection.Select(&dashed);
        if (bDetail)
            rungs(Side1().GetSize());
        rungs(1);
    }

    // Drawn last so that the filling does not cover it.
    if (bOutline)
        edges(PS_DASH);
}

void CSewFigSeg::SetClipRegion(CDC* dc) const {
    if (m_Type < SewFigBlock11 || m_Type > SewFigBlock22 || (Side1().GetSize() == 0 && m_Points2.GetSize() == 0))
        return;
    const CPoints& pairs = GetPoints();
    for (int i = 0; i < pairs.GetSize() - 2; i += 2) {
        POINT quad[4];
        Quad(pairs, i, quad);
        // Clip regions are measured in device units, so the logical corners are converted before
        // the region is made.
        dc->LPtoDP(quad, 4);
        CRgn region;
        // Adds to the clip already in the context, so the caller has to empty it first to get the
        // blocks alone.
        if (region.CreatePolygonRgn(quad, 4, WINDING))
            dc->SelectClipRgn(&region, RGN_OR);
    }
}

void CSewFig::Draw(CDC* dc, int bFill, int bGrey, CColData* colData, int bOutline) const {
    for (const auto& seg : m_Segs)
        seg->Draw(dc, bFill, bGrey, colData, bOutline);
}

void CSewFig::DrawSimple(CDC* dc, CColData* colData) const {
    for (const auto& seg : m_Segs)
        seg->DrawSimple(dc, colData);
}

void CSewFig::SetClipRegion(CDC* dc) const {
    CRgn empty;
    if (!empty.CreateRectRgn(0, 0, 0, 0))
        return;
    // Starts from a region of no area, to which each block is then added. Selecting a null region
    // instead would remove the clipping altogether. A figure without blocks therefore leaves
    // everything clipped away.
    dc->SelectClipRgn(&empty);
    for (const auto& seg : m_Segs)
        seg->SetClipRegion(dc);
}
