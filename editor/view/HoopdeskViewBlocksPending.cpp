// The replacement in place that lands with its own topic; a one-line stand-in meanwhile.
#include "editor/view/HoopdeskView.h"

// clang-format off
void CHoopdeskView::ReplaceWithBlocks(CPtrArray&) {}
// clang-format on
