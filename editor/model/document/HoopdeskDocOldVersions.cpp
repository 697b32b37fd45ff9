// The older versions of the native design file: the design as one stitch-data object when
// writing, and the conversions a reader applies to the objects of old files.
#include "editor/model/document/HoopdeskDoc.h"

#include "editor/model/document/OldVersionBlocks.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include "stitch/expander/Expander2Enums.h"
#include "stitch/model/Mask.h"

#include <memory>
#include <vector>

namespace {

// The empty word array, object list and group list of the old blocks: a count of 0 each.
void WriteEmptyOldList(CArchive& ar) { ar.WriteCount(0); }

void WriteSingleObjectList(CArchive& ar, const CEmbOne* object) {
    ar.WriteCount(object ? 1 : 0);
    if (object)
        ar.WriteObject(object);
}

} // namespace

std::unique_ptr<CEmbOne> BuildSingleStitchObject(CHoopdeskDoc& doc) {
    // The parts as the machines sew them: the same assembly as the machine data, without
    // deciding the thread cuts again.
    CSew stitches;
    int scalable = 1;
    doc.ConvertObjectsToStitches(doc.m_SewOrderList, &stitches, &scalable, FALSE);
    if (stitches.GetSize() == 0)
        return nullptr;
    CRect box;
    stitches.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    auto object = std::make_unique<CEmbOne>(doc.GetDesignServices(), stitches, mask, scalable);
    if (doc.m_nSaveVersion == 10 && doc.IsDesignTurned90())
        object->Rotate(1000, 1000, 90.0f);
    return object;
}

void WriteSingleStitchObjectBlock(CHoopdeskDoc& doc, CArchive& ar) {
    const std::unique_ptr<CEmbOne> object = BuildSingleStitchObject(doc);
    WriteSingleObjectList(ar, object.get());
    WriteEmptyOldList(ar);
    WriteEmptyOldList(ar);
    if (doc.m_nSaveVersion == 40) {
        WriteEmptyOldList(ar);
        WriteEmptyOldList(ar);
    }
}

void WriteSingleStitchObjectLists(CHoopdeskDoc& doc, CArchive& ar, CObList& objects, CSewOrderList& order,
                                  BOOL flagLists) {
    std::unique_ptr<CEmbOne> object = BuildSingleStitchObject(doc);
    if (object) {
        for (int part = 0; part < object->GetPartCount(90); ++part)
            order.AddTail(CSewOrderElement(object.get(), part));
        objects.AddTail(object.release());
    }
    WriteSingleObjectList(ar, objects.IsEmpty() ? nullptr : static_cast<CEmbOne*>(objects.GetHead()));
    WriteEmptyOldList(ar);
    WriteEmptyOldList(ar);
    if (flagLists)
        for (int i = 0; i < 3; ++i)
            WriteEmptyOldList(ar);
    WriteEmptyOldList(ar);
    WriteEmptyOldList(ar);
}

void CHoopdeskDoc::BuildSewOrderFromObjects() {
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;)
        static_cast<CEmbObj*>(m_ObjList.GetNext(pos))->AppendSewOrderElements(m_SewOrderList);
}

void CHoopdeskDoc::UpdateObjectsOfKinds() {
    for (POSITION pos = m_ObjList.GetHeadPosition(); pos;) {
        CEmbObj* object = static_cast<CEmbObj*>(m_ObjList.GetNext(pos));
        if (auto* one = dynamic_cast<CEmbOne*>(object)) {
            one->GetSew();
        } else if (auto* text = dynamic_cast<CEmbText*>(object)) {
            text->GetSew();
        } else if (auto* punch = dynamic_cast<CEmbPunch*>(object)) {
            punch->GetStitches(StopNone);
        } else if (auto* path = dynamic_cast<CEmbPath*>(object)) {
            path->GetRegionStitches(StopNone);
            path->GetLineStitches(StopNone);
            path->GetRegion2Stitches(StopNone);
        }
    }
}

BOOL CHoopdeskDoc::AppendObject(CEmbObj* object) {
    m_ObjList.AddTail(object);
    return TRUE;
}

