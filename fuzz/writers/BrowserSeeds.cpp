// Seeds of the design browser's readers: native design files as the editor's writer writes them,
// each followed by a machine section of our block writer; and card blocks, a PEN design's and an
// ordinary one's.
#include "fuzz/writers/Seeds.h"

#include "browser/files/DesignListBlock.h"
#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <tuple>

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

// Design list blocks as the browser writes them: a copy and a cut of two designs on the clipboard,
// a drag of one; the form byte first.
SeedList DesignListBlockSeeds() {
    SeedList seeds;
    const std::vector<CString> two{"/home/user/Designs/rose.pes", "/home/user/Designs/big rose.dst"};
    for (const auto& [name, form, cut, paths] :
         {std::tuple{"copy", DesignListForm::Clipboard, FALSE, two}, std::tuple{"cut", DesignListForm::Clipboard, TRUE, two},
          std::tuple{"drag", DesignListForm::Drag, FALSE, std::vector<CString>{two[0]}}}) {
        SeedBytes bytes{SeedBytes::value_type(form == DesignListForm::Clipboard ? 0 : 1)};
        const auto block = MakeDesignListBlock(paths, form, cut);
        bytes.insert(bytes.end(), block.begin(), block.end());
        seeds.push_back({name, bytes});
    }
    return seeds;
}
