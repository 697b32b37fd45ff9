// The stamp dialog's rules without its window: the display units and their ranges, the stored
// dialog position, the pattern folder and the layout of the pattern list.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <vector>

namespace StampDlgRules {

constexpr int kUnitMillimetres = 0;
constexpr int kUnitInches = 1;

// The largest width and height in design units: 1000 mm, unless a program allows less.
constexpr int kMaxSizeUnits = 10000;
// The accepted width and height range of the unit, and the spin's range in its steps (tenths of
// a millimetre, hundredths of an inch): 1 mm to the largest size, and the same span in inches.
float MinSize(int unit);
float MaxSize(int unit, int maxUnits = kMaxSizeUnits);
int SpinMin(int unit);
int SpinMax(int unit, int maxUnits = kMaxSizeUnits);
// The default width and height without a pattern.
float DefaultSize(int unit);
// "%.1f" or "%.2f".
CString FormatSize(float value, int unit);

// A display value in design units (tenths of a millimetre), rounded to the nearest unit.
int ToDesignUnits(float value, int unit);
float FromDesignUnits(int units, int unit);

// A width or height as the dialog keeps it: the design units it stands for, so that a value shown
// rounded and taken back unchanged keeps its exact size.
struct SizeValue {
    int units = 0;
    // The text the field shows for it.
    CString Text(int unit) const { return FormatSize(FromDesignUnits(units, unit), unit); }
    // Takes the field's text: unchanged text keeps the units, else the text's value rounded.
    void Take(const CString& text, float value, int unit);
};

// The stored dialog position "%04d %04d": FALSE for anything but two numbers.
BOOL ParseDialogPosition(const char* text, int* left, int* top);
// The rectangle moved (not resized) fully into the area where it fits: left when its right edge
// is beyond the area's, up when its bottom is, then right and down.
CRect MoveIntoArea(CRect rect, const CRect& area);

// The names of the fill pattern files of the folder (".vfp" in any case, regular files only),
// in ascending order without regard to case.
std::vector<CString> ListPatternFiles(const CString& folder);
// Reads the named files with the pattern reader; a file it refuses is dropped from the names.
std::vector<CTilePat> LoadPatterns(const CString& folder, std::vector<CString>& names);
// The folder can be entered: an existing directory the process may search. Tells without
// changing the process's working directory.
BOOL CanEnterFolder(const CString& folder);
// The process's working directory.
CString WorkingFolder();

constexpr int kCellWidth = 80;
constexpr int kRowHeight = 100;
// The number of cells in each row of a list area of the width: a cell starts a new row when its
// right edge would pass the width; a row always holds at least one cell.
std::vector<int> LayoutRows(int patternCount, int areaWidth);
// The first visible row after a scroll step, kept within 0 and rows less two.
int ClampFirstRow(int row, int rowCount);

} // namespace StampDlgRules
