// "FileList.txt" as another program may have left it in a link folder: every name read is a plain
// base name, listed once, and an append keeps them all and adds the new name at the end.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/io/linkfolders/LinkFolders.h"

#include <cstdint>
#include <set>
#include <span>
#include <string>

int FuzzFileList(const uint8_t* data, size_t size) {
    fuzzfolder::Write("FileList.txt", std::span(data, size));
    const CString folder = CString(fuzzfolder::Path().c_str()) + "/";
    CStringArray names;
    FUZZ_CHECK(ReadFileList(folder, names));
    std::set<std::string> seen;
    bool hadNew = false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        FUZZ_CHECK(IsPlainFileListName(names[i]));
        FUZZ_CHECK(seen.insert(names[i].Std()).second);
        hadNew = hadNew || names[i] == "new.pes";
    }
    CStringArray added;
    added.Add("new.pes");
    FUZZ_CHECK(AppendToFileList(folder, added));
    CStringArray after;
    FUZZ_CHECK(ReadFileList(folder, after));
    FUZZ_CHECK(after.GetSize() == names.GetSize() + (hadNew ? 0 : 1));
    FUZZ_CHECK(after[after.GetSize() - 1] == "new.pes");
    // The list written reads back with every name it held, in its order.
    for (INT_PTR i = 0, j = 0; i < names.GetSize(); ++i) {
        if (names[i] == "new.pes")
            continue;
        FUZZ_CHECK(after[j++] == names[i]);
    }
    return 0;
}
