#include "editor/model/commands/ObjectListCmds.h"

#include "editor/model/commands/EditDocument.h"
#include "editor/model/commands/NameDropCmds.h"
#include "editor/model/commands/UndoManager.h"
#include "editor/model/commands/UndoPass.h"
#include "editor/model/commands/internal/Holes.h"
#include "editor/model/commands/internal/ListHelpers.h"
#include "editor/model/commands/internal/NameDropTexts.h"

#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/base/FittedText.h"
#include "editor/model/objects/path/EmbPath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CNewCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CDeleteCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CInsertCmdBase, CEditCmd)
IMPLEMENT_DYNAMIC(CInsertCmd, CInsertCmdBase)
IMPLEMENT_DYNAMIC(CInsert2Cmd, CInsertCmdBase)
IMPLEMENT_DYNAMIC(CMoveOnPathCmd, CEditCmd)
IMPLEMENT_DYNAMIC(CRegionsplitCmd, CEditCmd)

using commands_internal::RemoveEntriesOf;
using commands_internal::RemoveFromList;

namespace {

// A text that takes part in name drop: a name field that is neither a monogram nor a small text.
CEmbText* ObjectListNameDropText(CEmbObj* object) {
    auto* text = dynamic_cast<CEmbText*>(object);
    if (!text || !text->IsFrame() || text->IsMonogram() || dynamic_cast<CEmbSText*>(text))
        return nullptr;
    return text;
}

// The text shows the name the list's first text shows (the first name when that one shows none
// yet) and fits it into its frame; the index is kept unless the text is the list's only one.
void ShowFirstTextsName(CEmbText& text, const CEmbText& first, BOOL keepIndex) {
    // Without letters or frame letters there is nothing to show a name with or fit to a frame.
    if (text.GetLetterCount() == 0 || text.GetFrameLetters().empty())
        return;
    const int index = std::max(first.GetNameIndex(), 0);
    text.SetNameDropText(&text, index);
    text.UpdateFrame(nullptr);
    if (keepIndex)
        text.SetNameIndex(index);
}

} // namespace

// ---- CNewCmd

CNewCmd::CNewCmd(CEmbObj* object, const CWordArray* trimFlags) : CEditCmd(object) {
    if (trimFlags)
        m_TrimFlags.Copy(*trimFlags);
}

void CNewCmd::DoOnLists(IEditDocument& document) {
    document.GetObjList().AddTail(m_pTarget);
    CSewOrderList& own = *m_pTarget->GetSewOrderList();
    const int setting = document.GetDesignServices().Application().GetTrimSetting();
    INT_PTR i = 0;
    for (POSITION pos = own.GetHeadPosition(); pos; ++i) {
        CSewOrderElement& element = own.GetNext(pos);
        element.m_bThreadCut = i < m_TrimFlags.GetSize() ? int(m_TrimFlags[i]) : setting;
    }
    document.GetSewOrderList().AddTail(&own);

    // A name field with its own letters kept joins the name drop showing the name the others
    // show; one without them is switched on as the name-drop command does, and keeps its frame.
    CEmbText* text = ObjectListNameDropText(m_pTarget);
    if (!text)
        return;
    if (text->GetFrameLetters().empty()) {
        CNameDropCmd switchOn(text, 1);
        switchOn.Apply(document);
        if (text->GetFrameMode() != 0) {
            text->SetFrameMode(TRUE, text->GetFrameVPlacement(), text->GetFrameHPlacement());
            if (commands_internal::NameDropFormOf(*text) == commands_internal::NameDropForm::Deformed)
                commands_internal::RefitThroughPlainText(*text, TRUE);
            else
                commands_internal::FitIntoFrame(*text, nullptr);
        }
        return;
    }
    CObList& nameDrop = document.GetNameDropList();
    nameDrop.AddTail(text);
    ShowFirstTextsName(*text, *static_cast<CEmbText*>(nameDrop.GetHead()), nameDrop.GetCount() > 1);
}

