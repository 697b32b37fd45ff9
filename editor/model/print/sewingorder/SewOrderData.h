// The sewing-order strip's records: one per element of the design's sewing order, in its order,
// with a copy of the part's stitches and its thread colour as they were at the last rebuild, and
// the tests that decide what a frame shows and which records can be selected. The strip owns the
// records; every other list of them borrows, and none keeps one across a rebuild.
#pragma once

#include "editor/model/print/sewingorder/FrameGrouping.h"
#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

#include <memory>
#include <vector>

class CEmbObj;
class CHoopdeskDoc;
class CSew;

struct SewOrderData {
    SewOrderData();
    ~SewOrderData();
    SewOrderData(const SewOrderData&) = delete;
    SewOrderData& operator=(const SewOrderData&) = delete;

    CSewOrderElement* element = nullptr; // in the document's sewing order; not owned
    std::unique_ptr<CSew> stitches;      // the part's stitches, empty when it has none
    int colourCopy = -1;
    int threadColour = -1;
    // The record stands for an outline, or a letter, of which no part is sewn: its frame shows
    // the object's outline instead of stitches.
    BOOL noSewnPart = FALSE;
    BOOL groupOpen = FALSE; // colour-group mode: its colour group is open
};

struct SewOrderEntries {
    std::vector<std::unique_ptr<SewOrderData>> records;
    // The union of the records' rectangles in design units; (0, 0, 0, 0) when none has one.
    CRect extent;
};

// The records of the document's sewing order, its stitch-data, punched and text objects updated
// first. A text without letters gets no record; a part whose stitches cannot be made gets an
// empty copy.
SewOrderEntries BuildSewOrderEntries(CHoopdeskDoc& document);

// No element of the order that belongs to one of the objects is present and sewn.
BOOL HasNoSewnPartOfObjects(const CSewOrderList& order, const std::vector<const CEmbObj*>& objects);
// The element's object has no sewn part that its record could show: for an outline none at all,
// for a text neither part of the element's letter.
BOOL HasNoSewnPart(const CSewOrderList& order, const CSewOrderElement& element);
// The record has something to sew: stitches, or a text's line part that is present and sewn.
BOOL EntryHasStitches(const SewOrderData& entry);

// What the frame grouping reads of a record.
FilmGroupingEntry GroupingEntryOf(const SewOrderData& entry);
