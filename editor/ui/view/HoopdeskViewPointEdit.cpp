// The point-edit commands of the view: the point-edit target's selected points moved, deleted,
// inserted and converted, and its entry, exit and pattern base points set, each as one undo step.
// Outline edits are tried on the outline first (a doughnut must stay valid); a refused edit beeps
// and empties the selected points.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/PointCmds.h"
#include "editor/model/commands/PunchPointCmds.h"
#include "editor/model/commands/SewOrderCmds.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/model/SewFigSeg.h"

#include "platform/ui/app/Cursors.h"

#include <memory>

namespace {

// The target of the point commands when it is of the class and points are selected.
template <class Target> Target* PointEditTarget(CHoopdeskView& view) {
    if (view.m_SelectPointArray.IsEmpty() || !view.GetHoopdeskDoc())
        return nullptr;
    return dynamic_cast<Target*>(view.m_pEditObj);
}

void PointEditRefuse(CHoopdeskView& view) {
    view.ClearSelectedPoints();
    view.Frame().Beep();
}

// The outline's trial of the edit; refused (beep, points emptied) when it fails.
BOOL PointEditTry(CHoopdeskView& view, CEmbLine& line, PointEditKind kind, const PointEditArgs& args) {
    if (line.TestPointEdit(kind, args))
        return TRUE;
    PointEditRefuse(view);
    return FALSE;
}

PointEditArgs PointEditSelectedArgs(const CHoopdeskView& view) {
    PointEditArgs args;
    args.indexes.Copy(view.m_SelectPointArray);
    return args;
}

std::unique_ptr<CAge> PointEditStep(CHoopdeskView& view, CEditCmd* command) {
    auto step = std::make_unique<CAge>();
    view.RunEditCommand(*step, command);
    return step;
}

// A move ends the edit pattern's way, or, merged, adds its offset to the newest step (the first
// press of the nudge) and is dropped. When the newest step is no move that a gesture may extend,
// the nudge is kept as a step of its own rather than lost.
void PointEditFinishMove(CHoopdeskView& view, std::unique_ptr<CAge> step, int dx, int dy, BOOL merge) {
    CHoopdeskDoc* document = view.GetHoopdeskDoc();
    if (!document)
        return;
    if (merge) {
        view.OptimizeEntryExitPoints(step.get());
        CUndoManager::ClearMovedMarks(*step);
        if (document->m_UndoManager.AddToLastMove(dx, dy, *document)) {
            CUndoManager::DeleteUndoStep(*step);
            return;
        }
        view.PushEditStep(std::move(step), FALSE, TRUE);
        return;
    }
    view.PushEditStep(std::move(step), TRUE, TRUE);
}

// One command per selected index, in index order, after the outline's trial.
template <class Command> void PointEditConvertLine(CHoopdeskView& view, PointEditKind kind) {
    CEmbLine* line = PointEditTarget<CEmbLine>(view);
    if (!line || !PointEditTry(view, *line, kind, PointEditSelectedArgs(view)))
        return;
    auto step = std::make_unique<CAge>();
    for (INT_PTR i = 0; i < view.m_SelectPointArray.GetSize(); ++i)
        view.RunEditCommand(*step, new Command(line, int(view.m_SelectPointArray[i])));
    view.PushEditStep(std::move(step));
}

// One command per selected index that is a block point; with inner TRUE only where the point is
// neither of the first two nor of the last two of its segment. A conversion that made no command
// pushes nothing.
template <class Command> void PointEditConvertPunch(CHoopdeskView& view, BOOL inner) {
    CEmbPunch* punch = PointEditTarget<CEmbPunch>(view);
    if (!punch)
        return;
    auto step = std::make_unique<CAge>();
    for (INT_PTR i = 0; i < view.m_SelectPointArray.GetSize(); ++i) {
        const int index = int(view.m_SelectPointArray[i]);
        CSewFigSeg segment;
        int position = 0;
        if (!punch->GetPointInfo(index, &segment, &position, nullptr))
            continue;
        if (inner && (position < 2 || position >= segment.GetPointsCount() - 2))
            continue;
        view.RunEditCommand(*step, new Command(punch, index));
    }
    view.PushEditStep(std::move(step));
}

} // namespace

// ---- moves

void CHoopdeskView::MoveSelectedPoints(int dx, int dy, BOOL merge) {
    CEmbLine* line = PointEditTarget<CEmbLine>(*this);
    if (!line)
        return;
    PointEditArgs args = PointEditSelectedArgs(*this);
    args.dx = dx;
    args.dy = dy;
    if (!PointEditTry(*this, *line, PointEditMove, args))
        return;
    PointEditFinishMove(*this, PointEditStep(*this, new CMovePointCmd(line, dx, dy, m_SelectPointArray)), dx, dy,
                        merge);
}

