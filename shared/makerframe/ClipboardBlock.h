// The programs' clipboard blocks: a block of shared memory holding an archive of copied elements.
// Writing fills a new block; reading works on a copy of the block, so that the clipboard's own
// block is never changed. A fault of the archive (a damaged or foreign block) gives FALSE to the
// makers; the editor has it passed on to its command, whose handler tells the user.
// No windows: the clipboard itself is the caller's.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/memory/GlobalMemory.h"

#include <cstddef>
#include <functional>

class CArchive;
class CDocument;

namespace makerclip {

enum class Faults { Answer, PassOn };

// A copy of the block, as large as it is; null for no block or when it cannot be copied.
HGLOBAL CopyBlock(HGLOBAL block);
// A new block, of the memory flags given, of what write stores (FALSE from write gives no block;
// so does an exception, which PassOn throws on after the archive is given up).
HGLOBAL MakeBlock(CDocument* document, const std::function<BOOL(CArchive& ar)>& write,
                  Faults faults = Faults::Answer, UINT flags = GMEM_MOVEABLE);
// Reads the block through read, given an archive over a copy of the block and the block's size
// in bytes; FALSE when the block cannot be copied, or when read throws (PassOn throws on).
BOOL ReadBlock(HGLOBAL block, CDocument* document, const std::function<void(CArchive& ar, size_t bytes)>& read,
               Faults faults = Faults::Answer);
// The same over a copy the caller made and hands over.
BOOL ReadOwnBlock(HGLOBAL copy, CDocument* document, const std::function<void(CArchive& ar, size_t bytes)>& read,
                  Faults faults = Faults::Answer);

} // namespace makerclip
