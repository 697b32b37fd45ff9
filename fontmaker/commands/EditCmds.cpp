/*
 * Carries out edits on the current letter and takes them back. CStepBuilder does each command as
 * it is added, so a later command sees the results of the earlier ones, and Commit hands the
 * finished step to the document's undo store. Undo runs a step from last to first and redo from
 * first to last; commands that find their place by a neighbour or by the end of the list depend on
 * that order. Figures change hands by moving the owning pointer, so raw pointers to them stay
 * valid meanwhile.
 */
#include "fontmaker/commands/EditCmds.h"

#include "fontmaker/model/GlyphwrightDoc.h"

#include "shared/letters/AnchorEdits.h"
#include "shared/letters/FigureEdits.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <map>

namespace {

FigureList::iterator Find(FigureList& list, const CFntObj* figure) {
    return std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.get() == figure; });
}

} // namespace

// ---- CNewCmd, CDeleteCmd

CNewCmd::CNewCmd(std::unique_ptr<CFntObj> figure) : CEditCmd(figure.get()) { m_Owned = std::move(figure); }

// Moving the figure out empties m_Owned, so a second Do without an Undo between them adds nothing.
void CNewCmd::Do(FigureList& list) {
    if (m_Owned)
        list.push_back(std::move(m_Owned));
}

// Takes whatever figure is last, without comparing it with the target. This holds because undo
// goes backwards: everything appended or reordered later has already been taken back.
void CNewCmd::Undo(FigureList& list) {
    if (list.empty())
        AfxThrowInvalidArgException();
    m_Owned = std::move(list.back());
    list.pop_back();
}

void CNewCmd::Dispose(UndoSide side) {
    if (side == UndoSide::Redo)
        m_Owned.reset();
}

// The place is remembered as a neighbour, not an index; a null predecessor means the figure was
// first. In A, B, C, deleting B and then C in one step stores A for both, because B has gone when
// the second command is made. Undo puts C after A, then B after A, which gives A, B, C again.
CDeleteCmd::CDeleteCmd(const FigureList& list, CFntObj* target) : CEditCmd(target) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.get() == target; });
    if (it == list.end())
        AfxThrowInvalidArgException();
    if (it != list.begin())
        m_pPredecessor = std::prev(it)->get();
}

void CDeleteCmd::Do(FigureList& list) {
    FigureList::iterator at = list.begin();
    if (m_pPredecessor) {
        at = Find(list, m_pPredecessor);
        if (at == list.end())
            AfxThrowInvalidArgException();
        ++at;
    }
    // The target must still follow its predecessor directly. The check comes before the move, so
    // the exception leaves the list untouched.
    if (at == list.end() || at->get() != m_pTarget)
        AfxThrowInvalidArgException();
    m_Owned = std::move(*at);
    list.erase(at);
}

void CDeleteCmd::Undo(FigureList& list) {
    if (!m_Owned)
        return;
    FigureList::iterator at = list.begin();
    if (m_pPredecessor) {
        at = Find(list, m_pPredecessor);
        if (at == list.end())
            AfxThrowInvalidArgException();
        ++at;
    }
    list.insert(at, std::move(m_Owned));
}

// On the undo side the deletion stands and the command holds the figure, so it is destroyed here.
// On the redo side the figure is back in the letter and m_Owned is already empty.
void CDeleteCmd::Dispose(UndoSide side) {
    if (side == UndoSide::Undo)
        m_Owned.reset();
}

// ---- CLineMoveCmd, CSewOrderCmd

int& CLineMoveCmd::Position(CGlyphwrightDoc& doc, int kind) {
    COneLetter* letter = doc.GetCurrentLetter();
    switch (kind) {
    case 11:
    case 12:
        if (!letter)
            AfxThrowInvalidArgException();
        return kind == 11 ? letter->m_Left : letter->m_Right;
    case 13:
        return doc.Guide(0);
    case 14:
        return doc.Guide(1);
    default:
        return doc.Guide(2);
    }
}

// With the line at 300 and 320 stored, the first call leaves the line at 320 and stores 300; the
// next call reverses that.
void CLineMoveCmd::Do(FigureList&) { std::swap(Position(m_Doc, m_Kind), m_Value); }

