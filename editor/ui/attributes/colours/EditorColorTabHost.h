// The thread colour tab's host in the editor: the tools, the active document's defaults, the
// editing view's selection queries and the sewing-order window through the interfaces of those
// parts (editor/ui/parts/PartInterfaces.h), and the frame's colour operations through hooks that
// the program fills. A hook the program leaves empty (the frame's own tests) gives nothing: no
// selection, no sewing order.
//
// The view's queries give a common colour or none: where the selected objects differ, the tab
// shows no colour and no chart until the view's own adapter lists their colours. The design
// colour list marks no colour as selected until the view tells its selected parts.
#pragma once

#include "editor/model/attrrules/colours/ColorTabSelection.h"

#include <functional>
#include <vector>

class IEditingSelection;
class IEditingView;
class IEditorDocument;
class IEditorTools;
class ISewingOrderWindow;

struct ColorTabFrameHooks {
    std::function<IEditorTools*()> tools;
    std::function<IEditorDocument*()> document;
    std::function<IEditingView*()> view;
    std::function<ISewingOrderWindow*()> sewingOrder;
    // The active design's sewing order: each element whose part is present and sewn, with its
    // thread id (the selection flags as far as the program knows them).
    std::function<void(std::vector<ColorTabOrderElement>& elements)> designOrder;
    std::function<void(int part, int id)> applyThreadColor;
    // The frame's current-colour setter of a part mask bit.
    std::function<void(int bit, int id)> setCurrentPartColor;
    std::function<void(int mask, BOOL first, BOOL second)> refreshPanes;
    // Single parts (the colour parts of a stitch-data object) are picked in the view.
    std::function<bool()> viewHasPartSelection;
};

class CEditorColorTabHost : public IColorTabHost {
public:
    explicit CEditorColorTabHost(ColorTabFrameHooks hooks) : m_Hooks(std::move(hooks)) {}

    ColorTabTool GetTool() override;
    ColorTabDefaults GetDefaults() override;
    BOOL ViewHasSelection() override;
    BOOL SelectionIsAll(ColorTabObjects kind) override;
    BOOL SelectionHasCutLine() override;
    BOOL SelectionUsesStandardFonts(BOOL monogram) override;
    void GetSelectionPartColors(ColorTabPart part, std::vector<int>& ids) override;
    BOOL GetSelectionSew(ColorTabSew which, BOOL& on) override;
    BOOL SewingOrderExists() override;
    int GetSewingOrderPartMask() override;
    BOOL SewingOrderHasCutLine() override;
    void GetSewingOrderColors(std::vector<int>& ids) override;
    void ApplySewingOrderEdit(ColorTabOrderEdit edit, int id) override;
    void AfterSewingOrderEdit(int id) override;
    void GetSewingOrder(std::vector<ColorTabOrderElement>& elements) override;
    BOOL ViewHasPartSelection() override { return m_Hooks.viewHasPartSelection && m_Hooks.viewHasPartSelection(); }
    void ApplyThreadColor(int part, int id) override;
    void SetCurrentPartColor(int bit, int id, BOOL alone) override;
    void RefreshSewAttrPane(BOOL first, BOOL second) override;
    void InvalidateViewSelection() override;

private:
    IEditingSelection* Selection() const;

    ColorTabFrameHooks m_Hooks;
};
