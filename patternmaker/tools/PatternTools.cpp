#include "patternmaker/tools/PatternTools.h"

#include "patternmaker/app/SmithIds.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "platform/framework/Keys.h"
#include "platform/gdi/dc/ClientDC.h"
#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/os/time/Clock.h"
#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fillsmith {

namespace {

void ShowCursor(UINT id) {
    if (HCURSOR cursor = ::LoadCursor(AfxFindResourceHandle(MAKEINTRESOURCE(id), nullptr), MAKEINTRESOURCE(id)))
        ::SetCursor(cursor);
}

// Nearest, halves away from zero, of a single-precision quotient.
int Nearest(float value) {
    return int(value < 0 ? value - 0.5f : value + 0.5f);
}

CPoint PointOf(const CPoints& points, int index) {
    CPoint p;
    points.GetAt(index, &p);
    return p;
}

bool InTileInclusive(const CRect& tile, CPoint p) {
    return p.x >= tile.left && p.x <= tile.right && p.y >= tile.top && p.y <= tile.bottom;
}

} // namespace

CPoint CTool::SnapToGrid(CFillsmithView& view, CPoint tile) {
    CFillsmithDoc* doc = view.GetDocument();
    const int step = doc ? doc->GetGridStep() : 1;
    if (step <= 1 || !doc)
        return tile;
    const CRect& r = doc->m_rcTile;
    return CPoint(r.left + step * Nearest(float(tile.x - r.left) / float(step)),
                  r.top + step * Nearest(float(tile.y - r.top) / float(step)));
}

CPoint CTool::ClampToTile(CFillsmithView& view, CPoint tile) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return tile;
    const CRect& r = doc->m_rcTile;
    return CPoint(std::clamp<int>(tile.x, r.left, r.right), std::clamp<int>(tile.y, r.top, r.bottom));
}

void CTool::DrawRubberLine(CFillsmithView& view, CPoint from, CPoint to) {
    CClientDC dc(&view);
    CPen pen(PS_SOLID, 0, RGB(0, 128, 0));
    CPen* old = dc.SelectObject(&pen);
    const int rop = dc.SetROP2(R2_NOTXORPEN);
    const CPoint a = view.TileToDevice(from), b = view.TileToDevice(to);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
    dc.SetROP2(rop);
    dc.SelectObject(old);
}

void CTool::DrawDragRect(CFillsmithView& view, CPoint a, CPoint b) {
    CClientDC dc(&view);
    CRect r(view.TileToDevice(a), view.TileToDevice(b));
    r.NormalizeRect();
    dc.DrawFocusRect(&r);
}

// ---- select ----

void CSelectTool::OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint tile = view.DeviceToTile(point);
    m_ptAnchor = m_ptCurrent = tile;
    CLine* hit = doc->HitLine(&tile, view);
    view.SetCapture();
    if (hit) {
        if (!view.IsSelected(hit)) {
            if (!(flags & MK_CONTROL))
                view.ClearSelection();
            view.AddToSelection(hit);
            view.Invalidate();
        }
        m_ptAnchor = m_ptCurrent = SnapToGrid(view, tile);
        m_drag = Drag::Move;
        return;
    }
    if (!(flags & MK_CONTROL) && !view.Selection().IsEmpty()) {
        view.ClearSelection();
        view.Invalidate();
        view.UpdateWindow();
    }
    m_drag = Drag::Frame;
    m_bFrameShown = false;
}

void CSelectTool::OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) {
    if (m_drag == Drag::None || CWnd::GetCapture() != &view) {
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
        return;
    }
    const CPoint tile = view.DeviceToTile(point);
    if (m_drag == Drag::Frame) {
        if (m_bFrameShown)
            DrawDragRect(view, m_ptAnchor, m_ptCurrent);
        m_ptCurrent = tile;
        DrawDragRect(view, m_ptAnchor, m_ptCurrent);
        m_bFrameShown = true;
        return;
    }
    ShowCursor((flags & MK_CONTROL) ? 157 : SmithIds::CursorMove);
    m_ptCurrent = SnapToGrid(view, tile);
}

