// The whole design of the document drawn into a rectangle of a template dialog, as it will be
// sewn (the stitches of its first hoop part).
#pragma once

#include "platform/core/base/Rect.h"

#include "editor/model/io/stitchfiles/MorvSew.h"

class CColData;
class CDC;
class CHoopdeskDoc;

namespace templatepreview {

// The stitches of the first hoop part in the box of their needle points, which the preview is
// scaled to.
CMorvSew DesignOf(CHoopdeskDoc& document);

void DrawDesign(CDC* dc, const CRect& rect, CHoopdeskDoc& document, CColData* colData);

} // namespace templatepreview