// A monogram of an older design whose last letter was a frame ornament: the ornament becomes a
// punched object of the document in the letter's sewing-order place.
void CHoopdeskDoc::FixMonogramFrames(CObList& objects, CSewOrderList&) {
    // The split appends to the list; what it appends is no monogram.
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* monogram = dynamic_cast<CEmbMText*>(static_cast<CEmbObj*>(objects.GetNext(pos))))
            monogram->SplitOrnament();
}

// Texts laid around a circle in "0080" files become texts fitted to a circle path: the circle is
// the arc the deformed text covered, and the text takes the deformed text's place everywhere.
void CHoopdeskDoc::ConvertCircleTexts(CObList& objects, CSewOrderList& order, CObList& groups) {
    std::vector<CEmbDText*> deformed;
    for (POSITION pos = objects.GetHeadPosition(); pos;)
        if (auto* text = dynamic_cast<CEmbDText*>(static_cast<CEmbObj*>(objects.GetNext(pos))))
            if (CEmbDText::IsArcKind(text->GetDeformKind()))
                deformed.push_back(text);

    for (CEmbDText* text : deformed) {
        text->BuildArcForPathText();
        // An arc the text could not build (a radius or centre out of range) leaves the text as
        // it was read.
        const CEmbCirc* arc = text->GetArcCircle();
        if (!arc)
            continue;
        auto circle = std::make_unique<CEmbCirc>(*arc);
        const BOOL reverse = text->GetDeformKind() == CEmbDText::kArcDown ? TRUE : FALSE;
        auto fitted = std::make_unique<CEmbAText>(*text, 1, 0, 0, reverse, circle.get());
        circle->SetFittedText(fitted.get());
        fitted->RecalcLayout();

        // The circle's parts come first where the text stood; a text missing from the sewing
        // order gets its circle's parts at the end.
        POSITION first = nullptr;
        for (POSITION pos = order.GetHeadPosition(); pos && !first; order.GetNext(pos))
            if (order.GetAt(pos).m_pObject == text)
                first = pos;
        const CSewOrderList& circleParts = *circle->GetSewOrderList();
        for (POSITION pos = circleParts.GetHeadPosition(); pos;) {
            CSewOrderElement element = circleParts.GetNext(pos);
            element.m_bThreadCut = 1;
            if (first)
                order.InsertBefore(first, element);
            else
                order.AddTail(element);
        }
        for (POSITION pos = order.GetHeadPosition(); pos;) {
            CSewOrderElement& element = order.GetNext(pos);
            if (element.m_pObject == text)
                element.m_pObject = fitted.get();
        }

        for (POSITION pos = groups.GetHeadPosition(); pos;)
            ReplaceGroupMember(static_cast<CGroupObject*>(groups.GetNext(pos)), text, circle.get(), fitted.get());
        for (POSITION pos = m_NameDropList.GetHeadPosition(); pos;) {
            const POSITION at = pos;
            if (m_NameDropList.GetNext(pos) == text)
                m_NameDropList.SetAt(at, fitted.get());
        }

        objects.AddTail(circle.release());
        objects.AddTail(fitted.release());
        objects.RemoveAt(objects.Find(text));
        delete text;
    }
}

void CHoopdeskDoc::ReplaceGroupMember(CGroupObject* group, CEmbObj* old, CEmbObj* added, CEmbObj* replacement) {
    CObList* members = nullptr;
    CObList* subGroups = nullptr;
    group->GetMemberLists(&members, &subGroups);
    // Copies: the group replaces its own lists with what it is given.
    CObList newMembers, newGroups;
    newGroups.AddTail(subGroups);
    BOOL found = FALSE;
    for (POSITION pos = members->GetHeadPosition(); pos;) {
        CObject* member = members->GetNext(pos);
        if (member == old) {
            member = replacement;
            found = TRUE;
        }
        newMembers.AddTail(member);
    }
    if (found) {
        newMembers.AddTail(added);
        group->SetMembers(newMembers, newGroups);
    }
    for (POSITION pos = newGroups.GetHeadPosition(); pos;)
        ReplaceGroupMember(static_cast<CGroupObject*>(newGroups.GetNext(pos)), old, added, replacement);
}
