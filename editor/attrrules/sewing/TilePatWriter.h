// Writes a pattern file of the form CTilePatReader reads: the installation's own patterns and the
// fuzz seeds come from here. Version 30000, with the size value.
#pragma once

#include "stitch/patterns/TilePat.h"

#include <string>

namespace TilePatWriter {

// The file's text: a fill pattern (kind 0) with its pieces, or a motif (kind 1) with the first
// polyline of its first piece as its line.
std::string Format(const CTilePat& pattern, int kind);
// Written to path (CR LF line ends); the file exception on failure.
void Write(const char* path, const CTilePat& pattern, int kind);

} // namespace TilePatWriter
