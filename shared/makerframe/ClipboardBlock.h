// The makers' clipboard blocks: a block of shared memory holding an archive of copied elements.
// Writing fills a new block; reading works on a copy of the block, so that the clipboard's own
// block is never changed, and any fault of the archive (a damaged or foreign block) gives FALSE.
// No windows: the clipboard itself is the caller's.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"

#include <cstddef>
#include <functional>

class CArchive;
class CDocument;

namespace makerclip {

// A copy of the block, as large as it is; null for no block or when it cannot be copied.
HGLOBAL CopyBlock(HGLOBAL block);
// A new block of what write stores (FALSE from write, or an exception, gives no block).
HGLOBAL MakeBlock(CDocument* document, const std::function<BOOL(CArchive& ar)>& write);
// Reads the block through read, given an archive over a copy of the block and the block's size
// in bytes; FALSE when the block cannot be copied or read throws.
BOOL ReadBlock(HGLOBAL block, CDocument* document, const std::function<void(CArchive& ar, size_t bytes)>& read);

} // namespace makerclip
