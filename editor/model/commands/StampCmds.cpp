#include "editor/model/commands/StampCmds.h"

#include "editor/model/commands/UndoPass.h"

#include "editor/model/objects/base/EmbObj.h"

IMPLEMENT_DYNAMIC(CSetStampCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CDeleteStampCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CChangeStampTilePatCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CChangeStampParamsCmd, CMoveCmdBase)

namespace {

// After undo or redo the object alone is selected (not its group), the view's current stamp
// becomes the command's when asked, and the stamp dialog shows it.
template <class Command> void ShowStampOf(Command& command, CUndoPass& pass, bool makeCurrent) {
    pass.AddToSelection(command.GetTarget());
    if (makeCurrent) {
        CStampInfo stamp;
        int index = -1;
        command.GetStampInfo(stamp, &index);
        pass.MakeStampCurrent(stamp, index);
    }
    pass.RefreshStampDialog();
}

} // namespace

void CSetStampCmd::Do(CObList&) { m_pTarget->InsertStamp(m_Stamp, -1); }
void CSetStampCmd::Undo(CObList&) { m_pTarget->DeleteStamp(-1); }

void CSetStampCmd::GetStampInfo(CStampInfo& stamp, int* index) {
    stamp = m_pTarget->GetStamp(-1);
    if (index)
        *index = m_pTarget->GetStampCount() - 1;
}

void CSetStampCmd::AfterUndo(CUndoPass& pass) { ShowStampOf(*this, pass, false); }
void CSetStampCmd::AfterRedo(CUndoPass& pass) { ShowStampOf(*this, pass, true); }

void CDeleteStampCmd::Do(CObList&) { m_pTarget->DeleteStamp(m_nIndex); }
void CDeleteStampCmd::Undo(CObList&) { m_pTarget->InsertStamp(m_Stamp, m_nIndex); }

void CDeleteStampCmd::GetStampInfo(CStampInfo& stamp, int* index) {
    stamp = m_pTarget->GetStamp(m_nIndex);
    if (index)
        *index = m_nIndex;
}

void CDeleteStampCmd::AfterUndo(CUndoPass& pass) { ShowStampOf(*this, pass, true); }
void CDeleteStampCmd::AfterRedo(CUndoPass& pass) { ShowStampOf(*this, pass, false); }

void CChangeStampTilePatCmd::SetPattern(const CTilePat& pattern) {
    CStampInfo stamp = m_pTarget->GetStamp(m_nIndex);
    stamp.m_TilePat = pattern;
    m_pTarget->SetStamp(stamp, m_nIndex);
}

void CChangeStampTilePatCmd::Do(CObList&) { SetPattern(m_NewPattern); }
void CChangeStampTilePatCmd::Undo(CObList&) { SetPattern(m_OldPattern); }

void CChangeStampTilePatCmd::GetStampInfo(CStampInfo& stamp, int* index) {
    stamp = m_pTarget->GetStamp(m_nIndex);
    if (index)
        *index = m_nIndex;
}

void CChangeStampTilePatCmd::AfterUndo(CUndoPass& pass) { ShowStampOf(*this, pass, true); }
void CChangeStampTilePatCmd::AfterRedo(CUndoPass& pass) { ShowStampOf(*this, pass, true); }

void CChangeStampParamsCmd::Shift(int sign) {
    CStampInfo stamp = m_pTarget->GetStamp(m_nIndex);
    stamp.m_nCenterX += sign * m_dx;
    stamp.m_nCenterY += sign * m_dy;
    stamp.m_nWidth += sign * m_dw;
    stamp.m_nHeight += sign * m_dh;
    stamp.m_nAngle += sign * m_dangle;
    m_pTarget->SetStamp(stamp, m_nIndex);
}

void CChangeStampParamsCmd::Do(CObList&) { Shift(1); }
void CChangeStampParamsCmd::Undo(CObList&) { Shift(-1); }

void CChangeStampParamsCmd::GetStampInfo(CStampInfo& stamp, int* index) {
    stamp = m_pTarget->GetStamp(m_nIndex);
    if (index)
        *index = m_nIndex;
}

void CChangeStampParamsCmd::AfterUndo(CUndoPass& pass) { ShowStampOf(*this, pass, true); }
void CChangeStampParamsCmd::AfterRedo(CUndoPass& pass) { ShowStampOf(*this, pass, true); }
