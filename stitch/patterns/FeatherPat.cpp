/*
 * Fills a word array from a fixed table of percent rows, compares such arrays, and looks them up
 * in a table of distinct patterns. The lookup returns the table's size when nothing matches, and
 * fetching at that index leaves the target alone, so a failed lookup can be passed straight on.
 * Rows made here have ValueCount values, but an archived pattern can have another length, so
 * comparison checks the length first.
 */
#include "stitch/patterns/FeatherPat.h"

#include "platform/core/archive/Archive.h"

#include <algorithm>
#include <array>

namespace {

using Row = std::array<WORD, CFeatherPat::ValueCount>;
// Entry 0 is the default row, entry n preset n.
constexpr std::array<Row, CFeatherPat::PresetCount + 1> presets = {{
    {60, 10, 80, 50, 0, 50, 90, 40, 70, 20, 100, 30, 60, 10, 80, 50, 0, 50, 90, 40, 70, 20, 100, 30},
    {90, 0, 60, 10, 100, 20, 80, 0, 90, 10, 100, 30, 50, 0, 80, 40, 100, 10, 90, 0, 70, 50, 100, 20},
    {60, 30, 70, 50, 80, 40, 50, 20, 60, 30, 90, 0, 70, 40, 50, 30, 80, 50, 60, 20, 70, 40, 100, 10},
    {90, 40, 80, 70, 100, 50, 90, 20, 70, 60, 100, 10, 80, 40, 90, 70, 100, 50, 90, 0, 80, 60, 100, 30},
    {30, 0, 50, 20, 70, 10, 40, 0, 60, 10, 100, 20, 30, 0, 50, 30, 80, 10, 40, 20, 60, 0, 90, 10},
    {23, 65, 7, 27, 36, 25, 99, 32, 94, 18, 86, 3, 0, 63, 49, 27, 81, 9, 45, 64, 98, 66, 79, 56},
    {56, 19, 81, 59, 48, 35, 90, 83, 75, 17, 86, 71, 51, 30, 1, 9, 36, 14, 16, 99, 45, 12, 0, 0},
    {90, 74, 54, 90, 60, 44, 81, 32, 56, 17, 86, 38, 1, 99, 54, 91, 93, 20, 89, 34, 92, 58, 22, 45},
    {22, 28, 28, 21, 72, 54, 72, 83, 37, 16, 87, 6, 52, 66, 7, 73, 49, 26, 60, 69, 39, 3, 43, 90},
    {55, 83, 1, 53, 84, 64, 63, 33, 18, 16, 87, 74, 2, 33, 60, 55, 5, 31, 32, 3, 87, 49, 65, 34},
    {100, 100, 100, 100, 0, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0},
    {0, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 100, 100, 100, 100, 0, 0, 0, 0, 100, 100, 100, 100},
    {100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100, 0, 0, 0, 0, 0, 0, 100, 100, 100, 100, 100, 100},
    {100, 75, 50, 25, 0, 25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75},
    {0, 25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75, 100, 75, 50, 25, 0, 25, 50, 75, 100, 75, 50, 25},
    {100, 83, 66, 50, 33, 16, 0, 16, 33, 50, 66, 83, 100, 83, 66, 50, 33, 16, 0, 16, 33, 50, 66, 83},
    {0, 17, 34, 50, 67, 84, 100, 84, 67, 50, 34, 17, 0, 17, 34, 50, 67, 84, 100, 84, 67, 50, 34, 17},
    {100, 97, 89, 66, 0, 66, 89, 97, 100, 97, 89, 66, 0, 66, 89, 97, 100, 97, 89, 66, 0, 66, 89, 97},
    {0, 3, 11, 34, 100, 34, 11, 3, 0, 3, 11, 34, 100, 34, 11, 3, 0, 3, 11, 34, 100, 34, 11, 3},
    {100, 98, 94, 87, 75, 55, 0, 55, 75, 87, 94, 98, 100, 98, 94, 87, 75, 55, 0, 55, 75, 87, 94, 98},
    {0, 2, 6, 13, 25, 45, 100, 45, 25, 13, 6, 2, 0, 2, 6, 13, 25, 45, 100, 45, 25, 13, 6, 2},
}};

} // namespace

// Each pattern goes through its own Serialize. The elements own their storage, so the raw memory
// of the array would hold pointers instead of values.
template <> void SerializeElements<CFeatherPat>(CArchive& ar, CFeatherPat* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}

CFeatherPat::CFeatherPat(int preset) {
    // The preset is the row index itself: 3 takes row 3, while -1, 0 and PresetCount + 1 all take
    // row 0, so the lookup stays inside the table.
    const Row& row = presets[preset >= 1 && preset <= PresetCount ? size_t(preset) : 0];
    // The array needs its full length before the copy, which writes through begin() and adds no
    // elements.
    SetSize(ValueCount);
    std::copy(row.begin(), row.end(), begin());
}

int CFeatherPat::operator==(const CFeatherPat& other) const {
    if (this == &other)
        return 1;
    // The sizes come first because this std::equal reads as many values from other as this pattern
    // has.
    return GetSize() == other.GetSize() && std::equal(begin(), end(), other.begin());
}

void CFeatherPatArray::GetFeatherPat(int index, CFeatherPat* pattern) const {
    if (index < 0)
        AfxThrowInvalidArgException();
    if (index < GetSize())
        *pattern = GetAt(index);
}

int CFeatherPatArray::GetFeatherPatID(const CFeatherPat& pattern) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == pattern)
            return int(i);
    }
    return int(GetSize());
}
