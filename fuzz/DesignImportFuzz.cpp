// A native design file or a machine stitch block file imported into an open design, on a
// document without a window whose view adds what it is given as the editing view does. Whatever
// the bytes: the open design's objects are untouched, the read's state is put back (load version,
// tables, thread list), and either nothing was added or the design is whole with what was.
//
// Input: a choice byte (bit 0: the stitch block reader, else the native one; bit 1: the Japanese
// edition), the fit mode byte (0 to 2), then the file.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/services/WindowlessServices.h"

#include <unordered_set>

namespace {

// Selects what it is given, and takes the selection into the design as the new-object step does.
class CImportFuzzView : public CWindowlessView {
public:
    explicit CImportFuzzView(CHoopdeskDoc& doc) : m_Doc(doc) {}
    void ClearSelection() override {
        GetSelection().RemoveAll();
        GetSelectedGroups().RemoveAll();
    }
    void AddToSelection(CEmbObj* object, BOOL) override { GetSelection().AddTail(object); }
    void AddNewObjects(const CSewOrderList* newOrder) override {
        for (POSITION pos = GetSelection().GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(GetSelection().GetNext(pos));
            m_Doc.m_ObjList.AddTail(object);
            if (!newOrder)
                object->AppendSewOrderElements(m_Doc.m_SewOrderList);
        }
        if (newOrder) {
            m_Doc.m_SewOrderList.RemoveAll();
            m_Doc.m_SewOrderList.AddTail(const_cast<CSewOrderList*>(newOrder));
        }
        m_Doc.m_GroupList.AddTail(&GetSelectedGroups());
        ++m_nSteps;
    }
    int m_nSteps = 0;

private:
    CHoopdeskDoc& m_Doc;
};

void CheckImportWhole(CHoopdeskDoc& doc) {
    std::unordered_set<const CObject*> objects;
    for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.insert(doc.m_ObjList.GetNext(pos)).second);
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.count(doc.m_SewOrderList.GetNext(pos).m_pObject));
    for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetNext(pos));
        CObList *members = nullptr, *subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        for (POSITION m = members->GetHeadPosition(); m;)
            FUZZ_CHECK(objects.count(members->GetNext(m)));
    }
}

} // namespace

int FuzzDesignImport(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const BYTE choice = input.Byte();
    const int fitMode = input.Byte() % 3;
    const bool stitchBlock = (choice & 1) != 0;
    const int language = (choice & 2) ? IDesignApplication::LanguageJapanese : 1033;

    CColData colData(SystemColorDB());
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessApplication application(language, colData);
    CImportFuzzView view(doc);
    host.m_pDesignView = &view;
    doc.SetDocServices(host);
    doc.SetDesignServices(CDesignServices{&doc, &view, &application, nullptr});
    doc.DeleteContents();
    // The open design: one rectangle of its own, sewn as its parts say.
    auto* existing = new CEmbRect(doc.GetDesignServices(), CRect(0, 0, 300, 200), FALSE);
    doc.m_ObjList.AddTail(existing);
    existing->AppendSewOrderElements(doc.m_SewOrderList);
    const INT_PTR orderBefore = doc.m_SewOrderList.GetCount();
    doc.m_nLoadVersion = 90;

    int result = CHoopdeskDoc::kImportFailed;
    CPoint drop(1000, 1000);
    CRect target(500, 500, 1500, 1200);
    LoadFrom(Medium::DesignFile, input.Rest(), [&](CArchive& ar) {
        ar.m_pDocument = &doc;
        result =
            stitchBlock ? doc.ImportPecFile(ar, &drop) : doc.ImportPesFile(ar, nullptr, fitMode, &target);
    });
    FUZZ_CHECK(doc.m_nLoadVersion == 90 && doc.m_bSerializing == 0);
    FUZZ_CHECK(doc.m_TilePatArray.GetSize() == 0 && doc.m_MotifPatArray.GetSize() == 0 &&
               doc.m_FeatherPatArray.GetSize() == 0 && doc.m_EmbThreadColArray.GetSize() == 0);
    FUZZ_CHECK(doc.m_ObjList.GetHead() == existing);
    if (result != CHoopdeskDoc::kImportDone) {
        // Nothing of a failed read is left: no object, group, step or selection.
        FUZZ_CHECK(doc.m_ObjList.GetCount() == 1 && doc.m_GroupList.IsEmpty() && view.m_nSteps == 0);
        FUZZ_CHECK(doc.m_SewOrderList.GetCount() == orderBefore);
        FUZZ_CHECK(view.GetSelection().IsEmpty() && view.GetSelectedGroups().IsEmpty());
    } else {
        // A stitch file without stitches adds nothing and is no failure.
        FUZZ_CHECK(view.m_nSteps <= 1);
        CheckImportWhole(doc);
    }
    view.ClearSelection();
    doc.DeleteContents();
    return 0;
}