// The object is taken out by identity: under the store's order it is the last object (and the
// last name-drop text), but whatever changed the lists meanwhile, the right one goes.
void CNewCmd::UndoOnLists(IEditDocument& document) {
    RemoveEntriesOf(document.GetSewOrderList(), m_pTarget);
    RemoveFromList(document.GetObjList(), m_pTarget);
    RemoveFromList(document.GetNameDropList(), m_pTarget);
}

void CNewCmd::AfterUndo(CUndoPass& pass) {
    if (!pass.HasSelectedTarget())
        pass.EmptySelection();
}

// ---- CDeleteCmd

CDeleteCmd::CDeleteCmd(CEmbObj* object, const CObList& objects) : CEditCmd(object) {
    const POSITION pos = objects.Find(object);
    if (!pos)
        AfxThrowInvalidArgException();
    POSITION previous = pos;
    objects.GetPrev(previous);
    m_pPrevious = previous ? static_cast<CEmbObj*>(objects.GetAt(previous)) : nullptr;
}

CDeleteCmd::~CDeleteCmd() = default;

void CDeleteCmd::DoOnLists(IEditDocument& document) {
    // The object following the recorded predecessor is the object itself under the store's order;
    // it is taken out by identity all the same.
    RemoveFromList(document.GetObjList(), m_pTarget);

    m_pDoughnut.reset();
    m_pFittedText.reset();
    if (auto* path = dynamic_cast<CEmbPath*>(m_pTarget)) {
        if (path->IsInDoughnut())
            m_pDoughnut = std::make_unique<DoughnutRecord>();
        if (path->IsDoughnutHole()) {
            m_pDoughnut->pOwner = path->GetDoughnutOwner();
            m_pDoughnut->pOwner->GetDoughnutHoles(m_pDoughnut->ownerHoles);
            CObList self;
            self.AddTail(path);
            m_pDoughnut->pOwner->ClearDoughnut(self);
        }
        if (path->HasDoughnutHoles()) {
            path->GetDoughnutHoles(m_pDoughnut->holes);
            path->ClearDoughnut(m_pDoughnut->holes);
        }
        if (CFittedText* text = path->GetFittedText()) {
            m_pFittedText = std::make_unique<FittedTextRecord>(FittedTextRecord{text, path});
            path->SetFittedText(nullptr);
        }
    } else if (auto* text = dynamic_cast<CFittedText*>(m_pTarget)) {
        // A text on a path: the path that carries it is found by its link to the text.
        CObList& objects = document.GetObjList();
        for (POSITION pos = objects.GetHeadPosition(); pos;) {
            auto* carrier = dynamic_cast<CEmbPath*>(objects.GetNext(pos));
            if (carrier && carrier->GetFittedText() == text) {
                m_pFittedText = std::make_unique<FittedTextRecord>(FittedTextRecord{text, carrier});
                carrier->SetFittedText(nullptr);
                break;
            }
        }
    }

    // Each entry is taken out where it stands, and its index kept. A name-drop text laid out with
    // another name before the undo changes the length of its region and line blocks, which begin
    // at its parts 0 and 1: the first entries of name-drop texts before each entry are counted to
    // correct its index then. (Counted for every entry: an outline's second region part, which
    // may stand past a line block, is placed by its own count, not by that of its region part.)
    CSewOrderList& order = document.GetSewOrderList();
    const CObList& nameDrop = document.GetNameDropList();
    m_Removed.clear();
    CSewOrderList& own = *m_pTarget->GetSewOrderList();
    for (POSITION ownPos = own.GetHeadPosition(); ownPos;) {
        const CSewOrderElement sought = own.GetNext(ownPos);
        int index = 0;
        int anchors = 0;
        for (POSITION pos = order.GetHeadPosition(); pos; ++index) {
            const POSITION at = pos;
            const CSewOrderElement& walked = order.GetNext(pos);
            if (walked == sought) {
                m_Removed.push_back({sought.m_nPart, index, walked.m_bThreadCut ? 1 : 0, anchors});
                order.RemoveAt(at);
                break;
            }
            if ((walked.m_nPart == 0 || walked.m_nPart == 1) && nameDrop.Find(walked.m_pObject))
                ++anchors;
        }
    }
    m_nRemaining = int(order.GetCount());

    CObList& nameDropList = document.GetNameDropList();
    m_bNameDrop = FALSE;
    m_pPreviousNameDrop = nullptr;
    for (POSITION pos = nameDropList.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        CObject* text = nameDropList.GetNext(pos);
        if (text == m_pTarget) {
            nameDropList.RemoveAt(at);
            m_bNameDrop = TRUE;
            break;
        }
        m_pPreviousNameDrop = static_cast<CEmbObj*>(text);
    }
}

