// The text operations of the view: new contents from the text dialogs, the layout, deformation and
// name-drop values of the text attribute pane, the letter drags of the point-edit tool and the
// height handle of deformed texts. Turning a letter turns its tile fill with it, so that the
// pattern keeps its place on the letter.
#include "editor/ui/view/HoopdeskView.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/LetterCmds.h"
#include "editor/model/commands/NameDropCmds.h"
#include "editor/model/commands/TextCmds.h"
#include "editor/model/commands/TextFormCmds.h"
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/Letter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Exactly one of the letter's tile mirror flags is set: the pattern turns the other way.
bool TextOpsMirroredOnce(const CLetter& letter) {
    // Both flags together amount to a half turn, which keeps the turning sense, so they count like
    // none.
    return (letter.m_RegionTileMirrorX != 0) != (letter.m_RegionTileMirrorY != 0);
}

// The tile direction after a turn: truncated after adding one half, the remainder keeping the sign
// of the dividend as stored directions always did, then brought into 0 to 359.
int TextOpsTileDirection(double turned) {
    // For example 359.6 becomes 360 and then 0; -30.2 becomes -29.7, is cut to -29 and ends as
    // 331.
    int direction = int(std::trunc(turned + 0.5)) % 360;
    if (direction < 0)
        direction += 360;
    return direction;
}

// One letter's new tile direction as a letter-form sewing-attribute command of that one pair.
CEditCmd* TextOpsTileCommand(CEmbText* text, int letter, int direction) {
    // A single value for a single letter: the value list is as long as the letter list. The two
    // FALSE arguments leave the connection-point types alone.
    CLetterSewAttrChange change;
    change.RegionTileDir.m_bApply = TRUE;
    change.RegionTileDir.m_Values.assign(1, direction);
    CDWordArray letters;
    letters.Add(DWORD(letter));
    return new CTextSewAttrCmd(text, letters, change, FALSE, 0, FALSE, 0);
}


} // namespace

// ---- contents

void CHoopdeskView::EditTextContents(const CLetterList& letters, const CLineStarts& lineStarts) {
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetNext(pos));
        if (!text)
            continue;
        // Every text owns its letters: each gets copies in the letters' own classes.
        CLetterList copies;
        for (const auto& letter : letters)
            copies.push_back(letter->Clone());
        RunEditCommand(*step, new CEditTextCmd(text, std::move(copies), lineStarts));
    }
    PushEditStep(std::move(step));
}

// Takes the letters by value and moves them on into the command without copying. A null monogram
// makes no step.
void CHoopdeskView::EditMonogramContents(CEmbMText* monogram, CLetterList letters, const CLineStarts& lineStarts) {
    if (!monogram)
        return;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CEditMonogramContentsCmd(monogram, std::move(letters), lineStarts));
    PushEditStep(std::move(step));
}

// ---- the text attribute pane

