// The older versions of the native design file: the design as one stitch-data object when
// writing, and the conversions a reader applies to the objects of old files.
#include "editor/document/HoopdeskDoc.h"

#include "editor/document/OldVersionBlocks.h"
#include "editor/lettering/EmbMText.h"
#include "editor/lettering/EmbText.h"
#include "editor/objects/base/EmbObj.h"
#include "editor/objects/path/EmbPath.h"
#include "editor/objects/punch/EmbPunch.h"
#include "editor/objects/stitchdata/EmbOne.h"

#include "stitch/expander/Expander2Enums.h"
#include "stitch/model/Mask.h"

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

// The deformed text is a lettering class still to land: until then no object of a read design is
// a text around a circle, and the conversion has nothing to convert.

void CHoopdeskDoc::ConvertCircleTexts(CObList&, CSewOrderList&, CObList&) {}
