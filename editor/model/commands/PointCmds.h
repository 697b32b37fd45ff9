// The point edits of an outline line (and of the special shapes built on it): moving, deleting
// and adding anchors, the five point-kind changes and a handle moved. Each keeps what it needs to
// put the anchors back exactly, and every run in either direction ends by exchanging the region-
// sewing flag with the value read when the command was made: the flag stays what it was and the
// target's stitches are made again.
#pragma once

#include "editor/model/commands/EditCmd.h"
#include "editor/model/commands/TransformCmds.h"

#include "geometry/AnchorPoints.h"

#include "platform/core/collections/TypedArrays.h"

#include <vector>

class CEmbLine;

// The region-sewing flag read when a command is made, exchanged with the target's at every run.
class CRegionSewExchange {
public:
    explicit CRegionSewExchange(CEmbLine* line);
    void Run(CEmbLine& line);

private:
    BOOL m_bRegionSew;
};

class CMovePointCmd : public CMoveCmdBase {
    DECLARE_DYNAMIC(CMovePointCmd)
public:
    CMovePointCmd(CEmbLine* target, int dx, int dy, const CDWordArray& indexes);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    CDWordArray m_Indexes;
    CRegionSewExchange m_RegionSew;
};

// The anchors are saved in ascending order of their indexes, so that inserting them back in that
// order puts each at its former place whatever order the indexes were given in.
class CDeletePointCmd : public CEditCmd {
    DECLARE_DYNAMIC(CDeletePointCmd)
public:
    CDeletePointCmd(CEmbLine* target, const CDWordArray& indexes);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    CDWordArray m_Indexes;
    std::vector<CAnchorPoint> m_Deleted;
    CRegionSewExchange m_RegionSew;
    CPathPositions m_Positions;
    // The line refuses a deletion that would leave fewer than two points; undo then has nothing
    // to insert.
    BOOL m_bDeleted = FALSE;
};

// A point inserted where the view split a curve segment: the anchors before and after it take the
// shapes that keep the curve, and undo gives them back theirs.
class CAddPointCmd : public CEditCmd {
    DECLARE_DYNAMIC(CAddPointCmd)
public:
    CAddPointCmd(CEmbLine* target, const CAnchorPoint& anchor, const CAnchorPoint& previous,
                 const CAnchorPoint& following, int index);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    void ExchangeNeighbours(CEmbLine& line);
    int m_nIndex;
    CAnchorPoint m_New;
    CAnchorPoint m_Previous;
    CAnchorPoint m_Following;
    CRegionSewExchange m_RegionSew;
    CPathPositions m_Positions;
};

// The five point-kind changes: each saves the anchor and changes it; undo sets the saved anchor
// back.
class CPointKindCmd : public CEditCmd {
    DECLARE_DYNAMIC(CPointKindCmd)
public:
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

protected:
    CPointKindCmd(CEmbLine* target, int index);
    virtual void Change(CEmbLine& line, int index) = 0;

private:
    int m_nIndex;
    CAnchorPoint m_Saved;
    CRegionSewExchange m_RegionSew;
};

// Both handles off.
class CToStraightLineCmd : public CPointKindCmd {
    DECLARE_DYNAMIC(CToStraightLineCmd)
public:
    CToStraightLineCmd(CEmbLine* target, int index) : CPointKindCmd(target, index) {}

protected:
    void Change(CEmbLine& line, int index) override;
};

// Handles made from the neighbouring points.
class CToCurvedLineCmd : public CPointKindCmd {
    DECLARE_DYNAMIC(CToCurvedLineCmd)
public:
    CToCurvedLineCmd(CEmbLine* target, int index) : CPointKindCmd(target, index) {}

protected:
    void Change(CEmbLine& line, int index) override;
};

class CToSmoothPointCmd : public CPointKindCmd {
    DECLARE_DYNAMIC(CToSmoothPointCmd)
public:
    CToSmoothPointCmd(CEmbLine* target, int index) : CPointKindCmd(target, index) {}

protected:
    void Change(CEmbLine& line, int index) override;
};

class CToSymmetryPointCmd : public CPointKindCmd {
    DECLARE_DYNAMIC(CToSymmetryPointCmd)
public:
    CToSymmetryPointCmd(CEmbLine* target, int index) : CPointKindCmd(target, index) {}

protected:
    void Change(CEmbLine& line, int index) override;
};

class CToCuspPointCmd : public CPointKindCmd {
    DECLARE_DYNAMIC(CToCuspPointCmd)
public:
    CToCuspPointCmd(CEmbLine* target, int index) : CPointKindCmd(target, index) {}

protected:
    void Change(CEmbLine& line, int index) override;
};

// Holds the anchor with the moved handle; each run sets it and keeps the one it replaced.
class CMoveControlPointCmd : public CEditCmd {
    DECLARE_DYNAMIC(CMoveControlPointCmd)
public:
    CMoveControlPointCmd(CEmbLine* target, int index, const CAnchorPoint& anchor);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    int m_nIndex;
    CAnchorPoint m_Anchor;
    CRegionSewExchange m_RegionSew;
};
