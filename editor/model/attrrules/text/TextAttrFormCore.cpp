/*
 * Keeps the text attributes shown in the form in step with the selected texts or with the
 * document's defaults for new text. A refresh loads values and defined flags from one of these
 * sources, works out the enabled groups and fills the window; an apply reads the controls back and
 * writes the other way. Typed edits and dial turns wait on a timer, while button clicks apply at
 * once. Updating keeps a refresh from counting as an edit, Exchanging marks a running data
 * exchange, and Pending says that an edit still waits. Inch must match the unit of the lengths
 * held in Values.
 */
#include "editor/model/attrrules/text/TextAttrFormCore.h"

#include "geometry/EMath.h"

#include <algorithm>

using namespace TextAttrRules;

// Flags are taken away here and never set, so a value the selection holds as mixed stays mixed. A
// cleared flag makes StoreToolDefaults skip that value.
void CTextAttrFormCore::ClearDefined(unsigned cleared) {
    if (cleared & ClearShiftX)
        Defined.shiftX = 0;
    if (cleared & ClearShiftY)
        Defined.shiftY = 0;
    if (cleared & ClearAngle)
        Defined.angle = 0;
    if (cleared & ClearSpacing)
        Defined.spacing = 0;
    if (cleared & ClearLineSpacing)
        Defined.lineSpacing = 0;
    if (cleared & ClearDirection)
        Defined.vertical = 0;
    if (cleared & ClearAlignment)
        Defined.alignment = 0;
}

bool CTextAttrFormCore::UpdateFromSelection() {
    // While this is set, OnTypedChange ignores the notifications that filling the controls may
    // raise.
    Updating = 1;
    // A timer left running would re-apply the values shown now as a spurious undo step.
    m_Window.StopTimer(kApplyTimerId);
    // The unit comes first: the length conversions below and in LoadToolDefaults depend on it.
    Inch = m_Host.InchUnit();
    const int tool = m_Host.CurrentTool();
    if (ShowsSelection(tool)) {
        const std::vector<TextObjectFacts> facts = m_Host.SelectionFacts();
        Enabled = ForTool(tool, facts, false, false);
        // Disabled groups still show what the texts hold.
        if (SelectionIsAllText(facts)) {
            const TextAttrReading r = m_Host.ReadSelection();
            // Design units per shown unit: a stored shift of 25 shows as 2.5 mm with the factor
            // 10.
            const float f = float(DesignPerUnit(Inch));
            Values.angle = ShownAngle(r.angle);
            m_Window.SetDial(Values.angle);
            Values.shiftX = r.shiftX / f;
            // A stored y shift of 25 shows as -2.5 mm for horizontal text and as 2.5 mm for
            // vertical text.
            Values.shiftY = ShiftYSign(r.shiftY, r.vertical) / f;
            Values.spacing = r.spacing / f;
            Values.lineSpacing = r.lineSpacing;
            Values.vertical = r.vertical;
            Values.alignment = r.alignment;
            Values.deformed = r.deformed;
            Values.kind = r.kind;
            Values.nameField = r.nameField;
            Values.maintain = r.maintain;
            Values.fieldVAlign = r.fieldVAlign;
            Values.fieldHAlign = r.fieldHAlign;
            Defined = r.defined;
        }
    } else if (tool == ToolText) {
        // The defaults have to be loaded before ForTextTool, which is given the name-field and
        // maintain values they put into Values.
        LoadToolDefaults(false, false);
        Enabled = ForTextTool(Values.nameField == 1, Values.maintain == 1);
        m_Window.SetDial(Values.angle);
    } else if (tool == ToolSmallText) {
        LoadToolDefaults(false, true);
        Enabled = ForTool(tool, {}, false, false);
        m_Window.SetDial(Values.angle);
    } else if (tool == ToolMonogram) {
        LoadToolDefaults(true, false);
        Enabled = ForTool(tool, {}, false, false);
    } else {
        Enabled = ForTool(tool, {}, false, false);
    }
    // This has to follow the branches above, since the reading and LoadToolDefaults both set
    // defined flags that the enabling may have to take away again.
    ClearDefined(Enabled.cleared);
    m_Window.EnableGroups(Enabled, m_Host.HasNameFields() && tool != ToolPunch);
    Exchanging = 1;
    m_Window.Exchange(false);
    Exchanging = 0;
    Pending = 0;
    m_Window.Invalidate();
    Updating = 0;
    return true;
}

