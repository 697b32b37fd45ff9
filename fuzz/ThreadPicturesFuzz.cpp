// Thread picture files (the digit glyphs and the brand pictures of the installation's colour
// folder): a file that does not read leaves its glyph or picture blank, and one that reads inks
// only what its rows hold.
//
// Input: a kind byte (even: a 7 x 11 glyph, odd: a 48 x 24 picture), then the file.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "editor/model/attrrules/colours/ThreadPictureSet.h"

#include <cstdint>

int FuzzThreadPictures(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const bool glyph = input.Byte() % 2 == 0;
    const auto rest = input.Rest();
    if (glyph) {
        CThreadPictureSet::Glyph out;
        const bool read = CThreadPictureSet::ReadDigitGlyph(rest.data(), rest.size(), out);
        for (BYTE row : out) {
            FUZZ_CHECK(read || row == 0);
            FUZZ_CHECK((row & 1) == 0); // the eighth pixel stays clear
        }
        return 0;
    }
    CThreadPictureSet::Picture out;
    if (!CThreadPictureSet::ReadPicture(rest.data(), rest.size(), out))
        for (BYTE b : out)
            FUZZ_CHECK(b == 0);
    return 0;
}
