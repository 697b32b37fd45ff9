// The whole design of the document drawn into a rectangle of a template dialog, as it will be
// sewn (the stitches of its first hoop part).
#pragma once

#include "platform/core/base/Rect.h"

class CColData;
class CDC;
class CHoopdeskDoc;

namespace templatepreview {

void DrawDesign(CDC* dc, const CRect& rect, CHoopdeskDoc& document, CColData* colData);

} // namespace templatepreview
