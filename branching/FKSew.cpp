/*
 * Keeps an array of heap-allocated segments as their sole owner: copying goes through AddCopy and
 * yields separate segments, and removal deletes the segments before the base array drops their
 * pointers.
 */
#include "branching/FKSew.h"

#include <memory>

IMPLEMENT_DYNAMIC(CFKSew, CObject)

CFKSew::CFKSew(const CFKSew& other) : CArray() {
    *this = other;
}

CFKSew& CFKSew::operator=(const CFKSew& other) {
    // Without this check RemoveAll would delete the very segments about to be copied.
    if (&other == this)
        return *this;
    RemoveAll();
    for (const CFKSewSeg* seg : other)
        AddCopy(*seg);
    return *this;
}

CFKSew::~CFKSew() {
    RemoveAll();
}

void CFKSew::RemoveAll() {
    for (CFKSewSeg* seg : *this)
        delete seg;
    CArray::RemoveAll();
}

void CFKSew::RemoveAt(INT_PTR index, INT_PTR count) {
    if (index < 0 || count < 0 || index > GetSize() || count > GetSize() - index)
        AfxThrowInvalidArgException();
    for (INT_PTR i = index; i < index + count; ++i)
        delete GetAt(i);
    CArray::RemoveAt(index, count);
}

INT_PTR CFKSew::AddCopy(const CFKSewSeg& seg) {
    auto copy = std::make_unique<CFKSewSeg>(seg);
    const INT_PTR index = Add(copy.get());
    // Ownership passes only once Add has returned, so a throwing Add leaks nothing.
    copy.release();
    return index;
}
