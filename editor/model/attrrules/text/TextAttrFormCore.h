// The text attribute form without its window: the values as shown with their defined flags and the
// name-drop change flags, what a refresh shows for the tool and the selection, the apply cycle
// (1500 ms of quiet, apply now, drop), applying to the selection or to the defaults for new text.
// CTextAttr gives it a window; the tests give it a host, a window and a clock of their own.
#pragma once

#include "editor/model/attrrules/text/TextAttrRules.h"

#include <cstdint>
#include <vector>

// The thirteen values as the form shows them: lengths in the display unit, the angle
// counter-clockwise, the shift along y with the shown sign.
struct TextAttrValues {
    float spacing = 0.0f;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    int lineSpacing = 100;
    int angle = 0;
    int vertical = 0;
    int alignment = 0;
    int deformed = 0;
    int kind = 0;
    int nameField = 0;
    int maintain = 0;
    int fieldVAlign = 1;
    int fieldHAlign = 1;
};

// A defined flag per value (0: mixed).
struct TextAttrDefined {
    int spacing = 1, shiftX = 1, shiftY = 1, lineSpacing = 1, angle = 1, vertical = 1, alignment = 1,
        deformed = 1, kind = 1, nameField = 1, maintain = 1, fieldVAlign = 1, fieldHAlign = 1;
};

// The name-drop values are applied only when the user changed them.
struct TextAttrChanged {
    int nameField = 0, maintain = 0, fieldVAlign = 0, fieldHAlign = 0;
};

// What the selection holds in common, as the text objects store it: lengths in design units
// (0.1 mm), the letter angle clockwise.
struct TextAttrReading {
    float shiftX = 0, shiftY = 0, angle = 0, spacing = 0;
    int lineSpacing = 100, vertical = 0, alignment = 0, deformed = 0, kind = 0, nameField = 0, maintain = 0,
        fieldVAlign = 1, fieldHAlign = 1;
    TextAttrDefined defined;
};

// One apply to the selection, in the objects' units; each value with its defined or change flag.
struct TextAttrApplication {
    float shiftX = 0, shiftY = 0, angle = 0, spacing = 0, lineSpacing = 100;
    int vertical = 0, alignment = 0, deformed = 0, kind = 0;
    int nameField = 0, maintain = 0, fieldVAlign = 1, fieldHAlign = 1;
    TextAttrDefined defined;
    TextAttrChanged changed;
};

// The document's defaults for new text, in design units; the monogram tool has its own shifts.
struct TextAttrToolDefaults {
    int textShiftX = 0, textShiftY = 0, monogramShiftX = 0, monogramShiftY = 0, spacing = 0;
    int angle = 0, lineSpacing = 100, vertical = 0, alignment = 0, deformed = 0, kind = 0;
    float deformRate = 0;
    int nameField = 0, maintain = 0, fieldVAlign = 1, fieldHAlign = 1;
    bool operator==(const TextAttrToolDefaults&) const = default;
};

// The editor around the form: the tool, the unit, the selection and the document's defaults.
class ITextAttrHost {
public:
    virtual ~ITextAttrHost() = default;
    virtual int CurrentTool() = 0;
    virtual void SetCurrentTool(int tool) = 0;
    virtual bool InchUnit() = 0;
    virtual std::vector<TextAttrRules::TextObjectFacts> SelectionFacts() = 0;
    virtual TextAttrReading ReadSelection() = 0;
    // One undo step over the selection; the device rectangles before and after are invalidated by
    // the host.
    virtual void ApplyToSelection(const TextAttrApplication& application) = 0;
    // The deformation kind the selected texts share; FALSE when none is common.
    virtual bool SelectionDeformKind(int* kind) = 0;
    // Whether a selected object's name-field flag (or, for maintain, a selected text other than a
    // small text or a monogram's maintain flag) differs from value.
    virtual bool SelectionNameFieldDiffers(int value) = 0;
    virtual bool SelectionMaintainDiffers(int value) = 0;
    // Null without a document.
    virtual TextAttrToolDefaults* Defaults() = 0;
    // The main frame's monogram flag: shifts go to the monogram defaults.
    virtual bool MonogramFlag() = 0;
    virtual float DefaultDeformRate(int kind) = 0;
    // The document holds a name field (the name-drop button's rule), and the button's run: the
    // name drop list dialog through the editing view.
    virtual bool HasNameFields() = 0;
    virtual void RunNameDrop() = 0;
    virtual void OnSelectionChanged() = 0;
};

// The form's window: the controls it exchanges with, the timer, the dial and the groups.
class ITextAttrWindow {
public:
    virtual ~ITextAttrWindow() = default;
    virtual void StartTimer(uintptr_t id, unsigned milliseconds) = 0;
    virtual void StopTimer(uintptr_t id) = 0;
    // The values into the controls (save FALSE) or back (save TRUE); FALSE when the data
    // exchange fails.
    virtual bool Exchange(bool save) = 0;
    virtual void EnableGroups(const TextAttrRules::Enabling& enabling, bool nameDropButton) = 0;
    virtual void SetDial(int angle) = 0;
    virtual void Invalidate() = 0;
};

class CTextAttrFormCore {
public:
    static constexpr uintptr_t kApplyTimerId = 66;
    static constexpr unsigned kApplyDelay = 1500;
    static constexpr unsigned kMsgDialTurned = 13312;
    static constexpr unsigned kMsgApplyNow = 13325;
    static constexpr unsigned kMsgDiscardPending = 13360;

    CTextAttrFormCore(ITextAttrHost& host, ITextAttrWindow& window) : m_Host(host), m_Window(window) {}
    CTextAttrFormCore(const CTextAttrFormCore&) = delete;
    CTextAttrFormCore& operator=(const CTextAttrFormCore&) = delete;

    // Reloads the values and the enabling for the tool; a running apply timer is stopped, so that
    // it never applies the freshly shown values.
    bool UpdateFromSelection();
    // FALSE only when reading the controls fails.
    bool ApplyValues();
    void LoadToolDefaults(bool monogram, bool smallText);
    void StoreToolDefaults();

    // ---- the apply cycle ----
    // A typed change of a value (its defined flag given): ignored while updating.
    void OnTypedChange(int* definedFlag);
    void OnTimer(uintptr_t id);
    void OnApplyNow();
    void OnDiscardPending();
    // Enter: TRUE always (the form consumes it).
    bool OnEnter();
    // The dial turned to angle (0..359).
    void OnDialTurned(int angle);

    // ---- buttons ----
    // A radio group's click: apply with the value marked by mark; on failure unmark restores it.
    // Returns whether the apply succeeded.
    enum class Choice { Direction, Alignment, Kind, FieldVAlign };
    // A radio button of a group clicked to value (the window has dropped clicks while updating, on
    // an unchecked button and on the group's current choice). FALSE when the apply failed: a
    // group without a current choice then has its value undefined again.
    bool OnChoice(Choice group, int value, bool hadCurrentChoice);
    bool OnDeformedClicked(bool checked);
    bool OnNameFieldClicked(bool checked);
    bool OnMaintainClicked(bool checked);
    // The unit switched: lengths converted to it.
    void ApplyUnit(bool inch);

    // ---- state (the form's members) ----
    TextAttrValues Values;
    TextAttrDefined Defined;
    TextAttrChanged Changed;
    TextAttrRules::Enabling Enabled;
    int Updating = 1;
    int Exchanging = 0;
    int Pending = 0;
    bool Inch = false;

private:
    void ClearDefined(unsigned cleared);
    void ResetForNameField();

    ITextAttrHost& m_Host;
    ITextAttrWindow& m_Window;
};
