// The native design file as the editor opens it, on a document without a window: header, tables,
// objects, groups, sewing order and the conversions of old versions. Whatever the bytes, the read
// ends with the serialisation state put back and the tables empty; a design that was read is whole
// (everything its sewing order, groups and name-drop list name is one of its objects); and a design
// that was read saves in the newest layout, reads back and saves the same bytes again.
//
// Input: a language byte (odd: the Japanese edition), then the file.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/services/WindowlessServices.h"

#include <optional>
#include <unordered_set>

namespace {

struct CFuzzDocument {
    explicit CFuzzDocument(int language) : colData(SystemColorDB()), windowless(doc, language, colData) {
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
    }
    ~CFuzzDocument() { doc.DeleteContents(); }

    bool Read(std::span<const BYTE> bytes) {
        const bool read = LoadFrom(Medium::DesignFile, bytes, [&](CArchive& ar) { doc.Serialize(ar); });
        FUZZ_CHECK(doc.m_bSerializing == 0);
        FUZZ_CHECK(doc.m_TilePatArray.GetSize() == 0 && doc.m_MotifPatArray.GetSize() == 0 &&
                   doc.m_FeatherPatArray.GetSize() == 0 && doc.m_EmbThreadColArray.GetSize() == 0);
        if (!read) {
            // The framework's open empties what a failed read left.
            doc.DeleteContents();
            return false;
        }
        return host.m_nOpenFailures == 0;
    }
    std::optional<std::vector<BYTE>> Write() {
        doc.m_nSaveVersion = 90;
        return StoreOn(Medium::DesignFile, [&](CArchive& ar) { doc.Serialize(ar); });
    }

    CColData colData;
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices windowless;
};

void CheckWhole(CHoopdeskDoc& doc) {
    std::unordered_set<const CObject*> objects;
    for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.insert(doc.m_ObjList.GetNext(pos)).second);
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.count(doc.m_SewOrderList.GetNext(pos).m_pObject));
    for (POSITION pos = doc.m_NameDropList.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.count(doc.m_NameDropList.GetNext(pos)));
    std::unordered_set<const CObject*> groups;
    for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;)
        groups.insert(doc.m_GroupList.GetNext(pos));
    for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetNext(pos));
        CObList *members = nullptr, *subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        for (POSITION m = members->GetHeadPosition(); m;)
            FUZZ_CHECK(objects.count(members->GetNext(m)));
        for (POSITION g = subGroups->GetHeadPosition(); g;)
            FUZZ_CHECK(groups.count(subGroups->GetNext(g)));
        // The groups form a tree: the way up from any group ends.
        int depth = 0;
        for (CGroupObject* up = group; up; up = up->GetParentGroup())
            FUZZ_CHECK(++depth <= doc.m_GroupList.GetCount());
    }
}

} // namespace

int FuzzNativeFile(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const int language = input.Byte() % 2 ? IDesignApplication::LanguageJapanese : 1033;
    CFuzzDocument first(language);
    if (!first.Read(input.Rest()))
        return 0;
    CheckWhole(first.doc);

    const auto written = first.Write();
    FUZZ_CHECK(written.has_value());
    CFuzzDocument second(language);
    FUZZ_CHECK(second.Read(*written));
    CheckWhole(second.doc);
    const auto again = second.Write();
    FUZZ_CHECK(again.has_value() && *again == *written);
    return 0;
}
