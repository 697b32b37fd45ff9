// The caption of every design work-sheet page: a title text with the design's file path, the
// part number on part pages, and on page 1 of a multi-part design whether it prints at actual
// size, at a place that depends on the page and the paper.
#pragma once

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

struct CPrintPage;

class CPageCaption {
public:
    // halfPage: one of the two half pages of a divided design.
    static void Print(const CPrintPage& page, BOOL halfPage);
    // The caption's text: the title, the path and the part number where one belongs.
    static CString Text(const CPrintPage& page);
};
