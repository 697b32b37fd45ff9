// The pieces of an anchor path between two anchors as the point editing of both programs tests
// and splits them: the cubic of a piece, whether a point lies on it (by the real roots of the
// cubic on either axis), and its split at a parameter into the previous, new and next anchors.
#pragma once

#include "geometry/AnchorPoints.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

namespace curvepiece {

// a t^3 + b t^2 + c t + d = 0: the three roots, real parts and imaginary parts; FALSE when a is 0.
BOOL SolveCubic(double a, double b, double c, double d, double re[3], double im[3]);
// Whether the cubic through xs/ys passes x at a real t in 0..1 with its y within the tolerance;
// the foot and t of that root.
BOOL SolveAt(int x, int y, const int xs[4], const int ys[4], int tolerance, CPoint& foot, double& t);
// The point within the cubic p's control box widened by tx, ty and on the cubic on either axis
// (or anywhere in the box when the cubic terms vanish on both); the foot and t.
BOOL HitTest(int x, int y, const CPoint p[4], int tx, int ty, CPoint& foot, double& t);
// The cubic from anchor a to anchor b, an inactive handle standing in for by the other one.
void Controls(const CAnchorPoint& b, const CAnchorPoint& a, CPoint p[4]);
// The de Casteljau split at t written into (previous, new, next): the previous anchor's second
// and the next anchor's first handle, the new anchor with both handles (flags 0x11); a symmetric
// neighbour becomes smooth.
void Split(const CPoint p[4], CAnchorPoint triple[3], double t);

} // namespace curvepiece