void CHoopdeskView::MovePunchPoints(int dx, int dy, BOOL merge) {
    if (CEmbPunch* punch = PointEditTarget<CEmbPunch>(*this))
        PointEditFinishMove(*this, PointEditStep(*this, new CMovePunchPointCmd(punch, dx, dy, m_SelectPointArray)),
                            dx, dy, merge);
}

void CHoopdeskView::MoveStitchPoints(int dx, int dy, BOOL merge) {
    CEmbOne* stitches = PointEditTarget<CEmbOne>(*this);
    if (!stitches)
        return;
    CWaitCursor wait;
    PointEditFinishMove(*this, PointEditStep(*this, new CMoveStitchPointCmd(stitches, dx, dy, m_SelectPointArray)),
                        dx, dy, merge);
}

// ---- deletions and insertions

void CHoopdeskView::DeleteSelectedPoints() {
    CEmbLine* line = PointEditTarget<CEmbLine>(*this);
    if (!line)
        return;
    if (m_SelectPointArray.GetSize() >= line->GetPointCount() - 1) {
        PointEditRefuse(*this);
        return;
    }
    if (!PointEditTry(*this, *line, PointEditDelete, PointEditSelectedArgs(*this)))
        return;
    PushEditStep(PointEditStep(*this, new CDeletePointCmd(line, m_SelectPointArray)));
}

void CHoopdeskView::DeleteSelectedPunchPoints() {
    CEmbPunch* punch = PointEditTarget<CEmbPunch>(*this);
    if (!punch)
        return;
    // A block point goes with its partner on the other rail.
    punch->AddPairedBlockPoints(m_SelectPointArray);
    PushEditStep(PointEditStep(*this, new CDeletePunchPointCmd(punch, m_SelectPointArray)));
}

void CHoopdeskView::DeleteSelectedStitchPoints() {
    CEmbOne* stitches = PointEditTarget<CEmbOne>(*this);
    if (!stitches)
        return;
    CWaitCursor wait;
    PushEditStep(PointEditStep(*this, new CDeleteStitchPointCmd(stitches, m_SelectPointArray)));
}

void CHoopdeskView::AddPoint(const CAnchorPoint& anchor, const CAnchorPoint& previous, const CAnchorPoint& next,
                             int index) {
    CEmbLine* line = PointEditTarget<CEmbLine>(*this);
    if (!line)
        return;
    PointEditArgs args;
    args.anchor = anchor;
    args.prev = previous;
    args.next = next;
    args.index = index;
    if (!PointEditTry(*this, *line, PointEditAdd, args))
        return;
    PushEditStep(PointEditStep(*this, new CAddPointCmd(line, anchor, previous, next, index)));
}

void CHoopdeskView::AddPunchPoint(const CDWordArray& indexes, const std::array<CAnchorPoint, 3>* first,
                                  const std::array<CAnchorPoint, 3>* second) {
    if (CEmbPunch* punch = PointEditTarget<CEmbPunch>(*this))
        PushEditStep(PointEditStep(*this, new CAddPunchPointCmd(punch, indexes, first, second)));
}

void CHoopdeskView::AddStitchPoint(const CPoint& point, int index) {
    if (CEmbOne* stitches = PointEditTarget<CEmbOne>(*this))
        PushEditStep(PointEditStep(*this, new CAddStitchPointCmd(stitches, point, index)));
}

void CHoopdeskView::InsertFeedSegment(const CPoint& point, int index) {
    if (CEmbOne* stitches = PointEditTarget<CEmbOne>(*this))
        PushEditStep(PointEditStep(*this, new CInsertFeedSegmentCmd(stitches, point, index)));
}

// ---- conversions

