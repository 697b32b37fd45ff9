// The font maker's clipboard block: the copied figures of one letter as the framework's archive
// of an object list of CFntPunch records, in a global memory block under the registered format
// "Glyphwright Version 9.0". Any program of the user can offer the format: only CFntPunch
// records are read, the list's count is held to the bytes there are, and a refused block leaves
// nothing behind.
#pragma once

#include "shared/letters/FntObj.h"

#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"

#include <memory>
#include <vector>

class CArchive;
class CDocument;

namespace glyphclip {

constexpr const char* kFormatName = "Glyphwright Version 9.0";

// The figures' object list; FALSE, nothing written, when a figure cannot be carried.
BOOL WriteFigures(CArchive& ar, const std::vector<CFntObj*>& figures);
// The figures of a block, new and the caller's; a damaged block raises the archive exception
// with nothing given. bytes is the block's size, which the list's count may not pass.
std::vector<std::unique_ptr<CFntObj>> ReadFigures(CArchive& ar, size_t bytes);

// A new GMEM_MOVEABLE block of the figures; null when they cannot be carried.
HGLOBAL MakeBlock(const std::vector<CFntObj*>& figures, CDocument* document);
// The figures of a block, read from a copy of it (the block is not freed); FALSE for a damaged
// one, with nothing given.
BOOL ReadBlock(HGLOBAL block, std::vector<std::unique_ptr<CFntObj>>& figures, CDocument* document);

} // namespace glyphclip
