// Seam for the gradation fill of blocks, built on its own: until then it lays no rows, and SewRows sews
// the block's edge run in their place.
#include "stitch/internal/EXP2Blocks.h"

void CEXP2Blocks::FillGradation(CLineSegArray&) {}
