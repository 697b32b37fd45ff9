// The box of the selected stitch points, which the point-edit tool drags as one rectangle when
// too many points are selected to draw their lines.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/objects/stitchdata/EmbOne.h"

void CHoopdeskView::GetSelectedStitchRect(CRect& rect) {
    rect.SetRectEmpty();
    auto* stitches = dynamic_cast<CEmbOne*>(m_pEditObj);
    if (!stitches || m_SelectPointArray.IsEmpty())
        return;
    stitches->GetPointsDesignRect(m_SelectPointArray, rect);
}
