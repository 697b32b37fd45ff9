// The ribbon's font chooser of the program: the chooser element over the application's font
// catalogue and installed faces, the editing view's selected letters and unit, answering the
// frame as its font combo.
#include "editor/ui/frame/program/EditorAssembly.h"

#include "editor/model/fonts/FontServices.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/text/chooser/FontRibbonComboBox.h"
#include "editor/ui/view/HoopdeskView.h"

#include <cstring>
#include <memory>

namespace {

// Feeds the ribbon's font chooser from the running application and lets the frame drive that
// chooser through font ids. The source keeps no pointers: it looks up the application, its font
// services and its editing view again on every call, so a closed or switched view leaves nothing
// stale behind. The combo builds on the chooser element and translates between list positions and
// ids by parsing the item texts. AddFontChooser puts the maker of that combo into the parts table.
class CApplicationFontSource : public IFontChooserSource {
public:
    const CFontCatalogue* Catalogue() override {
        CFontServices* fonts = Fonts();
        return fonts ? &fonts->Catalogue() : nullptr;
    }
    CTTFontList* Faces() override {
        CFontServices* fonts = Fonts();
        return fonts ? &fonts->TrueTypeFaces() : nullptr;
    }
    void GetSelectedTextLetters(CWordArray& codes) override {
        // Needs the concrete view class, while the unit below comes through the view interface;
        // with another kind of view, or none, codes stays as the caller passed it.
        if (const auto* view = dynamic_cast<const CHoopdeskView*>(View()))
            view->GetSelectedTextLetters(codes);
    }
    int GetViewUnit() override {
        IEditingView* view = View();
        return view ? view->GetUnit() : 0;
    }

private:
    static CHoopdeskApp* App() { return dynamic_cast<CHoopdeskApp*>(AfxGetApp()); }
    static CFontServices* Fonts() {
        CHoopdeskApp* app = App();
        return app ? dynamic_cast<CFontServices*>(app->GetFontServices()) : nullptr;
    }
    static IEditingView* View() {
        CHoopdeskApp* app = App();
        return app ? app->GetEditingView() : nullptr;
    }
};

// The chooser as the frame reaches it: font ids in and out, the chosen face, and the recent list
// after a choice.
class CProgramFontCombo : public CFontRibbonComboBox, public IFontCombo {
    DECLARE_DYNCREATE(CProgramFontCombo)
public:
    // MFC's dynamic creation needs a constructor without arguments; this one hands no font source
    // to the base, unlike the one below.
    CProgramFontCombo() = default;
    CProgramFontCombo(UINT id, int width)
        : CFontRibbonComboBox(id, width, std::make_shared<CApplicationFontSource>()) {}

    void SetFontKind(int kind) override { CFontRibbonComboBox::SetFontKind(kind); }
    int GetFontKind() const override { return m_nFontKind; }
    // Scans the item texts for the first one whose parsed id matches: with ids 4, 7, 7 and font 7,
    // index 1 is selected. An unknown id, or -1, ends in SelectItem(-1).
    void SelectFontId(int font) override {
        int index = -1;
        if (font != -1)
            for (INT_PTR i = 0; i < m_arrItems.GetSize() && index < 0; ++i) {
                VeldFontInfo info;
                ParseFontInfoText(m_arrItems[i], info);
                if (info.id == font)
                    index = int(i);
            }
        SelectItem(index);
    }
    BOOL GetChosenFontId(int& font) const override {
        const int selected = GetCurSel();
        // Rejects both no selection and an index past the list's end, so GetItem gets a valid
        // position; font is left unwritten on FALSE.
        if (selected < 0 || selected >= GetCount())
            return FALSE;
        VeldFontInfo info;
        ParseFontInfoText(GetItem(selected), info);
        font = info.id;
        return TRUE;
    }
    BOOL GetTrueTypeLogFont(LOGFONT& font) const override {
        int id = 0;
        // Id -1 marks a TrueType face here, which has no catalogue id to tell it apart; a
        // catalogue font therefore answers FALSE.
        if (!GetChosenFontId(id) || id != -1)
            return FALSE;
        const LOGFONTA* face = const_cast<CProgramFontCombo*>(this)->GetSelectedTrueTypeFace();
        if (!face)
            return FALSE;
        std::memcpy(&font, face, sizeof(font));
        return TRUE;
    }
    void SelectTrueTypeFace(const LOGFONT& face) override { CFontRibbonComboBox::SelectTrueTypeFace(&face); }
    void RememberChoice() override { RememberSelectedFont(); }
};
IMPLEMENT_DYNCREATE(CProgramFontCombo, CFontRibbonComboBox)

} // namespace

void AddFontChooser(CEditorParts& parts) {
    parts.makeFontCombo = [](UINT id, int width) {
        auto* combo = new CProgramFontCombo(id, width);
        combo->SetKeys("ff");
        // The combo has two bases, and the table's maker returns the ribbon one. Nothing here
        // deletes the element, so it passes to the caller.
        return static_cast<CMFCRibbonBaseElement*>(combo);
    };
}
