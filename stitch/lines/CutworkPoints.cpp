/*
 * Creates, grows, copies and frees lists of packed points and arrays of such lists on the C heap.
 * Both adders grow the same way: when the count reaches the capacity, the elements are copied to a
 * larger block, and the old block is freed only afterwards, so a failed allocation leaves
 * everything as it was. Lists added to an array are freed with it and must not be freed
 * separately.
 */
#include "stitch/lines/CutworkPoints.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned kPointsGrowBy = 50;
constexpr unsigned kArrayGrowBy = 10;

// A new block of n elements holding the first count of old; null when memory runs out.
template <class T> T* Grown(const T* old, unsigned count, unsigned n) {
    T* block = static_cast<T*>(std::malloc(sizeof(T) * n));
    // An empty list may have a null block, so nothing is copied when count is 0.
    if (block && count)
        std::memcpy(block, old, sizeof(T) * count);
    return block;
}

} // namespace

extern "C" {

int cwIsEqualPoint(DWORD a, DWORD b) {
    return a == b;
}

cwPoints* cwAllocPoints(unsigned n) {
    // Zeroed memory is already a valid empty list: count and capacity are both 0, so the first
    // append grows it.
    auto* list = static_cast<cwPoints*>(std::calloc(1, sizeof(cwPoints)));
    if (!list || n == 0)
        return list;
    list->pPoints = static_cast<DWORD*>(std::malloc(sizeof(DWORD) * n));
    if (!list->pPoints) {
        std::free(list);
        return nullptr;
    }
    list->nMax = n;
    return list;
}

void cwFreePoints(cwPoints* list) {
    if (!list)
        return;
    std::free(list->pPoints);
    std::free(list);
}

int cwAddPoints(cwPoints* list, DWORD point) {
    if (list->nCount == list->nMax) {
        // A copy of 3 points has capacity 3, so its next append moves it to a block for 53.
        DWORD* block = Grown(list->pPoints, list->nCount, list->nMax + kPointsGrowBy);
        if (!block)
            return 0;
        std::free(list->pPoints);
        list->pPoints = block;
        list->nMax += kPointsGrowBy;
    }
    list->pPoints[list->nCount++] = point;
    return 1;
}

cwPoints* cwCopyPoints(const cwPoints* list) {
    if (!list || !list->pPoints || list->nCount == 0)
        return nullptr;
    cwPoints* copy = cwAllocPoints(list->nCount);
    if (!copy)
        return nullptr;
    std::memcpy(copy->pPoints, list->pPoints, sizeof(DWORD) * list->nCount);
    copy->nCount = list->nCount;
    return copy;
}

cwPointsArray* cwAllocPointsArray() {
    return static_cast<cwPointsArray*>(std::calloc(1, sizeof(cwPointsArray)));
}

void cwFreePointsArray(cwPointsArray* array) {
    if (!array)
        return;
    for (unsigned i = 0; i < array->nCount; ++i)
        cwFreePoints(array->ppPoints[i]);
    std::free(array->ppPoints);
    std::free(array);
}

int cwAddPointsArray(cwPointsArray* array, cwPoints* list) {
    if (array->nCount == array->nMax) {
        cwPoints** block = Grown(array->ppPoints, array->nCount, array->nMax + kArrayGrowBy);
        if (!block)
            return 0;
        std::free(array->ppPoints);
        array->ppPoints = block;
        array->nMax += kArrayGrowBy;
    }
    array->ppPoints[array->nCount++] = list;
    return 1;
}

} // extern "C"
