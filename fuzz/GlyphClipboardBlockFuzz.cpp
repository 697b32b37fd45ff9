// The font maker's clipboard block, which any program of the user may put under its format: the
// figures read are new CFntPunch objects, a refused block leaves nothing behind, and the figures
// read copy again into a block that reads back equal.
//
// Input: the block.
#include "fuzz/support/FuzzCheck.h"

#include "fontmaker/model/GlyphClipboard.h"

#include "shared/letters/FntPunch.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"
#include "platform/core/memory/GlobalMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<BYTE> FigureRecord(CFntObj& figure) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        figure.Serialize(ar);
        ar.Close();
    }
    const UINT size = UINT(file.GetLength());
    BYTE* data = file.Detach();
    std::vector<BYTE> bytes(data, data + size);
    std::free(data);
    return bytes;
}

} // namespace

int FuzzGlyphClipboardBlock(const uint8_t* data, size_t size) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return 0;
    if (size > 0) {
        std::memcpy(GlobalLock(block), data, size);
        GlobalUnlock(block);
    }
    std::vector<std::unique_ptr<CFntObj>> read;
    const BOOL ok = glyphclip::ReadBlock(block, read, nullptr);
    GlobalFree(block);
    if (!ok) {
        FUZZ_CHECK(read.empty());
        return 0;
    }
    FUZZ_CHECK(2 * read.size() <= size);
    std::vector<CFntObj*> figures;
    for (const auto& figure : read) {
        FUZZ_CHECK(figure->GetRuntimeClass() == RUNTIME_CLASS(CFntPunch));
        figures.push_back(figure.get());
    }
    HGLOBAL again = glyphclip::MakeBlock(figures, nullptr);
    FUZZ_CHECK(again != nullptr);
    std::vector<std::unique_ptr<CFntObj>> back;
    FUZZ_CHECK(glyphclip::ReadBlock(again, back, nullptr));
    GlobalFree(again);
    FUZZ_CHECK(back.size() == read.size());
    for (size_t i = 0; i < read.size() && i < back.size(); ++i)
        FUZZ_CHECK(FigureRecord(*read[i]) == FigureRecord(*back[i]));
    return 0;
}
