// The platform archive: object records of the core classes (object collections nested and
// referring back, value and string collections), strings in both forms, counts and class
// records, on both media.
//
// Input: a medium byte, then an archive that says itself what to read: each step is a step byte
// and the record it names. Whatever objects the steps made are stored again and read back, then
// freed by walking the collections, as a program owning them would.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"

#include "fuzz/layouts/ArchiveLayout.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace {

using ArchiveLayout::Step;

// Every object reachable from the roots through object collections, each once.
std::unordered_set<CObject*> Reachable(const std::vector<CObject*>& roots) {
    std::unordered_set<CObject*> seen;
    std::vector<CObject*> pending(roots.begin(), roots.end());
    while (!pending.empty()) {
        CObject* object = pending.back();
        pending.pop_back();
        if (!object || !seen.insert(object).second)
            continue;
        if (auto* array = dynamic_cast<CObArray*>(object)) {
            for (CObject* element : *array)
                pending.push_back(element);
        } else if (auto* list = dynamic_cast<CObList*>(object)) {
            for (POSITION pos = list->GetHeadPosition(); pos;)
                pending.push_back(list->GetNext(pos));
        }
    }
    return seen;
}

void FreeAll(const std::vector<CObject*>& roots) {
    for (CObject* object : Reachable(roots))
        delete object;
}

// Runs the steps until the archive ends or refuses; the objects made are added to roots.
void RunSteps(CArchive& ar, std::vector<CObject*>& roots) {
    while (ar.GetRemaining() > 0) {
        BYTE step = 0;
        ar >> step;
        switch (Step(step % ArchiveLayout::kStepCount)) {
        case Step::Object: {
            bool created = false;
            CObject* object = ar.ReadObject(nullptr, &created);
            if (created)
                roots.push_back(object);
            break;
        }
        case Step::ObArrayRecord: {
            bool created = false;
            CObject* object = ar.ReadObject(RUNTIME_CLASS(CObArray), &created);
            if (created)
                roots.push_back(object);
            break;
        }
        case Step::ObList: {
            // Read in place, as a document reads its own lists.
            auto list = std::make_unique<CObList>();
            struct Keep {
                std::unique_ptr<CObList>& list;
                std::vector<CObject*>& roots;
                ~Keep() { roots.push_back(list.release()); }
            } keep{list, roots};
            list->Serialize(ar);
            break;
        }
        case Step::String: {
            CString s;
            ar >> s;
            // The narrow form of what was read reads back the same.
            CString back;
            const auto bytes = StoreOn(Medium::Memory, [&](CArchive& out) { out << s; });
            FUZZ_CHECK(bytes && LoadFrom(Medium::Memory, *bytes, [&](CArchive& in) { in >> back; }));
            FUZZ_CHECK(back == s);
            break;
        }
        case Step::WideString: {
            CStringW s;
            ar >> s;
            CStringW back;
            const auto bytes = StoreOn(Medium::Memory, [&](CArchive& out) { out << s; });
            FUZZ_CHECK(bytes && LoadFrom(Medium::Memory, *bytes, [&](CArchive& in) { in >> back; }));
            FUZZ_CHECK(back == s);
            break;
        }
        case Step::Count:
            ar.ReadCount();
            break;
        case Step::Class: {
            UINT schema = 0;
            DWORD tag = 0;
            ar.ReadClass(nullptr, &schema, &tag);
            break;
        }
        case Step::ByteArray: {
            CByteArray bytes;
            bytes.Serialize(ar);
            break;
        }
        case Step::DWordArray: {
            CDWordArray words;
            words.Serialize(ar);
            break;
        }
        case Step::StringArray: {
            CStringArray strings;
            strings.Serialize(ar);
            break;
        }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);

    std::vector<CObject*> roots;
    LoadFrom(medium, input.Rest(), [&](CArchive& ar) { RunSteps(ar, roots); });

    // What was made stores again and reads back as as many objects.
    const auto stored = StoreOn(medium, [&](CArchive& ar) {
        for (CObject* object : roots)
            ar << object;
    });
    FUZZ_CHECK(stored.has_value());
    std::vector<CObject*> again;
    const bool reread = LoadFrom(medium, *stored, [&](CArchive& ar) {
        for (size_t i = 0; i < roots.size(); ++i) {
            bool created = false;
            CObject* object = ar.ReadObject(nullptr, &created);
            if (created)
                again.push_back(object);
        }
    });
    FUZZ_CHECK(reread);

    FreeAll(again);
    FreeAll(roots);
    return 0;
}
