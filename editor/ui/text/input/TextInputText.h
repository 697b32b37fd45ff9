// What the text and monogram input dialogs (and the template text editing) share about typed
// text: which keys type, face names without their vertical mark, and the passage between a
// text's letters with their line starts and the edit control's UTF-16 text, in which every
// character but a carriage return is one letter and a carriage return starts a new line.
#pragma once

#include "editor/model/lettering/EmbText.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <string>
#include <vector>

// The keys that produce text: Enter, space, digits, letters, the numeric pad, the OEM keys and
// the input method's key.
BOOL IsCharacterKey(UINT virtualKey);
// The face name without a leading '@' (the vertical variant of a face).
CString StripVerticalFacePrefix(const CString& face);
// The codes in letter order with a carriage return before each letter a line start names, and
// one at the end for each line start at or beyond the letter count.
std::u16string BuildTextString(const std::vector<WORD>& codes, const CLineStarts& lineStarts);
// The reverse: the codes of the characters that are not carriage returns, and for each carriage
// return the number of codes before it.
void SplitLineStarts(const std::u16string& text, std::vector<WORD>& codes, CLineStarts& lineStarts);
