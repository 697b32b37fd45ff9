// The containers of the design's stitch data: stitch lists per hoop part or hooping, the
// position of each hooping of a multi-position hoop, the elements sewn in each hooping and the
// (column, row) cells of the tiles of a custom page.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "stitch/model/Sew.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/base/Point.h"
#include "platform/core/collections/Array.h"
#include "platform/core/collections/TypedArrays.h"

// The position of one hooping of a multi-position hoop.
enum SAreaType : int {
    AreaFirst = 0,  // the first rectangle, at the hoop's top-left corner
    AreaSecond = 1, // the second, centred
    AreaThird = 2   // the third, at the bottom-right corner
};

// The caches are never archived: stitch lists keep their own archive form, element lists have none.
template <> inline void SerializeElements<CSew>(CArchive& ar, CSew* elements, INT_PTR count) {
    for (INT_PTR i = 0; i < count; ++i)
        elements[i].Serialize(ar);
}
template <> inline void SerializeElements<CSewOrderList>(CArchive&, CSewOrderList*, INT_PTR) {
    AfxThrowNotSupportedException();
}

using CSewArray = CArray<CSew, const CSew&>;
using CAreaTypeArray = CArray<SAreaType, SAreaType>;
using CSewOrderListArray = CArray<CSewOrderList, const CSewOrderList&>;
using CTileCellArray = CArray<CPoint, CPoint>;
