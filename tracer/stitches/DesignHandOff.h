// The design as the editor takes it: its extent at the natural scale, and the hand-off block (the
// thread count, the threads, the stitch list with colours as indexes into those threads) written
// at the scale the editor asks for. Both discard the kept stitch list afterwards, since the next
// preview must build at the natural scale again.
#pragma once

#include "platform/core/base/Rect.h"

#include <cstddef>

class CArchive;
class CColData;
class CDesignStitches;
class CEmbThreadCol;
class CEmbThreadColArray;

namespace DesignHandOff {

// The largest block the editor accepts; a larger design is refused, never cut short.
inline constexpr size_t kMaxBlockBytes = size_t(256) << 20;

// 1 with the stitches' bounding rectangle at scale 500 (feeds included); 2 when an object cannot be
// divided (rectangle empty); 0 when no stitch list can be built.
int GetDesignExtent(CDesignStitches& stitches, CRect& rect);

// 1 when the block was written into the archive; 0 when there is no design, an object cannot be
// divided, the block would pass kMaxBlockBytes or writing failed. The colour list is the
// document's hand-off list, empty before and after.
int WriteDesignForHoopdesk(CDesignStitches& stitches, CArchive& ar, int scale, const CColData& colData,
                           CEmbThreadColArray& colours);

// Every element destroyed, the storage freed.
void ClearHandoffColors(CEmbThreadColArray& colours);

// Stores the thread at the index, growing the list to index + 1 when it is past the end; a
// negative index raises the invalid-argument exception.
void SetColorAt(CEmbThreadColArray& colours, int index, const CEmbThreadCol& thread);

} // namespace DesignHandOff
