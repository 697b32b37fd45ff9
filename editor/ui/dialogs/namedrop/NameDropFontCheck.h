// The font check of a name: whether a name field's font can sew every character of a name.
#pragma once

#include "platform/core/base/Types.h"

#include <string>

class CEmbText;
class CFontCatalogue;
class CTTFontList;

// TRUE when the name holds a character the text's font (that of its first letter) cannot sew: for
// a TrueType text one that no character set of the first letter's face writes, for an embroidery
// font one the font file has no letter for. Line breaks are no letters and always pass; a text
// without letters has no font and nothing fails.
BOOL HasUnsewableChar(const CEmbText& text, const std::u16string& name, const CFontCatalogue& catalogue,
                      CTTFontList& faces);
