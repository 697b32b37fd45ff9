// The design pages the tracing program offers: the single-hoop list and the multi-position list
// in their dialog order, which pages may be turned, and the conversion of a stored size to a row.
#pragma once

#include <span>

struct PageSize {
    int width;  // millimetres
    int height;
};

namespace TracePages {

// The rows of the design page dialog's list (combo 202).
std::span<const PageSize> List(bool multi);
// Whether (width, height) is a row of the list.
bool IsValid(int width, int height, bool multi);
// Squares and the four long narrow multi-position pages keep their orientation.
bool IsRotatable(int width, int height);
// The row of the pair; row 4 of the multi list, row 0 of the single list when it is none.
int RowOfSize(int width, int height, bool multi);
// The pair of the row; an index outside the list gives row 4 (multi) or row 0 (single).
PageSize SizeOfRow(int row, bool multi);
// The first string of the list's rows: 800 single, 840 multi, 20 more in inches.
unsigned FirstString(bool multi, bool inch);

} // namespace TracePages
