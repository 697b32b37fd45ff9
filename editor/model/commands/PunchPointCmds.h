// The point edits of a punched object (its figure points, joints shared by two segments) and of a
// stitch-data object (its needle points). None touches a region-sewing flag.
//
// The punched object's anchor setter keeps a block's ends and the runs joined to them in line (it
// drops the handle a block end does not use and moves the neighbour's copy onto the point), so
// setting a saved anchor back (or moving a point back) is not always the exact inverse of an
// edit: every punch command keeps the figure as it was before its run and undo gives it back
// whole.
//
// The two stitch commands that rebuild colour parts are list-level commands: a part that loses
// all its stitches leaves the design's sewing order, so they save the whole order with the
// stitches and undo puts both back.
#pragma once

#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/internal/StitchEditBackup.h"

#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "geometry/AnchorPoints.h"
#include "stitch/model/SewFig.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/collections/TypedArrays.h"

#include <array>
#include <vector>

// ---- Punched objects

// The figure and rectangles of a punched object as a run found them.
class CPunchFigureBackup {
public:
    void Save(CEmbPunch& punch);
    void Restore(CEmbPunch& punch) const;

private:
    CSewFig m_Figure;
    CRect m_Shape;
    CRect m_Bound;
};

// Moving a block's end drops the handle it does not use, so moving back is not always exact:
// undo puts back the figure the first run started from (the offset a gesture adds is in the
// redo).
class CMovePunchPointCmd : public CMoveCmdBase {
    DECLARE_DYNAMIC(CMovePunchPointCmd)
public:
    CMovePunchPointCmd(CEmbPunch* target, int dx, int dy, const CDWordArray& indexes);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    CDWordArray m_Indexes;
    CPunchFigureBackup m_Backup;
};

// The base of the punch commands whose undo puts back the figure their run started from.
class CPunchFigureCmd : public CEditCmd {
    DECLARE_DYNAMIC(CPunchFigureCmd)
public:
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

protected:
    explicit CPunchFigureCmd(CEmbPunch* target) : CEditCmd(target) {}
    CEmbPunch& Punch() const;
    virtual void Change(CEmbPunch& punch) = 0;

private:
    CPunchFigureBackup m_Backup;
};

// Figure points deleted, given in any order (kept ascending). Deleting everything is refused by
// the object with a beep; the command still counts as done.
class CDeletePunchPointCmd : public CPunchFigureCmd {
    DECLARE_DYNAMIC(CDeletePunchPointCmd)
public:
    CDeletePunchPointCmd(CEmbPunch* target, const CDWordArray& indexes);

protected:
    void Change(CEmbPunch& punch) override;

private:
    CDWordArray m_Indexes;
};

// One index: a point put into a run, the first anchor of the first triple. Two indexes i0 < i1:
// a pair put into the two rails of a block, each triple being (the anchor the point two places
// before on its rail takes, the new point, the anchor the point at the index takes).
class CAddPunchPointCmd : public CPunchFigureCmd {
    DECLARE_DYNAMIC(CAddPunchPointCmd)
public:
    using Triple = std::array<CAnchorPoint, 3>;
    CAddPunchPointCmd(CEmbPunch* target, const CDWordArray& indexes, const Triple* first,
                      const Triple* second);

protected:
    void Change(CEmbPunch& punch) override;

private:
    // The anchor of point n set; at a joint on both segments.
    static void SetAnchorOnBothSides(CEmbPunch& punch, int n, const CAnchorPoint& anchor);
    CDWordArray m_Indexes;
    Triple m_First{};
    Triple m_Second{};
};

// A point-kind change of one figure point.
class CPunchPointKindCmd : public CPunchFigureCmd {
    DECLARE_DYNAMIC(CPunchPointKindCmd)
protected:
    CPunchPointKindCmd(CEmbPunch* target, int index) : CPunchFigureCmd(target), m_nIndex(index) {}
    // Straight and curved also change the start of the following segment when the point ends
    // its segment and a block of type 3 follows.
    BOOL IsJunctionWithBlock(CEmbPunch& punch) const;
    int m_nIndex;
};

class CToStraightPunchLineCmd : public CPunchPointKindCmd {
    DECLARE_DYNAMIC(CToStraightPunchLineCmd)
public:
    CToStraightPunchLineCmd(CEmbPunch* target, int index) : CPunchPointKindCmd(target, index) {}

protected:
    void Change(CEmbPunch& punch) override;
};

