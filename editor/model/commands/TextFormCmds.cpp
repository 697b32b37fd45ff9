#include "editor/model/commands/TextFormCmds.h"

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/internal/NameDropTexts.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/services/DesignServices.h"

#include "platform/core/base/Exceptions.h"

#include <memory>

IMPLEMENT_DYNAMIC(CTextSwapCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CFitTextToPathCmd, CTextSwapCmd)
IMPLEMENT_DYNAMIC(CReleaseTextFromPathCmd, CFitTextToPathCmd)
IMPLEMENT_DYNAMIC(CFitTextToPathAttrCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CSetDeformTextCmd, CTextSwapCmd)
IMPLEMENT_DYNAMIC(CClearDeformTextCmd, CSetDeformTextCmd)
IMPLEMENT_DYNAMIC(CDeformRateCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CDeformArcRotateCmd, CEditCmd)

namespace {

// The object before the item in the list, null at the head; FALSE when the item is not there.
BOOL FindTextFormPredecessor(const CObList& list, const CObject* item, CEmbObj** previous) {
    CObject* before = nullptr;
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CObject* current = list.GetNext(pos);
        if (current == item) {
            *previous = static_cast<CEmbObj*>(before);
            return TRUE;
        }
        before = current;
    }
    return FALSE;
}

// The replacement takes the place after the previous object (the head without one), and the
// element that follows it, the old object, goes. A list whose order is not the recorded one (only
// a broken undo order makes it) has the old object replaced where it stands.
void PutTextFormInPlace(CObList& list, CEmbObj* previous, CEmbObj* old, CEmbObj* replacement) {
    const POSITION at = previous ? list.Find(previous) : list.GetHeadPosition();
    POSITION next = at;
    if (next && previous)
        list.GetNext(next);
    if (!next || list.GetAt(next) != old) {
        if (const POSITION where = list.Find(old))
            list.SetAt(where, replacement);
        return;
    }
    if (!previous) {
        list.RemoveHead();
        list.AddHead(replacement);
        return;
    }
    POSITION inserted = list.InsertAfter(at, replacement);
    list.GetNext(inserted);
    if (inserted)
        list.RemoveAt(inserted);
}

CEmbObj* MakeTextFormOnPath(CEmbText* text, CEmbPath* path, int hAlign, int vAlign, int orientation, BOOL reverse) {
    if (!text || !path)
        AfxThrowInvalidArgException();
    return new CEmbAText(*text, hAlign, vAlign, orientation, reverse, path);
}

CEmbObj* MakeTextFormReleased(CEmbAText* pathText) {
    if (!pathText)
        AfxThrowInvalidArgException();
    return pathText->MakeReleasedText().release();
}

CEmbObj* MakeTextFormDeformed(CEmbText* text, int kind, float rate) {
    if (auto* deformed = dynamic_cast<CEmbDText*>(text)) {
        auto copy = std::make_unique<CEmbDText>(*deformed);
        copy->SetDeformKind(kind);
        copy->SetDeformRate(rate);
        return copy.release();
    }
    auto* plain = dynamic_cast<CEmbNText*>(text);
    if (!plain)
        AfxThrowInvalidArgException();
    return new CEmbDText(*plain, kind, rate);
}

CEmbObj* MakeTextFormUndeformed(CEmbDText* text) {
    if (!text)
        AfxThrowInvalidArgException();
    return new CEmbNText(static_cast<const CEmbNText&>(*text));
}

} // namespace

// ---- The swap.

CTextSwapCmd::CTextSwapCmd(CEmbText* text, CEmbObj* held, const CObList& objects) : CEditCmd(text), m_pHeld(held) {
    if (!FindTextFormPredecessor(objects, text, &m_pPrevious)) {
        delete m_pHeld;
        m_pHeld = nullptr;
        AfxThrowInvalidArgException();
    }
}

CTextSwapCmd::~CTextSwapCmd() { delete m_pHeld; }

void CTextSwapCmd::SwapIn(IEditDocument& document) {
    CEmbObj* old = m_pTarget;
    m_pTarget = m_pHeld;
    m_pHeld = old;
    PutTextFormInPlace(document.GetObjList(), m_pPrevious, old, m_pTarget);
    // Left pointing at the held object, the sewing order and the name-drop list would dangle once
    // the command goes; the letters, and with them the parts, are the same.
    CSewOrderList& order = document.GetSewOrderList();
    for (POSITION pos = order.GetHeadPosition(); pos;) {
        CSewOrderElement& element = order.GetNext(pos);
        if (element.m_pObject == old)
            element.m_pObject = m_pTarget;
    }
    CObList& nameDrop = document.GetNameDropList();
    if (const POSITION at = nameDrop.Find(old))
        nameDrop.SetAt(at, m_pTarget);
}

void CTextSwapCmd::ReplaceAround(IEditDocument& document) {
    if (CGroupObject* group = m_pHeld->GetGroup())
        group->ReplaceMember(m_pHeld, m_pTarget);
    IDesignView* view = document.GetDesignServices().ViewIfAny();
    if (!view)
        return;
    CObList& selection = view->GetSelection();
    if (const POSITION at = selection.Find(m_pHeld))
        selection.SetAt(at, m_pTarget);
    view->InvalidateObject(m_pTarget);
    view->InvalidateObject(m_pHeld);
}

// ---- Text on a path.

