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

} // namespace pointedit