void CHoopdeskView::ApplyTextAttrs(const TextAttrApplication& values) {
    CHoopdeskDoc* document = GetHoopdeskDoc();
    if (!document)
        return;
    // on tells which pane values are set. Shifts, angle, spacing, alignment and deformation need
    // only that, while the four name-drop values below must also be marked changed.
    const TextAttrDefined& on = values.defined;
    // The name-drop values count only when the user changed them.
    const bool nameField = on.nameField && values.changed.nameField;
    const bool maintain = on.maintain && values.changed.maintain;
    const bool vAlign = on.fieldVAlign && values.changed.fieldVAlign;
    const bool hAlign = on.fieldHAlign && values.changed.fieldHAlign;
    auto step = std::make_unique<CAge>();
    // Must be called before the command that sets the new angle, since the turn is worked out from
    // the letter's present m_Angle.
    const auto turnTiles = [&](CEmbText* text, const CDWordArray& letters) {
        for (INT_PTR i = 0; i < letters.GetSize(); ++i) {
            const int index = int(letters[i]);
            const CLetter& letter = *text->GetLetter(index);
            // Letter at 10, new angle 30, tile direction 90: d is 20 and 90 + 340 = 430 gives 70.
            // With exactly one mirror flag d is -20 and 90 + 380 = 470 gives 110.
            const double d = TextOpsMirroredOnce(letter) ? double(letter.m_Angle) - values.angle
                                                         : double(values.angle) - letter.m_Angle;
            RunEditCommand(*step, TextOpsTileCommand(text, index,
                                                     TextOpsTileDirection(letter.m_RegionTileDir + (360.0 - d))));
        }
    };
    // While letters are edited, only the shifts and the angle are applied, to the selected
    // letters; spacing, deformation and the name-drop values are passed over.
    if (m_pEditObj) {
        auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
        if (text && !m_SelectPointArray.IsEmpty()) {
            if (on.angle)
                turnTiles(text, m_SelectPointArray);
            RunEditCommand(*step, new CTextAttrCmd(text, m_SelectPointArray, on.shiftX, values.shiftX, on.shiftY,
                                                   values.shiftY, on.angle, values.angle));
        }
        PushEditStep(std::move(step));
        return;
    }
    // Collected first, so that the walk over the selection is over before any command runs.
    std::vector<CEmbText*> texts;
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetNext(pos)))
            texts.push_back(text);
    for (CEmbText* text : texts) {
        const bool nameDrop = text->IsFrame() != FALSE;
        const bool smallText = dynamic_cast<CEmbSText*>(text) != nullptr;
        // A text that is a name drop, or any text while the name-drop state is being changed,
        // keeps its shifts, angle, spacing and alignment.
        if (!nameField && !nameDrop) {
            if (on.angle) {
                CDWordArray letters;
                text->SelectAllPoints(letters);
                turnTiles(text, letters);
            }
            RunEditCommand(*step, new CTextAttrCmd(text, on.shiftX, values.shiftX, on.shiftY, values.shiftY, on.angle,
                                                   values.angle, on.spacing, values.spacing, on.lineSpacing,
                                                   values.lineSpacing, on.vertical, values.vertical, on.alignment,
                                                   values.alignment));
        }
        // Deformation is applied only when no name-drop value is. So after a deform command, which
        // is given the document's object list, none of the later commands of this pass runs on
        // text.
        if (on.deformed && !nameField && !maintain && !vAlign && !hAlign) {
            auto* deformed = dynamic_cast<CEmbDText*>(text);
            if (values.deformed == 0) {
                if (deformed)
                    RunEditCommand(*step, new CClearDeformTextCmd(deformed, document->m_ObjList));
            } else if (dynamic_cast<CEmbNText*>(text) && !smallText) {
                // The document keeps no deformation kind of its own yet: a text not deformed
                // before takes kind 0 unless the pane names one.
                int kind = deformed ? deformed->GetDeformKind() : 0;
                // A text already deformed keeps its rate, any other starts from the default of its
                // kind.
                float rate = deformed ? deformed->GetDeformRate() : CEmbDText::GetDefaultDeformRate(kind);
                if (on.kind) {
                    kind = values.kind;
                    // Naming the kind a text already has keeps its rate; changing the kind takes
                    // the new kind's default.
                    rate = deformed && deformed->GetDeformKind() == kind ? deformed->GetDeformRate()
                                                                         : CEmbDText::GetDefaultDeformRate(kind);
                }
                RunEditCommand(*step, new CSetDeformTextCmd(text, kind, rate, document->m_ObjList));
            }
        }
        // A command is made only where the state really changes. Switching a name drop off while
        // maintain is on first switches maintain off, keeping the placements, in the same step.
        if (nameField && !smallText && text->IsFrame() != (values.nameField != 0)) {
            if (values.nameField == 0 && text->GetFrameMode())
                RunEditCommand(*step, new CNameDropMaintain(text, 0, text->GetFrameVPlacement(),
                                                            text->GetFrameHPlacement()));
            RunEditCommand(*step, new CNameDropCmd(text, values.nameField));
        }
        if (maintain && (text->GetFrameMode() != 0) != (values.maintain != 0)) {
            // Switching on takes the placements from the pane; switching off passes the text's own
            // ones through unchanged.
            const bool wasOff = !text->GetFrameMode();
            RunEditCommand(*step, new CNameDropMaintain(text, values.maintain,
                                                        wasOff ? values.fieldVAlign : text->GetFrameVPlacement(),
                                                        wasOff ? values.fieldHAlign : text->GetFrameHPlacement()));
        }
        // A changed alignment gets its own command whether or not maintain changed above.
        if (vAlign)
            RunEditCommand(*step, new CNameDropMaintainVAlign(text, values.fieldVAlign));
        if (hAlign)
            RunEditCommand(*step, new CNameDropMaintainHAlign(text, values.fieldHAlign));
    }
    PushEditStep(std::move(step));
}

