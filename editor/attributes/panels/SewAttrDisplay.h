// The attribute panels' display state, program-wide as the pane's panels share it: the unit of
// lengths (inches when set) and the expert mode (beginner when clear). Both change only through
// CSewAttrView::SetInchUnit and CSewAttrView::SetExpertMode, which re-apply them to every panel.
#pragma once

#include "platform/core/base/Types.h"

extern BOOL g_bInchUnit;
extern BOOL g_bSewAttrExpert;

// The value a panel takes or gives for one attribute of the pane: a measure as shown (millimetres
// or inches, lines per millimetre or per inch), or a number (a count, angle, choice or switch).
struct SewAttrPanelValue {
    float measure = 0.0f;
    int number = 0;
    bool isNumber = false;

    float AsFloat() const { return isNumber ? float(number) : measure; }
};