CFitTextToPathCmd::CFitTextToPathCmd(CEmbText* text, CEmbPath* path, int hAlign, int vAlign, int orientation,
                                     BOOL reverse, const CObList& objects)
    : CTextSwapCmd(text, MakeTextFormOnPath(text, path, hAlign, vAlign, orientation, reverse), objects), m_pPath(path) {}

void CFitTextToPathCmd::Fit(IEditDocument& document, BOOL link) {
    SwapIn(document);
    m_pPath->SetFittedText(link ? dynamic_cast<CFittedText*>(m_pTarget) : nullptr);
    static_cast<CEmbText*>(m_pTarget)->RecalcLayout();
}

void CFitTextToPathCmd::Apply(IEditDocument& document) {
    Fit(document, TRUE);
    ReplaceAround(document);
}

void CFitTextToPathCmd::Reverse(IEditDocument& document) {
    Fit(document, FALSE);
    ReplaceAround(document);
}

CReleaseTextFromPathCmd::CReleaseTextFromPathCmd(CEmbAText* pathText, const CObList& objects)
    : CFitTextToPathCmd(pathText, MakeTextFormReleased(pathText), pathText ? pathText->GetPath() : nullptr, objects) {
    if (!m_pPath) // a path text whose path was never linked has nothing to be released from
        AfxThrowInvalidArgException();
}

void CReleaseTextFromPathCmd::Apply(IEditDocument& document) {
    Fit(document, FALSE);
    ReplaceAround(document);
    static_cast<CEmbText*>(m_pTarget)->RecalcLayout();
    static_cast<CEmbText*>(m_pHeld)->RecalcLayout();
}

void CReleaseTextFromPathCmd::Reverse(IEditDocument& document) { CFitTextToPathCmd::Apply(document); }

CFitTextToPathAttrCmd::CFitTextToPathAttrCmd(CEmbAText* pathText, int hAlign, int vAlign, int orientation,
                                             BOOL reverse, float offset)
    : CEditCmd(pathText), m_HAlign(hAlign), m_VAlign(vAlign), m_Orientation(orientation), m_bReverse(reverse),
      m_Offset(offset) {
    pathText->GetPlacement(m_Placement, m_fSpacing);
}

void CFitTextToPathAttrCmd::Exchange(BOOL forward) {
    auto& text = static_cast<CEmbAText&>(*m_pTarget);
    const int hAlign = text.GetHAlign(), vAlign = text.GetVAlign(), orientation = text.GetOrientation();
    const BOOL reverse = text.IsReverse();
    const float offset = text.GetOffset();
    // Alignments 3 and 4 rescale and respace the placement at every layout: both directions lay
    // out from the placement the text had before the change, so that a redo comes out as the
    // first run did, and undo ends on that placement exactly.
    text.SetPlacement(m_Placement, m_fSpacing);
    text.SetFitAttributes(m_HAlign, m_VAlign, m_Orientation, m_bReverse, m_Offset);
    if (!forward)
        text.SetPlacement(m_Placement, m_fSpacing);
    m_HAlign = hAlign;
    m_VAlign = vAlign;
    m_Orientation = orientation;
    m_bReverse = reverse;
    m_Offset = offset;
}

// ---- Deformation.

CSetDeformTextCmd::CSetDeformTextCmd(CEmbText* text, int kind, float rate, const CObList& objects)
    : CTextSwapCmd(text, MakeTextFormDeformed(text, kind, rate), objects) {}

void CSetDeformTextCmd::Swap(IEditDocument& document) {
    SwapIn(document);
    auto& target = static_cast<CEmbText&>(*m_pTarget);
    const auto& old = static_cast<const CEmbText&>(*m_pHeld);
    target.RecalcLayout();
    // The object coming back out of the command was untouched while it was held: its letters and
    // name-drop data are what it had, and a refit into its frame would only move it by the
    // rounding of the fit.
    if (!m_bPrepared && target.IsFrame()) {
        if (auto* deformed = dynamic_cast<CEmbDText*>(m_pTarget)) {
            deformed->AssignLetters(old.GetLetters(), old.GetLineStarts());
        } else {
            target.CopyLetters(old.GetLetters(), old.GetLineStarts());
            commands_internal::FitIntoFrame(target, nullptr);
        }
        target.CopyNameDropData(old);
    }
    m_bPrepared = TRUE;
    ReplaceAround(document);
}

void CSetDeformTextCmd::Apply(IEditDocument& document) { Swap(document); }

CClearDeformTextCmd::CClearDeformTextCmd(CEmbDText* text, const CObList& objects)
    : CSetDeformTextCmd(text, MakeTextFormUndeformed(text), objects) {}

void CClearDeformTextCmd::Apply(IEditDocument& document) {
    Swap(document);
    static_cast<CEmbText*>(m_pTarget)->RecalcLayout();
}

CDeformRateCmd::CDeformRateCmd(CEmbDText* text, float rate) : CEditCmd(text), m_fRate(rate) {}

void CDeformRateCmd::Do(CObList&) {
    auto& text = static_cast<CEmbDText&>(*m_pTarget);
    const float rate = text.GetDeformRate();
    text.SetDeformRate(m_fRate);
    m_fRate = rate;
}

CDeformArcRotateCmd::CDeformArcRotateCmd(CEmbDText* text, float angle) : CEditCmd(text), m_fAngle(angle) {}

void CDeformArcRotateCmd::Do(CObList&) { static_cast<CEmbDText&>(*m_pTarget).SetArcRotation(m_fAngle); }

void CDeformArcRotateCmd::Undo(CObList&) { static_cast<CEmbDText&>(*m_pTarget).SetArcRotation(-m_fAngle); }