void CSelectTool::OnLButtonUp(CFillsmithView& view, UINT, CPoint point) {
    if (CWnd::GetCapture() == &view)
        ::ReleaseCapture();
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::Frame) {
        if (m_bFrameShown)
            DrawDragRect(view, m_ptAnchor, m_ptCurrent);
        m_bFrameShown = false;
        CRect device(view.TileToDevice(m_ptAnchor), point);
        device.NormalizeRect();
        if (device.Width() > 1 || device.Height() > 1)
            view.SelectInRect(device);
        view.Invalidate();
        return;
    }
    if (drag != Drag::Move)
        return;
    m_ptCurrent = SnapToGrid(view, view.DeviceToTile(point));
    CFillsmithDoc* doc = view.GetDocument();
    const CRect sel = view.GetSelectionRect();
    int dx = m_ptCurrent.x - m_ptAnchor.x, dy = m_ptCurrent.y - m_ptAnchor.y;
    if (doc) {
        // The moved selection stays on the tile.
        const CRect& t = doc->m_rcTile;
        dx = std::clamp<int>(dx, t.left - sel.left, t.right - sel.right);
        dy = std::clamp<int>(dy, t.top - sel.top, t.bottom - sel.bottom);
    }
    if (dx != 0 || dy != 0) {
        view.MoveSelection(false, dx, dy);
        view.Invalidate();
    }
}

void CSelectTool::OnDelete(CFillsmithView& view) {
    view.DeleteSelection();
    m_drag = Drag::None;
}

void CSelectTool::Draw(CFillsmithView& view, CDC* dc) {
    if (view.Selection().IsEmpty())
        return;
    CRect device = view.TileRectToDevice(view.GetSelectionRect());
    const int saved = dc->SaveDC();
    dc->SetMapMode(MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);
    const CPoint handles[] = {{device.left, device.top},     {device.CenterPoint().x, device.top},
                              {device.right, device.top},    {device.right, device.CenterPoint().y},
                              {device.right, device.bottom}, {device.CenterPoint().x, device.bottom},
                              {device.left, device.bottom},  {device.left, device.CenterPoint().y}};
    for (const CPoint& h : handles) {
        dc->FillSolidRect(h.x - 5, h.y - 5, 10, 10, RGB(255, 255, 255));
        dc->FillSolidRect(h.x - 4, h.y - 4, 8, 8, RGB(0, 0, 0));
    }
    if (view.EditMode() == 0) {
        CPen white(PS_SOLID, 1, RGB(255, 255, 255));
        CBrush red(RGB(255, 0, 0));
        CPen* oldPen = dc->SelectObject(&white);
        CBrush* oldBrush = dc->SelectObject(&red);
        const int cx = device.CenterPoint().x, cy = device.top - 15;
        dc->Ellipse(cx - 5, cy - 5, cx + 5, cy + 5);
        dc->SelectObject(oldBrush);
        dc->SelectObject(oldPen);
    }
    dc->RestoreDC(saved);
}

void CSelectTool::Deactivate(CFillsmithView& view) {
    if (!view.Selection().IsEmpty())
        view.Invalidate();
    m_drag = Drag::None;
}

// ---- point edit ----

void CSelpntTool::OnLButtonDown(CFillsmithView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint tile = view.DeviceToTile(point);
    m_ptAnchor = m_ptCurrent = tile;
    m_bDragging = false;
    m_nGrabbed = -1;
    if (m_pLine) {
        const WORD hit = m_pLine->HitPoint(view, tile);
        if (hit != 0xFFFF && int(hit) < m_pLine->GetPoints().GetSize()) {
            m_nGrabbed = int(hit);
            m_ptAnchor = m_ptCurrent = PointOf(m_pLine->GetPoints(), int(hit));
            m_dwPressTick = GetTickCount();
            view.SetCapture();
            view.Invalidate();
            return;
        }
    }
    if (CLine* line = doc->HitLine(&tile, view); line && line != m_pLine) {
        m_pLine = line;
        view.Invalidate();
    }
}

void CSelpntTool::OnMouseMove(CFillsmithView& view, UINT, CPoint point) {
    ShowCursor(SmithIds::CursorPointEdit);
    if (m_nGrabbed < 0 || CWnd::GetCapture() != &view)
        return;
    // A press released within 80 ms does not move the point.
    if (!m_bDragging && GetTickCount() - m_dwPressTick <= 80)
        return;
    m_bDragging = true;
    m_ptCurrent = ClampToTile(view, SnapToGrid(view, view.DeviceToTile(point)));
}

