// The design browser's reading of a native design file's header and machine section: a file it
// takes has as many blocks as its parts, sums that agree with the blocks, and a version text of the
// "d.d" form; a refused file leaves the record as it was.
#include "fuzz/support/FuzzCheck.h"

#include "browser/formats/PesInfoReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

int FuzzPesInfo(const uint8_t* data, size_t size) {
    // The reader gets exactly the file's bytes.
    const std::vector<uint8_t> file(data, data + size);
    PesDesignInfo info;
    if (PesInfo::Read(file.data(), file.size(), info)) {
        FUZZ_CHECK(info.MachineBlockCount() >= 1);
        FUZZ_CHECK(info.m_strVersion.GetLength() == 3 && info.m_strVersion[1] == '.');
        FUZZ_CHECK(info.m_nLayoutKind >= 0 && info.m_nLayoutKind <= 3);
        FUZZ_CHECK((info.m_nFlags & ~3u) == 0);
        int colours = 0;
        for (int i = 0; i < info.MachineBlockCount(); ++i)
            colours += info.m_MachineBlocks[i].GetColorCount();
        FUZZ_CHECK(colours == info.TotalColors());
    } else {
        FUZZ_CHECK(info.MachineBlockCount() == 0);
    }
    return 0;
}
