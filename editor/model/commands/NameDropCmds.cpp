#include "editor/model/commands/NameDropCmds.h"

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/TextCmds.h"
#include "editor/model/commands/TextSewAttrCmds.h"
#include "editor/model/commands/internal/ListHelpers.h"
#include "editor/model/commands/internal/NameDropTexts.h"

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/Letter.h"
#include "editor/model/services/SewOrderElement.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

IMPLEMENT_DYNAMIC(CNameDropCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CNameDropMaintain, CEditCmd)
IMPLEMENT_DYNAMIC(CNameDropMaintainAlign, CEditCmd)
IMPLEMENT_DYNAMIC(CNameDropMaintainVAlign, CNameDropMaintainAlign)
IMPLEMENT_DYNAMIC(CNameDropMaintainHAlign, CNameDropMaintainAlign)

using commands_internal::NameDropForm;
using commands_internal::NameDropFormOf;
using commands_internal::RefitThroughPlainText;

namespace {

CEmbText& NameDropTextOf(CEmbObj* target) {
    return static_cast<CEmbText&>(*target);
}

// The tile direction that keeps a letter's fill where it is on the page once its angle is 0:
// the integer part of t + (360 - d) + 0.5, remainder 360 with the dividend's sign; d is the angle,
// negated unless exactly one tile mirror flag is set. A value beyond any direction stays as it is.
int CompensatedTileDirection(const CLetter& letter) {
    const bool oneMirror = (letter.m_RegionTileMirrorX != 0) != (letter.m_RegionTileMirrorY != 0);
    const double d = oneMirror ? double(letter.m_Angle) : -double(letter.m_Angle);
    const double turned = double(letter.m_RegionTileDir) + (360.0 - d) + 0.5;
    if (!std::isfinite(turned) || std::fabs(turned) > 1e15)
        return letter.m_RegionTileDir;
    return int(static_cast<long long>(turned) % 360);
}

// The text's entries of the sewing order copied without those other than part 0; the trim flags
// of its parts 0 and 1 (0 when missing) and where its part 0 now stands.
struct GatheredOrder {
    CSewOrderList list;
    POSITION anchor = nullptr;
    int regionFlag = 0;
    int lineFlag = 0;
};

GatheredOrder GatherAtFirstRegion(const CSewOrderList& order, const CEmbText& text) {
    GatheredOrder gathered;
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        const CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject != &text) {
            gathered.list.AddTail(element);
        } else if (element.m_nPart == 0) {
            const POSITION at = gathered.list.AddTail(element);
            if (!gathered.anchor) {
                gathered.anchor = at;
                gathered.regionFlag = element.m_bThreadCut;
            }
        } else if (element.m_nPart == 1) {
            gathered.lineFlag = element.m_bThreadCut;
        }
    }
    return gathered;
}

// Going into name drop, and back from it: the text's parts of its own sewing order follow its
// part 0, region parts with part 0's trim flag, line parts with part 1's.
void GatherTextParts(CSewOrderList& order, CEmbText& text) {
    GatheredOrder gathered = GatherAtFirstRegion(order, text);
    if (gathered.anchor) {
        const CSewOrderList& own = *text.GetSewOrderList();
        POSITION after = gathered.anchor;
        for (POSITION pos = own.GetHeadPosition(); pos;) {
            const CSewOrderElement& element = own.GetNext(pos);
            if (element.m_nPart != 0)
                after = gathered.list.InsertAfter(after, element);
        }
    }
    for (POSITION pos = gathered.list.GetHeadPosition(); pos;) {
        CSewOrderElement& element = gathered.list.GetNext(pos);
        if (element.m_pObject == &text)
            element.m_bThreadCut = element.m_nPart % 2 == 0 ? gathered.regionFlag : gathered.lineFlag;
    }
    order = gathered.list;
}

