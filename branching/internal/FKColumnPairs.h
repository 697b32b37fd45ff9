// What the connection of letters and the re-attachment of links share. Used only inside the library.
#pragma once

#include "branching/FKColumn.h"
#include "branching/internal/FKGeometry.h"

#include <vector>

namespace fk {

// The closest points of two lists of columns: the first list walked from its last column back,
// the second from its first on, the outlines compared, a later pair taken only when strictly
// nearer; both points located on their columns' outlines. 1 when both are found.
int ClosestColumnPoints(const std::vector<CFKColumn*>& first, const std::vector<CFKColumn*>& second,
                        CFKCoPoint& p, CFKCoPoint& q);

// The bounding box of a column's rails.
Box ColumnBox(const CFKColumn& column);

// True when the two columns lie so far apart that IsConnected cannot join them: no corner of one
// can lie in the other, their outlines cannot cross, and their gap exceeds 2 x scale.
bool FarApart(const CFKColumn& a, const CFKColumn& b, double scale);

} // namespace fk
