// The parts of the editor that have landed, handed to the application. A subsystem that lands
// adds its line here: its document and view classes, its panes, its ribbon element classes.
#include "editor/frame/program/LandedParts.h"

#include "editor/attributes/FloatRibbonEdit.h"

CEditorParts LandedEditorParts() {
    CEditorParts parts;
    parts.makeLengthEdit = [](UINT id, int width, LPCTSTR label, int min, int max, int value) {
        auto* edit = new CFloatRibbonEdit(id, width, label, -1);
        edit->EnableSpinButtons(min, max);
        edit->SetValue(value);
        return static_cast<CMFCRibbonBaseElement*>(edit);
    };
    return parts;
}
