// The character-set lookup of the font check: in which character set of a TrueType face a
// character can be written.
#pragma once

#include "platform/gdi/objects/GdiTypes.h"

#include <vector>

// TRUE at once for the symbol set (2). Otherwise the face's records (one per character set, in
// the font list's order) are tried: the first whose code page carries the character there and
// back unchanged gives font its lfCharSet. FALSE, font unchanged, when none does.
BOOL FindCharsetForChar(LOGFONTA& font, char16_t character, const std::vector<LOGFONTA>& faceRecords);
