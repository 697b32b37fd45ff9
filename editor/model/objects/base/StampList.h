// The stamps an object places in its region, in stamp order (the last drawn on top), and what
// every object holding them does with them: the index rules of the stamp operations, and the
// stamps carried along by a move, a mirroring and a turn of their object.
#pragma once

#include "stitch/patterns/StampInfo.h"

#include "platform/core/base/Point.h"

class CArchive;
class CExpander2;
class IDesignDocument;

#include <vector>

using CStampList = std::vector<CStampInfo>;

// Inserts before the index, -1 appending; FALSE (nothing done) for an index outside -1 .. count.
bool InsertStampAt(CStampList& stamps, const CStampInfo& stamp, int index);
// Removes the stamp, -1 the last; FALSE for an index outside -1 .. count - 1.
bool DeleteStampAt(CStampList& stamps, int index);
// Replaces the stamp; FALSE for an index outside 0 .. count - 1 (-1 names no stamp here).
bool SetStampAt(CStampList& stamps, const CStampInfo& stamp, int index);
// A copy of the stamp, -1 the last; a default stamp for an index outside -1 .. count - 1.
CStampInfo GetStampAt(const CStampList& stamps, int index);
// The topmost stamp holding the design point and its index; a default stamp and -1 when none.
CStampInfo HitTestStampList(const CStampList& stamps, const CPoint& point, int* index);

// The object's scaling about (cx, cy) carried to its stamps: only the exact mirrorings (1, -1)
// and (-1, 1) change them (centre mirrored, mirror flag toggled, angle a becoming 360 - a, not
// reduced); any other factors leave them where they are. FALSE when nothing changed.
bool MirrorStamps(CStampList& stamps, int cx, int cy, float sx, float sy);
// The object's turn about (cx, cy) carried to its stamps: each centre turned with it and each
// angle counted back, (angle + 360 - turn + 0.5) truncated and reduced modulo 360.
void TurnStamps(CStampList& stamps, int cx, int cy, float angle);

// The stamp part of an object record, in the stamp form the archive's context sets: a signed
// 16-bit count, then the records. More than 32,767 stamps raise the archive exception rather than
// a count that reads back wrong. Outside memory archives a stamp refers to its pattern by its
// place in the document's tile table, so the document takes each pattern in first.
void StoreStampRecords(CArchive& ar, CStampList& stamps, IDesignDocument* document);
// A negative count, or one the bytes left cannot hold, raises the archive exception before
// anything is allocated.
CStampList LoadStampRecords(CArchive& ar);

// Hands the stamps to the region stitch generator (angles turned to its sense); no stamps turns
// the stamp pass off.
void GiveStampsToExpander(CExpander2& expander, const CStampList& stamps);
