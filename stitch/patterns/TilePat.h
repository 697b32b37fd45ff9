// CTilePat: the drawing that programmable fills and motifs repeat and a stamp prints once: a
// list of pattern pieces and the size its maker gave it. CTilePatArray is a design's table of
// the patterns its stamps use, which the design file refers to by index.
#pragma once

#include "stitch/patterns/PatData.h"

#include "platform/core/collections/Array.h"

// How the cells of a motif pattern are reflected: 0 as drawn, 1 every cell, 2 every other cell.
// Horizontal turns the motif upside down, vertical mirrors it left to right; both turn it round.
enum MotifHArrange : int { MotifHAsDrawn = 0, MotifHUpsideDown = 1, MotifHAlternate = 2 };
enum MotifVArrange : int { MotifVAsDrawn = 0, MotifVMirrored = 1, MotifVAlternate = 2 };

// Archive form of patterns and their pieces outside memory files: 0 the old form of line pieces
// only, 1 the full form, 2 the full form with the size.
enum TileFormatVersion : int { TileVersionLinesOnly = 0, TileVersionFull = 1, TileVersionSized = 2 };

class CTilePat : public CArray<CPatData, CPatData&> {
    DECLARE_SERIAL(CTilePat)
public:
    static constexpr WORD DefaultSize = 750;

    CTilePat();
    CTilePat(const CTilePat& other) = default;
    CTilePat& operator=(const CTilePat& other) = default;

    // Size and every piece equal.
    int operator==(const CTilePat& other) const;
    int operator!=(const CTilePat& other) const { return !(*this == other); }

    void Serialize(CArchive& ar) override;

    // How patterns and their pieces are archived. Every archive carries its own, with this
    // default until the host sets it, and it ends with the archive.
    struct SerialForm {
        TileFormatVersion m_Version = TileVersionSized;
    };
    static SerialForm& Serial(CArchive& ar);

    WORD m_wSize = DefaultSize; // hosts give patterns of their standard size 0
};

template <> void SerializeElements<CTilePat>(CArchive& ar, CTilePat* elements, INT_PTR count);

class CTilePatArray : public CArray<CTilePat, CTilePat&> {
public:
    CTilePatArray() = default;
    ~CTilePatArray() override = default;

    // The pattern at index into *pattern; an index past the table leaves it as it was, a
    // negative one raises the invalid-argument exception.
    void GetTilePat(int index, CTilePat* pattern) const;
    // The index of the first equal pattern; the table's size when none is equal.
    int GetTilePatID(const CTilePat& pattern) const;
};
