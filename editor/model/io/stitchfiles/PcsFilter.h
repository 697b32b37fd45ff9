// CPcsFilter: PCS stitch files: a short header with a table of RGB colours, then 9-byte records in
// fixed point (1536 per 10 design units), y pointing up. Each colour keeps its own RGB value both
// ways: writing puts the design's colours into the table, reading gives each block a thread of
// exactly its colour where the database has one.
#pragma once

#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "platform/core/collections/TypedArrays.h"

class CColData;

class CPcsFilter : public CStitchFilter {
public:
    // Why the last export wrote nothing, beside an empty design.
    enum class Refusal { None, TooLarge, TooManyRecords, TooManyColors };
    // The machines' field, in tenths of a millimetre, and what a file holds.
    static constexpr int kFieldWidth = 1200;
    static constexpr int kFieldHeight = 1150;
    static constexpr int kMaxRecords = 65535;
    static constexpr int kMaxColors = 256;

    // The thread colour database gives the colours to write and the threads the colours read
    // match; it stays the caller's. Without one only reading works, each colour then becoming
    // the nearest basic machine colour.
    explicit CPcsFilter(const CColData* colData = nullptr) : m_pColData(colData) {}

    // Reads from the file's current position: the counted records, and the records after them
    // when nothing but whole records follows up to the end of the file.
    BOOL Import(CArchive& ar, CMorvSew* sew) override;
    // FALSE, with nothing written, for an empty design, one larger than the field, one of more
    // than kMaxRecords stitch and jump records or kMaxColors colours (Refusal tells which), or
    // without a colour database.
    BOOL Export(CArchive& ar, const CMorvSew* sew) override;
    Refusal GetRefusal() const { return m_Refusal; }

private:
    const CColData* m_pColData;
    // The colours of the file being read, as its table holds them.
    CDWordArray m_ColorMap;
    Refusal m_Refusal = Refusal::None;
};
