// The development of a block (a band between two rails, often curved) into a straight strip:
// every rung becomes an upright segment, the rungs following each other along x, both rails at
// one height each. Points of the strip map back into the block quad by quad, by inverse and
// forward bilinear interpolation. The motif blocks lay their cells out in the strip.
//
// Rung i is (side-1 point i, side-2 point i); quad i lies between rungs i and i + 1. Point i of
// strip rail 1 is the image of side-1 point i, point i of strip rail 2 that of side-2 point i.
#pragma once

#include "geometry/FPoint.h"

// Develops the block into the strip rails. With bUseBlockSewDir the strip is unrolled along the
// rails (the block's own rails side1 and side2); otherwise each rung, taken with its pull
// compensation (rung1[i], rung2[i]), is turned by constSewDir - 90 degrees and stood upright at
// the mean x of its ends. Then x is made to advance in the direction of the first move, rungs
// on one x are set 0.02 apart, and every rung gets the length of the longest.
void DevelopStrip(const CFPoints& side1, const CFPoints& side2, const CFPoints& rung1, const CFPoints& rung2,
                  int bUseBlockSewDir, int constSewDir, CFPoints* strip1, CFPoints* strip2);

// Each rung placed beside the one before as it stands beside it in the block, the first upright.
void UnrollAlongRails(const CFPoints& side1, const CFPoints& side2, CFPoints* strip1, CFPoints* strip2);

// The developed rung k + 1 (out1, out2) from rung k (p0, p1) and rung k + 1 (p2, p3) of the block,
// the developed rung k (q2, q3) and the developed rung k - 1 (q0, q1; rung 0 again for k = 0).
void PlaceNextRung(int k, CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, CFPoint q0, CFPoint q1, CFPoint q2,
                   CFPoint q3, CFPoint* out1, CFPoint* out2);

// The foot of the perpendicular from p to the line through a and b (a when they nearly coincide).
void FootOnLine(CFPoint p, CFPoint a, CFPoint b, CFPoint* out);

// Whether t lies on the line through a and b: the cross product, not divided by |b - a|, below 0.01.
int IsOnLine(CFPoint a, CFPoint b, CFPoint t);

// A strip point mapped into the block through the first strip quad that holds it strictly, else
// the first whose border passes within 1.0 of it; unchanged when there is none.
void MapStripPoint(const CFPoints& side1, const CFPoints& side2, const CFPoints& strip1,
                   const CFPoints& strip2, CFPoint p, CFPoint* out);

// p in the quad s0..s3 mapped to the same place in the quad r0..r3.
void MapQuadPoint(CFPoint r0, CFPoint r1, CFPoint r2, CFPoint r3, CFPoint s0, CFPoint s1, CFPoint s2,
                  CFPoint s3, CFPoint p, CFPoint* out);

// s runs from the first rung (p0, p1) to the second (p2, p3), t from side 1 (p0, p2) to side 2.
void BilinearPoint(CFPoint p0, CFPoint p1, CFPoint p2, CFPoint p3, float s, float t, float* x, float* y);

// The s and t at which BilinearPoint of the quad gives (px, py); t limited to a root in 0 to 1
// (a little beyond counts as the end), else 0.
void InverseBilinear(CFPoint s0, CFPoint s1, CFPoint s2, CFPoint s3, float px, float py, float* s, float* t);
