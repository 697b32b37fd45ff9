// The punched object: construction, its sewing, the figure's normalisation and rectangles, its
// one part, placement and stamps.
#include "editor/model/objects/punch/EmbPunch.h"

#include "geometry/AffineTrans.h"

#include <algorithm>
#include <utility>

IMPLEMENT_SERIAL(CEmbPunch, CEmbObj, 0)

namespace {

bool IsFeedOrRun(const CSewFigSeg& seg) { return !CSewFigSeg::IsBlock(seg.GetType()); }

// The transform writes to separate outputs, so the figure's own point stays in object coordinates.
CPoint PunchPlaced(const CAffineTrans& trans, const CPoint& p) {
    int x = 0, y = 0;
    trans.Transform(int(p.x), int(p.y), &x, &y);
    return CPoint(x, y);
}

} // namespace

CEmbPunch::CEmbPunch() = default;

CEmbPunch::CEmbPunch(const CDesignServices& services, const CRect& rect, const CSewFig& figure)
    : CEmbObj(services), m_SewFig(figure), m_Sewing(services.Document().GetPunchSewing()) {
    // The given rectangle lasts only when the figure is empty; otherwise UpdateShapeRect replaces
    // it with the figure's box.
    m_rcShape = rect;
    m_rcBound = rect;
    NormalizeFigure(m_SewFig);
    UpdateShapeRect();
}

// The stitch cache and the edit points are left out of the list and start empty, so the copy makes
// its own.
CEmbPunch::CEmbPunch(const CEmbPunch& other)
    : CEmbObj(other), m_SewFig(other.m_SewFig), m_Sewing(other.m_Sewing), m_Stamps(other.m_Stamps) {}

CEmbPunch::~CEmbPunch() = default;

std::unique_ptr<CEmbObj> CEmbPunch::Clone() const { return std::make_unique<CEmbPunch>(*this); }

// ---- Figure

void CEmbPunch::SetFigure(const CSewFig& figure) {
    m_SewFig = figure;
    m_EditPoints.MarkStale();
}

void CEmbPunch::SetFigureColor(CSewFig& figure, UINT color) {
    for (int i = 0; i < figure.GetSize(); ++i)
        if (figure.GetAt(i).GetColor() != color)
            figure.GetAt(i).SetColor(color);
}

// Works in two passes: the first settles the type and rails of every block, the second compares
// ends with starts. The order matters because a changed type moves the points where a block begins
// or ends.
void CEmbPunch::NormalizeFigure(CSewFig& figure) {
    // Every block enters on side 1 and leaves on side 2; a run before a block whose start moved
    // is led exactly into the new start.
    for (int i = 0; i < figure.GetSize(); ++i) {
        CSewFigSeg& seg = figure.GetAt(i);
        bool startMoved = false;
        switch (seg.GetType()) {
        case SewFigBlock22:
            seg.SetType(SewFigBlock12);
            // The rails stay in place, so the block that began on side 2 now begins on side 1.
            startMoved = true;
            break;
        case SewFigBlock21:
            seg.SetType(SewFigBlock12);
            // Swapping the rails keeps the start and end where they were, so the run before needs
            // no change. Both rails are copied before SetPoints replaces them.
            seg.SetPoints(CAnchorPoints(seg.GetPoints2()), CAnchorPoints(seg.GetPoints1()));
            break;
        case SewFigBlock11:
            seg.SetType(SewFigBlock12);
            seg.SetPoints(CAnchorPoints(seg.GetPoints2()), CAnchorPoints(seg.GetPoints1()));
            // The old start rail becomes side 2: the end stays where it was and the start moves to
            // the opposite rail.
            startMoved = true;
            break;
        default:
            break;
        }
        if (!startMoved || i == 0 || seg.GetPoints1().GetSize() == 0)
            continue;
        CSewFigSeg& before = figure.GetAt(i - 1);
        CAnchorPoints lead = before.GetPoints1();
        if (!IsFeedOrRun(before) || lead.GetSize() == 0)
            continue;
        CAnchorPoint start = seg.GetPoints1().GetAt(0);
        // Only the last anchor of the feed or run is replaced, by the whole start anchor and not
        // just its position. The other anchors keep their places.
        lead.SetAt(lead.GetSize() - 1, start);
        before.SetPoints(lead);
    }
    // Two blocks that do not meet are joined by a run.
    for (int i = 1; i < figure.GetSize(); ++i) {
        const CSewFigSeg& previous = figure.GetAt(i - 1);
        const CSewFigSeg& seg = figure.GetAt(i);
        if (IsFeedOrRun(previous) || IsFeedOrRun(seg))
            continue;
        const CAnchorPoint end = previous.GetEndPoint();
        const CAnchorPoint start = seg.GetStartPoint();
        if (end.x == start.x && end.y == start.y)
            continue;
        CAnchorPoints join;
        CAnchorPoint a = end, b = start;
        join.Add(a);
        join.Add(b);
        // A block ending at (10, 0) before one starting at (10, 20) gets a two-point run between
        // those points, in the first block's colour. The references previous and seg are not used
        // after this insertion, which shifts the segments.
        figure.InsertAt(i, CSewFigSeg(SewFigRun, join, previous.GetColor()));
        // Together with the loop's own step this passes the new run, so the next pair tested
        // begins with the block just joined.
        ++i;
    }
}

