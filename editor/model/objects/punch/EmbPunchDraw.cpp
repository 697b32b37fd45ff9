// The punched object shown and hit: the figure drawn in its colour through the placement, the
// stamps while a stamp tool is current, and the stitch and region hit tests.
#include "editor/model/objects/punch/EmbPunch.h"

#include "geometry/AffineTrans.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

CSewFig CEmbPunch::PlacedCopy() const {
    CSewFig placed = PlacedFigure(m_SewFig, m_Trans);
    SetFigureColor(placed, m_Sewing.m_nColor);
    return placed;
}

void CEmbPunch::Draw(CDC* dc, int, BOOL noStamps) {
    m_EditPoints.Rebuild(m_SewFig);
    const CSewFig placed = PlacedCopy();
    placed.Draw(dc, 1, 0, Application().GetColData(), 0);
    if (noStamps)
        return;

    const int tool = Application().GetCurrentTool();
    const int kind = m_Sewing.m_BlockKind;
    if ((tool != IDesignApplication::ToolStampSet && tool != IDesignApplication::ToolStampEdit) || m_Stamps.empty() ||
        (kind != REGION_SATIN && kind != REGION_FILL && kind != REGION_PROG))
        return;
    // The object whose stamps are being edited shows them whole, the others only inside their
    // blocks.
    CEmbObj* target = View().GetStampEditTarget();
    if (target && target != this)
        return;
    const bool clipped = target != this;
    if (clipped)
        placed.SetClipRegion(dc);
    CPen pen;
    if (pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0))) {
        CPen* old = dc->SelectObject(&pen);
        for (const CStampInfo& stamp : m_Stamps)
            stamp.Draw(dc);
        dc->SelectObject(old);
    }
    if (clipped)
        dc->SelectClipRgn(nullptr);
}

void CEmbPunch::DrawFigureOutline(CDC* dc) {
    m_EditPoints.Rebuild(m_SewFig);
    PlacedCopy().Draw(dc, 0, 0, Application().GetColData(), 1);
}

BOOL CEmbPunch::HitTestStitches(const CPoint& point, int) {
    return HitTestFigure(m_SewFig, m_Trans, point, FigureHitTolerance(View()), false);
}

BOOL CEmbPunch::PtInRegion(const CPoint& point) {
    return HitTestFigure(m_SewFig, m_Trans, point, FigureHitTolerance(View()), true);
}

void CEmbPunch::AddOutlinePolygon(CPolylineBufArray& polygons) {
    const CSewFig figure(m_SewFig);
    for (int k = 0; k < figure.GetSize(); ++k) {
        const CSewFigSeg& seg = figure.GetAt(k);
        CPoints placed = seg.GetPoints();
        m_Trans.Transform(&placed);
        const int n = placed.GetSize();
        auto point = [&placed](int i) {
            CPoint p;
            placed.GetAt(i, &p);
            return p;
        };
        CPolylineBufI polygon;
        if (!CSewFigSeg::IsBlock(seg.GetType())) {
            for (int i = 0; i < n; ++i)
                polygon.AddPoint(point(i));
        } else if (n > 0) {
            // Side 1 forward, side 2 backward, closed on the first point.
            for (int i = 0; i < n; i += 2)
                polygon.AddPoint(point(i));
            for (int i = (n % 2 == 0 ? n - 1 : n - 2); i >= 1; i -= 2)
                polygon.AddPoint(point(i));
            polygon.AddPoint(point(0));
        }
        polygons.push_back(std::move(polygon));
    }
}