void CHoopdeskView::ToStraightLine() { PointEditConvertLine<CToStraightLineCmd>(*this, PointEditStraight); }
void CHoopdeskView::ToCurvedLine() { PointEditConvertLine<CToCurvedLineCmd>(*this, PointEditCurved); }
void CHoopdeskView::ToSmoothPoint() { PointEditConvertLine<CToSmoothPointCmd>(*this, PointEditSmooth); }
void CHoopdeskView::ToSymmetryPoint() { PointEditConvertLine<CToSymmetryPointCmd>(*this, PointEditSymmetric); }
void CHoopdeskView::ToCuspPoint() { PointEditConvertLine<CToCuspPointCmd>(*this, PointEditCusp); }
void CHoopdeskView::ToStraightPunchLine() { PointEditConvertPunch<CToStraightPunchLineCmd>(*this, FALSE); }
void CHoopdeskView::ToCurvedPunchLine() { PointEditConvertPunch<CToCurvedPunchLineCmd>(*this, FALSE); }
void CHoopdeskView::ToSmoothPunchPoint() { PointEditConvertPunch<CToSmoothPunchPointCmd>(*this, TRUE); }
void CHoopdeskView::ToSymmetryPunchPoint() { PointEditConvertPunch<CToSymmetryPunchPointCmd>(*this, TRUE); }
void CHoopdeskView::ToCuspPunchPoint() { PointEditConvertPunch<CToCuspPunchPointCmd>(*this, TRUE); }

// ---- handles

void CHoopdeskView::MoveControlPoint(const CAnchorPoint& anchor) {
    CEmbLine* line = PointEditTarget<CEmbLine>(*this);
    if (!line)
        return;
    PointEditArgs args;
    args.index = int(m_SelectPointArray[0]);
    args.anchor = anchor;
    if (!PointEditTry(*this, *line, PointEditSetAnchor, args))
        return;
    PushEditStep(PointEditStep(*this, new CMoveControlPointCmd(line, args.index, anchor)));
}

void CHoopdeskView::MovePunchControlPoint(const CAnchorPoint& anchor, int handleSide) {
    if (CEmbPunch* punch = PointEditTarget<CEmbPunch>(*this))
        PushEditStep(
            PointEditStep(*this, new CMovePunchControlPointCmd(punch, int(m_SelectPointArray[0]), anchor, handleSide)));
}

// ---- the entry and exit point tool's commands: no selected points needed

void CHoopdeskView::SetEntryExitPosition(int which, int segment, float parameter) {
    auto* path = dynamic_cast<CEmbPath*>(m_pEditObj);
    // The command refuses a marker outside 0 to 3 by an exception; a tool never asks for one.
    if (!path || which < 0 || which > 3 || !GetHoopdeskDoc())
        return;
    PushEditStep(PointEditStep(*this, new CPathEntryExitPositonCmd(path, which, segment, parameter)));
}

void CHoopdeskView::MoveSewAttrBasePoint(int x, int y) {
    if (m_SelectList.GetCount() != 1 || !GetHoopdeskDoc())
        return;
    auto* path = dynamic_cast<CEmbPath*>(static_cast<CEmbObj*>(m_SelectList.GetHead()));
    if (!path)
        return;
    PushEditStep(PointEditStep(*this, new CMoveSewAttrBasePointCmd(path, CPoint(x, y))), FALSE);
}

// ---- what the conversion commands' update handlers ask

BOOL CHoopdeskView::IsPointConvertible(int kind, int flags) {
    const int h = flags & 0x11;
    const int k = flags & 0x0C;
    switch (kind) {
    case 1:
        return h != 0;
    case 2:
        return h == 0;
    case 6:
        return h == 0x11 && k != 0;
    case 7:
        return h == 0x11 && k != 4;
    case 8:
        return h == 0x11 && k != 8;
    default:
        return FALSE;
    }
}

BOOL CHoopdeskView::CanConvertSelectedPoints(int kind) {
    const BOOL anchorKind = kind >= 6 && kind <= 8;
    if (auto* line = dynamic_cast<CEmbLine*>(m_pEditObj)) {
        const int count = line->GetPointCount();
        for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i) {
            const int index = int(m_SelectPointArray[i]);
            if (index < 0 || index >= count)
                continue;
            if (anchorKind && line->IsOpen() && (index == 0 || index == count - 1))
                continue;
            CAnchorPoint anchor;
            line->GetAnchorPoint(index, anchor);
            if (IsPointConvertible(kind, anchor.m_nFlags))
                return TRUE;
        }
        return FALSE;
    }
    if (auto* punch = dynamic_cast<CEmbPunch*>(m_pEditObj)) {
        const int count = punch->GetPointCount();
        for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i) {
            const int index = int(m_SelectPointArray[i]);
            CSewFigSeg segment;
            int position = 0;
            CAnchorPoint anchor;
            if (index < 0 || index >= count || !punch->GetPointInfo(index, &segment, &position, &anchor))
                continue;
            if (anchorKind && (position < 2 || position >= segment.GetPointsCount() - 2))
                continue;
            if (IsPointConvertible(kind, anchor.m_nFlags))
                return TRUE;
        }
    }
    return FALSE;
}
