/*
 * Carries out and takes back the edits held in the undo steps. Line commands change their target
 * in place or move it in and out of the list they are given, while area commands ignore that list
 * and work on the context's areas. Stored indices, neighbours and set points fit only the state in
 * which a command was made or last run, so steps must be undone in reverse order and redone in
 * forward order.
 */
#include "patternmaker/commands/EditCmds.h"

#include "platform/core/base/Exceptions.h"

#include <utility>

void CEditCmd::ReleaseTarget() {
    delete m_pTarget;
    m_pTarget = nullptr;
}

bool CMoveCmdBase::AddMoveOffset(int dx, int dy) {
    // Only the stored offset grows; the line is not moved here. A move by 1 with two more 1s added
    // is undone by a single move of -3.
    m_dx += dx;
    m_dy += dy;
    return true;
}

void CScaleCmd::Do(CObList&) {
    m_pTarget->Scale(m_ptCenter, m_sx, m_sy);
    if (m_bReverse)
        m_pTarget->Reverse();
}

void CScaleCmd::Undo(CObList&) {
    // Reciprocal factors about the same center, so a scale by 2 is undone by 0.5; neither factor
    // may be zero. Undo also relies on a second Reverse cancelling the first.
    m_pTarget->Scale(m_ptCenter, 1 / m_sx, 1 / m_sy);
    if (m_bReverse)
        m_pTarget->Reverse();
}

CMovePointCmd::CMovePointCmd(int dx, int dy, CLine* line, const CWordArray& indices, BOOL firstFollows,
                             BOOL lastFollows)
    : CMoveCmdBase(line, dx, dy), m_bFirstFollows(firstFollows), m_bLastFollows(lastFollows) {
    m_indices.Copy(indices);
}

void CMovePointCmd::Apply(int dx, int dy) {
    m_pTarget->MovePoints(&m_indices, dx, dy);
    CPoints& points = m_pTarget->m_Points;
    if (points.GetSize() == 0)
        return;
    CPoint p;
    // A following end keeps its x: with dx 5 and dy 2, (10, 10) becomes (10, 12), and Undo brings
    // it back.
    if (m_bFirstFollows) {
        points.GetAt(0, &p);
        points.SetAt(0, p.x, p.y + dy);
    }
    if (m_bLastFollows) {
        const int last = points.GetSize() - 1;
        points.GetAt(last, &p);
        points.SetAt(last, p.x, p.y + dy);
    }
}

CDeletePointCmd::CDeletePointCmd(CLine* line, const CWordArray& indices) : CEditCmd(line) {
    CWordArray sorted;
    sorted.Copy(indices);
    // A simple exchange sort: the lists are a handful of vertices.
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i)
        for (INT_PTR j = i + 1; j < sorted.GetSize(); ++j)
            if (sorted[j] < sorted[i])
                std::swap(sorted[i], sorted[j]);
    // The points are copied now, so the command must be made while the vertices are still in the
    // line.
    for (INT_PTR i = 0; i < sorted.GetSize(); ++i) {
        m_indices.Add(sorted[i]);
        CPoint p;
        line->m_Points.GetAt(sorted[i], &p);
        m_removed.Add(p);
    }
}

void CDeletePointCmd::Undo(CObList&) {
    // Ascending order makes each index right when it is used. With 1 and 3 removed from A B C D E,
    // A C E remains; B goes in at 1, then D at 3.
    for (INT_PTR i = 0; i < m_indices.GetSize(); ++i) {
        CPoint p;
        m_removed.GetAt(int(i), &p);
        m_pTarget->m_Points.InsertAt(m_indices[i], p);
    }
}

void CAddPointCmd::Exchange() {
    CPoints& points = m_pTarget->m_Points;
    // Index 0 has the last vertex as its predecessor.
    const int j = m_nIndex > 0 ? m_nIndex - 1 : points.GetSize() - 1;
    CPoint before, at;
    points.GetAt(j, &before);
    points.GetAt(m_nIndex, &at);
    points.SetAt(j, m_ptBefore);
    points.SetAt(m_nIndex, m_ptAt);
    // The old points are kept in exchange, so a second call restores them.
    m_ptBefore = before;
    m_ptAt = at;
}

void CAddPointCmd::Do(CObList&) {
    CPoints& points = m_pTarget->m_Points;
    // Both neighbours are replaced before the insertion, while m_nIndex still names the existing
    // vertex.
    const int j = m_nIndex > 0 ? m_nIndex - 1 : points.GetSize() - 1;
    CPoint before, at;
    points.GetAt(j, &before);
    points.GetAt(m_nIndex, &at);
    points.SetAt(j, m_ptBefore);
    points.SetAt(m_nIndex, m_ptAt);
    points.InsertAt(m_nIndex, m_ptNew);
    m_ptBefore = before;
    m_ptAt = at;
}

void CAddPointCmd::Undo(CObList&) {
    // The new vertex goes first; otherwise m_nIndex would name it instead of its neighbour in
    // Exchange.
    m_pTarget->m_Points.RemoveAt(m_nIndex);
    Exchange();
}

