// What the panes, the ribbon and the view ask about the parts selected in the sewing-order strip:
// the kinds of parts, their common colour, sew kind and font, whether a cut line is among them,
// the rectangle of their objects and a thread chart that holds all their colours. A record counts
// as present when its element is present and sewn; the selection is read in its order.
#pragma once

#include "editor/model/print/sewingorder/SewOrderData.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <vector>

class CColData;
class CSew;

using SewOrderSelection = std::vector<const SewOrderData*>;

// The part-kind bits: plain text line 1, region 2; monogram line 4, region 8; shape text 16;
// punched object 32; outline line 64, region 128, second region colour 256; stitch data 512.
int GetSelectedPartMask(const SewOrderSelection& selection, BOOL includeAbsent);

// The colour of every present selected part when they share one. FALSE when they differ, and
// when no part is present (no colour to show); the out value is then left alone.
BOOL GetCommonColor(const SewOrderSelection& selection, int& colour);

// The region (line) kind that every present selected part of that sort shares, within one class
// of parts (an outline's region and its second colour are one class). TRUE with -1 when no part
// of that sort is selected; FALSE for an empty selection, mixed classes or mixed kinds.
BOOL GetCommonSewKind(const SewOrderSelection& selection, int& kind, BOOL line);

// Every selected record is a letter of one font (a TrueType face compared without its vertical
// form's leading "@").
BOOL GetCommonTextFont(const SewOrderSelection& selection, int& fontId, LOGFONT& face);

// A present selected part is the cut line of an outline.
BOOL HasSelectedLinePart(const SewOrderSelection& selection);

// The union of the selected records' objects' bound rectangles; (0, 0, 0, 0) for none.
CRect GetSelectedObjectsRect(const SewOrderSelection& selection);

BOOL ChartHoldsColor(UINT colour, const CColData& charts, int chart);
BOOL ChartHoldsAllColors(const CColData& charts, const CSew& stitches, int chart);
// The current chart when it holds every colour of the selected stitches, else the first user
// chart, else the first system chart that does; -1 when none.
int FindChartForSelection(const SewOrderSelection& selection, const CColData& charts);

// ---- the selection itself ----
// The selected record with the same element as the given one, or null.
const SewOrderData* FindSelectedEntry(const SewOrderSelection& selection, const SewOrderData& entry);
// A frame's records that may be selected and are not yet: those with stitches, and of an object
// or letter with nothing sewn only its line record, so that it enters through exactly one record.
void SelectEntries(SewOrderSelection& selection, const std::vector<const SewOrderData*>& frame);
// Every selected record with the element of one of the frame's records leaves the selection.
void DeselectEntries(SewOrderSelection& selection, const std::vector<const SewOrderData*>& frame);
// What the view flashes for the selection, in its order: a record's stitch copy, or for an
// object (letter) with nothing sewn the outline object (the letter) itself.
std::vector<const CObject*> SelectionHighlightList(const SewOrderSelection& selection);
