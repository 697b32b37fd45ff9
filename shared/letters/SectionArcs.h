// Smooth sections between clicked points: each section is one cubic Bezier shaped like a circular
// arc through its two ends, whose tangent at an inner point is parallel to the chord between that
// point's neighbours. Shared by the editor's curve and point-edit tools and by the rails of both
// programs' punch tools (PunchRails.h); the font figures' names for them are below. Any unit,
// double precision, the caller rounds.
#pragma once

#include "geometry/PolylineBuf.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

struct SSectionPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const SSectionPoint&) const = default;
};

// The centre of the circle through A and B whose tangent at B is parallel to C - A; FALSE when
// A, B and C lie on one line (two of them equal included).
BOOL ArcCentreForTangent(SSectionPoint a, SSectionPoint b, SSectionPoint c, SSectionPoint& centre);
// The control point at P of the cubic along the shorter arc from P to Q around O.
void ArcControlPoint(SSectionPoint p, SSectionPoint q, SSectionPoint o, SSectionPoint& control);
// The controls of the section A to B on the circle through A and B with its tangent at B
// parallel to C - A; the thirds of the chord when there is no such circle.
void ArcSectionControls(SSectionPoint a, SSectionPoint b, SSectionPoint c, SSectionPoint& nearA,
                        SSectionPoint& nearB);
// The controls of the inner section P1 to P2, each end from its own circle.
void ArcSectionControls4(SSectionPoint p0, SSectionPoint p1, SSectionPoint p2, SSectionPoint p3,
                         SSectionPoint& nearP1, SSectionPoint& nearP2);
// Empties the buffer and appends the points in order.
void CopyPointsToPolyline(CPolylineBufI& polyline, const CPoint* points, int count);

// The partner handle of a smooth anchor keeps its length and turns opposite the moved one; of a
// symmetric anchor it is the moved one mirrored through the anchor. (The point-edit tool's own
// class will carry these when it lands; they live here until then.)
void MirrorSmoothHandle(int ax, int ay, int mx, int my, int ox, int oy, int& rx, int& ry);
void MirrorSymmetricHandle(int ax, int ay, int mx, int my, int& rx, int& ry);

// The font figures' names for the same arithmetic.
// The centre of the circle through A and B whose tangent at B is parallel to A->E; FALSE when
// the three are collinear.
inline BOOL CircleCentre(SSectionPoint a, SSectionPoint b, SSectionPoint e, SSectionPoint& centre) {
    return ArcCentreForTangent(a, b, e, centre);
}
// The controls of the section P0 to P1 whose circle has its tangent at P1 parallel to P0->P2.
inline void ArcControls(SSectionPoint p0, SSectionPoint p1, SSectionPoint p2, SSectionPoint& first,
                        SSectionPoint& second) {
    ArcSectionControls(p0, p1, p2, first, second);
}
// The controls of the section P to Pn leaving P parallel to Pp->Pn and reaching Pn parallel to
// P->Pn2.
inline void SplineControls(SSectionPoint pp, SSectionPoint p, SSectionPoint pn, SSectionPoint pn2,
                           SSectionPoint& first, SSectionPoint& second) {
    ArcSectionControls4(pp, p, pn, pn2, first, second);
}
