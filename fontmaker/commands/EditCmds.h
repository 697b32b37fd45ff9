// The font maker's edit commands: each applies one change to the current letter (its figures, a
// figure's points, a guide line) and takes it back. Commands live in the undo steps of the
// document's undo store; a figure a command took out of the letter, or will put in again, is the
// command's until its step is disposed of.
#pragma once

#include "shared/makerframe/UndoStore.h"

#include "shared/letters/FntObj.h"
#include "shared/letters/FntPunch.h"

#include "geometry/AnchorPoints.h"

#include "platform/core/collections/TypedArrays.h"

#include <array>
#include <memory>
#include <vector>

class CGlyphwrightDoc;

using FigureList = std::vector<std::unique_ptr<CFntObj>>;

class CEditCmd : public CMakerCommand {
public:
    enum class Kind { Other, New, Delete, SewOrder };

    explicit CEditCmd(CFntObj* target = nullptr) : m_pTarget(target) {}
    virtual void Do(FigureList&) {}
    virtual void Undo(FigureList&) {}
    virtual Kind GetKind() const { return Kind::Other; }
    CFntObj* GetTarget() const { return m_pTarget; }
    // Whether the command holds its target out of the letter.
    bool OwnsTarget() const { return m_Owned != nullptr; }

protected:
    CFntObj* m_pTarget;
    std::unique_ptr<CFntObj> m_Owned; // the target while it is out of the letter
};

// A new figure appended.
class CNewCmd : public CEditCmd {
public:
    explicit CNewCmd(std::unique_ptr<CFntObj> figure);
    void Do(FigureList& list) override;
    void Undo(FigureList& list) override;
    Kind GetKind() const override { return Kind::New; }
    // From the redo side the figure will never come back.
    void Dispose(UndoSide side) override;
};

// A figure removed; undo puts it back after its former predecessor. Made for a figure not in the
// list, or done after the predecessor left it, raises the invalid-argument exception.
class CDeleteCmd : public CEditCmd {
public:
    CDeleteCmd(const FigureList& list, CFntObj* target);
    void Do(FigureList& list) override;
    void Undo(FigureList& list) override;
    Kind GetKind() const override { return Kind::Delete; }
    void Dispose(UndoSide side) override;

private:
    CFntObj* m_pPredecessor = nullptr;
};

// A guide line or width line moved: the value exchanged with the position (Do and Undo alike).
class CLineMoveCmd : public CEditCmd {
public:
    // Kinds of the positions: 11 and 12 the letter's left and right limits, 13 and 14 the first
    // and second guide line, any other the third.
    static int& Position(CGlyphwrightDoc& doc, int kind);
    CLineMoveCmd(CGlyphwrightDoc& doc, int value, int kind) : m_Doc(doc), m_Value(value), m_Kind(kind) {}
    void Do(FigureList&) override;
    void Undo(FigureList& list) override { Do(list); }

private:
    CGlyphwrightDoc& m_Doc;
    int m_Value;
    int m_Kind;
};

class CMoveCmdBase : public CEditCmd {
public:
    CMoveCmdBase(CFntObj* target, int dx, int dy) : CEditCmd(target), m_dx(dx), m_dy(dy) {}
    bool AddMoveOffset(int dx, int dy) override {
        m_dx += dx;
        m_dy += dy;
        return true;
    }
    int Dx() const { return m_dx; }
    int Dy() const { return m_dy; }

protected:
    int m_dx;
    int m_dy;
};

class CMoveCmd : public CMoveCmdBase {
public:
    using CMoveCmdBase::CMoveCmdBase;
    void Do(FigureList&) override { m_pTarget->Move(m_dx, m_dy); }
    void Undo(FigureList&) override { m_pTarget->Move(-m_dx, -m_dy); }
};

class CScaleCmd : public CEditCmd {
public:
    CScaleCmd(CFntObj* target, int cx, int cy, float sx, float sy) : CEditCmd(target), m_cx(cx), m_cy(cy), m_sx(sx), m_sy(sy) {}
    void Do(FigureList&) override { m_pTarget->Scale(m_cx, m_cy, m_sx, m_sy); }
    void Undo(FigureList&) override { m_pTarget->Scale(m_cx, m_cy, 1.0f / m_sx, 1.0f / m_sy); }

private:
    int m_cx, m_cy;
    float m_sx, m_sy;
};

class CRotateCmd : public CEditCmd {
public:
    CRotateCmd(CFntObj* target, int cx, int cy, float angle) : CEditCmd(target), m_cx(cx), m_cy(cy), m_Angle(angle) {}
    void Do(FigureList&) override { m_pTarget->Rotate(m_cx, m_cy, m_Angle); }
    void Undo(FigureList&) override { m_pTarget->Rotate(m_cx, m_cy, -m_Angle); }

private:
    int m_cx, m_cy;
    float m_Angle;
};

// The figures put in another order: the list and the stored order exchanged (Do and Undo alike).
// The order must hold the list's figures, each once; any other raises the invalid-argument
// exception and leaves the list as it was.
class CSewOrderCmd : public CEditCmd {
public:
    explicit CSewOrderCmd(std::vector<CFntObj*> order) : m_Order(std::move(order)) {}
    void Do(FigureList& list) override;
    void Undo(FigureList& list) override { Do(list); }
    Kind GetKind() const override { return Kind::SewOrder; }

private:
    std::vector<CFntObj*> m_Order;
};