void CSelpntTool::OnLButtonUp(CFillsmithView& view, UINT, CPoint) {
    if (CWnd::GetCapture() == &view)
        ::ReleaseCapture();
    if (!m_pLine || m_nGrabbed < 0 || !m_bDragging) {
        m_nGrabbed = -1;
        return;
    }
    int dx = m_ptCurrent.x - m_ptAnchor.x, dy = m_ptCurrent.y - m_ptAnchor.y;
    const CPoints points = m_pLine->GetPoints();
    const int last = points.GetSize() - 1;
    const bool motif = view.EditMode() == 1;
    BOOL firstFollows = FALSE, lastFollows = FALSE;
    if (motif && m_nGrabbed == 0) {
        // The first point stops 256 left of the last, which follows it vertically.
        dx = std::min(dx, (PointOf(points, last).x - PointOf(points, 0).x) - 256);
        lastFollows = TRUE;
    } else if (motif && m_nGrabbed == last) {
        dx = std::max(dx, (PointOf(points, 0).x - PointOf(points, last).x) + 256);
        firstFollows = TRUE;
    }
    if (dx != 0 || dy != 0) {
        CWordArray indices;
        indices.Add(WORD(m_nGrabbed));
        view.MovePoints(m_pLine, indices, dx, dy, firstFollows, lastFollows);
        view.Invalidate();
    }
    m_nGrabbed = -1;
    m_bDragging = false;
}

void CSelpntTool::Draw(CFillsmithView& view, CDC* dc) {
    if (!m_pLine)
        return;
    CWordArray selected;
    if (m_nGrabbed >= 0)
        selected.Add(WORD(m_nGrabbed));
    m_pLine->DrawPoints(dc, view, &selected);
}

void CSelpntTool::Activate(CFillsmithView& view) {
    m_pLine = nullptr;
    CFillsmithDoc* doc = view.GetDocument();
    if (view.EditMode() == 1 && doc && !doc->m_LineList.IsEmpty())
        m_pLine = static_cast<CLine*>(doc->m_LineList.GetHead());
    else if (view.Selection().GetCount() == 1)
        m_pLine = static_cast<CLine*>(view.Selection().GetHead());
    view.ClearSelection();
    view.Invalidate();
}

void CSelpntTool::Deactivate(CFillsmithView& view) {
    if (m_pLine)
        view.AddToSelection(m_pLine);
    m_pLine = nullptr;
    m_nGrabbed = -1;
    view.Invalidate();
}

// ---- line ----

CPoint CLineTool::TilePoint(CFillsmithView& view, CPoint device, bool clamp) const {
    const CPoint snapped = SnapToGrid(view, view.DeviceToTile(device));
    return clamp ? ClampToTile(view, snapped) : snapped;
}

void CLineTool::OnLButtonDown(CFillsmithView& view, UINT flags, CPoint point) {
    view.SetCapture();
    CPoint p = TilePoint(view, point, true);
    if (!m_points.empty()) {
        if (m_bRubberShown)
            DrawRubberLine(view, m_ptAnchor, m_ptCurrent);
        m_bRubberShown = false;
        if (flags & MK_SHIFT) {
            int dx = p.x - m_ptAnchor.x, dy = p.y - m_ptAnchor.y;
            if (std::abs(dx) > std::abs(dy))
                dy = 0;
            else
                dx = 0;
            p = CPoint(m_ptAnchor.x + dx, m_ptAnchor.y + dy);
        }
    }
    m_ptCurrent = p;
    m_ptAnchor = m_ptCurrent;
    m_points.push_back(m_ptCurrent);
    view.Invalidate();
}

void CLineTool::OnMouseMove(CFillsmithView& view, UINT flags, CPoint point) {
    ShowCursor(SmithIds::CursorLine);
    if (m_points.empty())
        return;
    if (m_bRubberShown)
        DrawRubberLine(view, m_ptAnchor, m_ptCurrent);
    CPoint p = TilePoint(view, point, true);
    if (flags & MK_SHIFT) {
        if (std::abs(p.y - m_ptAnchor.y) >= std::abs(p.x - m_ptAnchor.x))
            p.x = m_ptAnchor.x;
        else
            p.y = m_ptAnchor.y;
    }
    m_ptCurrent = p;
    DrawRubberLine(view, m_ptAnchor, m_ptCurrent);
    m_bRubberShown = true;
}

