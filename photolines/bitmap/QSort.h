// The library's one sort: keys[low..high] in descending order, every exchange applied to values
// as well. Its partition is fixed (equal keys end in the order this partition leaves them), since
// the ranks of colours and strokes, and so the stitches, follow from it.
#pragma once

namespace toneplot {

void QSort(int low, int high, int* keys, int* values);

} // namespace toneplot