void CDeleteCmd::UndoOnLists(IEditDocument& document) {
    CObList& objects = document.GetObjList();
    const POSITION previous = m_pPrevious ? objects.Find(m_pPrevious) : nullptr;
    if (previous)
        objects.InsertAfter(previous, m_pTarget);
    else
        objects.AddHead(m_pTarget);

    if (m_pDoughnut) {
        auto* path = static_cast<CEmbPath*>(m_pTarget);
        // Back at its place among the owner's holes, not behind them.
        if (m_pDoughnut->pOwner)
            commands_internal::RestoreHoles(*m_pDoughnut->pOwner, m_pDoughnut->ownerHoles);
        if (!m_pDoughnut->holes.IsEmpty())
            path->SetDoughnut(m_pDoughnut->holes);
    }
    if (m_pFittedText) {
        m_pFittedText->pPath->SetFittedText(m_pFittedText->pText);
        m_pFittedText->pText->RecalcLayout();
    }

    // The entries go back from the last removed to the first, each at the index it had, so that
    // every one stands exactly where it stood. Texts of the name-drop list laid out with another
    // name since have changed the count by d, half of it in their region blocks and half in their
    // line blocks, spread over the texts.
    CSewOrderList& order = document.GetSewOrderList();
    const CObList& nameDrop = document.GetNameDropList();
    const int d = int(order.GetCount()) - m_nRemaining;
    const int texts = int(nameDrop.GetCount());
    for (auto entry = m_Removed.rbegin(); entry != m_Removed.rend(); ++entry) {
        int index = entry->index;
        if (texts > 0)
            index += d * entry->nameDropAnchors / (2 * texts);
        CSewOrderElement element(m_pTarget, entry->part);
        element.m_bThreadCut = entry->trim == 1;
        // An index pushed below 0 by a shrunken name goes to the head, one past the end to the
        // tail.
        const POSITION at = index > 0 ? order.FindIndex(index) : order.GetHeadPosition();
        if (at)
            order.InsertBefore(at, element);
        else
            order.AddTail(element);
    }

    if (m_bNameDrop) {
        CObList& nameDropList = document.GetNameDropList();
        const POSITION at = m_pPreviousNameDrop ? nameDropList.Find(m_pPreviousNameDrop) : nullptr;
        CEmbText* text = ObjectListNameDropText(m_pTarget);
        const auto* first = nameDropList.IsEmpty() ? text : dynamic_cast<CEmbText*>(nameDropList.GetHead());
        if (at)
            nameDropList.InsertAfter(at, m_pTarget);
        else
            nameDropList.AddHead(m_pTarget);
        // Back with the name the others show now, which a name-drop step since may have changed.
        if (text && first)
            ShowFirstTextsName(*text, *first, TRUE);
    }
}

void CDeleteCmd::AfterUndo(CUndoPass& pass) {
    if (!pass.Facts().bHasNew)
        pass.SelectTarget(m_pTarget);
    if (pass.Facts().bHasSplit)
        pass.RememberObject(m_pTarget);
}

void CDeleteCmd::AfterRedo(CUndoPass& pass) {
    if (!pass.Facts().bHasInsert)
        pass.EmptySelection();
}

