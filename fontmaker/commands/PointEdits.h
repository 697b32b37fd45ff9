// The point edit tool's arithmetic without windows: points chosen by the key flags, a control
// handle moved with its partner coupled by the anchor's kind, and a point inserted where a click
// falls on a piece of a figure.
#pragma once

#include "fontmaker/commands/EditCmds.h"
#include "fontmaker/commands/LetterSelection.h"

#include <vector>

class CAffineTrans;

namespace pointedit {

// No key: the listed points alone; Ctrl: added; Ctrl+Shift: nothing; Shift with one index: the
// run from it to the selection's near end.
void ChoosePoints(CLetterSelection& selection, const std::vector<int>& indices, bool ctrl, bool shift);

// The anchor with handle 1 (first) or 2 moved to c: a smooth anchor turns the other handle to
// the opposite side keeping its length, a symmetric one mirrors it, a corner leaves it.
CAnchorPoint MovedAnchor(const CAnchorPoint& anchor, bool firstHandle, CPoint c);

// A point to insert: one edit index (a run or feed) or two (a new rung), with the groups the
// add command takes (previous, new, next anchor; figure coordinates), and the index to select.
struct Insertion {
    std::vector<int> indices;
    CAddPunchPointCmd::Group rail1;
    CAddPunchPointCmd::Group rail2;
    int selected = -1;
};
// Where the letter point p falls on a piece of the placed figure within the tolerance (letter
// units): a run or feed gets the projection; a satin column a new rung, both rails split at the
// same curve parameter (curved pieces by de Casteljau, straight ones in proportion). FALSE when
// no piece is under the point.
bool FindInsertion(const CSewFig& figure, const CAffineTrans& placement, CPoint p, int ex, int ey, Insertion& out);

// A piece the point edit previews draw: anchors j and j + 1 of side 1 or 2 of a segment, or
// with side 0 the rung between the two sides' anchors j.
struct PreviewPiece {
    int segment = 0;
    int side = 0;
    int j = 0;
    bool operator==(const PreviewPiece&) const = default;
};
// The figure with the edit points moved by (dx, dy) in figure coordinates, as the move command
// leaves it.
CSewFig MovedPointsFigure(const CSewFig& figure, const std::vector<int>& indices, int dx, int dy);
// The figure with edit point index given the anchor MovedAnchor made for its handle (which 1 the
// first, 0 the second: at a joint the following segment's first anchor), as the command leaves it.
CSewFig MovedHandleFigure(const CSewFig& figure, int index, int which, const CAnchorPoint& moved);
// The pieces that touch the edit points, each once: on its side the pieces to the previous and
// next anchors (a run's to the previous and next points), with rungs a block point's rung; a
// segment's first point also the piece back to the previous point; a joint the following
// segment's first piece and, with rungs, its first rung.
std::vector<PreviewPiece> TouchingPieces(const CSewFig& figure, const std::vector<int>& indices, bool rungs);
// The piece placed and flattened, in letter units.
std::vector<CPoint> PiecePolyline(const CSewFig& figure, const CAffineTrans& placement, const PreviewPiece& piece);

} // namespace pointedit
