// The placement helpers letter figures share with the design objects: the range check of a
// placement read from a record and the rectangle test of a bound rectangle in a view.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

class CAffineTrans;
class ILetterView;

// Whether a placement read from a record takes 16-bit coordinates no farther than +-2^29 (and to
// numbers at all); records with any other are damaged.
bool IsPlacementInRange(const CAffineTrans& trans);
// Whether the bound rectangle meets the query rectangle, thin rectangles widened by four screen
// pixels of the view.
BOOL BoundIntersectsRect(const CRect& bound, const CRect& rect, const ILetterView& view);
