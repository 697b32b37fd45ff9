// The frame's answer to the editing view's design-property command: the design property dialog
// over the editing view's document, or, for a page sewn in parts, the dialog that steps through
// the parts from the first part index. Both modal.
#pragma once

void RunViewDesignPropertyDialog();
void RunViewDividedDesignDialog(int firstPart, int partCount);
