// A proof of a built-in font, for people to look at: its letters set as a text, sewn, written to
// a DST file and drawn as stitches into a picture, in the build's report folder.
#pragma once

#include "editor/model/fonts/tools/BuiltInFonts.h"

#include <QString>

#include <utility>
#include <vector>

namespace builtinfonts {

// "<report folder>/<font file's stem>.dst" and ".png"; false when the text cannot be sewn or a
// file cannot be written.
bool WriteProof(const FontSpec& font, const std::vector<std::pair<WORD, COneLetter>>& letters, const QString& folder);

} // namespace builtinfonts
