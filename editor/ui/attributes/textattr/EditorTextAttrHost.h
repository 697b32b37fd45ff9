// The text attribute form's host in the editor: the current tool and the view's unit through the
// parts' interfaces (editor/ui/parts/PartInterfaces.h), what the selection is made of from the view's
// selection queries, and the reading and applying of the texts' layout values through hooks the
// program fills once the editing view offers them. Until then the form shows the selection's
// values as mixed and an apply reaches only the defaults for new text, which the host keeps.
#pragma once

#include "editor/model/attrrules/text/TextAttrFormCore.h"

#include <functional>

class IEditingView;
class IEditorTools;

struct TextAttrFrameHooks {
    std::function<IEditorTools*()> tools;
    std::function<IEditingView*()> view;
    // The view's reading and applying of the selected texts' layout values (one undo step).
    std::function<bool(TextAttrReading&)> readSelection;
    std::function<void(const TextAttrApplication&)> applySelection;
    std::function<bool(int*)> selectionDeformKind;
    std::function<float(int)> defaultDeformRate;
    std::function<bool()> monogramFlag;
    std::function<bool()> hasNameFields;
    std::function<void()> runNameDrop;
    std::function<void()> selectionChanged;
};

class CEditorTextAttrHost : public ITextAttrHost {
public:
    explicit CEditorTextAttrHost(TextAttrFrameHooks hooks) : m_Hooks(std::move(hooks)) {}

    int CurrentTool() override;
    // The name-field check box makes the text tool current only for its own resets: the host
    // answers with it meanwhile and leaves the program's tool alone.
    void SetCurrentTool(int tool) override;
    bool InchUnit() override;
    std::vector<TextAttrRules::TextObjectFacts> SelectionFacts() override;
    TextAttrReading ReadSelection() override;
    void ApplyToSelection(const TextAttrApplication& application) override;
    bool SelectionDeformKind(int* kind) override;
    bool SelectionNameFieldDiffers(int value) override;
    bool SelectionMaintainDiffers(int value) override;
    TextAttrToolDefaults* Defaults() override { return &m_Defaults; }
    bool MonogramFlag() override { return m_Hooks.monogramFlag && m_Hooks.monogramFlag(); }
    float DefaultDeformRate(int kind) override;
    bool HasNameFields() override { return m_Hooks.hasNameFields && m_Hooks.hasNameFields(); }
    void RunNameDrop() override {
        if (m_Hooks.runNameDrop)
            m_Hooks.runNameDrop();
    }
    void OnSelectionChanged() override {
        if (m_Hooks.selectionChanged)
            m_Hooks.selectionChanged();
    }

private:
    int ProgramTool() const;

    TextAttrFrameHooks m_Hooks;
    TextAttrToolDefaults m_Defaults;
    int m_nToolOverride = -1;
};