BOOL CHoopdeskView::GetSelectionTextAttrs(TextAttrReading& values) const {
    // Reset before the first return, so old flags do not outlast a call that finds no text.
    values.defined = TextAttrDefined{};
    TextAttrDefined& defined = values.defined;
    if (m_pEditObj) {
        auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
        if (!text || m_SelectPointArray.IsEmpty())
            return FALSE;
        // Shifts and angle are read from the selected letters, the rest from the whole text. The
        // four name-drop values are not written here.
        defined.shiftX = text->GetSelLetterShiftX(m_SelectPointArray, &values.shiftX);
        defined.shiftY = text->GetSelLetterShiftY(m_SelectPointArray, &values.shiftY);
        defined.angle = text->GetSelLetterAngle(m_SelectPointArray, &values.angle);
        values.spacing = float(text->GetTextSpacingInDesign());
        values.lineSpacing = text->GetLineSpacingRounded();
        values.vertical = text->IsVertical();
        values.alignment = text->GetAlignment();
        auto* deformed = dynamic_cast<CEmbDText*>(text);
        values.deformed = deformed ? 1 : 0;
        values.kind = deformed ? deformed->GetDeformKind() : 0;
        return TRUE;
    }
    bool first = true;
    // The text nearest the tail gives the values; the others can only clear flags.
    for (POSITION pos = m_SelectList.GetTailPosition(); pos;) {
        auto* text = dynamic_cast<CEmbText*>(m_SelectList.GetPrev(pos));
        if (!text)
            continue;
        TextAttrReading read;
        const BOOL sameX = text->GetAllLetterShiftX(&read.shiftX);
        const BOOL sameY = text->GetAllLetterShiftY(&read.shiftY);
        const BOOL sameAngle = text->GetAllLetterAngle(&read.angle);
        read.spacing = float(text->GetTextSpacingInDesign());
        read.lineSpacing = text->GetLineSpacingRounded();
        read.vertical = text->IsVertical();
        read.alignment = text->GetAlignment();
        auto* deformed = dynamic_cast<CEmbDText*>(text);
        read.deformed = deformed ? 1 : 0;
        read.kind = deformed ? deformed->GetDeformKind() : 0;
        read.nameField = text->IsFrame() ? 1 : 0;
        read.maintain = text->GetFrameMode() ? 1 : 0;
        read.fieldVAlign = text->GetFrameVPlacement();
        read.fieldHAlign = text->GetFrameHPlacement();
        if (first) {
            // defined refers into values, so the assignment below would replace the flags with
            // those of read; they are saved and put back. Shift and angle flags then come from the
            // text, whose own letters may differ.
            const TextAttrDefined all = defined;
            values = read;
            values.defined = all;
            defined.shiftX = sameX;
            defined.shiftY = sameY;
            defined.angle = sameAngle;
            first = false;
            continue;
        }
        // Flags only go to 0 here, so one differing text settles the matter whatever follows.
        const auto clear = [](int& flag, bool differs) {
            if (differs)
                flag = 0;
        };
        clear(defined.shiftX, !sameX || read.shiftX != values.shiftX);
        clear(defined.shiftY, !sameY || read.shiftY != values.shiftY);
        // Angles within 0.01 count as equal: 30.005 agrees with 30, 30.02 does not. The other
        // values must match exactly.
        clear(defined.angle, !sameAngle || std::fabs(read.angle - values.angle) > 0.01f);
        clear(defined.spacing, read.spacing != values.spacing);
        clear(defined.lineSpacing, read.lineSpacing != values.lineSpacing);
        clear(defined.vertical, read.vertical != values.vertical);
        clear(defined.alignment, read.alignment != values.alignment);
        clear(defined.deformed, read.deformed != values.deformed);
        clear(defined.kind, read.kind != values.kind);
        clear(defined.nameField, read.nameField != values.nameField);
        clear(defined.maintain, read.maintain != values.maintain);
        clear(defined.fieldVAlign, read.fieldVAlign != values.fieldVAlign);
        clear(defined.fieldHAlign, read.fieldHAlign != values.fieldHAlign);
    }
    return first ? FALSE : TRUE;
}

// ---- letter drags of the point-edit tool

