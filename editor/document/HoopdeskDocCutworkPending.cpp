// The offset outlines that land with the document's commands; a one-line stand-in meanwhile.
#include "editor/document/HoopdeskDoc.h"

// clang-format off
BOOL CHoopdeskDoc::CreateOffsetOutlines(const CObList&, float, int, int, CObList&) { return FALSE; }
// clang-format on
