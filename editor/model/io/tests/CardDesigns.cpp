#include "editor/model/io/tests/CardDesigns.h"

#include "editor/model/io/cards/CardImage.h"

std::unique_ptr<CMExeEmb> MakeCardDesign(const CardDesignRecipe& recipe) {
    auto design = std::make_unique<CMExeEmb>();
    std::vector<BYTE> codes;
    if (recipe.marker) {
        codes = CardMarkerStitchData(recipe.colours);
        codes[1] = BYTE(recipe.width), codes[2] = BYTE(recipe.width >> 8);
        codes[3] = BYTE(recipe.height), codes[4] = BYTE(recipe.height >> 8);
    } else {
        codes = {0xF0, BYTE(recipe.width), BYTE(recipe.width >> 8), BYTE(recipe.height), BYTE(recipe.height >> 8)};
        for (int c = 0; c < recipe.colours; ++c) {
            if (c > 0)
                codes.insert(codes.end(), {0xFE, 0xB0, BYTE(c % 2 + 1)});
            for (int s = 0; s < 3 + (recipe.seed + c) % 5; ++s)
                codes.insert(codes.end(), {BYTE((s * 7 + recipe.seed) & 0x3F), BYTE((s * 3 + c) & 0x3F)});
        }
        codes.push_back(0xFF);
    }
    design->SetSew1Data(codes.data(), int(codes.size()));
    std::vector<BYTE> colours;
    for (int c = 0; c < recipe.colours; ++c)
        colours.push_back(BYTE(1 + (recipe.seed * 7 + c * 11) % 65));
    design->SetColor1Data(colours.data(), int(colours.size()));
    design->m_ThumbnailWidth = 6;
    design->m_ThumbnailHeight = 38;
    for (int t = 0; t <= recipe.colours; ++t) {
        std::vector<BYTE> image(CCardImage::PreviewSize);
        for (size_t i = 0; i < image.size(); ++i)
            image[i] = BYTE(i * 13 + t * 5 + recipe.seed);
        design->AddFonts(image.data(), int(image.size()));
    }
    if (recipe.display) {
        design->m_bDisplayData = TRUE;
        for (int c = 0; c < recipe.colours; ++c) {
            MExeEmbValues::LCDImage image{};
            for (size_t i = 0; i < image.size(); ++i)
                image[i] = BYTE(i + c * 3 + recipe.seed);
            design->m_ThreadLCDData.push_back(image);
            design->m_RGBValues.Add(DWORD(0x010203 * (c + 1) + recipe.seed));
        }
    }
    if (recipe.codes) {
        design->m_bThreadCode = TRUE;
        for (int c = 0; c < recipe.colours; ++c) {
            design->m_ThreadCodeBytes.Add(BYTE(c + 1));
            design->m_ThreadCodeWords.Add(WORD(100 * c + recipe.seed));
        }
    }
    return design;
}