void CLineTool::OnLButtonDblClk(CFillsmithView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    // A double click off the tile (the grey margin) does not finish the line.
    if (!doc || !InTileInclusive(doc->m_rcTile, TilePoint(view, point, false)))
        return;
    if (CWnd::GetCapture() == &view)
        ::ReleaseCapture();
    // The first click of the double click placed the last point; a repeat of it is dropped.
    std::vector<CPoint> points = m_points;
    if (points.size() >= 2 && points[points.size() - 1] == points[points.size() - 2])
        points.pop_back();
    if (points.size() > 1) {
        CPoints line;
        for (const CPoint& p : points)
            line.Add(p);
        view.AddNewLine(new CLine(line));
    }
    m_points.clear();
    m_bRubberShown = false;
    view.Invalidate();
}

void CLineTool::OnRButtonDown(CFillsmithView& view, UINT flags, CPoint point) {
    if (m_points.empty())
        return;
    m_points.pop_back();
    m_bRubberShown = false;
    if (m_points.empty()) {
        if (CWnd::GetCapture() == &view)
            ::ReleaseCapture();
    } else {
        m_ptAnchor = m_ptCurrent = m_points.back();
    }
    view.Invalidate();
    view.UpdateWindow();
    OnMouseMove(view, flags, point);
}

void CLineTool::OnKeyDown(CFillsmithView& view, UINT key, UINT, UINT) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    view.ScreenToClient(&cursor);
    if (key == VK_BACK) {
        OnRButtonDown(view, key, cursor);
    } else if (key == VK_RETURN) {
        // Enter finishes at the last placed point, wherever the pointer is.
        if (!m_points.empty())
            OnLButtonDblClk(view, key, view.TileToDevice(m_points.back()));
        view.Invalidate();
    }
}

void CLineTool::Draw(CFillsmithView& view, CDC* dc) {
    if (m_points.size() >= 2) {
        CPen pen(PS_SOLID, 1, CLine::kHighlightedColor);
        CPen* old = dc->SelectObject(&pen);
        dc->MoveTo(m_points.front().x, m_points.front().y);
        for (size_t i = 1; i < m_points.size(); ++i)
            dc->LineTo(m_points[i].x, m_points[i].y);
        dc->SelectObject(old);
    }
    m_bRubberShown = false;
    (void)view;
}

void CLineTool::Activate(CFillsmithView& view) {
    view.ClearSelection();
    view.Invalidate();
}

// ---- areas ----

void CAreaTool::OnLButtonDown(CFillsmithView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint tile = view.DeviceToTile(point);
    for (POSITION pos = doc->m_AreaList.GetHeadPosition(); pos;) {
        auto* area = static_cast<CArea*>(doc->m_AreaList.GetNext(pos));
        if (area->PtInArea(tile)) {
            view.ResetArea(area, m_nKind, tile);
            view.Invalidate();
            return;
        }
    }
    view.MakeArea(m_nKind, tile);
}

void CAreaTool::OnMouseMove(CFillsmithView&, UINT, CPoint) {
    ShowCursor(m_nKind == 1 ? SmithIds::CursorArea1 : SmithIds::CursorArea2);
}

void CAreaTool::Activate(CFillsmithView& view) {
    view.ClearSelection();
    view.Invalidate();
}

void CCAreaTool::OnLButtonDown(CFillsmithView& view, UINT, CPoint point) {
    CFillsmithDoc* doc = view.GetDocument();
    if (!doc)
        return;
    const CPoint tile = view.DeviceToTile(point);
    for (POSITION pos = doc->m_AreaList.GetHeadPosition(); pos;) {
        auto* area = static_cast<CArea*>(doc->m_AreaList.GetNext(pos));
        if (area->PtInArea(tile)) {
            view.ClearArea(area);
            view.Invalidate();
            return;
        }
    }
}

void CCAreaTool::OnMouseMove(CFillsmithView&, UINT, CPoint) {
    ShowCursor(SmithIds::CursorClearArea);
}

void CCAreaTool::Activate(CFillsmithView& view) {
    view.ClearSelection();
    view.Invalidate();
}

std::vector<std::unique_ptr<CTool>> MakeToolRegistry() {
    std::vector<std::unique_ptr<CTool>> tools;
    tools.push_back(std::make_unique<CSelectTool>());
    tools.push_back(std::make_unique<CLineTool>());
    tools.push_back(std::make_unique<CSelpntTool>());
    tools.push_back(std::make_unique<CCAreaTool>());
    tools.push_back(std::make_unique<CAreaTool>(4, 2));
    tools.push_back(std::make_unique<CAreaTool>(5, 1));
    return tools;
}

} // namespace fillsmith
