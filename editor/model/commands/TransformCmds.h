// The commands that move, scale and turn design objects and change the shape of outline objects
// (open or closed, a rectangle's corner radius, a circle's shape). They run through the plain
// pair and own nothing. The transforms keep their values and invert them on undo; the shape
// commands swap the value they hold with the object's, so that each run sets what the next one
// replaces.
#pragma once

#include "editor/model/commands/EditCmd.h"

class CEmbCirc;
class CEmbPath;
class CEmbRect;

class CMoveCmd : public CMoveCmdBase {
    DECLARE_DYNAMIC(CMoveCmd)
public:
    CMoveCmd(CEmbObj* target, int dx, int dy) : CMoveCmdBase(target, dx, dy) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
};

// Moves the object but leaves its stamps where they are.
class CMoveScaleCmd : public CMoveCmdBase {
    DECLARE_DYNAMIC(CMoveScaleCmd)
public:
    CMoveScaleCmd(CEmbObj* target, int dx, int dy) : CMoveCmdBase(target, dx, dy) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;
};

// Undone by the reciprocal factors about the same centre. A factor of 0 or one that is not a
// finite number has no reciprocal: such a command changes nothing in either direction.
class CScaleCmd : public CEditCmd {
    DECLARE_DYNAMIC(CScaleCmd)
public:
    CScaleCmd(CEmbObj* target, int cx, int cy, float sx, float sy)
        : CEditCmd(target), m_cx(cx), m_cy(cy), m_sx(sx), m_sy(sy) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    bool IsInvertible() const;
    int m_cx, m_cy;
    float m_sx, m_sy;
};

class CRotateCmd : public CEditCmd {
    DECLARE_DYNAMIC(CRotateCmd)
public:
    CRotateCmd(CEmbObj* target, int cx, int cy, float angle) : CEditCmd(target), m_cx(cx), m_cy(cy), m_angle(angle) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    int m_cx, m_cy;
    float m_angle;
};

// Clears the moved mark of an outline object (of its whole doughnut family with family set) or
// of a text on a path, between two transforms of one step; the same in both directions.
class CResetFlagCmd : public CEditCmd {
    DECLARE_DYNAMIC(CResetFlagCmd)
public:
    CResetFlagCmd(CEmbObj* target, BOOL family) : CEditCmd(target), m_bFamily(family) {}
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    BOOL m_bFamily;
};

// The four entry and exit positions of an outline object: line entry, line exit, region entry,
// region exit.
struct CPathPositions {
    int seg[4] = {0, 0, 0, 0};
    float frac[4] = {0.0f, 0.0f, 0.0f, 0.0f};

    static CPathPositions Of(const CEmbPath& path);
    void ApplyTo(CEmbPath& path) const;
};

// Opening or closing changes the outline's segments, and the path itself moves positions that
// lay on the closing segment; undo puts the four positions back as they were.
class COpenCloseCmd : public CEditCmd {
    DECLARE_DYNAMIC(COpenCloseCmd)
public:
    COpenCloseCmd(CEmbPath* target, BOOL open);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    BOOL m_bOpen;
    CPathPositions m_Positions; // those before the last run
};

// Between square and rounded corners the rectangle renumbers the positions; undo puts them back.
class CRoundRectRadiusCmd : public CEditCmd {
    DECLARE_DYNAMIC(CRoundRectRadiusCmd)
public:
    CRoundRectRadiusCmd(CEmbRect* target, int radius);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    int m_nRadius;
    CPathPositions m_Positions;
};

class CCircleShapeCmd : public CEditCmd {
    DECLARE_DYNAMIC(CCircleShapeCmd)
public:
    CCircleShapeCmd(CEmbCirc* target, int kind, float start, float end);
    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    int m_nKind;
    float m_fStart, m_fEnd;
};
