// The commands that place, delete and change the stamps of a region (placed copies of a tile
// pattern, kept by the object in an indexed list). Each answers which stamp it concerns
// (GetStampInfo: the stamp as the object holds it now, and its index; index may be null), so
// that after undo and redo the store makes that stamp the view's current one. They run through
// the plain pair and own nothing; the index is not checked: the object ignores one outside its
// list.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

// Appends a stamp; undo removes the last one, which under the store's last-in first-out order
// is the one appended.
class CSetStampCmd : public CEditCmd {
    DECLARE_DYNAMIC(CSetStampCmd)
public:
    CSetStampCmd(CEmbObj* target, const CStampInfo& stamp) : CEditCmd(target), m_Stamp(stamp) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    // The object's last stamp, at the count - 1.
    void GetStampInfo(CStampInfo& stamp, int* index);
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;

private:
    CStampInfo m_Stamp;
};

// Removes the stamp at the index; undo puts the saved copy back there.
class CDeleteStampCmd : public CEditCmd {
    DECLARE_DYNAMIC(CDeleteStampCmd)
public:
    CDeleteStampCmd(CEmbObj* target, const CStampInfo& stamp, int index)
        : CEditCmd(target), m_Stamp(stamp), m_nIndex(index) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    void GetStampInfo(CStampInfo& stamp, int* index);
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;

private:
    CStampInfo m_Stamp;
    int m_nIndex;
};

class CChangeStampTilePatCmd : public CEditCmd {
    DECLARE_DYNAMIC(CChangeStampTilePatCmd)
public:
    CChangeStampTilePatCmd(CEmbObj* target, int index, const CTilePat& oldPattern, const CTilePat& newPattern)
        : CEditCmd(target), m_OldPattern(oldPattern), m_NewPattern(newPattern), m_nIndex(index) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    void GetStampInfo(CStampInfo& stamp, int* index);
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;

private:
    void SetPattern(const CTilePat& pattern);
    CTilePat m_OldPattern;
    CTilePat m_NewPattern;
    int m_nIndex;
};

// Shifts a stamp's centre, size and angle by differences; dragging a stamp is one gesture whose
// later parts the store adds to dx and dy. The angle is not reduced to 0 to 359.
class CChangeStampParamsCmd : public CMoveCmdBase {
    DECLARE_DYNAMIC(CChangeStampParamsCmd)
public:
    CChangeStampParamsCmd(CEmbObj* target, int index, int dx, int dy, int dw, int dh, int dangle)
        : CMoveCmdBase(target, dx, dy), m_nIndex(index), m_dw(dw), m_dh(dh), m_dangle(dangle) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
    void GetStampInfo(CStampInfo& stamp, int* index);
    void AfterUndo(CUndoPass& pass) override;
    void AfterRedo(CUndoPass& pass) override;

private:
    void Shift(int sign);
    int m_nIndex;
    int m_dw, m_dh, m_dangle;
};