// Switching name drop off: after part 0 the region parts of the n name-drop letters with part 0's
// trim flag, then their line parts with part 1's.
void SpreadNameDropParts(CSewOrderList& order, CEmbText& text, int n) {
    GatheredOrder gathered = GatherAtFirstRegion(order, text);
    if (gathered.anchor) {
        POSITION after = gathered.anchor;
        for (int i = 1; i < n; ++i) {
            CSewOrderElement region(&text, 2 * i);
            region.m_bThreadCut = gathered.regionFlag;
            after = gathered.list.InsertAfter(after, region);
        }
        for (int i = 0; i < n; ++i) {
            CSewOrderElement line(&text, 2 * i + 1);
            line.m_bThreadCut = gathered.lineFlag;
            after = gathered.list.InsertAfter(after, line);
        }
    }
    order = gathered.list;
}

CLetterList CopiesOf(const CLetterList& letters) {
    CLetterList copies;
    for (const auto& letter : letters)
        copies.push_back(letter->Clone());
    return copies;
}

// The letters of a text going into name drop: fills kept on the page, shifts, angles and spacings
// cleared, every letter in the first one's look and made again for its character.
void PrepareNameDropLetters(CEmbText& text, CObList& objects) {
    CompensateLetterDirections(text, objects);
    CTextAttrCmd layout(&text, TRUE, 0.0f, TRUE, 0.0f, TRUE, 0.0f, TRUE, 0.0f, TRUE, 100.0f, TRUE, text.IsVertical(),
                        TRUE, text.GetAlignment());
    layout.Do(objects);
    if (text.GetLetterCount() == 0)
        return;
    text.MatchLettersToFirst();
    CLetterList letters = CopiesOf(text.GetLetters());
    text.MakeLettersForString(letters);
    text.CopyLetters(letters, text.GetLineStarts());
}

// The name-drop letters become copies of the letters as laid out now, and the frame is measured
// from them where the text stands.
void SetUpNameDropFrame(CEmbText& text) {
    text.MakeFrameLetters();
    text.SetFrameTrans(*text.GetTransform());
    text.UpdateFrameCorners();
}

// A deformed text or a text on a path shows the name at its index (show) or its name-drop letters
// again, measured undeformed on a plain copy whose placement and name-drop data it takes.
void RefreshThroughPlainText(CEmbText& text, BOOL show) {
    std::unique_ptr<CEmbNText> plain = commands_internal::MakePlainText(text);
    if (!show) {
        plain->CopyLetters(text.GetFrameLetters(), text.GetLineStarts());
        text.CopyLetters(text.GetFrameLetters(), text.GetLineStarts());
    } else if (text.GetNameCount() > 0 && text.GetLetterCount() > 0) {
        const int index = text.GetNameIndex();
        plain->SetNameDropText(plain.get(), index);
        text.SetNameDropText(&text, index);
        plain->SetNameIndex(index);
    }
    commands_internal::FitIntoFrame(*plain, &text);
    text.SetTransform(*plain->GetTransform());
    text.CopyNameDropData(*plain);
    text.RecalcLayout();
}

// A plain text shows the name at the index, fitted into its frame from the identity placement;
// shown only when it has shown a name before.
void ShowNameInFrame(CEmbText& text, int index, BOOL hasShownName) {
    text.SetTransform(CAffineTrans());
    text.RecalcLayout();
    if (hasShownName && text.GetLetterCount() > 0)
        text.SetNameDropText(&text, index);
    commands_internal::FitIntoFrame(text, nullptr);
}

} // namespace

void CompensateLetterDirections(CEmbText& text, CObList& objects) {
    for (int i = 0; i < text.GetLetterCount(); ++i) {
        CDWordArray one;
        one.Add(DWORD(i));
        CLetterSewAttrChange change;
        change.RegionTileDir.m_bApply = TRUE;
        change.RegionTileDir.m_Values.push_back(CompensatedTileDirection(*text.GetLetter(i)));
        CTextSewAttrCmd command(&text, one, change, FALSE, 0, FALSE, 0);
        command.Do(objects);
    }
}

// ---- CNameDropCmd

CNameDropCmd::CNameDropCmd(CEmbText* text, int mode) : CEditCmd(text), m_nMode(mode) {
    if (mode == 1) {
        m_Letters = CopiesOf(text->GetLetters());
        m_LineStarts = text->GetLineStarts();
    }
}

