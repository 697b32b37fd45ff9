/*
 * Goes from the part number through m_PartTileIndexes to a cell number and from there to the
 * rectangle, checking both indexes before use and throwing rather than reading outside an array.
 */
#include "editor/model/print/worksheet/HoopPartRect.h"

#include "editor/model/document/HoopdeskDoc.h"

#include "platform/core/base/Exceptions.h"

CRect GetHoopPartRect(const CHoopdeskDoc& doc, int part) {
    if (part < 0 || part >= doc.m_PartTileIndexes.GetSize())
        AfxThrowInvalidArgException();
    const int cell = int(doc.m_PartTileIndexes[part]);
    CArray<CRect, CRect&> rects;
    int columns = 0, rows = 0;
    doc.m_WrkSheet.GetPartialHoopRects(rects, &columns, &rows, FALSE);
    if (cell < 0 || cell >= rects.GetSize())
        AfxThrowInvalidArgException();
    return rects[cell];
}
