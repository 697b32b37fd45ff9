#include "editor/ui/text/templates/TemplatePreview.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/ui/io/PreviewArea.h"

#include "platform/gdi/dc/DC.h"

namespace templatepreview {

void DrawDesign(CDC* dc, const CRect& rect, CHoopdeskDoc& document, CColData* colData) {
    if (!dc || rect.IsRectEmpty())
        return;
    CEmbObj* outside = nullptr;
    document.BuildHoopStitchData(&outside);
    CMorvSew design;
    if (document.m_HoopSewArray.GetSize() > 0)
        design.m_Sew.AppendWithDecision(document.m_HoopSewArray[0], 1);
    DrawStitchPreview(dc, rect, design, colData, 4, FALSE);
}

} // namespace templatepreview
