// Seeds of the design browser's readers: native design files as the editor's writer writes them,
// each followed by a machine section of our block writer; and card blocks, a PEN design's and an
// ordinary one's.
#include "fuzz/writers/Seeds.h"

#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

namespace {

SeedBytes BrowserMachineSection(int parts) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        for (int i = 0; i < parts; ++i) {
            CMExeEmb block;
            block.SetSewData(0, {0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 3, 4, 0xFF});
            block.SetColorData(0, {BYTE(5 + i)});
            block.Serialize(ar);
        }
        ar.Close();
    }
    SeedBytes bytes(size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

} // namespace

SeedList PesInfoSeeds() {
    SeedList seeds;
    for (const Seed& native : NativeFileSeeds()) {
        // One of each header layout the reader knows: the hoop flag, the stored (turned) hoop
        // size, the custom page and section hoop, the rotate flag, the hoop index.
        if (native.name != "pes-0093" && native.name != "pes-0080" && native.name != "pes-0060" &&
            native.name != "pes-0030" && native.name != "pes-0001")
            continue;
        // The native file's target puts one choice byte first.
        SeedBytes file(native.bytes.begin() + 1, native.bytes.end());
        if (file.size() < 12)
            continue;
        const size_t offset = file.size();
        for (int i = 0; i < 4; ++i)
            file[size_t(8 + i)] = BYTE(offset >> (8 * i));
        Append(file, BrowserMachineSection(1));
        seeds.push_back({native.name + "-machine", file});
    }
    return seeds;
}

SeedList PenCardBlockSeeds() {
    return {{"pen-3", {3, 0xF0, 0x64, 0x00, 0x50, 0x00, 0xE0, 0x01, 0xB0, 0x01, 0x14, 0x00, 0xB0, 0x02, 0x6C, 0x00,
                       0xB0, 0x01, 0x14, 0x00, 0xFF}},
            {"ordinary", {1, 0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 3, 4, 0xFF}}};
}
