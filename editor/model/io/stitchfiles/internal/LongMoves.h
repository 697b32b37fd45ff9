// The writers' moves longer than one record holds: pieces of a whole step along the longer axis,
// the shorter axis in proportion (truncated towards zero), all as jumps of the format; the writer
// records the rest of the move in the move's own kind.
#pragma once

#include "platform/core/base/Point.h"

#include <cstdlib>

// How many pieces a long move takes: the formats differ in whether the rest may be a whole step.
enum class MoveRest {
    UpToStep,  // the rest is 1 to step long
    BelowStep, // every whole step is a piece; the rest is shorter, possibly empty
};

struct LongMove {
    CPoint reached; // where the pieces end, the start of the rest
    int pieces = 0;
};

// Calls piece(dx, dy) for each piece from `from` towards `to`; no pieces when neither axis is
// longer than step.
template <class Piece>
LongMove SplitLongMove(const CPoint& from, const CPoint& to, int step, MoveRest rest, Piece piece) {
    LongMove move{from, 0};
    const long long dx = (long long)to.x - from.x, dy = (long long)to.y - from.y;
    const long long ax = std::llabs(dx), ay = std::llabs(dy);
    if (ax <= step && ay <= step)
        return move;
    const bool alongX = ax >= ay;
    const long long longer = alongX ? ax : ay, shorter = alongX ? ay : ax;
    const long long longSign = (alongX ? dx : dy) < 0 ? -1 : 1;
    const long long shortSign = (alongX ? dy : dx) < 0 ? -1 : 1;
    move.pieces = int(rest == MoveRest::UpToStep ? (longer - (step + 1)) / step + 1 : longer / step);
    for (long long k = 1; k <= move.pieces; ++k) {
        const long long along = longSign * step * k;
        const long long across = shortSign * step * shorter * k / longer;
        const CPoint end = alongX ? CPoint(int(from.x + along), int(from.y + across))
                                  : CPoint(int(from.x + across), int(from.y + along));
        piece(end.x - move.reached.x, end.y - move.reached.y);
        move.reached = end;
    }
    return move;
}
