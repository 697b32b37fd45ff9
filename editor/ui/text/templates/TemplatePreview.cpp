/*
 * Builds the stitches of the first hoop part afresh for each drawing and hands them, with a mask
 * set to their box, to the shared stitch preview.
 */
#include "editor/ui/text/templates/TemplatePreview.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/io/PreviewArea.h"

#include "platform/gdi/dc/DC.h"

namespace templatepreview {

CMorvSew DesignOf(CHoopdeskDoc& document) {
    CEmbObj* outside = nullptr;
    document.BuildHoopStitchData(&outside);
    CMorvSew design;
    // A document with nothing to sew gives an empty array; element 0 is then left alone and the
    // design stays without stitches.
    if (document.m_HoopSewArray.GetSize() > 0)
        design.m_Sew.AppendWithDecision(document.m_HoopSewArray[0], 1);
    CRect box;
    design.m_Sew.GetMinRect(&box, 1);
    design.m_Mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return design;
}

void DrawDesign(CDC* dc, const CRect& rect, CHoopdeskDoc& document, CColData* colData) {
    if (!dc || rect.IsRectEmpty())
        return;
    DrawStitchPreview(dc, rect, DesignOf(document), colData, 4, FALSE);
}

} // namespace templatepreview
