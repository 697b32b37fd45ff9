// The values the attribute panels exchange with their pane. The unit and mode they show in are the
// pane's (CSewAttrPaneCore::Display), which every panel of the pane shares.
#pragma once

// The value a panel takes or gives for one attribute of the pane: a measure as shown (millimetres
// or inches, lines per millimetre or per inch), or a number (a count, angle, choice or switch).
struct SewAttrPanelValue {
    float measure = 0.0f;
    int number = 0;
    bool isNumber = false;

    float AsFloat() const { return isNumber ? float(number) : measure; }
};
