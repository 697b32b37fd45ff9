// The rules of monogram input: only the capitals 'A' to 'Z' (lower case raised, anything else
// refused), one to three letters, and the fixed layout by the number of letters with the
// position variants of the positional monogram fonts (ids 400 to 499: base code on the left,
// + 32 in the middle, + 64 on the right).
#pragma once

#include "editor/model/lettering/EmbText.h"

#include <string>

class CMonogramRules {
public:
    static constexpr int kMaxLetters = 3;

    struct Filtered {
        std::u16string kept;   // the accepted characters, raised to capitals
        BOOL changed = FALSE;  // a character was raised or refused
        BOOL refused = FALSE;  // a character was refused (the input beeps)
    };
    static Filtered FilterInput(const std::u16string& inserted);
    // Characters the input method composes (outside the single-byte range) are put back
    // without a beep.
    static BOOL HasDoubleByte(const std::u16string& text);

    static BOOL IsVariantFont(int fontId) { return fontId >= 400 && fontId <= 499; }
    // The variant codes and heights by the number of letters n: the recorded heights of an
    // edited monogram whose count did not change (sourceCount == n), else the monogram height H
    // for one or two letters and H x 8 / 11 for the outer two of three. n of 0 or over 3 changes
    // nothing.
    static void ApplyLayout(CLetterList& letters, int sourceCount, const float sourceHeights[3], float height);
    // A monogram object's variant codes back to the base capitals.
    static void MapBackCodes(CLetterList& letters);
    // The height the monogram's letters are measured by: the middle one of three, else the first.
    static float ReferenceHeight(const CLetterList& letters);
};
