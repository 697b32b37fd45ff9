// The entry and exit marks that the entry-and-exit tool shows and hits, and the handle of the
// region's base point (the centre of the concentric-circle and radial fills).
#include "editor/model/objects/path/EmbPath.h"

#include "platform/gdi/objects/Brush.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"

namespace {

enum Mark { LineEntry = 0, LineExit = 1, RegionEntry = 2, RegionExit = 3 };

// Per mark: its picture in the editor's resources, where its handle sits beside the frame (in
// pixels), and where the picture's top-left corner goes relative to the frame's corners.
struct MarkLook {
    UINT bitmapID;
    int handleDx, handleDy;
    bool fromRight, fromBottom; // which frame edges the picture is placed against
    int pictureDx, pictureDy;
};
constexpr MarkLook kMarks[4] = {
    {2015, -16, -16, false, false, -16, -16}, // line entry: left - 16, top - 16
    {2016, 16, -16, true, false, -3, -13},    // line exit: right - 3, top - 13
    {2017, -16, 16, false, true, -16, 0},     // region entry: left - 16, bottom
    {2018, 16, 16, true, true, -1, -1},       // region exit: right - 1, bottom - 1
};

const MarkLook& LookOf(int which) { return kMarks[which >= 0 && which <= 2 ? which : RegionExit]; }

// Selects a solid pen of width 0 and the black stock brush, draws the rectangle over whatever is
// there, and puts the context back.
void DrawHandle(CDC* dc, const RECT& rect, COLORREF color) {
    CPen pen(PS_SOLID, 0, color);
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(BLACK_BRUSH);
    const int oldRop = dc->SetROP2(R2_COPYPEN);
    dc->Rectangle(&rect);
    dc->SetROP2(oldRop);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// The frame of a point: 16 pixels square about it, or 4 design units when the view is zoomed so
// far out that the pixels make less than that.
CRect FrameRect(CDC* dc, const CPoint& p) {
    CPoint d = p;
    dc->LPtoDP(&d);
    CRect frame(d.x - 8, d.y - 8, d.x + 8, d.y + 8);
    dc->DPtoLP(&frame);
    frame.NormalizeRect();
    if (frame.Width() < 4 || frame.Height() < 4)
        frame.SetRect(p.x - 2, p.y - 2, p.x + 2, p.y + 2);
    return frame;
}

BOOL Contains(const RECT& r, int x, int y) { return CRect(r).PtInRect(CPoint(x, y)); }

} // namespace

CPoint CEmbPath::GetMarkPoint(int which) {
    switch (which) {
    case LineEntry:
        return GetLineEntryPoint();
    case LineExit:
        return GetLineExitPoint();
    case RegionEntry:
        return GetRegionEntryPoint();
    default:
        return GetRegionExitPoint();
    }
}

BOOL CEmbPath::IsSameMarkPoint(int which, int which2) { return GetMarkPoint(which) == GetMarkPoint(which2); }

void CEmbPath::GetMarkRects(RECT& handle, CDC* dc, int which, RECT& frame) {
    const CRect frameRect = FrameRect(dc, GetMarkPoint(which));
    frame = frameRect;
    CRect h = frameRect;
    dc->LPtoDP(&h);
    h.NormalizeRect();
    const MarkLook& look = LookOf(which);
    h.OffsetRect(look.handleDx, look.handleDy);
    dc->DPtoLP(&h);
    h.NormalizeRect();
    handle = h;
}

void CEmbPath::DrawMark(CDC* dc, int which, BOOL framed) {
    RECT handle{}, frame{};
    GetMarkRects(handle, dc, which, frame);
    if (framed)
        DrawHandle(dc, frame, RGB(255, 0, 0));

    // The picture goes onto the view in its own pixels.
    IDesignView& view = View();
    CPoint topLeft(frame.left, frame.top), bottomRight(frame.right, frame.bottom);
    view.LogicalToDevicePoint(topLeft);
    view.LogicalToDevicePoint(bottomRight);
    CRect device(topLeft, bottomRight);
    device.NormalizeRect();
    const MarkLook& look = LookOf(which);
    view.DrawMarkBitmap(look.bitmapID, (look.fromRight ? device.right : device.left) + look.pictureDx,
                        (look.fromBottom ? device.bottom : device.top) + look.pictureDy);
}

BOOL CEmbPath::HitTestMark(CDC* dc, int x, int y, int which) {
    const bool lineMark = which == LineEntry || which == LineExit;
    if (lineMark ? !m_Sewing.m_bLineSew : (!m_Sewing.m_bRegionSew || m_bOpen))
        return FALSE;
    RECT handle{}, frame{};
    GetMarkRects(handle, dc, which, frame);
    return Contains(handle, x, y) || Contains(frame, x, y);
}

void CEmbPath::DrawEntryExitPoints(CDC* dc) {
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    const bool invert = View().GetDisplayMode() != 1;
    const int oldRop = invert ? dc->SetROP2(R2_NOT) : 0;

    // Where marks coincide only the first of them is framed; every picture is drawn.
    const BOOL line = m_Sewing.m_bLineSew;
    if (line) {
        DrawMark(dc, LineEntry, TRUE);
        DrawMark(dc, LineExit, !IsSameMarkPoint(LineExit, LineEntry));
    }
    if (m_Sewing.m_bRegionSew && !m_bOpen) {
        auto onLine = [&](int which) {
            return line && (IsSameMarkPoint(which, LineEntry) || IsSameMarkPoint(which, LineExit));
        };
        DrawMark(dc, RegionEntry, !onLine(RegionEntry));
        DrawMark(dc, RegionExit, !onLine(RegionExit) && !IsSameMarkPoint(RegionExit, RegionEntry));
    }

    dc->SelectObject(oldPen);
    if (invert)
        dc->SetROP2(oldRop);
}

// ---- The region's base point

BOOL CEmbPath::HasRegionCenter() {
    return m_Sewing.m_RegionKind == REGION_CCS || m_Sewing.m_RegionKind == REGION_RADIAL;
}

BOOL CEmbPath::GetSewAttrBasePoint(CPoint& point) {
    if (!GetSewAttrBaseObjectPoint(point))
        return FALSE;
    ObjectToDesign(point);
    return TRUE;
}

BOOL CEmbPath::GetSewAttrBaseObjectPoint(CPoint& point) {
    if (IsCutLine() || !HasRegionCenter())
        return FALSE;
    point = m_Sewing.m_RegionKind == REGION_CCS ? m_ptCCircleBase : m_ptRadialBase;
    return TRUE;
}

BOOL CEmbPath::SetSewAttrBasePoint(CPoint point) {
    DesignToObject(point);
    return SetSewAttrBaseObjectPoint(point);
}

BOOL CEmbPath::SetSewAttrBaseObjectPoint(CPoint point) {
    if (!HasRegionCenter())
        return FALSE;
    if (m_Sewing.m_RegionKind == REGION_CCS)
        m_ptCCircleBase = point;
    else
        m_ptRadialBase = point;
    // Only these two kinds read the point, and they make no under-sewing.
    m_bRegionSewValid = FALSE;
    return TRUE;
}

BOOL CEmbPath::GetBasePointRect(CDC* dc, CPoint& point, RECT& rect) {
    if (!GetSewAttrBasePoint(point))
        return FALSE;
    rect = FrameRect(dc, point);
    return TRUE;
}

BOOL CEmbPath::HitTestBasePoint(CDC* dc, int x, int y) {
    if (!m_Sewing.m_bRegionSew || m_bOpen || !HasRegionCenter())
        return FALSE;
    CPoint point;
    RECT rect{};
    if (!GetBasePointRect(dc, point, rect))
        return FALSE;
    return Contains(rect, x, y);
}

void CEmbPath::DrawSewAttrBasePoint(CDC* dc) {
    if (m_bOpen || !m_Sewing.m_bRegionSew)
        return;
    CPoint point;
    RECT rect{};
    if (GetBasePointRect(dc, point, rect))
        DrawHandle(dc, rect, RGB(0, 255, 0));
}