// Under a selection tool the values go to the texts and also become the defaults for new text;
// under a text tool they only become the defaults. If reading the controls fails, nothing is
// written and Pending keeps its state, but the timer is already stopped.
bool CTextAttrFormCore::ApplyValues() {
    m_Window.StopTimer(kApplyTimerId);
    const int tool = m_Host.CurrentTool();
    if (ShowsSelection(tool)) {
        // With nothing selected, or something other than text among the objects, there is nothing
        // to apply, so the pending edit is dropped and the call counts as a success.
        if (!SelectionIsAllText(m_Host.SelectionFacts())) {
            Pending = 0;
            return true;
        }
        Exchanging = 1;
        const bool read = m_Window.Exchange(true);
        Exchanging = 0;
        if (!read)
            return false;
        const float f = float(DesignPerUnit(Inch));
        TextAttrApplication a;
        a.shiftX = Values.shiftX * f;
        // The inverse of the refresh: -2.5 mm on horizontal text becomes -25 and is stored as 25.
        // The sign depends on the direction just read from the controls.
        a.shiftY = ShiftYSign(Values.shiftY * f, Values.vertical);
        // A shown angle of 330 goes back to the texts as 30.
        a.angle = float(StoredAngle(Values.angle));
        a.spacing = Values.spacing * f;
        a.lineSpacing = float(Values.lineSpacing);
        a.vertical = Values.vertical;
        a.alignment = Values.alignment;
        a.deformed = Values.deformed;
        a.kind = Values.kind;
        a.nameField = Values.nameField;
        a.maintain = Values.maintain;
        a.fieldVAlign = Values.fieldVAlign;
        a.fieldHAlign = Values.fieldHAlign;
        a.defined = Defined;
        a.changed = Changed;
        m_Host.ApplyToSelection(a);
        StoreToolDefaults();
        // The flags of the two field alignments are not reset here; OnChoice clears them once the
        // apply has succeeded.
        Changed.nameField = 0;
        Changed.maintain = 0;
        Pending = 0;
        return true;
    }
    if (IsTextTool(tool)) {
        Exchanging = 1;
        const bool read = m_Window.Exchange(true);
        Exchanging = 0;
        if (!read)
            return false;
        StoreToolDefaults();
    }
    Pending = 0;
    return true;
}

// Without a document the values and flags stay as they were. The defaults keep the y shift and the
// angle as the form shows them, so neither ShiftYSign nor StoredAngle is applied here or in
// StoreToolDefaults.
void CTextAttrFormCore::LoadToolDefaults(bool monogram, bool smallText) {
    const TextAttrToolDefaults* d = m_Host.Defaults();
    if (!d)
        return;
    const float f = float(DesignPerUnit(Inch));
    Values.shiftX = float(monogram ? d->monogramShiftX : d->textShiftX) / f;
    Values.shiftY = float(monogram ? d->monogramShiftY : d->textShiftY) / f;
    Defined.shiftX = Defined.shiftY = 1;
    Values.spacing = monogram ? 0.0f : float(d->spacing) / f;
    Defined.spacing = monogram ? 0 : 1;
    // The values a monogram does not use get neutral settings and a cleared flag, so a later
    // StoreToolDefaults leaves the text defaults for them alone.
    if (monogram) {
        Values.angle = 0;
        Values.lineSpacing = 100;
        Values.vertical = 0;
        Values.alignment = 0;
        Defined.angle = Defined.lineSpacing = Defined.vertical = Defined.alignment = 0;
    } else {
        Values.angle = d->angle;
        Values.lineSpacing = d->lineSpacing;
        Values.vertical = d->vertical;
        Values.alignment = d->alignment;
        Defined.angle = Defined.lineSpacing = Defined.vertical = Defined.alignment = 1;
    }
    if (!monogram && !smallText) {
        Values.deformed = d->deformed;
        Values.kind = d->kind;
        Defined.deformed = Defined.kind = 1;
        Values.nameField = d->nameField;
        Values.maintain = d->maintain;
        Values.fieldVAlign = d->fieldVAlign;
        Values.fieldHAlign = d->fieldHAlign;
        Defined.fieldVAlign = Defined.fieldHAlign = 1;
    } else {
        Values.deformed = Values.kind = Values.nameField = Values.maintain = 0;
        Defined.deformed = Defined.kind = 0;
    }
}

