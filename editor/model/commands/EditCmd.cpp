/*
 * Gives commands their defaults: the operations do nothing, applying and reversing hand the object
 * list to the plain pair, and undo and redo both end by selecting the target. A class that works
 * through the group or list pair must override Apply and Reverse too, since nothing here calls
 * those pairs.
 */
#include "editor/model/commands/EditCmd.h"

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/UndoPass.h"

#include "editor/model/objects/base/EmbObj.h"

IMPLEMENT_DYNAMIC(CEditCmd, CObject)
IMPLEMENT_DYNAMIC(CMoveCmdBase, CEditCmd)

CEditCmd::~CEditCmd() = default;

void CEditCmd::Do(CObList&) {}
void CEditCmd::Undo(CObList&) {}

// A second call deletes null, which does nothing.
void CEditCmd::ReleaseTarget() {
    delete m_pTarget;
    m_pTarget = nullptr;
}

void CEditCmd::DoWithGroups(CObList&, CObList&) {}
void CEditCmd::UndoWithGroups(CObList&, CObList&) {}
void CEditCmd::DoOnLists(IEditDocument&) {}
void CEditCmd::UndoOnLists(IEditDocument&) {}

void CEditCmd::Apply(IEditDocument& document) { Do(document.GetObjList()); }
void CEditCmd::Reverse(IEditDocument& document) { Undo(document.GetObjList()); }

void CEditCmd::NoteInStep(CStepFacts&) const {}

void CEditCmd::AfterUndo(CUndoPass& pass) { pass.SelectTarget(GetTarget()); }
void CEditCmd::AfterRedo(CUndoPass& pass) { pass.SelectTarget(GetTarget()); }
