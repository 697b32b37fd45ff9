// The data blocks other windows hand the editing view in a drag: the design browser's list of
// design paths and the import dialog's design extent. Both come from outside the editor, so they
// are read within their byte length only, and a list longer than the view takes is refused whole.
// Standard C++ only, so that the fuzz target and its seed writer need nothing else.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DroppedBlocks {

// More paths than this in one drop is no list a person dragged: nothing of it is taken.
constexpr size_t kMaxDroppedFiles = 1000;
// The import dialog's block: left, top, right, bottom as 32-bit little-endian values.
constexpr size_t kImportExtentBytes = 16;

// The design browser's block: each path ended by a zero byte, one more zero after the last.
// A last path not ended inside the block is left out, and an empty path ends the list. None when
// the list holds more than kMaxDroppedFiles paths.
inline std::optional<std::vector<std::string>> ReadDesignvaultPaths(const std::uint8_t* bytes, size_t size) {
    std::vector<std::string> paths;
    if (!bytes)
        return paths;
    const std::string_view block(reinterpret_cast<const char*>(bytes), size);
    size_t at = 0;
    while (at < block.size()) {
        const size_t end = block.find('\0', at);
        if (end == std::string_view::npos || end == at)
            break;
        if (paths.size() == kMaxDroppedFiles)
            return std::nullopt;
        paths.emplace_back(block.substr(at, end - at));
        at = end + 1;
    }
    return paths;
}

// The block as the browser writes it; empty paths and paths holding a zero are left out, since
// either would end the list early.
inline std::vector<std::uint8_t> WriteDesignvaultPaths(const std::vector<std::string>& paths) {
    std::vector<std::uint8_t> block;
    for (const std::string& path : paths) {
        if (path.empty() || path.find('\0') != std::string::npos)
            continue;
        block.insert(block.end(), path.begin(), path.end());
        block.push_back(0);
    }
    block.push_back(0);
    return block;
}

// Left, top, right, bottom in design units; none for a block shorter than 16 bytes.
inline std::optional<std::array<std::int32_t, 4>> ReadImportExtent(const std::uint8_t* bytes, size_t size) {
    if (!bytes || size < kImportExtentBytes)
        return std::nullopt;
    std::array<std::int32_t, 4> extent{};
    for (size_t i = 0; i < 4; ++i) {
        const std::uint32_t value = std::uint32_t(bytes[i * 4]) | std::uint32_t(bytes[i * 4 + 1]) << 8 |
                                    std::uint32_t(bytes[i * 4 + 2]) << 16 | std::uint32_t(bytes[i * 4 + 3]) << 24;
        extent[i] = std::int32_t(value);
    }
    return extent;
}

inline std::vector<std::uint8_t> WriteImportExtent(const std::array<std::int32_t, 4>& extent) {
    std::vector<std::uint8_t> block;
    for (std::int32_t value : extent)
        for (int shift = 0; shift < 32; shift += 8)
            block.push_back(std::uint8_t(std::uint32_t(value) >> shift));
    return block;
}

} // namespace DroppedBlocks
