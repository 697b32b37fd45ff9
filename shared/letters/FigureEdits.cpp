#include "shared/letters/FigureEdits.h"

#include <algorithm>
#include <vector>

namespace letteredit {

namespace {

bool IsBlock(const CSewFigSeg& seg) { return seg.GetType() >= SewFigBlock11; }

// The points of a segment in edit-point order.
int LocalCount(const CSewFigSeg& seg) {
    return IsBlock(seg) ? int(seg.GetPoints1().GetSize() + seg.GetPoints2().GetSize())
                        : int(seg.GetPoints1().GetSize());
}

CAnchorPoint LocalAnchor(const CSewFigSeg& seg, int local) {
    if (!IsBlock(seg))
        return seg.GetPoints1()[local];
    return local % 2 == 0 ? seg.GetPoints1()[local / 2] : seg.GetPoints2()[local / 2];
}

CAnchorPoint EndAnchor(const CSewFigSeg& seg) {
    const CAnchorPoints& side = IsBlock(seg) ? seg.GetPoints2() : seg.GetPoints1();
    return side[side.GetSize() - 1];
}

} // namespace

BOOL GetRungPartner(const CSewFig& figure, int index, int& partner) {
    int base = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        const CSewFigSeg& seg = figure.GetAt(s);
        const int count = LocalCount(seg);
        if (count == 0)
            continue;
        if (index <= base + count - 1) {
            const int local = index - base;
            if (!IsBlock(seg) || (local == 1 && s > 0))
                return FALSE;
            partner = local % 2 ? index - 1 : index + 1;
            return TRUE;
        }
        base += count - 1;
    }
    return FALSE;
}

void AddRungPartners(const CSewFig& figure, CDWordArray& selection) {
    const INT_PTR given = selection.GetSize();
    for (INT_PTR i = 0; i < given; ++i) {
        int partner = 0;
        if (!GetRungPartner(figure, int(selection[i]), partner))
            continue;
        bool held = false;
        for (INT_PTR j = 0; j < selection.GetSize() && !held; ++j)
            held = int(selection[j]) == partner;
        if (!held)
            selection.Add(DWORD(partner));
    }
    std::vector<DWORD> sorted;
    for (INT_PTR i = 0; i < selection.GetSize(); ++i)
        sorted.push_back(selection[i]);
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        selection[INT_PTR(i)] = sorted[i];
}

BOOL DeleteFigurePoints(CSewFig& figure, const CDWordArray& indices) {
    std::vector<int> gone;
    for (INT_PTR i = 0; i < indices.GetSize(); ++i)
        gone.push_back(int(indices[i]));
    size_t cursor = 0;
    const auto next = [&] { return cursor < gone.size() ? gone[cursor] : -1; };

    CSewFig kept;
    int base = 0;
    for (int s = 0; s < figure.GetSize(); ++s) {
        const CSewFigSeg& seg = figure.GetAt(s);
        const int count = LocalCount(seg);
        std::vector<CAnchorPoint> left;
        for (int local = 0; local < count; ++local) {
            const int index = base + local;
            if (local == 0 && s > 0) {
                // The joint was the previous segment's to delete; a block loses it with its rung.
                if (!(IsBlock(seg) && next() == base + 1))
                    left.push_back(LocalAnchor(seg, local));
                continue;
            }
            if (next() == index) {
                ++cursor;
                continue;
            }
            left.push_back(LocalAnchor(seg, local));
        }
        if (count > 0)
            base += count - 1;
        if (IsBlock(seg)) {
            if (left.size() <= 3)
                continue;
            CAnchorPoints side1, side2;
            for (size_t i = 0; i < left.size(); ++i)
                (i % 2 == 0 ? side1 : side2).Add(left[i]);
            kept.Add(CSewFigSeg(seg.GetType(), side1, side2, seg.GetColor()));
        } else {
            if (left.size() <= 1)
                continue;
            CAnchorPoints side;
            for (CAnchorPoint& a : left)
                side.Add(a);
            kept.Add(CSewFigSeg(seg.GetType(), side, seg.GetColor()));
        }
    }
    if (kept.GetSize() == 0)
        return FALSE;
    for (int s = 1; s < kept.GetSize(); ++s) {
        const CAnchorPoint end = EndAnchor(kept.GetAt(s - 1));
        CAnchorPoint& first = kept.GetAt(s).GetPoints1()[0];
        if (CPoint(first) != CPoint(end))
            first = end;
    }
    figure = kept;
    return TRUE;
}

} // namespace letteredit