// ---- CInsertCmd, CInsert2Cmd

CInsertCmdBase::CInsertCmdBase(CEmbObj* object, CEmbObj* reference, int referencePart, int part, BOOL before,
                               int trim)
    : CEditCmd(object), m_pReference(reference), m_nReferencePart(referencePart), m_nPart(part), m_bBefore(before),
      m_nTrim(trim) {
    if (m_nReferencePart == -1 && !dynamic_cast<CEmbPath*>(object) && !dynamic_cast<CEmbPath*>(reference))
        m_nReferencePart = 0;
}

void CInsertCmdBase::DoOnLists(IEditDocument& document) {
    CObList& objects = document.GetObjList();
    m_bAddedObject = !objects.Find(m_pTarget);
    if (m_bAddedObject) {
        // A reference that is not in the list puts the object at the head or at the tail.
        const POSITION at = objects.Find(m_pReference);
        if (m_bBefore)
            objects.InsertBefore(at, m_pTarget);
        else
            objects.InsertAfter(at, m_pTarget);
    }

    CSewOrderList& order = document.GetSewOrderList();
    auto entryNextTo = [&](POSITION at, int part) {
        CSewOrderElement element(m_pTarget, part);
        element.m_bThreadCut = m_nTrim == -1 ? order.GetAt(at).m_bThreadCut : m_nTrim;
        return m_bBefore ? order.InsertBefore(at, element) : order.InsertAfter(at, element);
    };
    if (m_nReferencePart == -1) {
        // The walk goes on with the entry that followed the visited one, so it never visits the
        // entries it inserts.
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            const POSITION at = pos;
            const CSewOrderElement& walked = order.GetNext(pos);
            if (walked.m_pObject == m_pReference)
                entryNextTo(at, walked.m_nPart);
        }
        return;
    }
    const POSITION at = order.Find(CSewOrderElement(m_pReference, m_nReferencePart));
    if (!at)
        return;
    const int trim = m_nTrim == -1 ? order.GetAt(at).m_bThreadCut : m_nTrim;
    const POSITION added = entryNextTo(at, m_nPart);
    if (dynamic_cast<CEmbPath*>(m_pTarget)) {
        CSewOrderElement line(m_pTarget, 1), second(m_pTarget, 2);
        line.m_bThreadCut = second.m_bThreadCut = trim;
        order.InsertAfter(added, line);
        order.InsertAfter(added, second);
    }
}

void CInsertCmdBase::UndoOnLists(IEditDocument& document) {
    RemoveEntriesOf(document.GetSewOrderList(), m_pTarget);
    RemoveFromList(document.GetObjList(), m_pTarget);
}

void CInsertCmdBase::ReleaseWhenDiscardedUndone() {
    if (m_nPart == 0 && m_bAddedObject)
        ReleaseTarget();
}

CInsertCmd::CInsertCmd(CEmbObj* object, CEmbObj* reference, int referencePart, int part, BOOL before)
    : CInsertCmdBase(object, reference, referencePart, part, before, -1) {}

void CInsertCmd::AfterRedo(CUndoPass& pass) {
    pass.SelectTarget(m_pTarget);
    if (pass.Facts().bHasSplit)
        pass.RememberObject(m_pTarget);
}

CInsert2Cmd::CInsert2Cmd(CEmbObj* object, CEmbObj* reference, int referencePart, int trim, int part, BOOL before)
    : CInsertCmdBase(object, reference, referencePart, part, before, trim) {}

// ---- CMoveOnPathCmd

CMoveOnPathCmd::CMoveOnPathCmd(CFittedText* text, float change)
    : CEditCmd(text->GetTextObject()), m_pText(text), m_fChange(change) {}

void CMoveOnPathCmd::Do(CObList&) { m_pText->MoveAlongPath(m_fChange); }
void CMoveOnPathCmd::Undo(CObList&) { m_pText->MoveAlongPath(-m_fChange); }