void CNewCmd::Dispose(UndoSide side) {
    // On the redo side the line is out of the list and only the command holds it; on the undo side
    // it belongs to the list.
    if (side == UndoSide::Redo)
        ReleaseTarget();
}

CDeleteCmd::CDeleteCmd(const CObList& lines, CLine* line) : CEditCmd(line) {
    POSITION pos = lines.Find(line);
    if (!pos)
        AfxThrowInvalidArgException();
    // GetPrev steps the position back; a null position means the line was the head.
    lines.GetPrev(pos);
    m_pPrev = pos ? lines.GetAt(pos) : nullptr;
}

void CDeleteCmd::Do(CObList& lines) {
    if (!m_pPrev) {
        lines.RemoveHead();
        return;
    }
    // The predecessor is looked up by pointer each time, and whatever follows it is removed
    // without comparing it to the target.
    POSITION pos = lines.Find(m_pPrev);
    if (!pos)
        AfxThrowInvalidArgException();
    lines.GetNext(pos);
    if (!pos)
        AfxThrowInvalidArgException();
    lines.RemoveAt(pos);
}

void CDeleteCmd::Undo(CObList& lines) {
    if (!m_pPrev) {
        lines.AddHead(m_pTarget);
        return;
    }
    POSITION pos = lines.Find(m_pPrev);
    if (!pos)
        AfxThrowInvalidArgException();
    lines.InsertAfter(pos, m_pTarget);
}

void CDeleteCmd::Dispose(UndoSide side) {
    // The reverse of CNewCmd: here the line is out of the list while the step is done.
    if (side == UndoSide::Undo)
        ReleaseTarget();
}

namespace {

// The newest area of the set point and kind; null when none.
POSITION FindArea(CObList& areas, int x, int y, int kind) {
    for (POSITION pos = areas.GetTailPosition(); pos;) {
        // GetPrev moves pos on, so the position of the area under test is kept.
        const POSITION at = pos;
        const auto* area = static_cast<const CArea*>(areas.GetPrev(pos));
        if (area->m_nSetX == x && area->m_nSetY == y && area->m_nType == kind)
            return at;
    }
    return nullptr;
}

void RemoveArea(CObList& areas, int x, int y, int kind) {
    if (POSITION pos = FindArea(areas, x, y, kind)) {
        // The list holds only pointers, so the area must be deleted separately.
        delete static_cast<CArea*>(areas.GetAt(pos));
        areas.RemoveAt(pos);
    }
}

} // namespace

void CSetAreaCmd::Do(CObList&) {
    CAreaWork work;
    // The count shows whether this call appended an area, so RemoveTail cannot take an older one.
    const INT_PTR before = m_Context.Areas().GetCount();
    m_rcNewArea = BuildArea(work, m_Context, m_nKind, m_x, m_y);
    // An area without an outline (a region of a pixel or two) is dropped with the step that the
    // view drops for it, so nothing is left that no undo could take away.
    if (m_rcNewArea.IsRectNull() && m_Context.Areas().GetCount() > before)
        delete static_cast<CArea*>(m_Context.Areas().RemoveTail());
}

void CSetAreaCmd::Undo(CObList&) {
    // Looked up by set point and kind, since a redo or a rebuild makes new area objects.
    RemoveArea(m_Context.Areas(), m_x, m_y, m_nKind);
}

void CClearAreaCmd::Do(CObList&) {
    RemoveArea(m_Context.Areas(), m_x, m_y, m_nKind);
}

void CClearAreaCmd::Undo(CObList&) {
    CAreaWork work;
    // The area is built anew from its set point, not restored from a copy.
    BuildArea(work, m_Context, m_nKind, m_x, m_y);
}

void CResetAreaCmd::Do(CObList&) {
    if (POSITION pos = FindArea(m_Context.Areas(), m_x, m_y, m_nKind)) {
        auto* area = static_cast<CArea*>(m_Context.Areas().GetAt(pos));
        area->m_nSetX = m_xNew;
        area->m_nSetY = m_yNew;
        area->m_nType = m_nKindNew;
    }
}

void CResetAreaCmd::Undo(CObList&) {
    // Searches by the new values, which Do wrote into the area.
    if (POSITION pos = FindArea(m_Context.Areas(), m_xNew, m_yNew, m_nKindNew)) {
        auto* area = static_cast<CArea*>(m_Context.Areas().GetAt(pos));
        area->m_nSetX = m_x;
        area->m_nSetY = m_y;
        area->m_nType = m_nKind;
    }
}

CRemakeAreaCmd::CRemakeAreaCmd(IAreaBuildContext& context) : m_Context(context) {
    for (POSITION pos = context.Areas().GetHeadPosition(); pos;) {
        const auto* area = static_cast<const CArea*>(context.Areas().GetNext(pos));
        m_areas.push_back(AreaInfo{area->m_nSetX, area->m_nSetY, area->m_nType});
        // The present rectangles are marked for repaint before a rebuild can change the areas;
        // those without polygons have nothing to mark.
        if (area->GetPolygonCount() > 0)
            context.InvalidateTileRect(area->GetRect());
    }
}

void CRemakeAreaCmd::Do(CObList&) {
    CAreaWork work;
    // Undo runs this too, from the same saved list.
    RebuildAreas(work, m_Context, m_areas);
}
