/*
 * Turns sizes, profile texts, stage numbers and file names into decisions, keeping no state
 * between calls. The save path uses several in turn: StageFileName proposes a name,
 * OutlineFormatList gives the filters, NormaliseSaveName finishes the chosen name and
 * FormatOfString turns the chosen filter back into a format number. Input that cannot be used
 * gives an empty optional or a default.
 */
#include "tracer/document/StageRules.h"

#include "tracer/common/PageSizes.h"

#include "platform/core/base/RectText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace StageRules {

std::optional<PictureSize> FitPictureSize(float w, float h, int bitsPerPixel) {
    // The negated form also turns away NaN, for which a plain test for 0 or less would be false.
    if (!(w > 0.0f) || !(h > 0.0f))
        return std::nullopt;
    const float limit = (bitsPerPixel == 15 || bitsPerPixel == 16) ? 512.0f : 1024.0f;
    PictureSize size{int(w), int(h), false};
    // At most one branch applies, and reducing is tried before enlarging. 2048 x 1024 becomes 1024
    // x 512 at 24 bits and 512 x 256 at 16 bits; 100 x 50 is enlarged to 128 x 64. Fractions are
    // cut off, not rounded.
    if (h * limit <= w * limit && w > limit) {
        size.width = int(limit);
        size.height = int(h * limit / w);
    } else if (w * limit < h * limit && h > limit) {
        size.height = int(limit);
        size.width = int(w * limit / h);
    } else if (w >= h && h < 64.0f) {
        size.height = 64;
        size.width = int(w * 64.0f / h);
    } else if (w < h && w < 64.0f) {
        size.width = 64;
        size.height = int(h * 64.0f / w);
    }
    size.changed = size.width != int(w) || size.height != int(h);
    return size;
}

std::optional<std::pair<int, int>> ParseSizePair(const CString& text) {
    // "0130 0180" gives 130 and 180. A first number of five digits would push the second past
    // character 5, so the text must keep to four digits.
    const auto first = RectText::FieldAt(text, 0);
    const auto second = RectText::FieldAt(text, 5);
    if (!first || !second)
        return std::nullopt;
    return std::make_pair(*first, *second);
}

PageChoice ChoosePage(const CString& stored, int storedMulti, int defaultMachine) {
    PageChoice page;
    if (stored.IsEmpty()) {
        page.multiSheet = defaultMachine == 1 ? 1 : 0;
        return page;
    }
    // multiSheet is settled first because the validity test takes it as an argument. A text that
    // fails the test leaves 100 x 100 but keeps the stored multiSheet.
    page.multiSheet = storedMulti ? 1 : 0;
    if (const auto pair = ParseSizePair(stored); pair && TracePages::IsValid(pair->first, pair->second, page.multiSheet != 0)) {
        page.width = pair->first;
        page.height = pair->second;
    }
    return page;
}

std::pair<float, float> ChooseCustomSize(const CString& stored) {
    const auto pair = ParseSizePair(stored);
    float w = 200.0f, h = 200.0f;
    if (pair) {
        // Each side is tested on its own: "0300 2000" gives 300 x 200, the second side falling
        // back to its default.
        if (pair->first >= 0 && pair->first <= 1000)
            w = float(pair->first);
        if (pair->second >= 0 && pair->second <= 1000)
            h = float(pair->second);
    }
    return {w, h};
}

// The order matters to the caller: RunSaveDialog builds its filters from this list and finds the
// id again by the filter's position. Width and height must match exactly, so 200 x 300 and 300 x
// 200 are different pages, and a page not named here gets 511 alone.
std::vector<unsigned> OutlineFormatList(bool custom, bool multi, int w, int h, bool jp) {
    auto is = [&](int a, int b) { return w == a && h == b; };
    if (custom) {
        std::vector<unsigned> list{511, 687, 685};
        if (!jp)
            list.push_back(684);
        return list;
    }
    if (!multi) {
        if (is(100, 100) || is(130, 180)) {
            std::vector<unsigned> list{511, 687, 685, 684, 683, 680};
            if (!jp)
                list.push_back(667);
            list.push_back(659);
            return list;
        }
        if (is(160, 260))
            return {511, 687, 685, 684, 683, 680};
        if (is(180, 300))
            return jp ? std::vector<unsigned>{511, 687, 685} : std::vector<unsigned>{511, 687, 685, 684};
        if (is(100, 180))
            return {511, 687, 686};
        if (is(200, 200) || is(200, 300))
            return jp ? std::vector<unsigned>{511} : std::vector<unsigned>{511, 687};
        if (is(100, 300) || is(150, 150))
            return {688};
        return {511};
    }
    if (is(45, 24))
        return {689};
    if (jp && (is(200, 200) || is(350, 350) || is(300, 100) || is(360, 200) || is(360, 60)))
        return {688};
    if (is(130, 60) || is(90, 80))
        return {511, 687, 686};
    if (is(130, 50))
        return {511, 687, 685, 684, 682};
    if (is(300, 200))
        return {511, 687, 685, 684, 681};
    return {511};
}

