// Seam for the piping fill of blocks, built on its own: until then a piping block is sewn as a
// block without rows, along its edge.
#include "stitch/internal/EXP2Blocks.h"

#include "stitch/internal/LineSeg.h"

void CEXP2Blocks::ExpandPiping() {
    CLineSegArray none;
    SewRows(none, GetOrientation());
}
