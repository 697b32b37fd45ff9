#include "editor/model/commands/PointCmds.h"

#include "shared/letters/FigurePoints.h"
#include "editor/model/objects/shapes/EmbLine.h"

IMPLEMENT_DYNAMIC(CMovePointCmd, CMoveCmdBase)
IMPLEMENT_DYNAMIC(CDeletePointCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CAddPointCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CPointKindCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CToStraightLineCmd, CPointKindCmd)
IMPLEMENT_DYNAMIC(CToCurvedLineCmd, CPointKindCmd)
IMPLEMENT_DYNAMIC(CToSmoothPointCmd, CPointKindCmd)
IMPLEMENT_DYNAMIC(CToSymmetryPointCmd, CPointKindCmd)
IMPLEMENT_DYNAMIC(CToCuspPointCmd, CPointKindCmd)
IMPLEMENT_DYNAMIC(CMoveControlPointCmd, CEditCmd)

namespace {

CEmbLine& LineOf(CEmbObj* target) {
    return static_cast<CEmbLine&>(*target);
}

CAnchorPoint LineAnchorAt(CEmbLine& line, int index) {
    CAnchorPoint anchor;
    line.GetAnchorPoint(index, anchor);
    return anchor;
}

// The anchor before index on the outline: the last one before the first.
int PreviousLineIndex(CEmbLine& line, int index) {
    return index == 0 ? line.GetPointCount() - 1 : index - 1;
}

// The anchor after an inserted point: the first one when it was put behind the last.
int FollowingLineIndex(CEmbLine& line, int index) {
    return index < line.GetPointCount() ? index : 0;
}

} // namespace

// ---- CRegionSewExchange

CRegionSewExchange::CRegionSewExchange(CEmbLine* line) : m_bRegionSew(line->GetRegionSew()) {}

void CRegionSewExchange::Run(CEmbLine& line) {
    const BOOL current = line.GetRegionSew();
    line.SetRegionSew(m_bRegionSew, TRUE);
    m_bRegionSew = current;
}

// ---- CMovePointCmd

CMovePointCmd::CMovePointCmd(CEmbLine* target, int dx, int dy, const CDWordArray& indexes)
    : CMoveCmdBase(target, dx, dy), m_RegionSew(target) {
    m_Indexes.Copy(indexes);
}

void CMovePointCmd::Do(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    line.MovePoints(m_Indexes, m_dx, m_dy);
    m_RegionSew.Run(line);
}

void CMovePointCmd::Undo(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    line.MovePoints(m_Indexes, -m_dx, -m_dy);
    m_RegionSew.Run(line);
}

// ---- CDeletePointCmd

CDeletePointCmd::CDeletePointCmd(CEmbLine* target, const CDWordArray& indexes)
    : CEditCmd(target), m_RegionSew(target) {
    m_Indexes.Copy(indexes);
    SortIndexesBubble(m_Indexes);
    for (DWORD index : m_Indexes)
        m_Deleted.push_back(LineAnchorAt(*target, int(index)));
}

void CDeletePointCmd::Do(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    const CPathPositions before = CPathPositions::Of(line);
    const int count = line.GetPointCount();
    line.DeletePoints(m_Indexes);
    m_bDeleted = line.GetPointCount() != count;
    m_RegionSew.Run(line);
    m_Positions = before;
}

void CDeletePointCmd::Undo(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    if (m_bDeleted)
        for (size_t i = 0; i < m_Deleted.size(); ++i)
            line.InsertPoint(int(m_Indexes.GetAt(INT_PTR(i))), m_Deleted[i]);
    line.UpdateShapeRect();
    line.RefitText();
    m_RegionSew.Run(line);
    m_Positions.ApplyTo(line);
}

// ---- CAddPointCmd

CAddPointCmd::CAddPointCmd(CEmbLine* target, const CAnchorPoint& anchor, const CAnchorPoint& previous,
                           const CAnchorPoint& following, int index)
    : CEditCmd(target), m_nIndex(index), m_New(anchor), m_Previous(previous), m_Following(following),
      m_RegionSew(target) {}

void CAddPointCmd::ExchangeNeighbours(CEmbLine& line) {
    const int previous = PreviousLineIndex(line, m_nIndex);
    const int following = FollowingLineIndex(line, m_nIndex);
    const CAnchorPoint oldPrevious = LineAnchorAt(line, previous);
    const CAnchorPoint oldFollowing = LineAnchorAt(line, following);
    line.SetAnchorPoint(previous, m_Previous);
    line.SetAnchorPoint(following, m_Following);
    m_Previous = oldPrevious;
    m_Following = oldFollowing;
}

void CAddPointCmd::Do(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    const CPathPositions before = CPathPositions::Of(line);
    ExchangeNeighbours(line);
    line.InsertPoint(m_nIndex, m_New);
    line.RefitText();
    m_RegionSew.Run(line);
    m_Positions = before;
}

void CAddPointCmd::Undo(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    CDWordArray one;
    one.Add(DWORD(m_nIndex));
    line.DeletePoints(one);
    ExchangeNeighbours(line);
    m_RegionSew.Run(line);
    m_Positions.ApplyTo(line);
}

// ---- The point kinds

CPointKindCmd::CPointKindCmd(CEmbLine* target, int index)
    : CEditCmd(target), m_nIndex(index), m_RegionSew(target) {}

void CPointKindCmd::Do(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    m_Saved = LineAnchorAt(line, m_nIndex);
    Change(line, m_nIndex);
    m_RegionSew.Run(line);
}

void CPointKindCmd::Undo(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    line.SetAnchorPoint(m_nIndex, m_Saved);
    line.UpdateShapeRect();
    line.RefitText();
    m_RegionSew.Run(line);
}

void CToStraightLineCmd::Change(CEmbLine& line, int index) {
    line.ToStraightLine(index);
}
void CToCurvedLineCmd::Change(CEmbLine& line, int index) {
    line.ToCurvedLine(index);
}
void CToSmoothPointCmd::Change(CEmbLine& line, int index) {
    line.ToSmoothPoint(index);
}
void CToSymmetryPointCmd::Change(CEmbLine& line, int index) {
    line.ToSymmetryPoint(index);
}
void CToCuspPointCmd::Change(CEmbLine& line, int index) {
    line.ToCuspPoint(index);
}

// ---- CMoveControlPointCmd

CMoveControlPointCmd::CMoveControlPointCmd(CEmbLine* target, int index, const CAnchorPoint& anchor)
    : CEditCmd(target), m_nIndex(index), m_Anchor(anchor), m_RegionSew(target) {}

void CMoveControlPointCmd::Do(CObList&) {
    CEmbLine& line = LineOf(m_pTarget);
    const CAnchorPoint replaced = LineAnchorAt(line, m_nIndex);
    line.SetAnchorPoint(m_nIndex, m_Anchor);
    m_Anchor = replaced;
    m_RegionSew.Run(line);
}

void CMoveControlPointCmd::Undo(CObList& objects) {
    Do(objects);
}
