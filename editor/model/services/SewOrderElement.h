// CSewOrderElement: one stitched part of one design object in a sewing order, with whether the
// thread is cut after it. Lists of them are the design's sewing order and each object's own.
#pragma once

#include "platform/core/collections/List.h"

class CEmbObj;
class CSew;

class CSewOrderElement {
public:
    CSewOrderElement() = default;
    CSewOrderElement(CEmbObj* object, int part) : m_pObject(object), m_nPart(part) {}

    // The same object and part; the cut flag does not take part, so Find locates a part.
    bool operator==(const CSewOrderElement& other) const {
        return m_pObject == other.m_pObject && m_nPart == other.m_nPart;
    }

    // The part's stitches, made on demand by the object; null for a text without letters. A
    // text's part beyond its letters, or a negative one, raises the invalid-argument exception.
    // Both are built with the design document, which sees every object class.
    CSew* GetSew() const;
    // Whether the part exists and is sewn; 0 for any part of a text without letters.
    int IsPresent() const;

    CEmbObj* m_pObject = nullptr; // not owned
    int m_nPart = 0;
    int m_bThreadCut = 1;
};

using CSewOrderList = CList<CSewOrderElement, const CSewOrderElement&>;