void CSewOrderCmd::Do(FigureList& list) {
    if (m_Order.size() != list.size())
        AfxThrowInvalidArgException();
    // Maps each figure to its slot in the list. The slot addresses stay good because the list is
    // not resized until it is replaced as a whole.
    std::map<CFntObj*, std::unique_ptr<CFntObj>*> held;
    for (auto& figure : list)
        held[figure.get()] = &figure;
    for (CFntObj* figure : m_Order)
        if (!held.count(figure))
            AfxThrowInvalidArgException();
    // The old order must be noted before the loop below empties the slots. For a list A, B, C and
    // the order C, A, B, the list ends as C, A, B and m_Order as A, B, C, ready for the opposite
    // exchange.
    std::vector<CFntObj*> previous;
    FigureList reordered;
    for (auto& figure : list)
        previous.push_back(figure.get());
    for (CFntObj* figure : m_Order) {
        std::unique_ptr<CFntObj>& slot = *held[figure];
        if (!slot)
            AfxThrowInvalidArgException(); // listed twice; nothing has been lost yet below
        reordered.push_back(std::move(slot));
    }
    list = std::move(reordered);
    m_Order = std::move(previous);
}

// ---- Point commands

void CPunchPointKindCmd::Do(FigureList&) {
    CFntPunch& figure = Figure();
    // The whole anchor is kept because the conversion may change its controls and cannot be run
    // backwards; only the copy is converted.
    figure.GetAnchorPoint(m_Index, m_Saved);
    CAnchorPoint anchor = m_Saved;
    switch (m_To) {
    case To::Smooth:
        letteredit::MakeAnchorSmooth(anchor);
        break;
    case To::Symmetric:
        letteredit::MakeAnchorSymmetric(anchor);
        break;
    case To::Cusp:
        letteredit::MakeAnchorCusp(anchor);
        break;
    }
    figure.SetAnchorPoint(m_Index, anchor);
    figure.UpdateShapeRect();
}

void CPunchPointKindCmd::Undo(FigureList&) {
    Figure().SetAnchorPoint(m_Index, m_Saved);
    Figure().UpdateShapeRect();
}

CMovePunchPointCmd::CMovePunchPointCmd(CFntPunch* target, const CDWordArray& indices, int dx, int dy)
    : CMoveCmdBase(target, dx, dy) {
    for (INT_PTR i = 0; i < indices.GetSize(); ++i)
        m_Indices.push_back(int(indices[i]));
}

// Undo calls this with the negated offsets instead of restoring saved anchors. That lets later
// moves be merged in by enlarging the offsets alone.
void CMovePunchPointCmd::MovePoints(int dx, int dy) {
    auto& figure = static_cast<CFntPunch&>(*m_pTarget);
    std::vector<CAnchorPoint> anchors(m_Indices.size());
    for (size_t i = 0; i < m_Indices.size(); ++i)
        figure.GetAnchorPoint(m_Indices[i], anchors[i]);
    for (size_t i = 0; i < m_Indices.size(); ++i) {
        anchors[i].Move(dx, dy);
        figure.SetAnchorPoint(m_Indices[i], anchors[i]);
    }
    figure.UpdateShapeRect();
}

CDeletePunchPointCmd::CDeletePunchPointCmd(CGlyphwrightDoc& doc, CFntPunch* target, const CDWordArray& selection)
    : CEditCmd(target), m_Doc(doc) {
    m_Indices.Copy(selection);
    letteredit::AddRungPartners(target->GetSewFig(), m_Indices);
}

void CDeletePunchPointCmd::Do(FigureList&) {
    // Saved afresh at each Do, redo included. The deletion works on a copy, so when it is refused
    // the figure is unchanged and a later Undo writes back the same shape.
    m_Saved = Figure().GetSewFig();
    CSewFig figure = m_Saved;
    if (!letteredit::DeleteFigurePoints(figure, m_Indices)) {
        m_Doc.Host().Beep();
        return;
    }
    Figure().SetSewFig(figure);
    Figure().UpdateShapeRect();
}

void CDeletePunchPointCmd::Undo(FigureList&) {
    Figure().SetSewFig(m_Saved);
    Figure().UpdateShapeRect();
}