// A value whose defined flag is 0 is mixed or not applicable, and its default is kept. Lengths
// return to whole design units: 0.33 inch x 254 = 83.82 is stored as 84.
void CTextAttrFormCore::StoreToolDefaults() {
    TextAttrToolDefaults* d = m_Host.Defaults();
    if (!d)
        return;
    const float f = float(DesignPerUnit(Inch));
    // The host's flag, not the current tool, decides which pair of shift defaults is written.
    const bool monogram = m_Host.MonogramFlag();
    if (Defined.shiftX)
        (monogram ? d->monogramShiftX : d->textShiftX) = CEMath::round(Values.shiftX * f);
    if (Defined.shiftY)
        (monogram ? d->monogramShiftY : d->textShiftY) = CEMath::round(Values.shiftY * f);
    if (Defined.angle)
        d->angle = Values.angle;
    if (Defined.spacing)
        d->spacing = CEMath::round(Values.spacing * f);
    if (Defined.lineSpacing)
        d->lineSpacing = Values.lineSpacing;
    if (Defined.vertical)
        d->vertical = Values.vertical;
    // While the name field is on, the ordinary alignment default is left untouched; a changed
    // field alignment is stored further down.
    if (Defined.alignment && Values.nameField != 1)
        d->alignment = Values.alignment;
    if (Defined.deformed)
        d->deformed = Values.deformed;
    // A new kind brings its own default rate. With the kind unchanged the rate already stored
    // survives.
    if (Defined.kind && Values.kind != d->kind) {
        d->kind = Values.kind;
        d->deformRate = m_Host.DefaultDeformRate(Values.kind);
    }
    if (Changed.fieldHAlign)
        d->fieldHAlign = Values.fieldHAlign;
    if (Changed.fieldVAlign)
        d->fieldVAlign = Values.fieldVAlign;
    d->nameField = Values.nameField;
    // Maintain has a meaning only together with a name field: maintain 1 with name field 0 is
    // stored as 0.
    d->maintain = Values.maintain && Values.nameField ? 1 : 0;
}

// Marks the value as defined, so that typing over a mixed value makes it count, and starts the
// quiet period again. A null flag is accepted and merely schedules the apply.
void CTextAttrFormCore::OnTypedChange(int* definedFlag) {
    if (Updating)
        return;
    if (definedFlag)
        *definedFlag = 1;
    Pending = 1;
    m_Window.StartTimer(kApplyTimerId, kApplyDelay);
}

void CTextAttrFormCore::OnTimer(uintptr_t id) {
    if (id == kApplyTimerId && !Updating)
        ApplyValues();
}

// Without a pending edit nothing is applied, which avoids an undo step that changes nothing.
void CTextAttrFormCore::OnApplyNow() {
    if (Pending && !Updating)
        ApplyValues();
}

void CTextAttrFormCore::OnDiscardPending() {
    // During an exchange a reload would overwrite Values while the controls are being read or
    // filled.
    if (Exchanging || !Pending)
        return;
    m_Window.StopTimer(kApplyTimerId);
    UpdateFromSelection();
}

bool CTextAttrFormCore::OnEnter() {
    if (Pending && !Exchanging)
        ApplyValues();
    return true;
}

void CTextAttrFormCore::OnDialTurned(int angle) {
    Values.angle = angle;
    OnTypedChange(&Defined.angle);
    Pending = 1;
    m_Window.StartTimer(kApplyTimerId, kApplyDelay);
}

// Stores the clicked value, marks it and applies at once. Every Choice has a case that sets the
// flag pointer, and a new one must do the same because the pointer is dereferenced after the
// switch.
bool CTextAttrFormCore::OnChoice(Choice group, int value, bool hadCurrentChoice) {
    if (Updating)
        return false;
    int* flag = nullptr;
    switch (group) {
    case Choice::Direction:
        Values.vertical = value;
        flag = &Defined.vertical;
        break;
    case Choice::Kind:
        Values.kind = value;
        flag = &Defined.kind;
        break;
    case Choice::Alignment:
        // With maintain on, the alignment buttons set the alignment within the name field, which
        // is tracked by a change flag instead of a defined flag.
        if (Values.maintain == 1) {
            Values.fieldHAlign = value;
            flag = &Changed.fieldHAlign;
        } else {
            Values.alignment = value;
            flag = &Defined.alignment;
        }
        break;
    case Choice::FieldVAlign:
        Values.fieldVAlign = value;
        flag = &Changed.fieldVAlign;
        break;
    }
    *flag = 1;
    if (ApplyValues()) {
        // The apply has already handed these flags to the host and to StoreToolDefaults; left set,
        // they would make later applies count as alignment changes too.
        Changed.fieldHAlign = Changed.fieldVAlign = 0;
        return true;
    }
    // A group that had no current choice was mixed, so it becomes mixed again.
    if (!hadCurrentChoice)
        *flag = 0;
    return false;
}

