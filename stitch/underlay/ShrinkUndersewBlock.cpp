/*
 * Builds the figure anew, segment by segment, in a separate result that replaces the original at
 * the end. Each block is inset one rail step at a time, which yields wide pieces, runs across the
 * narrow stretches, and the block's new entry and exit. The main loop remembers what the previous
 * segment was and where the last block now ends, so the vertical leg before a block is bent to its
 * entry and the one after it to its exit. Segments must therefore be visited in sewing order.
 */
#include "stitch/underlay/ShrinkUndersewBlock.h"

#include "stitch/model/SewFig.h"
#include "stitch/model/SewFigSeg.h"

#include "geometry/EMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int inset = 10;

// The vertical shift that moves a rail step of this slope `inset` units at right angles to itself.
int Shift(int dx, int dy) {
    // dx comes in as an absolute value. A vertical step has no slope to divide by and takes the
    // plain inset; a step of 30 by 40 gives 50 * 10 / 30, so 16.
    if (dx == 0)
        return inset;
    return CEMath::floor(std::sqrt(double(dx) * dx + double(dy) * dy) * inset / dx);
}

// Moves a and b (facing anchors) towards each other by their shifts, or both to their middle
// when they are not far enough apart.
void InsetPair(CAnchorPoint& a, CAnchorPoint& b, int shiftA, int shiftB) {
    // With shifts 10 and 16, y values 0 and 50 become 10 and 34; 0 and 26 are no more than the
    // shifts apart, so both become 13.
    if (std::abs(a.y - b.y) > shiftA + shiftB) {
        const int signA = a.y < b.y ? 1 : -1;
        a.y += signA * shiftA;
        b.y -= signA * shiftB;
    } else {
        a.y = b.y = (a.y + b.y) / 2;
    }
}

bool SamePoint(const CPoint& a, const CPoint& b) {
    return a.x == b.x && a.y == b.y;
}

struct ShrunkBlock {
    CSewFig pieces;
    CAnchorPoint entry, exit;
};

// Needs two anchors or more on each side: with no step to walk, entry and exit would never be set.
// The first digit of the block type tells the side it enters on, the second the side it leaves on.
ShrunkBlock Shrink(const CSewFigSeg& block) {
    ShrunkBlock out;
    const SewFigSegType kind = block.GetType();
    const bool entrySide1 = kind == SewFigBlock11 || kind == SewFigBlock12;
    const bool exitSide1 = kind == SewFigBlock11 || kind == SewFigBlock21;
    const CAnchorPoints& side1 = block.GetPoints1();
    const CAnchorPoints& side2 = block.GetPoints2();
    const int steps = int(std::min(side1.GetSize(), side2.GetSize())) - 1;

    CAnchorPoints piece1, piece2, run;
    const auto emitPiece = [&] {
        CSewFigSeg piece(block);
        piece.SetPoints(piece1, piece2);
        out.pieces.Add(piece);
    };
    const auto emitRun = [&] {
        out.pieces.Add(CSewFigSeg(SewFigRun, run, block.GetColor()));
        run.RemoveAll();
    };
    for (int i = 0; i < steps; ++i) {
        // Copies, because an inner anchor is inset once for each step it bounds: between a flat
        // step and one of 30 by 40 it moves by 10, then by 16.
        CAnchorPoint a1 = side1[i], a2 = side1[i + 1], b1 = side2[i], b2 = side2[i + 1];
        const int dx = std::abs(a2.x - a1.x);
        const int shiftA = Shift(dx, a2.y - a1.y), shiftB = Shift(dx, b2.y - b1.y);
        InsetPair(a1, b1, shiftA, shiftB);
        InsetPair(a2, b2, shiftA, shiftB);
        if (i == 0)
            out.entry = entrySide1 ? a1 : b1;
        if (i == steps - 1)
            out.exit = exitSide1 ? a2 : b2;
        // Only a step closed at both rungs is crossed by a run; one closed at a single rung stays
        // in the piece and tapers to a point.
        if (SamePoint(a1, b1) && SamePoint(a2, b2)) {
            if (piece1.GetSize() > 0) {
                emitPiece();
                run.Add(exitSide1 ? piece1[piece1.GetSize() - 1] : piece2[piece2.GetSize() - 1]);
                piece1.RemoveAll();
                piece2.RemoveAll();
            } else {
                run.Add(a1);
            }
            continue;
        }
        if (run.GetSize() > 0) {
            run.Add(entrySide1 ? a1 : b1);
            emitRun();
        }
        piece1.Add(a1);
        piece1.Add(a2);
        piece2.Add(b1);
        piece2.Add(b2);
    }
    // A block that ends narrow, or is narrow throughout, has no piece pending here; its open run
    // is closed at the exit instead.
    if (piece1.GetSize() > 0) {
        emitPiece();
    } else {
        run.Add(out.exit);
        emitRun();
    }
    return out;
}

} // namespace

void ShrinkUndersewBlock(CSewFig* fig) {
    enum class After { Nothing, Run, Block };
    CSewFig result;
    After state = After::Nothing;
    CPoint blockExit;
    for (int s = 0; s < fig->GetSize(); ++s) {
        const CSewFigSeg& seg = fig->GetAt(s);
        CSewFig pieces;
        if (!CSewFigSeg::IsBlock(seg.GetType())) {
            CSewFigSeg bent(seg);
            CAnchorPoints path = seg.GetPoints1();
            if (state == After::Block && path.GetSize() >= 2 && path[0].x == path[1].x) {
                path[0].x = blockExit.x;
                path[0].y = blockExit.y;
                bent.SetPoints(path);
            }
            pieces.Add(bent);
            state = After::Run;
        } else if (std::min(seg.GetPoints1().GetSize(), seg.GetPoints2().GetSize()) < 2) {
            pieces.Add(seg); // no rail step to inset
            state = After::Block;
            blockExit = seg.GetEndPoint();
        } else {
            ShrunkBlock shrunk = Shrink(seg);
            // The segment before this block is already in the result, so its end is bent there,
            // and only when its last leg is vertical.
            if (state == After::Run && result.GetSize() > 0) {
                CSewFigSeg& last = result.GetAt(result.GetSize() - 1);
                CAnchorPoints path = last.GetPoints1();
                const INT_PTR n = path.GetSize();
                if (n >= 2 && path[n - 1].x == path[n - 2].x) {
                    path[n - 1].x = shrunk.entry.x;
                    path[n - 1].y = shrunk.entry.y;
                    last.SetPoints(path);
                }
            }
            state = After::Block;
            blockExit = shrunk.exit;
            pieces = std::move(shrunk.pieces);
        }
        result.Append(pieces, 1);
    }
    *fig = result;
}
