// The pattern maker's edit commands: each applies one change to a line or to the areas and takes it
// back. Commands live in the undo steps of the document's undo store; a line a command took out of
// the document (CDeleteCmd, while its step is done) or will put in again (CNewCmd, while its step
// is undone) is the command's until its step is disposed of. The area commands reach the document
// and the view through the build context the document gives them.
#pragma once

#include "patternmaker/model/AreaBuilder.h"
#include "patternmaker/model/PatternElements.h"

#include "shared/makerframe/UndoStore.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <vector>

class CEditCmd : public CMakerCommand {
public:
    enum class Kind { Other, Move, New, Delete, SetArea, ClearArea, ResetArea, RemakeArea };

    explicit CEditCmd(CLine* target = nullptr) : m_pTarget(target) {}
    // The document's line list.
    virtual void Do(CObList&) {}
    virtual void Undo(CObList&) {}
    virtual Kind GetKind() const { return Kind::Other; }
    // Deletes the target (a discarded step that owns the line).
    void ReleaseTarget();
    CLine* GetTarget() const { return m_pTarget; }

protected:
    CLine* m_pTarget;
};

// The moves, whose offsets a held arrow key merges into the newest step.
class CMoveCmdBase : public CEditCmd {
public:
    CMoveCmdBase(CLine* target, int dx, int dy) : CEditCmd(target), m_dx(dx), m_dy(dy) {}
    Kind GetKind() const override { return Kind::Move; }
    bool AddMoveOffset(int dx, int dy) override;
    int m_dx;
    int m_dy;
};

class CMoveCmd : public CMoveCmdBase {
public:
    CMoveCmd(CLine* line, int dx, int dy) : CMoveCmdBase(line, dx, dy) {}
    void Do(CObList&) override { m_pTarget->Move(m_dx, m_dy); }
    void Undo(CObList&) override { m_pTarget->Move(-m_dx, -m_dy); }
};

class CScaleCmd : public CEditCmd {
public:
    CScaleCmd(CLine* line, CFPoint center, double sx, double sy, BOOL reverse)
        : CEditCmd(line), m_ptCenter(center), m_sx(sx), m_sy(sy), m_bReverse(reverse) {}
    void Do(CObList&) override;
    void Undo(CObList&) override;

private:
    CFPoint m_ptCenter;
    double m_sx, m_sy;
    BOOL m_bReverse;
};

class CRotateCmd : public CEditCmd {
public:
    CRotateCmd(CLine* line, int cx, int cy, float angle) : CEditCmd(line), m_cx(cx), m_cy(cy), m_fAngle(angle) {}
    void Do(CObList&) override { m_pTarget->Rotate(m_fAngle, m_cx, m_cy); }
    void Undo(CObList&) override { m_pTarget->Rotate(-m_fAngle, m_cx, m_cy); }

private:
    int m_cx, m_cy;
    float m_fAngle;
};

// Some vertices moved; the first or last one may follow in y only (a motif's ends).
class CMovePointCmd : public CMoveCmdBase {
public:
    CMovePointCmd(int dx, int dy, CLine* line, const CWordArray& indices, BOOL firstFollows, BOOL lastFollows);
    void Do(CObList&) override { Apply(m_dx, m_dy); }
    void Undo(CObList&) override { Apply(-m_dx, -m_dy); }

private:
    void Apply(int dx, int dy);
    CWordArray m_indices;
    BOOL m_bFirstFollows, m_bLastFollows;
};

// Vertices removed; their indices are kept ascending with the points, so undo restores the line.
class CDeletePointCmd : public CEditCmd {
public:
    CDeletePointCmd(CLine* line, const CWordArray& indices);
    void Do(CObList&) override { m_pTarget->RemovePoints(&m_indices); }
    void Undo(CObList&) override;
    const CWordArray& Indices() const { return m_indices; }

private:
    CWordArray m_indices;
    CPoints m_removed;
};

