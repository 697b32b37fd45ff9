// The user hoop file, which the editor reads from its settings folder by name: pairs of lines of
// sizes and a comment. Every hoop read is one the editor accepts, and the file the editor writes
// of them reads back the same hoops and writes the same file again.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/document/WrkSheet.h"

#include <cstdint>
#include <span>
#include <string>

int FuzzUserHoops(const uint8_t* data, size_t size) {
    static const std::string path = fuzzfolder::Path() + "/uhi.txt";
    fuzzfolder::Write("uhi.txt", std::span(data, size));
    const std::vector<UserHoopInfo> hoops = CWrkSheet::ReadUserHoops(path.c_str());
    for (UserHoopInfo hoop : hoops)
        FUZZ_CHECK(CWrkSheet::ValidateUserHoop(&hoop));
    static const std::string again = fuzzfolder::Path() + "/uhi-again.txt";
    static const std::string third = fuzzfolder::Path() + "/uhi-third.txt";
    FUZZ_CHECK(CWrkSheet::WriteUserHoops(again, hoops) == 0);
    const std::vector<UserHoopInfo> back = CWrkSheet::ReadUserHoops(again.c_str());
    FUZZ_CHECK(back == hoops);
    FUZZ_CHECK(CWrkSheet::WriteUserHoops(third, back) == 0);
    FUZZ_CHECK(fuzzfolder::Read("uhi-again.txt") == fuzzfolder::Read("uhi-third.txt"));
    return 0;
}