// ---- Point commands on one figure.

// Smooth, symmetric and corner points: the anchor saved, converted; undo puts it back.
class CPunchPointKindCmd : public CEditCmd {
public:
    enum class To { Smooth, Symmetric, Cusp };
    CPunchPointKindCmd(CFntPunch* target, int index, To to) : CEditCmd(target), m_Index(index), m_To(to) {}
    void Do(FigureList&) override;
    void Undo(FigureList&) override;

private:
    CFntPunch& Figure() const { return static_cast<CFntPunch&>(*m_pTarget); }
    int m_Index;
    To m_To;
    CAnchorPoint m_Saved;
};

// Points moved by offsets, each with its active controls; every index read before any is moved.
class CMovePunchPointCmd : public CMoveCmdBase {
public:
    CMovePunchPointCmd(CFntPunch* target, const CDWordArray& indices, int dx, int dy);
    void Do(FigureList&) override { MovePoints(m_dx, m_dy); }
    void Undo(FigureList&) override { MovePoints(-m_dx, -m_dy); }

private:
    void MovePoints(int dx, int dy);
    std::vector<int> m_Indices;
};

// Points deleted, rungs whole (the selection closed under rung partners first): the figure saved
// before; undo puts it back. Deleting every point beeps and changes nothing.
class CDeletePunchPointCmd : public CEditCmd {
public:
    CDeletePunchPointCmd(CGlyphwrightDoc& doc, CFntPunch* target, const CDWordArray& selection);
    void Do(FigureList&) override;
    void Undo(FigureList&) override;

private:
    CFntPunch& Figure() const { return static_cast<CFntPunch&>(*m_pTarget); }
    CGlyphwrightDoc& m_Doc;
    CDWordArray m_Indices;
    CSewFig m_Saved;
};

// A point's line made straight or curved; at a joint before a block both joined anchors are saved
// and converted. Undo puts the saved anchors back.
class CPunchLineCmd : public CEditCmd {
public:
    enum class To { Straight, Curved };
    CPunchLineCmd(CFntPunch* target, int index, To to) : CEditCmd(target), m_Index(index), m_To(to) {}
    void Do(FigureList&) override;
    void Undo(FigureList&) override;

private:
    CFntPunch& Figure() const { return static_cast<CFntPunch&>(*m_pTarget); }
    int m_Index;
    To m_To;
    BOOL m_bJoin = FALSE;
    CAnchorPoint m_Saved;
    CAnchorPoint m_Saved2;
};

// A point added: with one index the rail-1 anchor inserted there; with two (a new rung, e on one
// rail and d on the other) the neighbours' controls set from the groups of three, then both new
// points inserted. Undo deletes them and puts the neighbours' anchors back.
class CAddPunchPointCmd : public CEditCmd {
public:
    using Group = std::array<CAnchorPoint, 3>; // previous point, new point, next point
    CAddPunchPointCmd(CFntPunch* target, std::vector<int> indices, const Group& rail1, const Group& rail2)
        : CEditCmd(target), m_Indices(std::move(indices)), m_Rail1(rail1), m_Rail2(rail2) {}
    void Do(FigureList&) override;
    void Undo(FigureList&) override;

private:
    CFntPunch& Figure() const { return static_cast<CFntPunch&>(*m_pTarget); }
    // e - 2 written, through the joint when it is one.
    void SetBefore(int e, const CAnchorPoint& anchor);
    std::vector<int> m_Indices;
    Group m_Rail1, m_Rail2;
    std::array<CAnchorPoint, 2> m_Saved1, m_Saved2;
};

// A control point moved: the stored anchor exchanged with the point's record (Do and Undo alike).
// At a joint, which record 0 names the following segment's first anchor, 1 the point's own.
class CMovePunchControlPointCmd : public CEditCmd {
public:
    CMovePunchControlPointCmd(CFntPunch* target, int index, const CAnchorPoint& anchor, int whichRecord)
        : CEditCmd(target), m_Index(index), m_Stored(anchor), m_Which(whichRecord) {}
    void Do(FigureList&) override;
    void Undo(FigureList& list) override { Do(list); }

private:
    CFntPunch& Figure() const { return static_cast<CFntPunch&>(*m_pTarget); }
    int m_Index;
    CAnchorPoint m_Stored;
    int m_Which;
};

// ---- Undo and redo of the document's steps, with the view's selection rules.

// The selection the view keeps while steps are undone or redone.
class IFigureSelection {
public:
    virtual ~IFigureSelection() = default;
    virtual void Clear() = 0;
    virtual void Select(CFntObj* figure) = 0;
};

// Builds one step: each command is done at once and kept; Commit pushes a step of at least one
// command to the document's store and marks the document modified.
class CStepBuilder {
public:
    explicit CStepBuilder(CGlyphwrightDoc& doc);
    void Add(std::unique_ptr<CEditCmd> command);
    bool Commit();
    // The view's merged move: the offsets go to the newest step's moves, this step is dropped.
    void CommitAsMergedMove(int dx, int dy);

private:
    CGlyphwrightDoc& m_Doc;
    UndoStep m_Step;
};

void UndoLetterStep(CGlyphwrightDoc& doc, IFigureSelection& selection);
void RedoLetterStep(CGlyphwrightDoc& doc, IFigureSelection& selection);
