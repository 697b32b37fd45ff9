// The object block of the versions "0001" to "0080", written for machines and programs that do not
// know the editor's objects: the whole design's stitches in sewing order, with their fasten
// stitches, as one stitch-data object, with empty links and groups.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/collections/TypedLists.h"

#include <memory>

class CEmbOne;
class CHoopdeskDoc;

// The one stitch-data object of the design as the save version writes it ("0001" on a turned page
// turns it by 90 degrees about the page centre); null when the design has no stitches.
std::unique_ptr<CEmbOne> BuildSingleStitchObject(CHoopdeskDoc& doc);

// "0001" to "0040": the object, two empty link arrays and, for "0040", an empty group block.
void WriteSingleStitchObjectBlock(CHoopdeskDoc& doc, CArchive& ar);
// "0050" to "0080": the object into objects (the caller's, to delete once written) with one
// sewing-order element per stitch block into order, then the block; flagLists writes the three
// empty flag lists of "0080".
void WriteSingleStitchObjectLists(CHoopdeskDoc& doc, CArchive& ar, CObList& objects, CSewOrderList& order,
                                  BOOL flagLists);
