// Drawing the design: areas filled in their thread colour with open holes left out, lines stroked
// as wide as their stitches, unsewn lines dotted, and in the figure stage the selection feedback
// and the pen buffer.
#include "tracer/engine/top/Othc.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Bitmap.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"

namespace {

constexpr DWORD kMaskCopy = 0x00E20746; // the brush where the mask is white, the target where black

// The count comes back in n and the list is cut to it. A negative count is raised to 0, since as a
// size_t it would ask for an enormous list.
std::vector<CPoint> ViewPoints(const TraceItem* item, int zoom) {
    int n = 0;
    std::vector<CPoint> pts =
        CGeocore::NewUserPointsKeepAll(item->points.get(), item->frame, item->scaleX, item->scaleY, zoom, n);
    pts.resize(size_t(std::max(n, 0)));
    return pts;
}

} // namespace

// Draws with whatever pen is selected. LineTo leaves out its end pixel, so backStroke goes back
// over the last segment to paint the final point too. A single point draws no line, only its
// marker if asked.
void COthc::DrawPolyline(int count, const CPoint* points, CDC* dc, bool markers, bool backStroke) {
    if (!dc || count < 1)
        return;
    dc->MoveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i)
        dc->LineTo(points[i].x, points[i].y);
    if (backStroke && count >= 2)
        dc->LineTo(points[count - 2].x, points[count - 2].y);
    if (markers) {
        CBrush grey(RGB(192, 192, 192));
        for (int i = 0; i < count; ++i) {
            // FillRect excludes the right and bottom edges, so each marker covers 6 by 6 pixels,
            // from 3 before the point to 2 after it.
            const RECT r{points[i].x - 3, points[i].y - 3, points[i].x + 3, points[i].y + 3};
            dc->FillRect(&r, &grey);
        }
    }
}

// Picks one of three looks (figure, sewn, unsewn), fetches or builds its pen, then strokes the
// line as one path. The states map is an optional shortcut: DrawDesign passes one for the figure
// stage, while without it the line is searched for in the current step.
void COthc::DrawLine(CDC* dc, LineItem* line, int zoom, const std::unordered_map<const TraceItem*, int>* states) {
    if (!dc || !line || !line->points || ZoomRefused(zoom))
        return;
    const bool figure = m_nDisplayMode == DISPLAY_FIGURE;
    // Lines of one look share one pen: a design draws thousands of lines in a few colours.
    PenKey key;
    if (figure) {
        bool selected = false;
        if (states) {
            const auto found = states->find(line);
            selected = found != states->end() && found->second == STATE_SELECTED;
        } else {
            const int i = Step().IndexOfItem(line);
            selected = i >= 0 && Step().Entry(i).state == STATE_SELECTED;
        }
        // Selection is shown only in the tracing view; on another device context a selected line
        // gets the plain black pen.
        selected = selected && IsTracingView(dc);
        key = PenKey{1, selected ? 2 : 1, selected ? RGB(255, 64, 0) : RGB(0, 0, 0), 0};
    } else if (IsSewn(line)) {
        // The last member is 0 for no miter, 1 for the low limit and 2 for the high one. It is
        // part of the key because it also changes the style the pen is created with.
        key = PenKey{2, LineDrawWidth(line->lineSew, zoom), m_program.GetThreadColorRGB(line->colour),
                     line->lineSew.kind == 2 ? (line->lineSew.sharpCornerType ? 2 : 1) : 0};
    } else {
        const int index = m_program.GetLanguage() == kJapaneseLanguage ? 66 : 95;
        key = PenKey{3, 1, m_program.GetThreadColorRGB(index), 0};
    }
    // The pen is rebuilt only when the key changes, so anything that affects the pen must be in
    // PenKey; otherwise a line would be drawn with its predecessor's look.
    if (!m_drawPen || !(key == m_drawPenKey)) {
        m_drawPen = std::make_unique<CPen>();
        m_drawPenKey = key;
        if (key.kind == 2) {
            // Sewn lines need a geometric pen, because only that type takes the join and end cap
            // styles. Without the miter flags it has round joins and caps.
            LOGBRUSH lb{BS_SOLID, key.colour, 0};
            DWORD style = PS_GEOMETRIC | PS_SOLID;
            if (key.miter)
                style |= PS_JOIN_MITER | PS_ENDCAP_FLAT;
            m_drawPen->Attach(ExtCreatePen(style, DWORD(key.width), &lb, 0, nullptr));
        } else {
            m_drawPen->CreatePen(key.kind == 3 ? PS_DOT : PS_SOLID, key.width, key.colour);
        }
    }
    // The miter limit belongs to the device context and not to the pen, so it is set even when the
    // pen is reused. Corners whose miter would exceed the limit are bevelled, so the value of 1000
    // keeps far sharper points than the other.
    if (key.miter)
        dc->SetMiterLimit(key.miter == 2 ? 1000.0f : 1.7610478f);
    CPen& pen = *m_drawPen;
    const std::vector<CPoint> pts = ViewPoints(line, zoom);
    if (pts.size() > 1) {
        // The stroke leaves out repeats of a pixel (they add nothing but joins); the markers
        // below keep every point.
        std::vector<CPoint> stroke;
        stroke.reserve(pts.size());
        for (const CPoint& p : pts)
            if (stroke.empty() || p != stroke.back())
                stroke.push_back(p);
        // At a small zoom a whole line can shrink to one pixel. DrawPolyline would then only move
        // and add no segment to the path, so the point is doubled.
        if (stroke.size() == 1)
            stroke.push_back(stroke.back());
        CPen* old = dc->SelectObject(&pen);
        dc->BeginPath();
        DrawPolyline(int(stroke.size()), stroke.data(), dc, false, false);
        // Matches the links CreateLineFromTrace gives a loop: the end leads back to the line
        // itself. CloseFigure must come before EndPath; it makes a proper join where the ends meet
        // instead of two caps.
        const bool closed = !line->startNext && line->endNext == line && line->endNextKind == LINK_START_CLOSING;
        if (closed)
            dc->CloseFigure();
        dc->EndPath();
        dc->StrokePath();
        // The markers are drawn after the path has been stroked, so they are painted directly and
        // do not become part of it.
        if (m_program.GetTraceTool() == 22 && line != m_pPickedLine)
            DrawPolyline(int(pts.size()), pts.data(), dc, true, false);
        // The old pen must go back now: the next line may replace m_drawPen, and GDI does not
        // delete a pen that is still selected.
        dc->SelectObject(old);
    }
}