void CPunchLineCmd::Do(FigureList&) {
    CSewFig figure = Figure().GetSewFig();
    int next = -1;
    // IsJoinPoint fills next, so it must be evaluated before the segment is looked up. The answer
    // is kept in m_bJoin because Undo must restore by the same route that Do saved by.
    m_bJoin = letteredit::IsJoinPoint(figure, m_Index, &next) && figure.GetAt(next).GetType() >= SewFigBlock11;
    if (m_bJoin)
        letteredit::GetJoinPoints(figure, m_Index, m_Saved, m_Saved2);
    else
        Figure().GetAnchorPoint(m_Index, m_Saved);
    if (m_To == To::Straight)
        letteredit::MakeStraight(figure, m_Index, m_bJoin);
    else
        letteredit::MakeCurved(figure, m_Index, m_bJoin);
    Figure().SetSewFig(figure);
    Figure().UpdateShapeRect();
}

void CPunchLineCmd::Undo(FigureList&) {
    if (m_bJoin) {
        CSewFig figure = Figure().GetSewFig();
        letteredit::SetJoinPoints(figure, m_Index, m_Saved, m_Saved2);
        Figure().SetSewFig(figure);
    } else {
        Figure().SetAnchorPoint(m_Index, m_Saved);
    }
    Figure().UpdateShapeRect();
}

// At a joint, point e - 2 also begins the following segment. The point's own anchor is read and
// passed through unchanged, and only the following segment's first anchor is replaced.
void CAddPunchPointCmd::SetBefore(int e, const CAnchorPoint& anchor) {
    CSewFig figure = Figure().GetSewFig();
    if (letteredit::IsJoinPoint(figure, e - 2)) {
        CAnchorPoint own;
        Figure().GetAnchorPoint(e - 2, own);
        letteredit::SetJoinedEndPoint(figure, e - 2, own, anchor);
        Figure().SetSewFig(figure);
    } else {
        Figure().SetAnchorPoint(e - 2, anchor);
    }
}

void CAddPunchPointCmd::Do(FigureList&) {
    const auto insert = [&](int index, const CAnchorPoint& anchor) {
        CSewFig figure = Figure().GetSewFig();
        letteredit::InsertEditPoint(figure, index, anchor);
        Figure().SetSewFig(figure);
    };
    if (m_Indices.size() == 1) {
        insert(m_Indices[0], m_Rail1[0]);
    } else if (m_Indices.size() == 2) {
        // Numbers two apart are neighbours on one rail. With e = 4, point 2 is the previous one
        // and point 4 the next, until the insertion at 4 puts the new point there. The neighbours
        // are therefore saved and written before either insertion renumbers them.
        const int e = m_Indices[0], d = m_Indices[1];
        int next = -1;
        CSewFig figure = Figure().GetSewFig();
        // At a joint the following segment's first anchor is saved, since that is the one
        // SetBefore overwrites.
        if (letteredit::IsJoinPoint(figure, e - 2, &next))
            m_Saved1[0] = figure.GetAt(next).GetPoints1()[0];
        else
            Figure().GetAnchorPoint(e - 2, m_Saved1[0]);
        Figure().GetAnchorPoint(d - 2, m_Saved2[0]);
        Figure().GetAnchorPoint(e, m_Saved1[1]);
        Figure().GetAnchorPoint(d, m_Saved2[1]);
        SetBefore(e, m_Rail1[0]);
        Figure().SetAnchorPoint(d - 2, m_Rail2[0]);
        Figure().SetAnchorPoint(e, m_Rail1[2]);
        Figure().SetAnchorPoint(d, m_Rail2[2]);
        insert(e, m_Rail1[1]);
        insert(d, m_Rail2[1]);
    } else {
        AfxThrowInvalidArgException();
    }
    Figure().UpdateShapeRect();
}

void CAddPunchPointCmd::Undo(FigureList&) {
    CDWordArray indices;
    std::vector<int> sorted = m_Indices;
    std::sort(sorted.begin(), sorted.end());
    for (int i : sorted)
        indices.Add(DWORD(i));
    CSewFig figure = Figure().GetSewFig();
    // The new points go first, so that e, d and the numbers two below them name the old neighbours
    // again. If the deletion is refused, nothing is changed.
    if (!letteredit::DeleteFigurePoints(figure, indices))
        return;
    Figure().SetSewFig(figure);
    if (m_Indices.size() == 2) {
        const int e = m_Indices[0], d = m_Indices[1];
        SetBefore(e, m_Saved1[0]);
        Figure().SetAnchorPoint(d - 2, m_Saved2[0]);
        Figure().SetAnchorPoint(e, m_Saved1[1]);
        Figure().SetAnchorPoint(d, m_Saved2[1]);
    }
    Figure().UpdateShapeRect();
}