bool CTextAttrFormCore::OnDeformedClicked(bool checked) {
    if (Updating)
        return false;
    // Both the flag and the value are kept, so that a failed apply can be undone, including a
    // mixed state.
    const int previous = Defined.deformed;
    const int previousValue = Values.deformed;
    Defined.deformed = 1;
    Values.deformed = checked ? 1 : 0;
    if (!ApplyValues()) {
        Defined.deformed = previous;
        Values.deformed = previousValue;
        return false;
    }
    // The selected texts may have different deformation kinds, so the kind is asked for again and
    // marked as mixed when they share none.
    if (checked && m_Host.CurrentTool() == ToolSelect) {
        int kind = 0;
        if (m_Host.SelectionDeformKind(&kind)) {
            Values.kind = kind;
            Defined.kind = 1;
        } else {
            Defined.kind = 0;
        }
    }
    return true;
}

// Runs with the name-field value already 1 and the text tool current, so each ApplyValues below
// ends in StoreToolDefaults and not in the selection.
void CTextAttrFormCore::ResetForNameField() {
    // Each reset as by its button: the value shown in its box, its flag, a pending edit applied at
    // once (the apply reads the boxes back).
    auto reset = [this](auto* value, auto zero, int* flag) {
        *value = zero;
        *flag = 1;
        Exchanging = 1;
        m_Window.Exchange(false);
        Exchanging = 0;
        Pending = 1;
        ApplyValues();
    };
    reset(&Values.shiftX, 0.0f, &Defined.shiftX);
    reset(&Values.shiftY, 0.0f, &Defined.shiftY);
    reset(&Values.angle, 0, &Defined.angle);
    reset(&Values.spacing, 0.0f, &Defined.spacing);
    reset(&Values.lineSpacing, 100, &Defined.lineSpacing);
}

bool CTextAttrFormCore::OnNameFieldClicked(bool checked) {
    Values.nameField = checked ? 1 : 0;
    if (checked) {
        // With the text tool current the resets only become the defaults for new text.
        const int tool = m_Host.CurrentTool();
        // ApplyValues chooses its target by the current tool, so switching it keeps the resets
        // away from the selected texts until the tool is put back.
        m_Host.SetCurrentTool(ToolText);
        ResetForNameField();
        m_Host.SetCurrentTool(tool);
    }
    // The comparison must come before the apply, which may change the very flags being compared.
    Changed.nameField = m_Host.SelectionNameFieldDiffers(Values.nameField) ? 1 : 0;
    const bool ok = ApplyValues();
    m_Host.OnSelectionChanged();
    return ok;
}

bool CTextAttrFormCore::OnMaintainClicked(bool checked) {
    Values.maintain = checked ? 1 : 0;
    Changed.maintain = m_Host.SelectionMaintainDiffers(Values.maintain) ? 1 : 0;
    const bool ok = ApplyValues();
    // Maintain affects which groups are enabled, so the form is refreshed. This happens after a
    // failed apply too, but the result returned is that of the apply.
    UpdateFromSelection();
    return ok;
}

void CTextAttrFormCore::ApplyUnit(bool inch) {
    Updating = 1;
    // Converting twice would corrupt the lengths: 10 mm taken for inches would give 254 mm and be
    // clamped to 100.
    if (inch != Inch) {
        Values.shiftX = ConvertLength(Values.shiftX, inch);
        Values.shiftY = ConvertLength(Values.shiftY, inch);
        Values.spacing = ConvertLength(Values.spacing, inch);
    }
    // The lengths and Inch must change together, as the apply multiplies by the factor of Inch:
    // 50.8 mm x 10 and 2 inch x 254 both give 508.
    Inch = inch;
    Exchanging = 1;
    m_Window.Exchange(false);
    Exchanging = 0;
    Updating = 0;
}