// The pen has the colour of the fill, so the border pixels belong to the area and no foreign
// outline shows.
void COthc::DrawAreaPolygon(CDC* dc, AreaItem* area, const std::vector<CPoint>& polygon) {
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    CBrush brush(m_program.GetThreadColorRGB(area->regionColour));
    CPen pen(PS_SOLID, 1, m_program.GetThreadColorRGB(area->regionColour));
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polygon(polygon.data(), int(polygon.size()));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    dc->SetBkMode(oldBk);
}

// Builds a black and white mask of the visible part and paints the thread colour through it, so
// whatever was drawn beneath shows through the holes. The outline must be the last polygon and the
// holes come before it, as DrawArea arranges. If the bitmap cannot be created, the area is not
// drawn.
void COthc::DrawAreaWithHoles(const TraceViewInfo& view, CDC* dc, AreaItem* area,
                              const std::vector<std::vector<CPoint>>& polygons) {
    const int z = view.zoom;
    // The extra 1 makes up for the cut to whole pixels and for the exclusive right and bottom
    // edges: a right edge of 300.5 at zoom 500 gives 150, then 151.
    const CRect ext(int(area->extent.left * z / 1000.0f), int(area->extent.top * z / 1000.0f),
                    int(area->extent.right * z / 1000.0f) + 1, int(area->extent.bottom * z / 1000.0f) + 1);
    CRect r;
    if (!r.IntersectRect(view.clip, ext))
        return;
    CDC mem;
    CBitmap bitmap;
    if (!mem.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, r.Width(), r.Height()))
        return;
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    // With this origin the mask accepts the same view coordinates as the target, and (r.left,
    // r.top) falls on the bitmap's first pixel.
    mem.SetWindowOrg(r.left, r.top);
    mem.PatBlt(r.left, r.top, r.Width(), r.Height(), BLACKNESS);
    mem.SelectStockObject(WHITE_BRUSH);
    mem.SelectStockObject(WHITE_PEN);
    // The order matters: the outline is filled white first and the holes are then blackened. The
    // other way round, the outline would cover the holes.
    const std::vector<CPoint>& outline = polygons.back();
    mem.Polygon(outline.data(), int(outline.size()));
    mem.SelectStockObject(BLACK_BRUSH);
    mem.SelectStockObject(BLACK_PEN);
    for (size_t i = 0; i + 1 < polygons.size(); ++i)
        mem.Polygon(polygons[i].data(), int(polygons[i].size()));
    CBrush brush(m_program.GetThreadColorRGB(area->regionColour));
    CBrush* oldBrush = dc->SelectObject(&brush);
    // The raster operation takes its colour from the brush selected in the target, so that brush
    // must be in place before the copy.
    dc->BitBlt(r.left, r.top, r.Width(), r.Height(), &mem, r.left, r.top, kMaskCopy);
    dc->SelectObject(oldBrush);
    // The bitmap is destroyed before mem, being declared after it, and so must be deselected
    // first.
    mem.SelectObject(oldBitmap);
}

