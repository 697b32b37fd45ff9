// What new texts, small texts and monograms take from the document besides their fonts and
// colours: the letters' sewing of each kind, and the values of a new text that no attribute-set
// key holds.
#pragma once

#include "editor/model/objects/base/PathAttributes.h"

// The sewing of new letters of one kind (texts or monograms). A letter sews as an outline does,
// so its keyed values are outline attributes; the two connection-point types are the text's.
struct CLetterSewDefaults {
    CPathAttributes m_Attr;
    int m_nLineConnectionPointType = 0;
    int m_nRegionConnectionPointType = 0;
};

// The values of a new text without a key, in the order the text input dialog and the text
// attribute pane read them: triples are text, small text, monogram; pairs text, monogram. What
// the unnamed ones mean is those readers' business.
struct CTextDefaults {
    int m_nFirst = 100;
    // Font ids: the profile's "FontType" (500 in the Japanese edition), "SmallFontType",
    // "MonogramFontType".
    int m_nFontType[3] = {0, 300, 400};
    // Letter heights, tenths of a millimetre; the text's is 150 in the Japanese edition.
    int m_nLetterSize[3] = {100, 50, 300};
    int m_nNewText[5] = {};
    int m_nInput[6] = {0, 100, 0, 0, 0, 0};
    float m_fInput = 30.0f;
    int m_nInputLast[2] = {};
    int m_nPairs[3][2] = {{1, 1}, {0, 0}, {1, 1}};
    int m_nPairAfterColors[2] = {0, 1};
    // After the fit-text settings.
    int m_nLast[4] = {0, 0, 1, 1};
};