void CEmbPunch::UpdateShapeRect() {
    // An empty figure has no start point to seed the box, so both rectangles keep their values.
    if (m_SewFig.GetSize() == 0)
        return;
    const CPoint start = PunchPlaced(m_Trans, m_SewFig.GetStartPoint());
    // Starting from a real point of the figure keeps the origin out of the box. Each point is
    // placed before it is compared, because under a rotation the box of the unplaced points would
    // not give the same rectangle.
    CRect box(start, start);
    for (int k = 0; k < m_SewFig.GetSize(); ++k) {
        const CPoints& points = m_SewFig.GetAt(k).GetPoints();
        for (int i = 0; i < points.GetSize(); ++i) {
            CPoint p;
            points.GetAt(i, &p);
            p = PunchPlaced(m_Trans, p);
            box.left = std::min<LONG>(box.left, p.x);
            box.top = std::min<LONG>(box.top, p.y);
            box.right = std::max<LONG>(box.right, p.x);
            box.bottom = std::max<LONG>(box.bottom, p.y);
        }
    }
    m_rcShape = box;
    m_rcBound = box;
}

void CEmbPunch::FigureChanged(bool) {
    m_bValid = FALSE;
    // The edit points carry copies of the anchors: a moved or reshaped anchor leaves them as
    // stale as a new one, and an undo reads them back without a repaint in between.
    m_EditPoints.MarkStale();
}

// ---- Sewing

void CEmbPunch::SetBlockKind(int kind) {
    m_Sewing.m_BlockKind = kind;
    m_bValid = FALSE;
}

void CEmbPunch::SetColor(UINT color) {
    m_Sewing.m_nColor = color;
    // The colour is held twice, in the sewing and in each figure segment, and both must change
    // together.
    SetFigureColor(m_SewFig, color);
    m_bValid = FALSE;
}

void CEmbPunch::SetPunchAttributes(const CPunchAttributes& values, const CPunchAttrSet& apply) {
    for (const PunchAttrInfo& info : kPunchAttrTable)
        if (apply.Test(info.attr))
            m_Sewing.m_Attr.CopyFrom(values, info.attr);
    m_bValid = FALSE;
}

// ---- The one part

CRect CEmbPunch::GetPartRect(int) {
    CRect box;
    // This box comes from the stitches, not the figure, so it can differ from m_rcShape, and
    // asking for it may cause the stitches to be made.
    GetStitches(StopNone)->GetMinRect(&box, 1);
    return box;
}

CPoint CEmbPunch::GetStartPoint(int) { return PunchPlaced(m_Trans, m_SewFig.GetStartPoint()); }

