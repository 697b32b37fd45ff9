/*
 * Runs the point edits of punched objects and stitch-data objects, each by saving a backup, making
 * the edit and undoing it from that backup, not by a reverse edit. For most punch commands the
 * shared Do saves the figure and then calls the subclass's Change, so a subclass supplies only the
 * edit itself. Moving and deleting stitch points go through the list-level entry points, because
 * their backup takes the document's object list and sewing order too. The two single-point
 * insertions use the plain Do and back up stitches alone.
 */
#include "editor/model/commands/PunchPointCmds.h"

#include "editor/model/commands/EditDocument.h"

#include "shared/letters/FigurePoints.h"

// Each entry names the direct base class, and IsKindOf follows that chain: a CToCuspPunchPointCmd
// also answers as CPunchPointKindCmd, CPunchFigureCmd and CEditCmd.
IMPLEMENT_DYNAMIC(CMovePunchPointCmd, CMoveCmdBase)
IMPLEMENT_DYNAMIC(CPunchFigureCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CDeletePunchPointCmd, CPunchFigureCmd)
IMPLEMENT_DYNAMIC(CAddPunchPointCmd, CPunchFigureCmd)
IMPLEMENT_DYNAMIC(CPunchPointKindCmd, CPunchFigureCmd)
IMPLEMENT_DYNAMIC(CToStraightPunchLineCmd, CPunchPointKindCmd)
IMPLEMENT_DYNAMIC(CToCurvedPunchLineCmd, CPunchPointKindCmd)
IMPLEMENT_DYNAMIC(CToSmoothPunchPointCmd, CPunchPointKindCmd)
IMPLEMENT_DYNAMIC(CToSymmetryPunchPointCmd, CPunchPointKindCmd)
IMPLEMENT_DYNAMIC(CToCuspPunchPointCmd, CPunchPointKindCmd)
IMPLEMENT_DYNAMIC(CMovePunchControlPointCmd, CPunchFigureCmd)
IMPLEMENT_DYNAMIC(CMoveStitchPointCmd, CMoveCmdBase)
IMPLEMENT_DYNAMIC(CDeleteStitchPointCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CStitchPointInsertCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CInsertFeedSegmentCmd, CStitchPointInsertCmd)
IMPLEMENT_DYNAMIC(CAddStitchPointCmd, CStitchPointInsertCmd)

// ---- CPunchFigureBackup

void CPunchFigureBackup::Save(CEmbPunch& punch) {
    m_Figure = punch.GetFigure();
    m_Shape = *punch.GetShapeRect();
    m_Bound = *punch.GetBoundRect();
}

void CPunchFigureBackup::Restore(CEmbPunch& punch) const {
    // The rectangles are set after the figure, so the saved ones stand whatever SetFigure does to
    // them. Stitches are not in the backup; they are invalidated here because they belong to the
    // figure being replaced.
    punch.SetFigure(m_Figure);
    punch.SetShapeRect(m_Shape);
    punch.SetBoundRect(m_Bound);
    punch.InvalidateStitches();
}

// ---- CMovePunchPointCmd

CMovePunchPointCmd::CMovePunchPointCmd(CEmbPunch* target, int dx, int dy, const CDWordArray& indexes)
    : CMoveCmdBase(target, dx, dy) {
    m_Indexes.Copy(indexes);
}

void CMovePunchPointCmd::Do(CObList&) {
    auto& punch = static_cast<CEmbPunch&>(*m_pTarget);
    m_Backup.Save(punch);
    punch.MovePoints(m_Indexes, m_dx, m_dy);
}

void CMovePunchPointCmd::Undo(CObList&) {
    m_Backup.Restore(static_cast<CEmbPunch&>(*m_pTarget));
}

// ---- CPunchFigureCmd

CEmbPunch& CPunchFigureCmd::Punch() const {
    // The cast is unchecked; it holds because the constructor takes only a CEmbPunch as target.
    return static_cast<CEmbPunch&>(*m_pTarget);
}

void CPunchFigureCmd::Do(CObList&) {
    // The save must precede Change, and each run overwrites the backup, so undo goes back to the
    // state before the latest run.
    m_Backup.Save(Punch());
    Change(Punch());
}

void CPunchFigureCmd::Undo(CObList&) {
    m_Backup.Restore(Punch());
}

// ---- CDeletePunchPointCmd

CDeletePunchPointCmd::CDeletePunchPointCmd(CEmbPunch* target, const CDWordArray& indexes)
    : CPunchFigureCmd(target) {
    m_Indexes.Copy(indexes);
    SortIndexesBubble(m_Indexes);
}

void CDeletePunchPointCmd::Change(CEmbPunch& punch) {
    punch.DeletePoints(m_Indexes);
}

// ---- CAddPunchPointCmd

CAddPunchPointCmd::CAddPunchPointCmd(CEmbPunch* target, const CDWordArray& indexes, const Triple* first,
                                     const Triple* second)
    : CPunchFigureCmd(target) {
    m_Indexes.Copy(indexes);
    // A null triple leaves the member's default anchors in place. With one index only m_First is
    // read.
    if (first)
        m_First = *first;
    if (second)
        m_Second = *second;
}

