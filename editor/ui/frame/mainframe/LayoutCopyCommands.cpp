// The layout copy options of the ribbon: the copy kind's two fields and the copy distance.
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "editor/ui/attributes/ribbon/FloatRibbonEdit.h"

namespace {

constexpr UINT kFirstKindCommand = 8956;
constexpr UINT kLastKindCommand = 8961;
constexpr UINT kValueCommand = 8962;

// The field a kind command sets and its value: 8956-8958 the upper field (0, 4, 8), 8959-8961
// the lower one (0, 1, 2).
bool IsUpperField(UINT id) {
    // There is no range check here. OnLayoutCopyKind turns other ids away first, and
    // OnUpdateLayoutCopy deals with 8962 before it asks.
    return id < kFirstKindCommand + 3;
}

int FieldValue(UINT id) {
    // For example, 8958 gives (8958 - 8956) * 4 = 8, and 8961 gives 8961 - 8956 - 3 = 2.
    return IsUpperField(id) ? int(id - kFirstKindCommand) * 4 : int(id - kFirstKindCommand - 3);
}

} // namespace

int LayoutCopyKindAfter(int kind, UINT id) {
    // The mask keeps the other field and clears the one being set. With kind 9 (upper 8, lower 1),
    // command 8957 gives 1 | 4 = 5 and command 8961 gives 8 | 2 = 10.
    return IsUpperField(id) ? (kind & 0x3) | FieldValue(id) : (kind & 0xC) | FieldValue(id);
}

void CMainFrame::OnLayoutCopyKind(UINT id) {
    if (id < kFirstKindCommand || id > kLastKindCommand)
        return;
    IEditorTools& tools = Tools();
    tools.SetLayoutCopyKind(LayoutCopyKindAfter(tools.GetLayoutCopyKind(), id));
}

void CMainFrame::OnLayoutCopyValue() {
    CMFCRibbonElementArray elements;
    m_wndRibbonBar.GetElementsByID(kValueCommand, elements);
    auto* edit = elements.GetSize() > 0 ? dynamic_cast<CFloatRibbonEdit*>(elements[0]) : nullptr;
    if (!edit)
        return;
    const int value = edit->GetValue();
    // An unchanged distance stops here, so the tools hear of real changes only.
    if (value == m_nLayoutCopyValue)
        return;
    m_nLayoutCopyValue = value;
    Tools().SetLayoutCopyValue(value);
}

void CMainFrame::OnUpdateLayoutCopy(CCmdUI* cmdUI) {
    IEditingView* view = View();
    const IEditorTools& tools = Tools();
    const BOOL enabled = view && m_nFrameMode == FrameModeLayoutCopy && !tools.IsPunchDrawing() &&
                         !tools.IsCurveDrawing() && !tools.IsSplitRunning() && view->GetSelectionCount() > 0;
    const UINT id = cmdUI->m_nID;
    if (!enabled) {
        cmdUI->Enable(FALSE);
        // The distance is an edit field, so it has no radio mark to clear.
        if (id != kValueCommand)
            cmdUI->SetRadio(FALSE);
        return;
    }
    if (id == kValueCommand) {
        cmdUI->Enable(TRUE);
        return;
    }
    if (!view->CanScaleSelection()) {
        // Only the plain kinds are possible: they show their mark, disabled.
        const BOOL plain = id == kFirstKindCommand || id == kFirstKindCommand + 3;
        cmdUI->SetRadio(plain);
        cmdUI->Enable(FALSE);
        return;
    }
    const int kind = tools.GetLayoutCopyKind();
    // Each button compares just its own field, so one upper and one lower button can be marked
    // together.
    const int field = IsUpperField(id) ? (kind & 0xC) : (kind & 0x3);
    cmdUI->SetRadio(field == FieldValue(id));
    cmdUI->Enable(TRUE);
}
