// The clipboard block as the editor pastes it, on a document without a window: its thread list,
// object block and sewing order. A refused block leaves nothing behind (the objects and groups it
// made are deleted; the lists are as they were); a block that was read is whole (its sewing order
// and groups name only its own objects) and copies again into a block that pastes the same.
//
// Input: the block.
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/Media.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/services/WindowlessServices.h"

#include <optional>
#include <span>
#include <unordered_set>

namespace {

struct CFuzzClipboardPaste {
    CFuzzClipboardPaste() : colData(SystemColorDB()), windowless(doc, 1033, colData) {
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
    }
    ~CFuzzClipboardPaste() {
        windowless.Services().pView->GetSelection().RemoveAll();
        windowless.Services().pView->GetSelectedGroups().RemoveAll();
        while (!groups.IsEmpty())
            delete static_cast<CGroupObject*>(groups.RemoveHead());
        while (!objects.IsEmpty())
            delete static_cast<CEmbObj*>(objects.RemoveHead());
        doc.DeleteContents();
    }
    CFuzzClipboardPaste(const CFuzzClipboardPaste&) = delete;
    CFuzzClipboardPaste& operator=(const CFuzzClipboardPaste&) = delete;

    bool Paste(std::span<const BYTE> bytes) {
        const bool read = LoadFrom(Medium::Memory, bytes,
                                   [&](CArchive& ar) { doc.ReadClipboardBlock(ar, objects, groups, elements); });
        if (!read)
            FUZZ_CHECK(objects.IsEmpty() && groups.IsEmpty() && elements.IsEmpty());
        return read;
    }
    // The pasted objects copied again, as the selection, in the order they were pasted in.
    std::optional<std::vector<BYTE>> Copy() {
        CObList& selection = windowless.Services().pView->GetSelection();
        CObList& selectedGroups = windowless.Services().pView->GetSelectedGroups();
        selection.RemoveAll();
        selection.AddTail(&objects);
        selectedGroups.RemoveAll();
        selectedGroups.AddTail(&groups);
        doc.m_SewOrderList.RemoveAll();
        doc.m_SewOrderList.AddTail(&elements);
        auto bytes = StoreOn(Medium::Memory, [&](CArchive& ar) { doc.WriteClipboardBlock(ar); });
        doc.m_SewOrderList.RemoveAll();
        return bytes;
    }

    CColData colData;
    CWindowlessDocServices host;
    CHoopdeskDoc doc;
    CWindowlessServices windowless;
    CObList objects;
    CObList groups;
    CSewOrderList elements;
};

void CheckClipboardWhole(const CFuzzClipboardPaste& paste) {
    std::unordered_set<const CObject*> objects;
    for (POSITION pos = paste.objects.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.insert(paste.objects.GetNext(pos)).second);
    for (POSITION pos = paste.elements.GetHeadPosition(); pos;)
        FUZZ_CHECK(objects.count(paste.elements.GetNext(pos).m_pObject));
    std::unordered_set<const CObject*> groups;
    for (POSITION pos = paste.groups.GetHeadPosition(); pos;)
        groups.insert(paste.groups.GetNext(pos));
    for (POSITION pos = paste.groups.GetHeadPosition(); pos;) {
        auto* group = static_cast<CGroupObject*>(paste.groups.GetNext(pos));
        CObList *members = nullptr, *subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        for (POSITION m = members->GetHeadPosition(); m;)
            FUZZ_CHECK(objects.count(members->GetNext(m)));
        for (POSITION g = subGroups->GetHeadPosition(); g;)
            FUZZ_CHECK(groups.count(subGroups->GetNext(g)));
    }
}

} // namespace

int FuzzClipboardBlock(const uint8_t* data, size_t size) {
    CFuzzClipboardPaste first;
    if (!first.Paste(std::span<const BYTE>(data, size)))
        return 0;
    CheckClipboardWhole(first);
    const auto copied = first.Copy();
    if (!copied)
        return 0;
    CFuzzClipboardPaste second;
    FUZZ_CHECK(second.Paste(*copied));
    CheckClipboardWhole(second);
    FUZZ_CHECK(second.objects.GetCount() == first.objects.GetCount());
    const auto again = second.Copy();
    FUZZ_CHECK(again.has_value() && *again == *copied);
    return 0;
}