CPoint CEmbPunch::GetEndPoint(int) { return PunchPlaced(m_Trans, m_SewFig.GetEndPoint()); }

void CEmbPunch::SetPartColor(int, UINT color) { SetColor(color); }

CSewOrderList* CEmbPunch::GetSewOrderList() {
    // The list is a member that is refilled on every call, so a caller must not rely on earlier
    // contents after asking again.
    m_SewOrder.RemoveAll();
    AppendSewOrderElements(m_SewOrder);
    return &m_SewOrder;
}

BOOL CEmbPunch::IsPartSewn(int) {
    // One run or block is enough; an empty figure or one of feeds alone gives FALSE.
    for (int k = 0; k < m_SewFig.GetSize(); ++k)
        if (m_SewFig.GetAt(k).GetType() != SewFigFeed)
            return TRUE;
    return FALSE;
}

void CEmbPunch::AppendSewOrderElements(CSewOrderList& list) { list.AddTail(CSewOrderElement(this, 0)); }

// ---- Placement

void CEmbPunch::Move(int dx, int dy) {
    MoveShape(dx, dy);
    // Stamp positions do not pass through m_Trans, so they need the same shift separately.
    for (CStampInfo& stamp : m_Stamps)
        stamp.MovePos(dx, dy);
}

void CEmbPunch::MoveShape(int dx, int dy) {
    CEmbObj::Move(dx, dy);
    // A shift changes neither size nor shape, so the rectangles are offset without going through
    // the figure's points again.
    m_rcShape.OffsetRect(dx, dy);
    m_rcBound.OffsetRect(dx, dy);
}

void CEmbPunch::Scale(int cx, int cy, float sx, float sy) {
    CEmbObj::Scale(cx, cy, sx, sy);
    // This follows the base class call because the box is computed through m_Trans, the object's
    // current placement.
    UpdateShapeRect();
    MirrorStamps(m_Stamps, cx, cy, sx, sy);
}

void CEmbPunch::Rotate(int cx, int cy, float angle) {
    CEmbObj::Rotate(cx, cy, angle);
    UpdateShapeRect();
    TurnStamps(m_Stamps, cx, cy, angle);
}

void CEmbPunch::ObjectToDesign(CPoint& point) { m_Trans.Transform(&point.x, &point.y); }

void CEmbPunch::DesignToObject(CPoint& point) { m_Trans.InverseTransform(&point.x, &point.y); }

// ---- Stamps

BOOL CEmbPunch::CanHaveStamps() {
    const int kind = m_Sewing.m_BlockKind;
    // Both conditions must hold: one of these three block kinds, and at least one block in the
    // figure to carry a stamp.
    if (kind != REGION_SATIN && kind != REGION_FILL && kind != REGION_PROG)
        return FALSE;
    for (int k = 0; k < m_SewFig.GetSize(); ++k)
        if (CSewFigSeg::IsBlock(m_SewFig.GetAt(k).GetType()))
            return TRUE;
    return FALSE;
}

CStampInfo CEmbPunch::HitTestStamp(const CPoint& point, int* index) { return HitTestStampList(m_Stamps, point, index); }

void CEmbPunch::InsertStamp(CStampInfo stamp, int index) {
    // The stitches are marked out of date only when the list reports success, so a refused index
    // does not cause them to be made again. DeleteStamp and SetStamp follow the same rule.
    if (InsertStampAt(m_Stamps, stamp, index))
        m_bValid = FALSE;
}

void CEmbPunch::DeleteStamp(int index) {
    if (DeleteStampAt(m_Stamps, index))
        m_bValid = FALSE;
}

void CEmbPunch::SetStamp(CStampInfo stamp, int index) {
    if (SetStampAt(m_Stamps, stamp, index))
        m_bValid = FALSE;
}

CStampInfo CEmbPunch::GetStamp(int index) { return GetStampAt(m_Stamps, index); }
