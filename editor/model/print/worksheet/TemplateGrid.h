// The template grid of the hoop, drawn in green over a printed design at the design's scale:
// the hoop's centre axes, frame, grid lines, dashed extensions and small white reference circles,
// each hoop entry with a pattern of its own.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"

struct CPrintPage;

class CTemplateGrid {
public:
    // The template of a hoop entry over the hoop rectangle (logical units, its centre the hoop's
    // centre). turned: the page is turned a quarter; scale: the page's print scale (the pens keep
    // 0.3 and 0.2 mm on paper); page: the page number (entries 12 and 13 draw the whole template on
    // page 1, one position's band on other pages); position -1 the whole hoop, 0 to 2 a position.
    struct Placement {
        int entry = -1;
        CRect hoop;
        BOOL turned = FALSE;
        float scale = 1.0f;
        int page = 1;
        int position = -1;
    };

    // Where the page's template lies, from the design page (a custom page: the printed part's
    // partial hoop grown by 5 mm). entry -1: no template.
    static Placement PlaceOnPage(const CPrintPage& page, int position);
    // Draws the template; the context's pen and brush are put back. Nothing for an entry without a
    // template or when a pen cannot be made.
    static void Draw(CDC* dc, const Placement& placement);
};
