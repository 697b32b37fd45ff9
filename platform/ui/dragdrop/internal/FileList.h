// The shell's list of files (a DROPFILES block: a 20-byte header, then the paths, each ended by a
// zero, and one more zero), and its exchange with other programs as a list of file URLs
// (text/uri-list). Paths are in the program's code page. Internal.
#pragma once

#include "platform/core/memory/GlobalMemory.h"

#include <QList>
#include <QUrl>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FileList {

constexpr size_t kHeaderSize = 20;

struct Files {
    std::vector<std::string> paths;
    POINT point{0, 0};
    bool nonClient = false;
};

// The block's bytes: the narrow form, paths in the code page.
std::vector<BYTE> Write(const Files& files);
// A new global block of the list; null when there is not enough memory or it would be above the
// bound.
HGLOBAL MakeBlock(const Files& files);
// Reads a block of either form (narrow, or wide in UTF-16). Only bytes inside the block are read;
// a path not ended before the block ends is left out, and so are wide names that the code page
// cannot hold and empty names. None when the header is not one.
std::optional<Files> Read(std::string_view bytes);
// The list of a block by its handle (or by the address GlobalLock gave for it).
std::optional<Files> ReadBlock(const void* handleOrAddress);

// File URLs of the absolute paths; a name the system cannot take is left out.
QList<QUrl> ToUrls(const std::vector<std::string>& paths);
// The paths of the URLs that name files on this machine (no host, or localhost) by an absolute
// path, its bytes kept whatever it holds (SystemPath.h); others are left out.
std::vector<std::string> FromUrls(const QList<QUrl>& urls);

} // namespace FileList
