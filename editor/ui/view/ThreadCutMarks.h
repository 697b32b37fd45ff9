// The thread-cut marks of the stitch display: where the machine cuts the thread, in sewing order,
// each with the picture that marks it (a plain cut, or a cut before a colour change).
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"

#include <vector>

inline constexpr UINT kThreadCutBitmap = 9193;
inline constexpr UINT kThreadCutColorChangeBitmap = 9196;

struct CThreadCutMark {
    CPoint point; // design units, the last needle point before the cut
    UINT bitmap;  // kThreadCutBitmap or kThreadCutColorChangeBitmap

    bool operator==(const CThreadCutMark&) const = default;
};

// The marks of a sewing order in walk order. The design's last point always gets a plain mark,
// unless the design ends with the line of a cut line, which the machine does not sew.
std::vector<CThreadCutMark> ListThreadCutMarks(const CSewOrderList& order);
