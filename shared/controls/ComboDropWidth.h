// The drop-down list of a combo box made wide enough for its longest item.
#pragma once

class CComboBox;

// The list becomes as wide as the widest item text in the box's font plus 10 pixels (and a
// vertical scroll bar's width with withScrollBar), and never narrower than the box itself.
void FitComboDropWidth(CComboBox* combo, bool withScrollBar);
