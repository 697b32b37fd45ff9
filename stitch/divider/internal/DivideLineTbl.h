// The vertical cuts of an interior division: each runs from the turning point where the area was
// cut to the point where the cut met the outline, and separates two small areas.
#pragma once

#include "geometry/FLine.h"

#include "platform/core/base/Exceptions.h"

#include <vector>

class CDivideLine {
public:
    CDivideLine() = default;
    explicit CDivideLine(const CFLine& line) : m_Line(line) {}
    virtual ~CDivideLine() = default;

    CFLine m_Line; // from the turning point to the crossing point
    int m_nArea1 = -1;
    int m_nArea2 = -1;
};

class CDivideLineTbl {
public:
    virtual ~CDivideLineTbl() = default;

    int GetSize() const { return int(m_Lines.size()); }
    void AddLine(const CDivideLine& line) { m_Lines.push_back(line); }
    void RemoveAll() { m_Lines.clear(); }
    // Indexes outside the table raise the invalid-argument exception.
    const CFLine& GetLine(int i) const { return At(i).m_Line; }
    void GetAreas(int i, int* area1, int* area2) const {
        *area1 = At(i).m_nArea1;
        *area2 = At(i).m_nArea2;
    }
    void SetAreas(int i, int area1, int area2) {
        At(i).m_nArea1 = area1;
        At(i).m_nArea2 = area2;
    }

private:
    const CDivideLine& At(int i) const {
        if (i < 0 || i >= GetSize())
            AfxThrowInvalidArgException();
        return m_Lines[size_t(i)];
    }
    CDivideLine& At(int i) {
        return const_cast<CDivideLine&>(static_cast<const CDivideLineTbl*>(this)->At(i));
    }

    std::vector<CDivideLine> m_Lines;
};
