// The window-free rules of the thread colour list dialog: its stored window rectangle
// ("ColDlgRect"), fitted into the work area, and the chart search of a colour id.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CColData;

// The stored rectangle (written by RectText::Format) split on blanks; FALSE (rect untouched)
// unless the text holds exactly four decimal integers, none with a plus sign, of a rectangle with
// a positive width and height.
BOOL ParseColDlgRect(const CString& text, CRect& rect);
// Moves the rectangle into the work area without sizing it: left when it reaches past the right
// edge, up past the bottom, then right past the left edge and down past the top (a rectangle
// larger than the area ends on its left and top edges).
CRect FitRectToWorkArea(CRect rect, const CRect& work);

// Searches the threads of the chart for the colour id: TRUE with *index the thread's index, else
// FALSE with *index the chart's thread count.
BOOL FindColorIdInChart(UINT id, const CColData* db, int chart, int* index);
// The first chart holding the id: the current chart, then the user charts, then the system
// charts; -1 when none does. *index is the thread's index there.
int FindColorIdInCharts(UINT id, const CColData* db, int* index);
