// How the caller pairs a satin stroke's two rails into rungs: each rail's inner points are cast
// onto the other rail from the meeting point of the end rungs (or along the first rung where the
// end rungs run side by side), and the rails' points taken in turn; rails that still differ in
// length pair each point with its nearest. The tracer shapes its pieces by the same arithmetic.
#pragma once

#include "makerlibs/glyphtrace/Glyphtrace.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace glyphtrace {

// The crossing of line p1-p2 with line p3-p4; false for lines of one direction (within 0.01 by
// their angles, or by their slopes), and for two upright lines.
bool IntersectLines(Point& out, Point p1, Point p2, Point p3, Point p4);
// Line a-b against the segment c-d (bounds included); lines that never meet answer true with d,
// which the pairing relies on.
bool CrossSegment(Point& out, Point a, Point b, Point c, Point d);
// The zigzag: first rail's point, second rail's point, pair by pair; appended to out.
void PairRails(std::vector<Point>& out, const std::vector<Point>& a, const std::vector<Point>& b);

// How the caller sews a stroke's pieces as one zigzag: a piece whose first rung is the rung the
// zigzag so far ends with (within 0.01) goes on from it, that rung sewn once; any other piece is
// sewn back from its end, its last rung dropped. `piece` is the piece's own zigzag, appended to
// `zigzag`. Over the caller's point type as well as the tracer's, with the same float arithmetic.
template <class P>
void JoinPieceZigzag(std::vector<P>& zigzag, std::vector<P> piece) {
    if (zigzag.size() >= 2 && piece.size() > 2) {
        const P& a = zigzag[zigzag.size() - 2];
        const P& b = zigzag.back();
        const bool continues = std::fabs(a.x - piece[0].x) < 0.01f && std::fabs(a.y - piece[0].y) < 0.01f &&
                               std::fabs(b.x - piece[1].x) < 0.01f && std::fabs(b.y - piece[1].y) < 0.01f;
        if (continues) {
            piece.erase(piece.begin(), piece.begin() + 2);
        } else if (piece.size() > 3) {
            piece.resize(piece.size() - 2);
            std::reverse(piece.begin(), piece.end());
        }
    }
    zigzag.insert(zigzag.end(), std::make_move_iterator(piece.begin()), std::make_move_iterator(piece.end()));
}

} // namespace glyphtrace
