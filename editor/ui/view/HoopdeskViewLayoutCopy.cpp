// The view's side of the layout copy: the ribbon's kind and gap for its tool, and the centre the
// copies are moved from.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/objects/base/EmbObj.h"
#include "editor/ui/view/tools/EmbTool.h"
#include "editor/ui/view/tools/LayoutCopyTool.h"

#include <algorithm>

namespace {

// Gives null when the registry has no such tool or it is of another class; the two setters below
// then do nothing.
CLayoutCopyTool* LayoutCopyToolOf(const CToolRegistry& tools) {
    return dynamic_cast<CLayoutCopyTool*>(tools.Find(TOOL_LAYOUT_COPY));
}

} // namespace

void CHoopdeskView::SetLayoutCopyKind(BYTE kind) {
    if (CLayoutCopyTool* tool = LayoutCopyToolOf(Tools()))
        tool->SetCopyKind(this, kind);
}

void CHoopdeskView::SetLayoutCopyValue(int value) {
    if (CLayoutCopyTool* tool = LayoutCopyToolOf(Tools()))
        tool->SetCopyValue(this, value);
}

// The centre of the rectangle around all the selected objects' bounds; (0, 0) for an empty
// selection. Bounds of (10, 10, 30, 30) and (50, 20, 90, 60) join to (10, 10, 90, 60), with the
// centre at (50, 35).
CPoint CHoopdeskView::GetSelectionBoundCenter() const {
    CRect total(0, 0, 0, 0);
    bool first = true;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* object = dynamic_cast<CEmbObj*>(m_SelectList.GetNext(pos));
        if (!object)
            continue;
        const CRect& rect = *object->GetBoundRect();
        // The first rectangle is copied, not merged, because the starting one at zero would pull
        // the centre towards the origin.
        if (first) {
            total = rect;
            first = false;
            continue;
        }
        // Joined by hand: the Windows union ignores rectangles without width or height, such as
        // those of a straight line.
        total.left = std::min(total.left, rect.left);
        total.top = std::min(total.top, rect.top);
        total.right = std::max(total.right, rect.right);
        total.bottom = std::max(total.bottom, rect.bottom);
    }
    return CPoint((total.left + total.right) / 2, (total.top + total.bottom) / 2);
}
