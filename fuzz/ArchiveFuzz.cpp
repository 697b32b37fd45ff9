// The platform archive: object records of the core classes and of the stitch model's (point
// lists, stitch segments and lists, sewing figures, patterns, stamps) inside object collections,
// nested and referring back; value and string collections, strings in both forms, counts and class
// records, on both media.
//
// Input: a medium byte, then an archive that says itself what to read: each step is a step byte
// and the record it names. Whatever objects the steps made are stored again and read back, then
// freed as a program owning them would: the records it read, and with each collection the elements
// that collection made (the others it only names, as a collection may name a stitch list's
// segment, which the list owns).
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"
#include "fuzz/support/StitchSettings.h"

#include "fuzz/layouts/ArchiveLayout.h"

#include "stitch/model/Sew.h"

#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

namespace {

using ArchiveLayout::Step;

// What the harness owns after a load: the records it read, and, through each collection among
// them, the elements that collection made, each once. Asked while the archive is open.
std::vector<CObject*> Owned(const CArchive& ar, const std::vector<CObject*>& roots) {
    std::unordered_set<CObject*> seen;
    std::vector<CObject*> owned;
    std::vector<CObject*> pending(roots.begin(), roots.end());
    while (!pending.empty()) {
        CObject* object = pending.back();
        pending.pop_back();
        if (!object || !seen.insert(object).second)
            continue;
        owned.push_back(object);
        for (CObject* element : ar.GetMadeElements(object))
            pending.push_back(element);
    }
    return owned;
}

// Reads with run(ar), which adds the records it reads to roots, and tells what the harness owns
// afterwards, also when the reader refused the data part way.
template <class Run>
bool LoadOwning(Medium medium, std::span<const BYTE> bytes, std::vector<CObject*>& roots, std::vector<CObject*>& owned,
                Run run) {
    return LoadFrom(medium, bytes, [&](CArchive& ar) {
        try {
            run(ar);
        } catch (...) {
            owned = Owned(ar, roots);
            throw;
        }
        owned = Owned(ar, roots);
    });
}

void FreeAll(const std::vector<CObject*>& owned) {
    for (CObject* object : owned)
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
        case Step::StitchList: {
            // Kept like the records: later records may name its segments.
            auto sew = std::make_unique<CSew>();
            struct Keep {
                std::unique_ptr<CSew>& sew;
                std::vector<CObject*>& roots;
                ~Keep() { roots.push_back(sew.release()); }
            } keep{sew, roots};
            sew->Serialize(ar);
            break;
        }
        }
    }
}

} // namespace

int FuzzArchive(const uint8_t* data, size_t size) {
    // The forms of the stitch model's records, as a design load sets them on its archives.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    CFuzzInput input(data, size);
    const auto medium = input.Choice<Medium>(kMediumCount);

    std::vector<CObject*> roots, owned;
    LoadOwning(medium, input.Rest(), roots, owned, [&](CArchive& ar) { RunSteps(ar, roots); });

    // What was made stores again and reads back as as many objects.
    const auto stored = StoreOn(medium, [&](CArchive& ar) {
        for (CObject* object : roots)
            ar << object;
    });
    FUZZ_CHECK(stored.has_value());
    std::vector<CObject*> again, ownedAgain;
    const bool reread = LoadOwning(medium, *stored, again, ownedAgain, [&](CArchive& ar) {
        for (size_t i = 0; i < roots.size(); ++i) {
            bool created = false;
            CObject* object = ar.ReadObject(nullptr, &created);
            if (created)
                again.push_back(object);
        }
    });
    FUZZ_CHECK(reread);

    FreeAll(ownedAgain);
    FreeAll(owned);
    return 0;
}