// Draws nothing for an unsewn area or a negative colour. Only unsewn holes with more than two
// points are cut out. Kinds 1 to 3 get their stamps after the fill, which would otherwise cover
// them.
void COthc::DrawArea(CDC* dc, AreaItem* area, const TraceViewInfo& view) {
    if (!dc || !area || area->regionSew.regionKind == 0 || area->regionColour < 0)
        return;
    std::vector<std::vector<CPoint>> polygons;
    for (TraceItem* h = area->child; h; h = h->next) {
        const AreaItem* hole = AsArea(h);
        if (hole && hole->regionSew.regionKind == 0 && hole->PointCount() > 2)
            polygons.push_back(ViewPoints(hole, view.zoom));
    }
    if (area->PointCount() <= 2)
        return;
    polygons.push_back(ViewPoints(area, view.zoom));
    if (polygons.size() > 1)
        DrawAreaWithHoles(view, dc, area, polygons);
    else
        DrawAreaPolygon(dc, area, polygons.back());
    if (area->regionSew.regionKind >= 1 && area->regionSew.regionKind <= 3)
        DrawAreaStamps(area, dc, view.zoom);
}

// Walks the siblings in a loop and goes into children by recursion. The guard ends the walk if a
// list should lead back into itself. DrawLine gets no states map here, so in the figure stage each
// line is looked up on its own.
void COthc::DrawObjectTree(CDC* dc, TraceItem* object, const TraceViewInfo& view) {
    int guard = 0;
    for (TraceItem* item = object; item && guard < 10000000; item = item->next, ++guard) {
        if (LineItem* line = AsLine(item))
            DrawLine(dc, line, view.zoom);
        else if (AreaItem* area = AsArea(item); area && m_nDisplayMode != DISPLAY_FIGURE)
            DrawArea(dc, area, view);
        // Holes are drawn with their area.
        if (item->child && !AsArea(item))
            DrawObjectTree(dc, item->child, view);
    }
}

// The points are already view pixels and are not scaled. The polyline inverts the screen, so
// drawing it a second time over the same picture removes it.
void COthc::DrawPenBuffer(CDC* dc) {
    if (!m_bPenBuffer || GetPenCount() < 1)
        return;
    std::vector<CPoint> pts;
    for (int i = 0; i < GetPenCount(); ++i) {
        const CFPoint p = GetPenPoint(i);
        pts.emplace_back(Round(p.x), Round(p.y));
    }
    const int old = dc->SetROP2(R2_NOT);
    dc->Polyline(pts.data(), int(pts.size()));
    dc->SetROP2(old);
    // The repaint has removed the rubber line. If the flag stayed set, MoveRubber would try to
    // erase it by inverting and so draw a stray line.
    m_bRubberShown = 0;
}

// Draws the areas first and then the lines, so lines lie on top, each group in the order of its
// colour list. The selection frame, pen buffer or centre marker comes last because it has to be
// laid over the finished picture.
void COthc::DrawDesign(CDC* dc, const TraceViewInfo& view, bool underlayFrame) {
    const int z = view.zoom;
    if (!dc || ZoomRefused(z))
        return;
    if (m_areaList.GetCount() == 0 && !OrderAreasByColour(Step(), m_areaList)) {
        m_areaList.Empty();
        return;
    }
    if (m_lineList.GetCount() == 0 && !OrderLinesByColour(Step(), m_lineList, false)) {
        m_areaList.Empty();
        m_lineList.Empty();
        return;
    }
    // The clip rectangle in model units, used to skip items outside it. The extra 1 covers the
    // division's cut: a right edge of 301 at zoom 500 becomes 602, then 603.
    const RECT visible{view.clip.left * 1000 / z, view.clip.top * 1000 / z, view.clip.right * 1000 / z + 1,
                       view.clip.bottom * 1000 / z + 1};
    // The figures' lines show whether they are selected: each item's state read once, not
    // looked for line by line (a traced design has thousands).
    std::unordered_map<const TraceItem*, int> states;
    if (m_nDisplayMode == DISPLAY_FIGURE) {
        const CObjlst& step = Step();
        states.reserve(size_t(step.GetCount()));
        for (int i = 0; i < step.GetCount(); ++i)
            if (const ObjectEntry& entry = step.Entry(i); entry.item && !entry.IsDeleted())
                states.emplace(entry.item, entry.state);
    }
    for (CObjlst* list : {&m_areaList, &m_lineList})
        for (int i = 0; i < list->GetCount(); ++i) {
            TraceItem* item = list->Entry(i).item;
            if (!item || !ExtentMeetsRect(item, visible))
                continue;
            if (LineItem* line = AsLine(item))
                DrawLine(dc, line, z, m_nDisplayMode == DISPLAY_FIGURE ? &states : nullptr);
            else if (AreaItem* area = AsArea(item); area && m_nDisplayMode != DISPLAY_FIGURE)
                DrawArea(dc, area, view);
        }
    // Only the sew order display keeps its lists for the next call; other modes build them anew
    // each time. In that mode, code that changes the objects has to empty the lists, or the old
    // order is still drawn.
    if (m_nDisplayMode != DISPLAY_SEW_ORDER) {
        m_areaList.Empty();
        m_lineList.Empty();
    }
    // The cached pen lives for one pass only, and DrawLine has already deselected it.
    m_drawPen.reset();
    if (m_nDisplayMode == DISPLAY_FIGURE) {
        if (underlayFrame)
            DrawUnderlayFrame(dc, view);
        else
            DrawSelectionFeedback(dc, view, z);
        DrawPenBuffer(dc);
    } else {
        DrawBaseMarker(dc, view);
    }
    if (m_program.GetStage() == STAGE_SEW_ATTR && m_nCurStamp >= 0)
        DrawStampHandles(dc, z);
}