// Monograms and small texts take no part in name drop: a command on one leaves it alone.
bool CNameDropCmd::TakesPart() const {
    const auto* text = static_cast<const CEmbText*>(m_pTarget);
    return !text->IsMonogram() && dynamic_cast<const CEmbSText*>(text) == nullptr;
}

void CNameDropCmd::Apply(IEditDocument& document) {
    if (!TakesPart())
        return;
    if (m_nMode == 1)
        SwitchOn(document);
    else if (m_nMode == 0)
        SwitchOff(document);
}

void CNameDropCmd::Reverse(IEditDocument& document) {
    if (!TakesPart())
        return;
    if (m_nMode == 1)
        UndoSwitchOn(document);
    else if (m_nMode == 0)
        UndoSwitchOff(document);
}

void CNameDropCmd::SwitchOn(IEditDocument& document) {
    CEmbText& text = NameDropTextOf(m_pTarget);
    const int oldIndex = text.GetNameIndex();
    m_nSavedNameIndex = oldIndex;
    text.SetFrame(TRUE);
    GatherTextParts(document.GetSewOrderList(), text);
    PrepareNameDropLetters(text, document.GetObjList());
    text.RecalcLayout();
    SetUpNameDropFrame(text);
    CObList& nameDrop = document.GetNameDropList();
    nameDrop.AddTail(&text);
    m_SavedPlacement = *text.GetTransform();
    const int index = std::max(static_cast<CEmbText*>(nameDrop.GetHead())->GetNameIndex(), 0);
    text.SetNameIndex(index);
    if (NameDropFormOf(text) == NameDropForm::Deformed)
        RefreshThroughPlainText(text, TRUE);
    else
        ShowNameInFrame(text, index, oldIndex != -1);
}

void CNameDropCmd::SwitchOff(IEditDocument& document) {
    CEmbText& text = NameDropTextOf(m_pTarget);
    CObList& nameDrop = document.GetNameDropList();
    // Its undo switches on only a text this run switched off.
    m_bSwitchedOff = !nameDrop.IsEmpty();
    if (!m_bSwitchedOff)
        return;
    // Without name-drop letters (a damaged file's) there is nothing to give back: the text keeps
    // the letters it shows, and its parts stay as they are.
    const bool giveBack = !text.GetFrameLetters().empty();
    if (giveBack)
        SpreadNameDropParts(document.GetSewOrderList(), text, int(text.GetFrameLetters().size()));
    m_pPreviousNameDrop = nullptr;
    for (POSITION pos = nameDrop.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* entry = nameDrop.GetNext(pos);
        if (entry == &text) {
            nameDrop.RemoveAt(at);
            break;
        }
        m_pPreviousNameDrop = static_cast<CEmbObj*>(entry);
    }
    text.SetFrame(FALSE);
    if (!giveBack)
        return;
    if (text.GetLetterCount() > 0)
        text.CopySewFlagsToFrameLetters();
    if (NameDropFormOf(text) != NameDropForm::Plain) {
        RefreshThroughPlainText(text, FALSE);
        return;
    }
    // Before the command's first undo its line starts are empty: the letters come back as one line.
    text.CopyLetters(text.GetFrameLetters(), m_LineStarts);
    commands_internal::FitIntoFrame(text, nullptr);
}

void CNameDropCmd::UndoSwitchOn(IEditDocument& document) {
    CEmbText& text = NameDropTextOf(m_pTarget);
    CObList& nameDrop = document.GetNameDropList();
    if (nameDrop.IsEmpty())
        return;
    commands_internal::RemoveFromList(nameDrop, &text);
    if (text.GetLetterCount() > 0)
        text.CopySewFlagsToFrameLetters();
    text.SetTransform(m_SavedPlacement);
    text.CopyLetters(m_Letters, m_LineStarts);
    GatherTextParts(document.GetSewOrderList(), text);
    text.SetFrame(FALSE);
    // The index it had, so that a redo shows what the first run showed.
    text.SetNameIndex(m_nSavedNameIndex);
    text.RecalcLayout();
}

