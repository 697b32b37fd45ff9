// The editor as the text attribute form sees it: a tool, a unit, a selection read and applied,
// and the defaults for new text, all in members the tests set and inspect.
#pragma once

#include "editor/model/attrrules/text/TextAttrFormCore.h"

#include <vector>

class TextAttrFakeHost : public ITextAttrHost {
public:
    int CurrentTool() override { return tool; }
    void SetCurrentTool(int t) override { tool = t; }
    bool InchUnit() override { return inch; }
    std::vector<TextAttrRules::TextObjectFacts> SelectionFacts() override { return facts; }
    TextAttrReading ReadSelection() override { return reading; }
    void ApplyToSelection(const TextAttrApplication& a) override { applied.push_back(a); }
    bool SelectionDeformKind(int* kind) override {
        *kind = commonKind;
        return commonKind >= 0;
    }
    bool SelectionNameFieldDiffers(int value) override { return value != reading.nameField; }
    bool SelectionMaintainDiffers(int value) override { return value != reading.maintain; }
    TextAttrToolDefaults* Defaults() override { return &defaults; }
    bool MonogramFlag() override { return monogramFlag; }
    float DefaultDeformRate(int kind) override { return 0.5f + float(kind); }
    bool HasNameFields() override { return false; }
    void RunNameDrop() override { ++nameDrops; }
    void OnSelectionChanged() override { ++selectionChanges; }

    int tool = TextAttrRules::ToolSelect;
    bool inch = false;
    bool monogramFlag = false;
    std::vector<TextAttrRules::TextObjectFacts> facts{TextAttrRules::TextObjectFacts{}};
    TextAttrReading reading;
    std::vector<TextAttrApplication> applied;
    int commonKind = -1;
    TextAttrToolDefaults defaults;
    int selectionChanges = 0;
    int nameDrops = 0;
};
