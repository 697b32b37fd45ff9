// CSewOrderElement: one stitched part of one design object in a sewing order, with whether the
// thread is cut after it. Lists of them are the design's sewing order and each object's own.
#pragma once

#include "platform/core/collections/List.h"

class CEmbObj;

class CSewOrderElement {
public:
    CSewOrderElement() = default;
    CSewOrderElement(CEmbObj* object, int part) : m_pObject(object), m_nPart(part) {}

    // The same object and part; the cut flag does not take part, so Find locates a part.
    bool operator==(const CSewOrderElement& other) const {
        return m_pObject == other.m_pObject && m_nPart == other.m_nPart;
    }

    CEmbObj* m_pObject = nullptr; // not owned
    int m_nPart = 0;
    int m_bThreadCut = 1;
};

using CSewOrderList = CList<CSewOrderElement, const CSewOrderElement&>;
