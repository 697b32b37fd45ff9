// CPSelIndex: the selection of a list editor, the 32-bit indices (or other values) picked in it,
// each held once, in ascending order when the caller asks for it. The tracing program keeps the
// selected points of a line in one, the editor's image wizards the points picked in a sketch.
#pragma once

#include "platform/core/collections/TypedArrays.h"

#include <utility>

class CPSelIndex : public CDWordArray {
public:
    // Its own run-time class (serialisation stays the base's): kept in the header, since the
    // programs that use the class share no library of it.
    static const CRuntimeClass classCPSelIndex;
    static const CRuntimeClass* GetThisClass() { return &classCPSelIndex; }
    const CRuntimeClass* GetRuntimeClass() const override { return &classCPSelIndex; }

    CPSelIndex() = default;
    CPSelIndex(const CPSelIndex& other) = default;
    CPSelIndex& operator=(const CPSelIndex& other) = default;
    ~CPSelIndex() override = default;

    // A plain click selects value alone (unless it is already selected: then the selection stays);
    // with add on a non-empty selection the value joins it, and sort keeps the whole ascending.
    void Select(DWORD value, BOOL add, BOOL sort) {
        if (add && GetSize() > 0) {
            if (Find(value) >= 0)
                return;
            Add(value);
            if (sort)
                Sort(0, int(GetSize()) - 1);
            return;
        }
        if (Find(value) < 0) {
            RemoveAll();
            Add(value);
        }
    }

    // The tracing program's selection rule (its Select): the point tool's click: with toggle on a non-empty selection the index goes in when absent
    // and out when present; otherwise the selection becomes the index alone unless it holds it.
    void SelectPointIndex(DWORD index, BOOL toggle, BOOL sort) {
        if (toggle && GetSize() > 0) {
            const int at = Find(index);
            if (at >= 0)
                RemoveAt(at);
            else
                Add(index);
            if (sort && GetSize() > 1)
                Sort(0, int(GetSize()) - 1);
            return;
        }
        if (Find(index) < 0) {
            RemoveAll();
            Add(index);
        }
    }

    // The position of the first element equal to value, -1 when none is.
    int Find(DWORD value) const { return Find(*this, value); }
    static int Find(const CDWordArray& values, DWORD value) {
        const DWORD* data = values.GetData();
        for (INT_PTR i = 0; i < values.GetSize(); ++i)
            if (data[i] == value)
                return int(i);
        return -1;
    }

    // Sorts elements first..last ascending as unsigned numbers, by quicksort about the middle
    // element. After the partition the parts first..right and left..last are sorted in turn: the
    // two ranges that the crossing indices leave, so that every call works on a smaller range.
    void Sort(int first, int last) {
        if (first < 0 || last >= int(GetSize()))
            return;
        DWORD* data = GetData();
        // The smaller part recursively, the larger one in the loop: the depth stays logarithmic.
        while (first < last) {
            const DWORD pivot = data[(first + last) / 2];
            int left = first;
            int right = last;
            while (left <= right) {
                while (data[left] < pivot)
                    ++left;
                while (data[right] > pivot)
                    --right;
                if (left <= right) {
                    if (left != right)
                        std::swap(data[left], data[right]);
                    ++left;
                    --right;
                }
            }
            if (right - first < last - left) {
                if (first < right)
                    Sort(first, right);
                first = left;
            } else {
                if (left < last)
                    Sort(left, last);
                last = right;
            }
        }
    }

    // Replaces the contents of target with a copy of the indices.
    void CopyTo(CDWordArray& target) const {
        if (&target != this)
            target.Copy(*this);
    }
};

inline const CRuntimeClass CPSelIndex::classCPSelIndex = {"CPSelIndex", int(sizeof(CPSelIndex)), 0xFFFF, nullptr,
                                                          RUNTIME_CLASS(CDWordArray)};
