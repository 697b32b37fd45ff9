// CFeatherPat: how far successive fill rows reach into a feathered edge, in percent, the list
// repeating along the edge. Archived as the word array it is. CFeatherPatArray is a design's
// table of distinct feather patterns.
#pragma once

#include "platform/core/collections/TypedArrays.h"

class CDC;

class CFeatherPat : public CWordArray {
public:
    // The preview's width per value, in units.
    static constexpr int UnitsPerValue = 4;
    static constexpr int ValueCount = 24;
    static constexpr int PresetCount = 21;

    // Presets 1 to 21; any other number (0 among them) gives the default row.
    explicit CFeatherPat(int preset = 0);
    CFeatherPat(const CFeatherPat& other) = default;
    CFeatherPat& operator=(const CFeatherPat& other) = default;
    ~CFeatherPat() override = default;

    int operator==(const CFeatherPat& other) const;
    int operator!=(const CFeatherPat& other) const { return !(*this == other); }

    // The preview's width in units.
    int Width() const { return int(GetSize()) * UnitsPerValue; }
    // The preview: a frame, and one line per value reaching in from the bottom (bFromBottom)
    // or the top edge, four units apart at the given scale.
    void Draw(CDC* dc, int left, int top, int right, int bottom, double scale, int bFromBottom, COLORREF frame,
              COLORREF line) const;
};

template <> void SerializeElements<CFeatherPat>(CArchive& ar, CFeatherPat* elements, INT_PTR count);

class CFeatherPatArray : public CArray<CFeatherPat, CFeatherPat&> {
public:
    ~CFeatherPatArray() override = default;

    // The entry at index into *pattern; an index past the table leaves it as it was.
    void GetFeatherPat(int index, CFeatherPat* pattern) const;
    // The index of the first equal entry; the table's size when none is equal.
    int GetFeatherPatID(const CFeatherPat& pattern) const;
};