void COthc::DrawSelectionFeedback(CDC* dc, const TraceViewInfo& view, int zoom) {
    (void)view;
    if (!IsTracingView(dc) || ZoomRefused(zoom))
        return;
    const int s = m_nHitState;
    // These states show the selection frame, scaled from model units. The two point states show
    // the picked line's points instead, and the remaining ones show nothing.
    if ((s >= 1 && s <= 9) || s == HIT_ROTATE) {
        const float k = float(zoom) / 1000.0f;
        const RECT r{Round(m_rcSel.left * k), Round(m_rcSel.top * k), Round(m_rcSel.right * k),
                     Round(m_rcSel.bottom * k)};
        m_program.DrawXorFrame(dc, r, m_nHandleMask);
    } else if ((s == HIT_POINTS || s == HIT_SEGMENT) && m_pPickedLine && m_pPickedLine->points) {
        LineItem* line = m_pPickedLine;
        int n = 0, start = line->startSegment;
        std::vector<CPoint> pts = NewUserPointsWithStart(line->points.get(), line->frame, line->scaleX, line->scaleY,
                                                         zoom, n, start, true, line->startFraction);
        pts.resize(size_t(std::max(n, 0)));
        // Bit 1 is always set, 2 marks a start linked to another line or to itself, and 4 marks
        // such an end. A line linked only at its end gives 5, one linked at both ends 7.
        const int flags = 1 | ((line->startPrev || line->startNext) ? 2 : 0) | ((line->endPrev || line->endNext) ? 4 : 0);
        m_program.DrawPointMarkers(dc, pts.data(), n, s == HIT_POINTS ? &m_selPoints : nullptr, start, flags);
        const std::vector<CPoint> all = ViewPoints(line, zoom);
        m_program.DrawXorPolyline(dc, all.data(), int(all.size()), nullptr);
    }
}

// Draws the square that HitBasePointMarker tests. Rectangle excludes its right and bottom edges,
// so the pixels from x - 8 to x + 7 are exactly those that react to a click.
void COthc::DrawBaseMarker(CDC* dc, const TraceViewInfo& view) {
    const AreaItem* a = AsArea(m_pCurObj);
    if (!dc || ZoomRefused(view.zoom) || m_nDisplayMode == DISPLAY_FIGURE || !a ||
        (a->regionSew.regionKind != 6 && a->regionSew.regionKind != 7))
        return;
    const bool first = a->regionSew.regionKind == 6;
    const int x = int(int64_t(first ? a->regionSew.cCircleCenterX : a->regionSew.radialCenterX) * view.zoom / 1000);
    const int y = int(int64_t(first ? a->regionSew.cCircleCenterY : a->regionSew.radialCenterY) * view.zoom / 1000);
    CPen pen(PS_SOLID, 1, RGB(0, 255, 0));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    // The mode is set explicitly because other drawing in this class uses R2_NOT, under which the
    // marker would come out inverted.
    const int oldRop = dc->SetROP2(R2_COPYPEN);
    dc->Rectangle(x - 8, y - 8, x + 8, y + 8);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldPen);
    if (oldBrush)
        dc->SelectObject(oldBrush);
}