void CHoopdeskView::AddLetterShiftY(float distance) {
    auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
    if (!text || m_SelectPointArray.IsEmpty())
        return;
    std::vector<float> shifts;
    // Each letter moves from its own shift, so differences between them stay: 2 and 5 with a
    // distance of 3 become 5 and 8.
    text->GetEachLetterShiftY(m_SelectPointArray, shifts);
    for (float& shift : shifts)
        shift += distance;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CTextAttrCmd(text, m_SelectPointArray, CTextAttrCmd::ShiftY, shifts));
    PushEditStep(std::move(step));
}

void CHoopdeskView::AddLetterShiftX(float distance) {
    auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
    if (!text || m_SelectPointArray.IsEmpty())
        return;
    CDWordArray firsts;
    // Only the first selected letter of each line takes the shift in X, so firsts rather than the
    // selection goes to the command.
    text->GetFirstSelectedOfEachLine(m_SelectPointArray, firsts);
    std::vector<float> shifts;
    text->GetEachLetterShiftX(firsts, shifts);
    for (float& shift : shifts)
        shift += distance;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CTextAttrCmd(text, firsts, CTextAttrCmd::ShiftX, shifts));
    // Shares the step with the letter shift, so that one undo takes back both.
    RunEditCommand(*step, new CTextShiftPosCmd(text, distance));
    PushEditStep(std::move(step));
}

void CHoopdeskView::AddLetterAngle(float delta) {
    auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
    if (!text || m_SelectPointArray.IsEmpty())
        return;
    std::vector<float> angles;
    text->GetEachLetterAngle(m_SelectPointArray, angles);
    // Not wrapped at 360: the sum goes to the command as it is.
    for (float& angle : angles)
        angle += delta;
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CTextAttrCmd(text, m_SelectPointArray, CTextAttrCmd::Angle, angles));
    // Here the tile turn depends on delta alone and not on the letter's angle, so it may follow
    // the angle command.
    for (INT_PTR i = 0; i < m_SelectPointArray.GetSize(); ++i) {
        const int index = int(m_SelectPointArray[i]);
        const CLetter& letter = *text->GetLetter(index);
        // With delta 20 a tile direction of 90 becomes 70, or 110 with exactly one mirror flag, as
        // in ApplyTextAttrs. Adding 360 keeps the sum from going negative for turns up to a full
        // circle.
        const double turned = TextOpsMirroredOnce(letter) ? double(letter.m_RegionTileDir) + delta
                                                          : double(letter.m_RegionTileDir) + 360.0 - delta;
        RunEditCommand(*step, TextOpsTileCommand(text, index, TextOpsTileDirection(turned)));
    }
    PushEditStep(std::move(step));
}

void CHoopdeskView::AddLetterHeight(float delta) {
    auto* text = dynamic_cast<CEmbText*>(m_pEditObj);
    if (!text || m_SelectPointArray.IsEmpty())
        return;
    std::vector<float> heights;
    text->GetSelLetterHeights(m_SelectPointArray, heights);
    // A height stops at 0: 12 and 5 with a delta of -8 become 4 and 0.
    for (float& height : heights)
        height = std::max(height + delta, 0.0f);
    auto step = std::make_unique<CAge>();
    RunEditCommand(*step, new CTextHeightCmd(text, heights, m_SelectPointArray));
    PushEditStep(std::move(step));
}

// ---- the height handle of deformed texts

void CHoopdeskView::SetSelectionTextHeight(float height) {
    auto step = std::make_unique<CAge>();
    for (POSITION pos = m_SelectList.GetHeadPosition(); pos;) {
        // Other texts fail the cast and keep their height.
        auto* text = dynamic_cast<CEmbDText*>(m_SelectList.GetNext(pos));
        if (!text)
            continue;
        CDWordArray letters;
        text->SelectAllPoints(letters);
        std::vector<float> heights;
        text->GetSelLetterHeights(letters, heights);
        // Starting from 0 also covers a text without letters, which is then passed over below and
        // never divides by zero.
        float tallest = 0.0f;
        for (float h : heights)
            tallest = std::max(tallest, h);
        // Letters without height have no proportion to keep.
        if (tallest <= 0.0f)
            continue;
        // The tallest letter gets the wanted height, turned into the text's own measure, and the
        // others keep their proportion: 10 and 20 with a local height of 30 give factor 1.5, so 15
        // and 30.
        const float factor = text->DesignToLocalLengthY(height) / tallest;
        for (float& h : heights)
            h *= factor;
        RunEditCommand(*step, new CTextHeightCmd(text, heights, letters));
    }
    PushEditStep(std::move(step));
}
