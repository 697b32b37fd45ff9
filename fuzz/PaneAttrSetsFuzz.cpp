// The attribute-set files as the sewing-attribute pane and its set dialog take them, beyond the
// document's reading: the pane's stored set under the editor's and the tracing program's key sets,
// and the user's file as the dialog reads it whole, stores into it and deletes from it. The line
// run times stay at most 5, a stored set written reads back equal, and a file the dialog writes
// reads back with every set in place.
//
// Input: a byte choosing the set (low bits) and the key set (bit 7), then the file.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/attrrules/sewing/SewAttrSet.h"
#include "editor/model/attrrules/sewing/UserSetFile.h"

#include "editor/model/attrsets/AttrSetWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SetLines(const CSewAttrSet& set) {
    std::vector<std::string> lines;
    for (const AttrSetKey& key : AttrSetKeys())
        lines.push_back(CAttrSetWriter::KeyLine(key, set));
    return lines;
}

} // namespace

int FuzzPaneAttributeSets(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const BYTE choice = input.Byte();
    const int index = choice & 3;
    const CAttrSetKeySet keys =
        choice & 0x80 ? CAttrSetKeySet::TracingReader() : CAttrSetKeySet::PaneReader();
    static const std::string path = fuzzfolder::Path() + "/sastu.txt";
    fuzzfolder::Write("sastu.txt", input.Rest());

    CSewAttrSet set;
    if (set.LoadSet(path.c_str(), index, keys)) {
        for (const AttrSetKey& key : AttrSetKeys())
            if (key.flags & AttrSetRunTimeLimit)
                FUZZ_CHECK(set.GetNumber(key) <= kAttrSetMaxRunTime);
    }

    CUserSetFile file;
    const CUserSetFile::EReadResult read = file.Read(path.c_str());
    if (read != CUserSetFile::EReadResult::Read)
        return 0;
    const int count = file.Count();
    const int stored = file.Store("Fuzz", SetLines(set));
    FUZZ_CHECK(stored >= 1 && stored <= count + 1 && file.Count() >= count);
    static const std::string again = fuzzfolder::Path() + "/again.txt";
    file.Write(again.c_str());

    CUserSetFile back;
    FUZZ_CHECK(back.Read(again.c_str()) == CUserSetFile::EReadResult::Read);
    FUZZ_CHECK(back.Count() == file.Count() && back.FindExact("Fuzz") == stored);
    CSewAttrSet reread;
    FUZZ_CHECK(reread.LoadSet(again.c_str(), stored, CAttrSetKeySet::All()));
    FUZZ_CHECK(reread == set);

    FUZZ_CHECK(back.Delete(stored));
    back.Write(again.c_str());
    CUserSetFile after;
    FUZZ_CHECK(after.Read(again.c_str()) == CUserSetFile::EReadResult::Read);
    FUZZ_CHECK(after.Count() == back.Count());
    for (int n = 1; n <= after.Count(); ++n)
        FUZZ_CHECK(after.Name(n) == back.Name(n));
    return 0;
}
