// The envelope of a deformed text of kinds 0 to 23: the letters' box, the upper and lower curves
// built from it and the rate, the rate handle, and the mapping of a point of the undeformed text
// into the envelope and back. All in object units (y downwards). Kinds 0 to 11 bend the box with
// straight edges, kinds 12 to 23 with curves; both are read through the same two curves.
#pragma once

#include "editor/model/objects/shapes/CurveSect.h"

#include "geometry/FPoint.h"

#include "platform/core/base/Types.h"

class CDeformEnvelope {
public:
    // The straight deformation of kinds 0 to 11 in place; a kind that would divide by a width or
    // height of 0 leaves the point where it is, as does any other kind.
    void MapPointLinear(int kind, float rate, CFPoint& point) const;
    // Both curves and the rate handle for the kind and rate; any kind outside 0 to 23 leaves the
    // curves empty and the handle where it was.
    void Build(int kind, float rate);
    // The forward mapping. Empty curves (no envelope built) and a box without width leave the
    // point; a box without height maps only where both curves meet.
    CFPoint Deform(const CFPoint& point) const;
    // The undeformed corners q (top s0, top s1, bottom s0, bottom s1) and the deformed ones r of
    // the strip between the length ratios s0 and s1.
    void GetStrip(float s0, float s1, CFPoint q[4], CFPoint r[4]) const;
    // The inverse mapping: TRUE with the point replaced, FALSE with it left when no strip
    // answers (or nothing is built).
    BOOL Undeform(int kind, CFPoint& point) const;

    // Whether the kind is one of the curved ones.
    static bool IsCurvedKind(int kind) { return kind >= 12 && kind <= 23; }

    float m_InnerLeft = 0.0f;
    float m_InnerRight = 0.0f;
    float m_EnvelopeTop = 0.0f;
    float m_EnvelopeBottom = 0.0f;
    float m_OuterLeft = 0.0f;
    float m_OuterRight = 0.0f;
    // Mutable: a curve measures its sections once and keeps the lengths.
    mutable CCurveSectArray m_TopCurve;
    mutable CCurveSectArray m_BottomCurve;
    CFPoint m_RateHandle;

private:
    void BuildStraight(int kind, float rate);
    void BuildCurved(int kind, float rate);
    // A patch's (u, v) turned back into the strip's undeformed corners.
    static CFPoint FromPatch(const CFPoint q[4], double u, double v);
};

// The bilinear inverse of one patch P(u, v) = (1 - v)((1 - u)A + uC) + v((1 - u)B + uD), in
// double precision; neither u nor v is limited. FALSE when no candidate gives both.
BOOL SolveQuadParameters(const CFPoint& P, const CFPoint& A, const CFPoint& B, const CFPoint& C, const CFPoint& D,
                         double* u, double* v);