void CAddPunchPointCmd::SetAnchorOnBothSides(CEmbPunch& punch, int n, const CAnchorPoint& anchor) {
    // A result of 2 marks a joint, where both segments hold a copy of the point; any other result
    // sets the single anchor.
    if (punch.FindSegmentOfPoint(n, nullptr, nullptr) == 2)
        punch.SetSharedPoint(n, anchor, anchor);
    else
        punch.SetAnchorPoint(n, anchor);
}

void CAddPunchPointCmd::Change(CEmbPunch& punch) {
    if (m_Indexes.GetSize() == 1) {
        punch.AddFigurePoint(int(m_Indexes.GetAt(0)), m_First[0]);
        punch.UpdateShapeRect();
        return;
    }
    // Any count other than one or two changes nothing, though the backup has already been taken.
    if (m_Indexes.GetSize() != 2)
        return;
    const int i0 = int(m_Indexes.GetAt(0)), i1 = int(m_Indexes.GetAt(1));
    // The four existing points are set first, while their numbers are still those before the
    // insertion. With i0 = 4 and i1 = 5, points 2, 3, 4 and 5 get their anchors, then the new
    // points go in at 4 and 5, the second index already counting the first new point.
    SetAnchorOnBothSides(punch, i0 - 2, m_First[0]);
    punch.SetAnchorPoint(i1 - 2, m_Second[0]);
    punch.SetAnchorPoint(i0, m_First[2]);
    punch.SetAnchorPoint(i1, m_Second[2]);
    punch.AddFigurePoint(i0, m_First[1]);
    punch.AddFigurePoint(i1, m_Second[1]);
    punch.UpdateShapeRect();
}

// ---- Point kinds

BOOL CPunchPointKindCmd::IsJunctionWithBlock(CEmbPunch& punch) const {
    CSewFigSeg next;
    // The type is read only if there is a next segment. The question is asked at each run, so it
    // is judged on the figure as it then stands.
    return punch.GetNextSegment(m_nIndex, &next) && next.GetType() == SewFigBlock12;
}

void CToStraightPunchLineCmd::Change(CEmbPunch& punch) {
    punch.ToStraightPoint(m_nIndex, IsJunctionWithBlock(punch));
}
void CToCurvedPunchLineCmd::Change(CEmbPunch& punch) {
    punch.ToCurvedPoint(m_nIndex, IsJunctionWithBlock(punch));
}
void CToSmoothPunchPointCmd::Change(CEmbPunch& punch) {
    punch.ToSmoothPoint(m_nIndex);
}
void CToSymmetryPunchPointCmd::Change(CEmbPunch& punch) {
    punch.ToSymmetryPoint(m_nIndex);
}
void CToCuspPunchPointCmd::Change(CEmbPunch& punch) {
    punch.ToCuspPoint(m_nIndex);
}

void CMovePunchControlPointCmd::Change(CEmbPunch& punch) {
    punch.MoveControlPoint(m_nIndex, m_Anchor, m_nJunctionMode == 0);
}

// ---- CMoveStitchPointCmd

CMoveStitchPointCmd::CMoveStitchPointCmd(CEmbOne* target, int dx, int dy, const CDWordArray& indexes)
    : CMoveCmdBase(target, dx, dy) {
    m_Indexes.Copy(indexes);
}

void CMoveStitchPointCmd::DoOnLists(IEditDocument& document) {
    auto& object = static_cast<CEmbOne&>(*m_pTarget);
    m_Backup.Save(object, document.GetObjList(), document.GetSewOrderList());
    object.MoveStitchPoints(m_Indexes, m_dx, m_dy);
}

void CMoveStitchPointCmd::UndoOnLists(IEditDocument& document) {
    m_Backup.Restore(static_cast<CEmbOne&>(*m_pTarget), document.GetObjList(), document.GetSewOrderList());
}

// ---- CDeleteStitchPointCmd

CDeleteStitchPointCmd::CDeleteStitchPointCmd(CEmbOne* target, const CDWordArray& indexes) : CEditCmd(target) {
    m_Indexes.Copy(indexes);
}

void CDeleteStitchPointCmd::DoOnLists(IEditDocument& document) {
    auto& object = static_cast<CEmbOne&>(*m_pTarget);
    m_Backup.Save(object, document.GetObjList(), document.GetSewOrderList());
    object.DeleteStitchPoints(m_Indexes);
}

void CDeleteStitchPointCmd::UndoOnLists(IEditDocument& document) {
    m_Backup.Restore(static_cast<CEmbOne&>(*m_pTarget), document.GetObjList(), document.GetSewOrderList());
}

// ---- The single-point stitch edits

void CStitchPointInsertCmd::Do(CObList&) {
    auto& object = static_cast<CEmbOne&>(*m_pTarget);
    // Must be paired with RestoreStitches in Undo, since the lists are not saved here.
    m_Backup.SaveStitches(object);
    Insert(object);
}

void CStitchPointInsertCmd::Undo(CObList&) {
    m_Backup.RestoreStitches(static_cast<CEmbOne&>(*m_pTarget));
}

void CInsertFeedSegmentCmd::Insert(CEmbOne& object) {
    object.InsertFeedSegment(m_nIndex, m_Point);
}
void CAddStitchPointCmd::Insert(CEmbOne& object) {
    object.AddStitchPoint(m_nIndex, m_Point);
}
