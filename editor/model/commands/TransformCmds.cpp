/*
 * Changes the position, size, angle or outline shape of a target object and takes the change back.
 * Moves, scalings and rotations are undone by calling the same object method with inverted values,
 * so these commands hold no earlier state. The shape commands exchange their held values with the
 * object's, and a second run restores the first state. Where a shape change can also shift the
 * entry and exit positions, undo writes the saved positions after the shape is back.
 */
#include "editor/model/commands/TransformCmds.h"

#include "editor/model/commands/internal/MovedMarks.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbRect.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CMoveCmd, CMoveCmdBase)
IMPLEMENT_DYNAMIC(CMoveScaleCmd, CMoveCmdBase)
IMPLEMENT_DYNAMIC(CScaleCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CRotateCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CResetFlagCmd, CEditCmd)
IMPLEMENT_DYNAMIC(COpenCloseCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CRoundRectRadiusCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CCircleShapeCmd, CEditCmd)

void CMoveCmd::Do(CObList&) { m_pTarget->Move(m_dx, m_dy); }
void CMoveCmd::Undo(CObList&) { m_pTarget->Move(-m_dx, -m_dy); }

void CMoveScaleCmd::Do(CObList&) { m_pTarget->MoveShape(m_dx, m_dy); }
void CMoveScaleCmd::Undo(CObList&) { m_pTarget->MoveShape(-m_dx, -m_dy); }

// The test guards both directions alike, so a scaling that was skipped when done is also skipped
// when undone. NaN and infinity fail the finite test.
bool CScaleCmd::IsInvertible() const {
    return std::isfinite(m_sx) && std::isfinite(m_sy) && m_sx != 0.0f && m_sy != 0.0f;
}

void CScaleCmd::Do(CObList&) {
    if (IsInvertible())
        m_pTarget->Scale(m_cx, m_cy, m_sx, m_sy);
}

void CScaleCmd::Undo(CObList&) {
    // Factors 2 and 0.5 are undone by 0.5 and 2; the test keeps a zero out of these divisions.
    if (IsInvertible())
        m_pTarget->Scale(m_cx, m_cy, 1.0f / m_sx, 1.0f / m_sy);
}

void CRotateCmd::Do(CObList&) { m_pTarget->Rotate(m_cx, m_cy, m_angle); }
void CRotateCmd::Undo(CObList&) { m_pTarget->Rotate(m_cx, m_cy, -m_angle); }

void CResetFlagCmd::Do(CObList&) { commands_internal::ClearMovedMarkOf(m_pTarget, m_bFamily); }
// Clearing a mark exchanges nothing, so the earlier mark is not brought back.
void CResetFlagCmd::Undo(CObList& objects) { Do(objects); }

CPathPositions CPathPositions::Of(const CEmbPath& path) {
    CPathPositions p;
    path.GetLineEntryPos(p.seg[0], p.frac[0]);
    path.GetLineExitPos(p.seg[1], p.frac[1]);
    path.GetRegionEntryPos(p.seg[2], p.frac[2]);
    path.GetRegionExitPos(p.seg[3], p.frac[3]);
    return p;
}

// The segment numbers refer to the outline they were read from, so the path must have that shape
// again before this is called.
void CPathPositions::ApplyTo(CEmbPath& path) const {
    path.SetLineEntryPos(seg[0], frac[0]);
    path.SetLineExitPos(seg[1], frac[1]);
    path.SetRegionEntryPos(seg[2], frac[2]);
    path.SetRegionExitPos(seg[3], frac[3]);
}

COpenCloseCmd::COpenCloseCmd(CEmbPath* target, BOOL open) : CEditCmd(target), m_bOpen(open) {}

void COpenCloseCmd::Do(CObList&) {
    auto& path = static_cast<CEmbPath&>(*m_pTarget);
    // Read before SetOpen, which may itself move the positions.
    const CPathPositions before = CPathPositions::Of(path);
    const BOOL wasOpen = path.IsOpen();
    path.SetOpen(m_bOpen);
    // With TRUE held and a closed path, the path becomes open and FALSE is held, ready for the run
    // that closes it.
    m_bOpen = wasOpen;
    m_Positions = before;
}

void COpenCloseCmd::Undo(CObList& objects) {
    // Do overwrites m_Positions with those of the shape being left, so the saved ones are copied
    // out first. If the line exit was on segment 3 before the change, the copy keeps the 3 and
    // ApplyTo writes it once the old shape is back.
    const CPathPositions before = m_Positions;
    Do(objects);
    before.ApplyTo(static_cast<CEmbPath&>(*m_pTarget));
}

CRoundRectRadiusCmd::CRoundRectRadiusCmd(CEmbRect* target, int radius) : CEditCmd(target), m_nRadius(radius) {}

// With radius 0 on the rectangle and 50 held, the first run leaves 50 on the rectangle and 0 held;
// the next run reverses that.
void CRoundRectRadiusCmd::Do(CObList&) {
    auto& rect = static_cast<CEmbRect&>(*m_pTarget);
    const CPathPositions before = CPathPositions::Of(rect);
    const int radius = rect.GetRadius();
    rect.SetRadius(m_nRadius);
    m_nRadius = radius;
    m_Positions = before;
}

// The copy is needed because Do replaces the saved positions; they are written last, when the old
// radius and its numbering are in force again.
void CRoundRectRadiusCmd::Undo(CObList& objects) {
    const CPathPositions before = m_Positions;
    Do(objects);
    before.ApplyTo(static_cast<CEmbRect&>(*m_pTarget));
}

CCircleShapeCmd::CCircleShapeCmd(CEmbCirc* target, int kind, float start, float end)
    : CEditCmd(target), m_nKind(kind), m_fStart(start), m_fEnd(end) {}

// Kind, start and end are exchanged as one set, so an undo never combines an old kind with new
// angles. All three are read before the setter runs.
void CCircleShapeCmd::Do(CObList&) {
    auto& circle = static_cast<CEmbCirc&>(*m_pTarget);
    int kind = 0;
    float start = 0.0f, end = 0.0f;
    circle.GetCircleShape(kind, start, end);
    circle.SetCircleShape(m_nKind, m_fStart, m_fEnd);
    m_nKind = kind;
    m_fStart = start;
    m_fEnd = end;
}

void CCircleShapeCmd::Undo(CObList& objects) { Do(objects); }
