// The parts of the editor that have landed, handed to the application. A subsystem that lands
// adds its line here: its document and view classes, its panes, its ribbon element classes.
#include "editor/frame/program/LandedParts.h"

#include "editor/attributes/FloatRibbonEdit.h"
#include "editor/attributes/SewAtterRibbonComboBox.h"
#include "editor/document/HoopdeskDoc.h"
#include "editor/frame/controls/MyRibbonSlider.h"
#include "editor/frame/rulers/RulerBar.h"
#include "editor/text/FontServices.h"

#include "platform/ui/windows/ControlBar.h"
#include "platform/ui/windows/Styles.h"

CEditorParts LandedEditorParts() {
    CEditorParts parts;
    parts.pDocClass = RUNTIME_CLASS(CHoopdeskDoc);
    parts.makeLengthEdit = [](UINT id, int width, LPCTSTR label, int min, int max, int value) {
        auto* edit = new CFloatRibbonEdit(id, width, label, -1);
        edit->EnableSpinButtons(min, max);
        edit->SetValue(value);
        return static_cast<CMFCRibbonBaseElement*>(edit);
    };
    parts.makeSewKindCombo = [](UINT id, int listType, int width) {
        return static_cast<CMFCRibbonBaseElement*>(new CSewAtterRibbonComboBox(id, listType, width));
    };
    parts.makeSlider = [](UINT id, int width, int min, int max, int page, int pos) {
        auto* slider = new CMyMFCRibbonSlider(id, width);
        slider->SetZoomButtons(TRUE);
        slider->SetRange(min, max);
        slider->SetPageSize(page);
        slider->SetPosAndRemember(pos, FALSE);
        return static_cast<CMFCRibbonBaseElement*>(slider);
    };
    parts.makeRuler = [](CWnd* frame, BOOL horizontal, UINT id) -> std::unique_ptr<CBasePane> {
        auto ruler = std::make_unique<CRulerBar>();
        if (!ruler->Create(frame, WS_CHILD | WS_VISIBLE | (horizontal ? CBRS_TOP : CBRS_LEFT), id))
            return nullptr;
        return ruler;
    };
    parts.makeFontServices = [](const CString& installFolder, const CString& userDataFolder) -> std::unique_ptr<IFontServices> {
        return std::make_unique<CFontServices>(installFolder, userDataFolder);
    };
    return parts;
}
