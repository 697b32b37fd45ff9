/*
 * Builds a design for tests, with its contents computed from the spec, so that a test can work out
 * the bytes to expect. The colour count ties the parts together: the colour list, the images and
 * the optional display and thread code data are all sized by it.
 */
#include "editor/io/tests/CardDesigns.h"

#include "editor/io/CardImage.h"

std::unique_ptr<CMExeEmb> MakeCardDesign(const CardDesignSpec& spec) {
    auto design = std::make_unique<CMExeEmb>();
    std::vector<BYTE> codes;
    if (spec.marker) {
        codes = CardMarkerStitchData(spec.colours);
        // Width and height overwrite bytes 1 to 4, low byte first, the same places they have in
        // the codes built below.
        codes[1] = BYTE(spec.width), codes[2] = BYTE(spec.width >> 8);
        codes[3] = BYTE(spec.height), codes[4] = BYTE(spec.height >> 8);
    } else {
        codes = {0xF0, BYTE(spec.width), BYTE(spec.width >> 8), BYTE(spec.height), BYTE(spec.height >> 8)};
        for (int c = 0; c < spec.colours; ++c) {
            // Changes stand only between colours, and their last byte alternates 2, 1, 2.
            if (c > 0)
                codes.insert(codes.end(), {0xFE, 0xB0, BYTE(c % 2 + 1)});
            // The mask keeps stitch bytes at 63 or below, clear of the 0xFE and 0xFF codes.
            for (int s = 0; s < 3 + (spec.seed + c) % 5; ++s)
                codes.insert(codes.end(), {BYTE((s * 7 + spec.seed) & 0x3F), BYTE((s * 3 + c) & 0x3F)});
        }
        codes.push_back(0xFF);
    }
    design->SetSew1Data(codes.data(), int(codes.size()));
    std::vector<BYTE> colours;
    // Colours stay within 1 to 65 for a seed of 0 or more; seed 1 starts with 8, 19, 30.
    for (int c = 0; c < spec.colours; ++c)
        colours.push_back(BYTE(1 + (spec.seed * 7 + c * 11) % 65));
    design->SetColor1Data(colours.data(), int(colours.size()));
    design->m_ThumbnailWidth = 6;
    design->m_ThumbnailHeight = 38;
    // One image more than there are colours.
    for (int t = 0; t <= spec.colours; ++t) {
        std::vector<BYTE> image(CCardImage::PreviewSize);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = BYTE(i * 13 + t * 5 + spec.seed);
        design->AddFonts(image.data(), int(image.size()));
    }
    if (spec.display) {
        design->m_bDisplayData = TRUE;
        for (int c = 0; c < spec.colours; ++c) {
            MExeEmbValues::LCDImage image{};
            for (size_t i = 0; i < image.size(); ++i)
                image[i] = BYTE(i + c * 3 + spec.seed);
            design->m_ThreadLCDData.push_back(image);
            design->m_RGBValues.Add(DWORD(0x010203 * (c + 1) + spec.seed));
        }
    }
    if (spec.codes) {
        design->m_bThreadCode = TRUE;
        for (int c = 0; c < spec.colours; ++c) {
            design->m_ThreadCodeBytes.Add(BYTE(c + 1));
            design->m_ThreadCodeWords.Add(WORD(100 * c + spec.seed));
        }
    }
    return design;
}