void CMovePunchControlPointCmd::Do(FigureList&) {
    CSewFig figure = Figure().GetSewFig();
    int next = -1;
    const bool joint = letteredit::IsJoinPoint(figure, m_Index, &next);
    CAnchorPoint current;
    if (joint && m_Which == 0) {
        current = figure.GetAt(next).GetPoints1()[0];
        CAnchorPoint own;
        Figure().GetAnchorPoint(m_Index, own);
        letteredit::SetJoinedEndPoint(figure, m_Index, own, m_Stored);
        Figure().SetSewFig(figure);
    } else {
        Figure().GetAnchorPoint(m_Index, current);
        Figure().SetAnchorPoint(m_Index, m_Stored);
    }
    Figure().UpdateShapeRect();
    // Assigned last, because the old m_Stored is what was just written into the figure.
    m_Stored = current;
}

// ---- Steps

CStepBuilder::CStepBuilder(CGlyphwrightDoc& doc) : m_Doc(doc) {}

void CStepBuilder::Add(std::unique_ptr<CEditCmd> command) {
    COneLetter* letter = m_Doc.GetCurrentLetter();
    if (!letter)
        AfxThrowInvalidArgException();
    // Done before it is kept: a command whose Do throws never enters the step.
    command->Do(letter->EditFigures());
    m_Step.push_back(std::move(command));
}

bool CStepBuilder::Commit() {
    if (!m_Doc.GetUndoStore().Push(std::move(m_Step)))
        return false;
    m_Doc.SetModifiedFlag();
    return true;
}

void CStepBuilder::CommitAsMergedMove(int dx, int dy) {
    m_Doc.GetUndoStore().MergeMove(dx, dy);
    m_Doc.SetModifiedFlag();
    // Add has already moved the figures, so only the bookkeeping is merged. A first move by (1, 0)
    // and two merged ones leave one step of (3, 0), which one undo takes back. The dropped
    // commands count as done, hence the undo side.
    CUndoStore::Dispose(m_Step, UndoSide::Undo);
}

void UndoLetterStep(CGlyphwrightDoc& doc, IFigureSelection& selection) {
    COneLetter* letter = doc.GetCurrentLetter();
    UndoStep step;
    // The letter is tested first, so without one the step stays in the store.
    if (!letter || !doc.GetUndoStore().TakeUndo(step))
        return;
    selection.Clear();
    for (auto it = step.rbegin(); it != step.rend(); ++it) {
        auto& command = static_cast<CEditCmd&>(**it);
        command.Undo(letter->EditFigures());
        // Undoing a new figure takes it out of the letter, so the selection must not go on
        // pointing at it.
        if (command.GetKind() == CEditCmd::Kind::New)
            selection.Clear();
        else if (command.GetKind() != CEditCmd::Kind::SewOrder && command.GetTarget())
            selection.Select(command.GetTarget());
    }
    doc.GetUndoStore().PutRedo(std::move(step));
    doc.SetModifiedFlag();
}

void RedoLetterStep(CGlyphwrightDoc& doc, IFigureSelection& selection) {
    COneLetter* letter = doc.GetCurrentLetter();
    UndoStep step;
    if (!letter || !doc.GetUndoStore().TakeRedo(step))
        return;
    selection.Clear();
    for (auto& entry : step) {
        auto& command = static_cast<CEditCmd&>(*entry);
        command.Do(letter->EditFigures());
        // The mirror of undo: a redone deletion takes its figure out of the letter, so here Delete
        // clears the selection.
        if (command.GetKind() == CEditCmd::Kind::Delete)
            selection.Clear();
        else if (command.GetKind() != CEditCmd::Kind::SewOrder && command.GetTarget())
            selection.Select(command.GetTarget());
    }
    doc.GetUndoStore().PutUndo(std::move(step));
    doc.SetModifiedFlag();
}
