// CPMSA: the placement of the independent parts of a multi-position design (parts that overlap
// no other part) so that together they use exactly a required set of positions.
#pragma once

#include "editor/model/document/internal/HoopPositions.h"

class CPMSA {
public:
    // The masks and the independent elements stay the caller's.
    CPMSA(const CPositionValues& masks, const COrderIndexes& independent, BYTE required)
        : m_Masks(masks), m_Independent(independent), m_Required(required) {}

    // One position value per independent element, found depth-first in list order, each element
    // trying the positions of the required set that its mask allows in bit order; TRUE when
    // they cover the set exactly (always with no elements). FALSE when no placement does.
    BOOL Run(CPositionValues& positions);

    // Bit s - 1 (s = 1 to 7) set when the elements, each in a position of its mask, can use
    // exactly the position set s together; 0 for no elements.
    static BYTE AchievableSets(const CPositionValues& masks, const COrderIndexes& elements);

private:
    const CPositionValues& m_Masks;
    const COrderIndexes& m_Independent;
    BYTE m_Required;
};