void CNameDropCmd::UndoSwitchOff(IEditDocument& document) {
    if (!m_bSwitchedOff)
        return;
    CEmbText& text = NameDropTextOf(m_pTarget);
    const int oldIndex = text.GetNameIndex();
    text.SetFrame(TRUE);
    m_Letters = CopiesOf(text.GetLetters());
    m_LineStarts = text.GetLineStarts();
    CObList& nameDrop = document.GetNameDropList();
    const CEmbText& first = nameDrop.IsEmpty() ? text : *static_cast<CEmbText*>(nameDrop.GetHead());
    const int index = std::max(first.GetNameIndex(), 0);
    const POSITION previous = m_pPreviousNameDrop ? nameDrop.Find(m_pPreviousNameDrop) : nullptr;
    if (previous)
        nameDrop.InsertAfter(previous, &text);
    else
        nameDrop.AddHead(&text);
    text.SetNameIndex(index);
    PrepareNameDropLetters(text, document.GetObjList());
    text.RecalcLayout();
    SetUpNameDropFrame(text);
    if (NameDropFormOf(text) != NameDropForm::Plain) {
        if (oldIndex != -1)
            RefreshThroughPlainText(text, TRUE);
    } else {
        ShowNameInFrame(text, index, oldIndex != -1);
        text.SetNameIndex(index);
    }
    text.RecalcLayout();
}

// ---- CNameDropMaintain

CNameDropMaintain::CNameDropMaintain(CEmbText* text, int mode, int verticalAlignment, int horizontalAlignment)
    : CEditCmd(text), m_nMode(mode), m_nVAlign(verticalAlignment), m_nHAlign(horizontalAlignment) {}

void CNameDropMaintain::DoOnLists(IEditDocument& document) {
    SwitchFrame(document, m_nMode != 0);
}

void CNameDropMaintain::UndoOnLists(IEditDocument& document) {
    SwitchFrame(document, m_nMode == 0);
}

void CNameDropMaintain::SwitchFrame(IEditDocument& document, BOOL keep) {
    CEmbText& text = NameDropTextOf(m_pTarget);
    const NameDropForm form = NameDropFormOf(text);
    // A text on a path is not switched to keeping its frame, nor back from it; releasing the frame
    // (and undoing that) reaches it too.
    const bool pathText = form == NameDropForm::OnPath;
    if (keep) {
        text.SetFrameMode(pathText && m_nMode != 0 ? text.GetFrameMode() : TRUE, m_nVAlign, m_nHAlign);
    } else if (!pathText || m_nMode == 0) {
        text.SetFrameMode(FALSE, text.GetFrameVPlacement(), text.GetFrameHPlacement());
    }
    if (form == NameDropForm::Deformed) {
        CompensateLetterDirections(text, document.GetObjList());
        RefitThroughPlainText(text, keep);
    } else if (form == NameDropForm::Plain && dynamic_cast<CEmbNText*>(&text)) {
        commands_internal::FitIntoFrame(text, keep ? &text : nullptr);
    }
}

// ---- CNameDropMaintainVAlign, CNameDropMaintainHAlign

void CNameDropMaintainAlign::DoOnLists(IEditDocument& document) {
    CEmbText& text = NameDropTextOf(m_pTarget);
    const int v = text.GetFrameVPlacement(), h = text.GetFrameHPlacement();
    const int replaced = m_bVertical ? v : h;
    text.SetFrameMode(text.GetFrameMode(), m_bVertical ? m_nValue : v, m_bVertical ? h : m_nValue);
    switch (NameDropFormOf(text)) {
    case NameDropForm::Deformed: {
        CNameDropMaintain refit(&text, 1, text.GetFrameVPlacement(), text.GetFrameHPlacement());
        refit.DoOnLists(document);
        break;
    }
    case NameDropForm::Plain:
        if (dynamic_cast<CEmbNText*>(&text))
            commands_internal::FitIntoFrame(text, &text);
        break;
    case NameDropForm::OnPath:
        break;
    }
    m_nValue = replaced;
}
