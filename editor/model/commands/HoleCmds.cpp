/*
 * Sets and clears the holes of an outline. Each run first records the holes the outline has, and
 * the shared undo restores that record, whichever command ran.
 */
#include "editor/model/commands/HoleCmds.h"

#include "editor/model/commands/UndoPass.h"
#include "editor/model/commands/internal/Holes.h"

#include "editor/model/objects/path/EmbPath.h"

IMPLEMENT_DYNAMIC(CHoleCmdBase, CEditCmd)
IMPLEMENT_DYNAMIC(CSetDoughnutCmd, CHoleCmdBase)
IMPLEMENT_DYNAMIC(CClearDoughnutCmd, CHoleCmdBase)

CHoleCmdBase::CHoleCmdBase(CEmbPath* outer, const CObList& holes) : CEditCmd(outer) {
    m_Holes.AddTail(&holes);
}

CEmbPath& CHoleCmdBase::Outer() const {
    // The cast holds because the constructor accepts only an outline as target.
    return static_cast<CEmbPath&>(*m_pTarget);
}

void CHoleCmdBase::KeepHolesBefore() {
    // Emptied first, since a redo records again.
    m_HolesBefore.RemoveAll();
    Outer().GetDoughnutHoles(m_HolesBefore);
}

void CHoleCmdBase::Undo(CObList&) {
    // The listed paths the run released are no holes now; their owner links are cleared too.
    commands_internal::RestoreHoles(Outer(), m_HolesBefore, &m_Holes);
}

void CSetDoughnutCmd::Do(CObList&) {
    // Must come before the change, or undo would restore the new holes.
    KeepHolesBefore();
    Outer().SetDoughnut(m_Holes);
}

void CSetDoughnutCmd::AfterUndo(CUndoPass& pass) {
    // A step marked as holding something new does not reselect the outline on undo.
    if (!pass.Facts().bHasNew)
        pass.SelectTarget(GetTarget());
}

void CClearDoughnutCmd::Do(CObList&) {
    KeepHolesBefore();
    Outer().ClearDoughnut(m_Holes);
}
