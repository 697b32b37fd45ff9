// The underlay inset of a divided figure: the two rails of every block move 10 units (1 mm, at
// right angles to each rail step) towards each other, so that underlay blocks stay inside the
// area's edges. Where a block is too narrow for that it is cut, and the narrow part is crossed by
// a run; the feeds and runs at a block's ends are bent to meet its new entry and exit.
#pragma once

class CSewFig;

// Rebuilds the figure with its blocks inset. The rails move in y only: the figure comes from an
// interior division whose rungs are vertical.
void ShrinkUndersewBlock(CSewFig* fig);
