/*
 * Answers the text attribute form's questions about the program through hooks. A hook may be
 * empty, and the view or tools it returns may be null; the methods then give a neutral answer such
 * as ToolSelect, no facts or a rate of 0. What the selection consists of comes from the view, its
 * layout values from readSelection.
 */
#include "editor/ui/attributes/textattr/EditorTextAttrHost.h"

#include "editor/ui/parts/PartInterfaces.h"

using namespace TextAttrRules;

int CEditorTextAttrHost::ProgramTool() const {
    IEditorTools* tools = m_Hooks.tools ? m_Hooks.tools() : nullptr;
    return tools ? tools->GetCurrentTool() : ToolSelect;
}

int CEditorTextAttrHost::CurrentTool() {
    return m_nToolOverride >= 0 ? m_nToolOverride : ProgramTool();
}

void CEditorTextAttrHost::SetCurrentTool(int tool) {
    // Naming the tool the program already has clears the override (-1), so later tool changes in
    // the program show through again.
    m_nToolOverride = tool == ProgramTool() ? -1 : tool;
}

bool CEditorTextAttrHost::InchUnit() {
    IEditingView* view = m_Hooks.view ? m_Hooks.view() : nullptr;
    return view && view->GetUnit() != 0;
}

std::vector<TextObjectFacts> CEditorTextAttrHost::SelectionFacts() {
    IEditingView* view = m_Hooks.view ? m_Hooks.view() : nullptr;
    if (!view || view->GetSelectionCount() <= 0)
        return {};
    const auto* selection = dynamic_cast<IEditingSelection*>(view);
    TextObjectFacts facts;
    if (!selection)
        facts.kind = TextObjectFacts::NotText;
    else if (selection->SelectionIsAllMonogram())
        facts.kind = TextObjectFacts::Monogram;
    else if (selection->SelectionIsAllPlainText())
        facts.kind = TextObjectFacts::Plain;
    else if (selection->SelectionIsAllPathOrShapeText())
        facts.kind = TextObjectFacts::Path;
    else
        facts.kind = TextObjectFacts::NotText;
    // One verdict for the whole selection, repeated per object: three plain texts give three Plain
    // entries, but two plain texts and a monogram give three NotText.
    return std::vector<TextObjectFacts>(size_t(view->GetSelectionCount()), facts);
}

TextAttrReading CEditorTextAttrHost::ReadSelection() {
    TextAttrReading reading;
    if (m_Hooks.readSelection && m_Hooks.readSelection(reading))
        return reading;
    // Nothing read: every value shows as mixed and is left alone by an apply.
    reading.defined = TextAttrDefined{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return reading;
}

void CEditorTextAttrHost::ApplyToSelection(const TextAttrApplication& application) {
    if (m_Hooks.applySelection)
        m_Hooks.applySelection(application);
}

bool CEditorTextAttrHost::SelectionDeformKind(int* kind) {
    return m_Hooks.selectionDeformKind && m_Hooks.selectionDeformKind(kind);
}

bool CEditorTextAttrHost::SelectionNameFieldDiffers(int value) {
    const TextAttrReading reading = ReadSelection();
    // A mixed value counts as different, because at least one object may not have it.
    return !reading.defined.nameField || reading.nameField != value;
}

bool CEditorTextAttrHost::SelectionMaintainDiffers(int value) {
    const TextAttrReading reading = ReadSelection();
    return !reading.defined.maintain || reading.maintain != value;
}

float CEditorTextAttrHost::DefaultDeformRate(int kind) {
    return m_Hooks.defaultDeformRate ? m_Hooks.defaultDeformRate(kind) : 0.0f;
}
