// The machine stitch block: the native design file's form and the machine form with their
// per-colour extra blocks, or a long first sew block built from the data. What was read is then
// checked against every machine class and corrected for the Kx4 class as a card writer does,
// and it stores again and reads back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/MachineBlockRecords.h"
#include "fuzz/support/Media.h"

#include "fuzz/layouts/MachineBlockLayout.h"

#include "charts/MExeEmb.h"

namespace {

// The Kx4 correction and check, on a copy.
void CorrectForKx4(const CMExeEmb& block) {
    CMExeEmb corrected;
    if (!corrected.CopyMExeEmb(block))
        return;
    if (corrected.CorrectKx4Error()) {
        corrected.GetStitchCount();
        corrected.ChkKx4SewSizeLimit();
    }
    LONG cardTotal = 0;
    CSize area;
    corrected.ChkPesFormat(1, &cardTotal, area);
}

// What a card writer asks of a block, on copies.
void CheckForMachines(const CMExeEmb& block) {
    int width = 0, height = 0;
    block.GetEmbInfo(width, height);
    block.GetStitchCount();
    int level = 0;
    LONG total = 0;
    block.ChkQuillmereSewSizeLimit(&level);
    block.ChkKx6SewSizeLimit(&level);
    block.ChkKx6MidTotalSizeLimit();
    block.ChkKx3_Kx4MemcardVolumeLimit(&total);
    block.ChkKx5MemcardVolumeLimit(&total);
    for (WORD machineClass = 0; machineClass <= 5; ++machineClass) {
        CMExeEmb copy;
        if (!copy.CopyMExeEmb(block))
            return;
        LONG cardTotal = 0;
        CSize area;
        copy.ChkPesFormat(machineClass, &cardTotal, area);
    }
    CorrectForKx4(block);
}

} // namespace

int FuzzMachineBlock(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto form = input.Choice<MachineBlockLayout::Form>(MachineBlockLayout::kFormCount);
    const BYTE extras = input.Byte();

    CMExeEmb block;
    if (form == MachineBlockLayout::Form::Repeated) {
        const size_t length = MachineBlockLayout::kRepeatedLength + 256 * size_t(input.Byte());
        const auto codes = input.Rest();
        if (codes.empty())
            return 0;
        std::vector<BYTE> sew;
        sew.reserve(length + 1);
        while (sew.size() < length)
            sew.insert(sew.end(), codes.begin(),
                       codes.begin() + std::ptrdiff_t(std::min(codes.size(), length - sew.size())));
        sew.push_back(0xFF);
        block.SetSew1Data(sew.data(), int(sew.size()));
        const BYTE colours[] = {1, 5, 9, BYTE(extras % 100)};
        block.SetColor1Data(colours, int(extras % 4) + 1);
        CorrectForKx4(block);
        return 0;
    }

    if (!LoadFrom(Medium::DesignFile, input.Rest(),
                  [&](CArchive& ar) { SerializeMachineBlock(ar, block, form, extras); }))
        return 0;
    CheckForMachines(block);

    const auto stored =
        StoreOn(Medium::DesignFile, [&](CArchive& ar) { SerializeMachineBlock(ar, block, form, extras); });
    FUZZ_CHECK(stored.has_value());
    CMExeEmb back;
    FUZZ_CHECK(LoadFrom(Medium::DesignFile, *stored,
                        [&](CArchive& ar) { SerializeMachineBlock(ar, back, form, extras); }));
    FUZZ_CHECK(back.GetLabelName() == block.GetLabelName());
    for (int k = 0; k < CMExeEmb::kSewBlocks; ++k) {
        FUZZ_CHECK(back.GetSewBlock(k).codes == block.GetSewBlock(k).codes);
        FUZZ_CHECK(back.GetSewBlock(k).colors == block.GetSewBlock(k).colors);
        FUZZ_CHECK(back.GetSewBlock(k).flag == block.GetSewBlock(k).flag);
    }
    FUZZ_CHECK(back.m_Thumbnails == block.m_Thumbnails);
    return 0;
}
