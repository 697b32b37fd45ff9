// A folder of designs as a user's may hold, for the browser's benches and sessions: copies of a
// dozen varied designs in turn (300 to 20,000 stitches, one to eight threads, a fill-like walk of
// rows), written by our own DST and EXP writers.
#pragma once

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace variedfolder {

// A design of n stitches in `colours` threads, as the DST or EXP writer writes it.
inline std::vector<BYTE> VariedDesign(int n, int colours, bool exp) {
    CMorvSew design;
    CSew sew;
    const int perColour = n / colours + 1;
    for (int c = 0; c < colours; ++c) {
        CPoints points;
        for (int i = 0; i < perColour; ++i) {
            const int row = i / 40, along = i % 40;
            points.Add(CPoint(100 + c * 40 + (row % 2 ? 39 - along : along) * 25, 100 + row * 4 + (i * 7) % 3));
        }
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, UINT(1 + c), points, 1));
    }
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        if (exp)
            CExpFilter().Export(ar, &design);
        else
            CDstFilter().Export(ar, &design);
        ar.Close();
    }
    std::vector<BYTE> bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// count designs in the folder (made if missing), "design<i>.dst" or ".exp".
inline void WriteVariedFolder(const std::filesystem::path& folder, int count) {
    struct Kind {
        int stitches, colours;
        bool exp;
    };
    const Kind kinds[] = {{300, 1, false},  {900, 2, true},    {1500, 3, false}, {2500, 1, true},
                          {4000, 4, false}, {6000, 5, true},   {8000, 2, false}, {10000, 6, true},
                          {12000, 8, false}, {15000, 3, true}, {18000, 7, false}, {20000, 4, true}};
    std::vector<std::vector<BYTE>> designs;
    for (const Kind& kind : kinds)
        designs.push_back(VariedDesign(kind.stitches, kind.colours, kind.exp));
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        const std::size_t k = std::size_t(i) % designs.size();
        const std::filesystem::path name = folder / ("design" + std::to_string(i) + (kinds[k].exp ? ".exp" : ".dst"));
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(designs[k].data()), std::streamsize(designs[k].size()));
    }
}

} // namespace variedfolder