int FormatOfString(unsigned id) {
    switch (id) {
    case 659: return 1;
    case 667: return 2;
    case 680: return 6;
    case 683: return 7;
    case 681: return 8;
    case 682: return 9;
    case 684: return 10;
    case 685: return 11;
    case 686: return 12;
    case 687: return 15;
    case 688: return 19;
    case 689: return 21;
    default: return 18;
    }
}

namespace {

int ExtensionStart(const CString& path) {
    // A dot in a folder name starts no extension: in "/a.b/flower" the last slash lies after the
    // dot, so the answer is -1.
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > slash ? dot : -1;
}

} // namespace

CString StageExtension(int stage) {
    switch (stage) {
    case 1: return ".BMP";
    case 3: return ".VTL";
    case 5: return ".VTM";
    default: return CString();
    }
}

CString StageFileName(const CString& path, const CString& untitled, int type) {
    CString base = untitled;
    if (!path.IsEmpty()) {
        const int dot = ExtensionStart(path);
        base = dot >= 0 ? path.Left(dot) : path;
    }
    return base + (type == 1 ? ".BMP" : type == 3 ? ".VTL" : ".VTM");
}

CString WithStageExtension(const CString& path, int stage) {
    // Stage 6 has no extension here, so its path comes back unchanged, whereas StageFileName gives
    // type 6 ".VTM".
    const CString extension = StageExtension(stage);
    if (path.IsEmpty() || extension.IsEmpty())
        return path;
    const int dot = ExtensionStart(path);
    return (dot >= 0 ? path.Left(dot) : path) + extension;
}

std::optional<CString> NormaliseSaveName(const CString& name, int type) {
    CString result = name;
    // The old extension is cut before the length test, so a name of 259 characters ending in
    // ".vtl" shrinks to 255 and passes.
    if (result.GetLength() < 260 && result.GetLength() >= 4) {
        const CString tail = result.Right(4);
        if (tail.CompareNoCase(".vtl") == 0 || tail.CompareNoCase(".vtm") == 0 || tail.CompareNoCase(".bmp") == 0)
            result = result.Left(result.GetLength() - 4);
    }
    if (result.GetLength() >= 256)
        return std::nullopt;
    return result + (type == 1 ? ".BMP" : type == 3 ? ".VTL" : ".VTM");
}

int FileKindByName(const CString& path) {
    const int dot = ExtensionStart(path);
    if (dot < 0)
        return 1;
    const CString extension = path.Mid(dot);
    if (extension.CompareNoCase(".VTL") == 0)
        return 2;
    if (extension.CompareNoCase(".VTM") == 0)
        return 3;
    return 1;
}

bool IsKnownOutlineVersion(int version) {
    static constexpr int known[] = {10000, 20000, 35000, 36000, 37000, 40000, 50000, 55000, 56000,
                                    60000, 70000, 71000, 73000, 74000, 80000, 81000, 83000, 90000};
    return std::find(std::begin(known), std::end(known), version) != std::end(known);
}

std::optional<int> PackedPictureDepth(std::span<const std::uint8_t> bytes) {
    auto u16 = [&](std::size_t at) { return int(bytes[at]) | int(bytes[at + 1]) << 8; };
    if (bytes.size() < 4)
        return std::nullopt;
    const std::uint32_t header = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                                 std::uint32_t(bytes[3]) << 24;
    if (header == 12 && bytes.size() >= 12)
        return u16(10);
    // A header that fits in the data has at least 40 bytes here, so bytes 14 and 15 can be read.
    if (header >= 40 && header <= bytes.size())
        return u16(14);
    return std::nullopt;
}

} // namespace StageRules
