// The one- and two-byte character codes that letters, fonts and text dialogs keep, and their
// UTF-16 through the code page of a font's character set.
#pragma once

#include "platform/core/base/Types.h"

// The code of the character at p: (lead << 8) | trail for a two-byte character, else the byte;
// 0 for a null pointer.
WORD MakeDbcsChar(const BYTE* p);
// The code page of a font character set; 0 (the program's code page) for any other set.
UINT CharsetToCodePage(BYTE charSet);
// The UTF-16 unit of a character code in the character set; symbol codes come back unchanged, and
// a code the code page cannot convert gives 0.
WORD CharToUnicode(WORD code, BYTE charSet);
