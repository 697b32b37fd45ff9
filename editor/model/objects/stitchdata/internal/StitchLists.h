// What the stitch-data object's sources share about stitch lists.
#pragma once

#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"

namespace StitchLists {

// Appends the segment as it is. CSew::Add would put a feed before a run that starts away from
// the last one; the object's parts and their colour indexes count the segments without them.
inline void AppendPlain(CSew& sew, const CSewSeg& seg) { sew.InsertAt(sew.GetSize(), seg); }

// The box of every point, feeds included, as an extent without margins.
inline CMask ExtentOf(const CSew& sew) {
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return mask;
}

} // namespace StitchLists
