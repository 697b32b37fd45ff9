// Card images made by our own builder, cut to the bytes they use.
#include "fuzz/writers/Seeds.h"

#include "editor/model/io/cards/CardImage.h"

#include <algorithm>

namespace {

// Builds card images from small made-up designs and packs each into a list of runs, so that a seed
// holds the bytes in use and not the full 0x20000. CardSeedDesign fills one design with stitch
// codes, colour codes and previews. CardSeedImage has an image built from three such designs and
// turns it into records, or gives no bytes when the build fails. A record is three offset bytes
// and two length bytes, low byte first, then a kind: 0 is followed by the literal bytes, 1 by the
// one byte to repeat.
std::unique_ptr<CMExeEmb> CardSeedDesign(int colours, bool marker, bool extras) {
    auto design = std::make_unique<CMExeEmb>();
    std::vector<BYTE> codes = marker ? CardMarkerStitchData(colours) : std::vector<BYTE>{0xF0, 0x20, 0x03, 0x20, 0x03};
    if (!marker) {
        for (int c = 0; c < colours; ++c) {
            if (c > 0)
                codes.insert(codes.end(), {0xFE, 0xB0, 0x01});
            codes.insert(codes.end(), {0x05, 0x06, 0x7A, 0x03, 0x91, 0x20, 0x90, 0x0A});
        }
        codes.push_back(0xFF);
    }
    design->SetSew1Data(codes.data(), int(codes.size()));
    std::vector<BYTE> colourCodes;
    for (int c = 0; c < colours; ++c)
        colourCodes.push_back(BYTE(1 + c * 9));
    design->SetColor1Data(colourCodes.data(), colours);
    // One preview more than there are colours: 3 colours give 4 previews, filled with the bytes 0
    // to 3.
    for (int t = 0; t <= colours; ++t) {
        std::vector<BYTE> preview(CCardImage::PreviewSize, BYTE(t));
        design->AddFonts(preview.data(), int(preview.size()));
    }
    if (extras) {
        design->m_bDisplayData = TRUE;
        design->m_bThreadCode = TRUE;
        for (int c = 0; c < colours; ++c) {
            design->m_ThreadLCDData.push_back({});
            design->m_RGBValues.Add(DWORD(0x102030 * (c + 1)));
            design->m_ThreadCodeBytes.Add(BYTE(c));
            design->m_ThreadCodeWords.Add(WORD(300 + c));
        }
    }
    return design;
}

SeedBytes CardSeedImage(int machineClass, bool extras) {
    std::vector<std::unique_ptr<CMExeEmb>> owned;
    owned.push_back(CardSeedDesign(1, false, extras));
    owned.push_back(CardSeedDesign(3, extras, extras));
    owned.push_back(CardSeedDesign(2, false, extras));
    CardDesigns designs;
    // These are plain pointers, so owned has to keep the designs alive until BuildImage is done.
    for (const auto& d : owned)
        designs.push_back(d.get());
    CCardImage image;
    image.SetIdentity({"Seed", "Seed HD", "1.0", "2024/01/01 date"});
    const int size = 0x20000;
    int used = 0;
    if (!image.AllocImage(size) || !image.BuildImage(designs, size, used, machineClass))
        return {};
    // As runs: a byte repeated at least eight times is one run, and the blank stretches none.
    const std::vector<BYTE>& a = image.Image();
    SeedBytes runs;
    auto header = [&](size_t offset, size_t length, BYTE kind) {
        runs.insert(runs.end(), {BYTE(offset), BYTE(offset >> 8), BYTE(offset >> 16), BYTE(length), BYTE(length >> 8), kind});
    };
    size_t literal = 0;
    auto flush = [&](size_t end) {
        // A literal too long for the two length bytes is split: 70000 bytes become records of
        // 65535 and 4465.
        for (size_t from = literal; from < end; from += 0xFFFF) {
            const size_t length = std::min<size_t>(0xFFFF, end - from);
            header(from, length, 0);
            runs.insert(runs.end(), a.begin() + long(from), a.begin() + long(from + length));
        }
    };
    for (size_t i = 0; i < size_t(used);) {
        size_t j = i;
        while (j < size_t(used) && a[j] == a[i] && j - i < 0xFFFF)
            ++j;
        if (j - i >= 8) {
            flush(i);
            // A stretch of eight or more 0xFF gets no record, while a shorter one stays in the
            // literal around it.
            if (a[i] != 0xFF) {
                header(i, j - i, 1);
                runs.push_back(a[i]);
            }
            // Moves on even when no record was written; otherwise the next flush would store the
            // blank bytes as a literal.
            literal = j;
        }
        i = j;
    }
    flush(size_t(used));
    return runs;
}

} // namespace

SeedList CardImageSeeds() {
    return {{"class1", Compose({1}, CardSeedImage(1, false))},
            {"class4-sections", Compose({1}, CardSeedImage(4, true))},
            {"class0", Compose({0}, CardSeedImage(0, false))}};
}
