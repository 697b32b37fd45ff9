// The tracing document's rules without windows: the size a picture is offered at, the page
// settings read from the profile texts, the outline formats the save dialog offers for a page,
// the stage file names and the kind of a file by its name.
#pragma once

#include "platform/core/strings/String.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace StageRules {

// The size a picture of w x h pixels is brought to: the longer side at most limit (512 for 15- and
// 16-bit pictures, else 1024), the shorter at least 64. Nothing for a side of 0 or less: such a
// picture is no picture.
struct PictureSize {
    int width = 0;
    int height = 0;
    bool changed = false;
};
std::optional<PictureSize> FitPictureSize(float w, float h, int bitsPerPixel);

// The bit depth a packed DIB's header gives (another program's picture, the clipboard's), for the
// size rule: the info header's (40 bytes or longer) or the core header's (12 bytes); nothing for
// bytes that hold neither header whole. The rest is the imaging layer's to check.
std::optional<int> PackedPictureDepth(std::span<const std::uint8_t> bytes);

// A profile text "%04d %04d": the two numbers at characters 0 and 5, each read as
// RectText::FieldAt reads one. Nothing when either cannot be read.
std::optional<std::pair<int, int>> ParseSizePair(const CString& text);
// The page that a stored "sheetsize" gives for the list: a pair of the list stays, any other
// 100 x 100; without a stored text, multiSheet follows the default machine (1: the multi list).
struct PageChoice {
    int width = 100;
    int height = 100;
    int multiSheet = 0;
};
PageChoice ChoosePage(const CString& stored, int storedMulti, int defaultMachine);
// A custom size text: the numbers when both lie in 0..1000, else 200 x 200.
std::pair<float, float> ChooseCustomSize(const CString& stored);

// The string ids of the outline formats the save dialog offers for the page, in order.
std::vector<unsigned> OutlineFormatList(bool custom, bool multi, int width, int height, bool japanese);
// The format number a filter's string id chooses (511 and any other: 18).
int FormatOfString(unsigned stringId);

// The stage file name: the path without its extension (or the untitled name) with the type's
// extension (1 ".BMP", 3 ".VTL", any other ".VTM").
CString StageFileName(const CString& path, const CString& untitled, int type);
// The extension of a stage (1 ".BMP", 3 ".VTL", 5 ".VTM"); empty for the others.
CString StageExtension(int stage);
// The path with its extension replaced by the stage's; unchanged for an empty path or another stage.
CString WithStageExtension(const CString& path, int stage);
// A chosen save name made to end in the type's extension: an old ".vtl", ".vtm" or ".bmp" cut
// first; nothing when the name is too long (message 640).
std::optional<CString> NormaliseSaveName(const CString& name, int type);

// 2 ".VTL", 3 ".VTM" (any case); otherwise 1 (the caller asks the imaging layer whether it reads).
int FileKindByName(const CString& path);

// The version codes whose damaged files are "unreadable" (1300) rather than "newer" (1301).
bool IsKnownOutlineVersion(int version);

} // namespace StageRules
