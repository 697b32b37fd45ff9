// The rules the font document applies to its letters: which figures count as outlines, their
// bounds, and the page a letter must fit to be left, browsed away from or saved.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class COneLetter;

namespace fontrules {

constexpr WORD kSpace = 32;
constexpr WORD kWideSpace = 0x3000;
constexpr WORD kLetterA = 65;
inline bool IsSpaceCode(WORD code) { return code == kSpace || code == kWideSpace; }

// The letter page, never changed.
inline CRect Page() { return CRect(0, 0, 900, 900); }

// The number of satin-column figures (the only figures a letter record keeps).
int OutlineCount(const COneLetter& letter);
inline bool HasOutlines(const COneLetter& letter) { return OutlineCount(letter) > 0; }
// The union of the figures' shape rectangles; empty without figures.
CRect OutlineBounds(const COneLetter& letter);
// Every figure's shape rectangle inside the page, edges included.
bool FitsPage(const COneLetter& letter);

// The Save As name: FALSE for a path of 260 characters or more, or of 256 or more once a final
// ".vgf" (any case) is cut off; else the path with ".vgf" in small letters.
BOOL NormalizeFontFileName(CString& path);

} // namespace fontrules
