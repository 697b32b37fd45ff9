// The rulers' scale: the rows of tick spacings in millimetres and inches, the row a zoom calls
// for, which ticks are major, medium or minor and how they are labelled, and which ticks fall on
// the ruler, counted from the page centre both ways.
#pragma once

#include "platform/core/strings/String.h"

#include <functional>
#include <string>
#include <vector>

namespace RulerRules {

struct CScaleRow {
    int num;      // tick spacing num / den in design units (0.1 mm)
    int den;
    int labelMul; // label value per tick labelMul / den
    int major;    // a major tick every major ticks
    int medium;   // a medium tick every medium ticks; 0: none
};

const CScaleRow& Row(int index);
// The first of the unit's three rows (0 mm, 1 inches) whose spacing spans more than 5 pixels; the
// coarsest when none does. spanPixels converts a length in design units to pixels.
int ChooseRow(int unit, const std::function<int(int)>& spanPixels);
// Medium ticks carry labels when their spacing spans more than 150 pixels.
bool ShowMediumLabels(int row, const std::function<int(int)>& spanPixels);

enum class ETick { Major, Medium, Minor };
ETick TickKind(int row, int i);
// Where the tick line starts across the ruler.
int TickInset(ETick kind);
// "%d" of i x labelMul / den.
CString Label(int row, int i);
// The medium label: on the sixteenth-inch row the whole inches (none for 0) and a quarter, half
// or three-quarter character, else as Label.
std::u16string MediumLabel(int row, int i);

struct CTick {
    int i;
    int pixel; // the view position, without the ruler's offset
};
// The ticks to draw from the origin forwards and then backwards, between start and end (view
// pixels); toPixel converts a design position; off is the ruler's offset to the view.
std::vector<CTick> Ticks(int row, int origin, int start, int end, int off, const std::function<int(int)>& toPixel);

} // namespace RulerRules
