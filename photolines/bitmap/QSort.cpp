#include "photolines/bitmap/QSort.h"

#include <utility>

// A Hoare partition around the middle key: the left part by recursion, the right part by going
// round again.
void toneplot::QSort(int low, int high, int* keys, int* values) {
    while (low <= high) {
        const int pivot = keys[(low + high) / 2];
        int i = low, j = high;
        for (;;) {
            while (keys[i] > pivot)
                ++i;
            while (pivot > keys[j])
                --j;
            if (i >= j)
                break;
            std::swap(keys[i], keys[j]);
            std::swap(values[i], values[j]);
            ++i;
            --j;
        }
        if (low < i - 1)
            QSort(low, i - 1, keys, values);
        if (j + 1 < high)
            low = j + 1;
        else
            break;
    }
}
