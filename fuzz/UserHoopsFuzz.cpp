// The user hoop file, which the editor reads from its settings folder by name: pairs of lines of
// sizes and a comment. Every hoop read is one the editor accepts.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/TempFolder.h"

#include "editor/document/WrkSheet.h"

#include <cstdint>
#include <span>
#include <string>

int FuzzUserHoops(const uint8_t* data, size_t size) {
    static const std::string path = fuzzfolder::Path() + "/uhi.txt";
    fuzzfolder::Write("uhi.txt", std::span(data, size));
    for (UserHoopInfo hoop : CWrkSheet::ReadUserHoops(path.c_str()))
        FUZZ_CHECK(CWrkSheet::ValidateUserHoop(&hoop));
    return 0;
}