// A vertex inserted before the index; the points around it exchanged with the given ones.
class CAddPointCmd : public CEditCmd {
public:
    CAddPointCmd(CLine* line, int index, CPoint newPoint, CPoint before, CPoint at)
        : CEditCmd(line), m_nIndex(index), m_ptNew(newPoint), m_ptBefore(before), m_ptAt(at) {}
    void Do(CObList&) override;
    void Undo(CObList&) override;

private:
    void Exchange();
    int m_nIndex;
    CPoint m_ptNew, m_ptBefore, m_ptAt;
};

class CNewCmd : public CEditCmd {
public:
    explicit CNewCmd(CLine* line) : CEditCmd(line) {}
    void Do(CObList& lines) override { lines.AddTail(m_pTarget); }
    void Undo(CObList& lines) override { lines.RemoveTail(); }
    Kind GetKind() const override { return Kind::New; }
    // From the redo side the line will never come back.
    void Dispose(UndoSide side) override;
};

// A line removed; undo puts it back after its former predecessor. Made for a line not in the list,
// or done after the predecessor left it, raises the invalid-argument exception.
class CDeleteCmd : public CEditCmd {
public:
    CDeleteCmd(const CObList& lines, CLine* line);
    void Do(CObList& lines) override;
    void Undo(CObList& lines) override;
    Kind GetKind() const override { return Kind::Delete; }
    void Dispose(UndoSide side) override;

private:
    CObject* m_pPrev = nullptr;
};

// An area of the kind built from its set point; undo removes it.
class CSetAreaCmd : public CEditCmd {
public:
    CSetAreaCmd(IAreaBuildContext& context, CPoint setPoint, int kind)
        : m_Context(context), m_x(setPoint.x), m_y(setPoint.y), m_nKind(kind) {}
    void Do(CObList&) override;
    void Undo(CObList&) override;
    Kind GetKind() const override { return Kind::SetArea; }
    // The new area's rectangle after Do; all zero when none was built (the view drops the step).
    const CRect& GetNewAreaRect() const { return m_rcNewArea; }

private:
    IAreaBuildContext& m_Context;
    int m_x, m_y, m_nKind;
    CRect m_rcNewArea;
};

// An area removed; undo builds it again from its set point.
class CClearAreaCmd : public CEditCmd {
public:
    CClearAreaCmd(IAreaBuildContext& context, CPoint setPoint, int kind)
        : m_Context(context), m_x(setPoint.x), m_y(setPoint.y), m_nKind(kind) {}
    void Do(CObList&) override;
    void Undo(CObList&) override;
    Kind GetKind() const override { return Kind::ClearArea; }

private:
    IAreaBuildContext& m_Context;
    int m_x, m_y, m_nKind;
};

// An area's set point and kind changed (its polygons stay).
class CResetAreaCmd : public CEditCmd {
public:
    CResetAreaCmd(IAreaBuildContext& context, CPoint setPoint, int kind, CPoint newPoint, int newKind)
        : m_Context(context), m_x(setPoint.x), m_y(setPoint.y), m_nKind(kind), m_xNew(newPoint.x),
          m_yNew(newPoint.y), m_nKindNew(newKind) {}
    void Do(CObList&) override;
    void Undo(CObList&) override;
    Kind GetKind() const override { return Kind::ResetArea; }

private:
    IAreaBuildContext& m_Context;
    int m_x, m_y, m_nKind, m_xNew, m_yNew, m_nKindNew;
};

// Every area rebuilt from the set points and kinds taken when the command was made; undo the same.
class CRemakeAreaCmd : public CEditCmd {
public:
    explicit CRemakeAreaCmd(IAreaBuildContext& context);
    void Do(CObList&) override;
    void Undo(CObList& lines) override { Do(lines); }
    Kind GetKind() const override { return Kind::RemakeArea; }

private:
    IAreaBuildContext& m_Context;
    std::vector<AreaInfo> m_areas;
};