class CToCurvedPunchLineCmd : public CPunchPointKindCmd {
    DECLARE_DYNAMIC(CToCurvedPunchLineCmd)
public:
    CToCurvedPunchLineCmd(CEmbPunch* target, int index) : CPunchPointKindCmd(target, index) {}

protected:
    void Change(CEmbPunch& punch) override;
};

class CToSmoothPunchPointCmd : public CPunchPointKindCmd {
    DECLARE_DYNAMIC(CToSmoothPunchPointCmd)
public:
    CToSmoothPunchPointCmd(CEmbPunch* target, int index) : CPunchPointKindCmd(target, index) {}

protected:
    void Change(CEmbPunch& punch) override;
};

class CToSymmetryPunchPointCmd : public CPunchPointKindCmd {
    DECLARE_DYNAMIC(CToSymmetryPunchPointCmd)
public:
    CToSymmetryPunchPointCmd(CEmbPunch* target, int index) : CPunchPointKindCmd(target, index) {}

protected:
    void Change(CEmbPunch& punch) override;
};

class CToCuspPunchPointCmd : public CPunchPointKindCmd {
    DECLARE_DYNAMIC(CToCuspPunchPointCmd)
public:
    CToCuspPunchPointCmd(CEmbPunch* target, int index) : CPunchPointKindCmd(target, index) {}

protected:
    void Change(CEmbPunch& punch) override;
};

// A handle moved. At a joint, junction mode 0 moves it on both segments; otherwise only the
// following segment's copy changes.
class CMovePunchControlPointCmd : public CPunchFigureCmd {
    DECLARE_DYNAMIC(CMovePunchControlPointCmd)
public:
    CMovePunchControlPointCmd(CEmbPunch* target, int index, const CAnchorPoint& anchor, int junctionMode)
        : CPunchFigureCmd(target), m_nIndex(index), m_Anchor(anchor), m_nJunctionMode(junctionMode) {}

protected:
    void Change(CEmbPunch& punch) override;

private:
    int m_nIndex;
    CAnchorPoint m_Anchor;
    int m_nJunctionMode;
};

// ---- Stitch-data objects

class CMoveStitchPointCmd : public CMoveCmdBase {
    DECLARE_DYNAMIC(CMoveStitchPointCmd)
public:
    CMoveStitchPointCmd(CEmbOne* target, int dx, int dy, const CDWordArray& indexes);
    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }

private:
    CDWordArray m_Indexes;
    commands_internal::CStitchEditBackup m_Backup;
};

class CDeleteStitchPointCmd : public CEditCmd {
    DECLARE_DYNAMIC(CDeleteStitchPointCmd)
public:
    CDeleteStitchPointCmd(CEmbOne* target, const CDWordArray& indexes);
    void DoOnLists(IEditDocument& document) override;
    void UndoOnLists(IEditDocument& document) override;
    void Apply(IEditDocument& document) override { DoOnLists(document); }
    void Reverse(IEditDocument& document) override { UndoOnLists(document); }

private:
    CDWordArray m_Indexes;
    commands_internal::CStitchEditBackup m_Backup;
};

// The single-point stitch edits. Deleting the point again would leave the feed or the split of
// the run behind: undo puts back the stitches the run started from.
class CStitchPointInsertCmd : public CEditCmd {
    DECLARE_DYNAMIC(CStitchPointInsertCmd)
public:
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

protected:
    CStitchPointInsertCmd(CEmbOne* target, const CPoint& point, int index)
        : CEditCmd(target), m_nIndex(index), m_Point(point) {}
    virtual void Insert(CEmbOne& object) = 0;
    int m_nIndex;
    CPoint m_Point;

private:
    commands_internal::CStitchEditBackup m_Backup;
};

// A feed from the point before stitch point index to the point, from which the run goes on.
class CInsertFeedSegmentCmd : public CStitchPointInsertCmd {
    DECLARE_DYNAMIC(CInsertFeedSegmentCmd)
public:
    CInsertFeedSegmentCmd(CEmbOne* target, const CPoint& point, int index)
        : CStitchPointInsertCmd(target, point, index) {}

protected:
    void Insert(CEmbOne& object) override;
};

class CAddStitchPointCmd : public CStitchPointInsertCmd {
    DECLARE_DYNAMIC(CAddStitchPointCmd)
public:
    CAddStitchPointCmd(CEmbOne* target, const CPoint& point, int index)
        : CStitchPointInsertCmd(target, point, index) {}

protected:
    void Insert(CEmbOne& object) override;
};
