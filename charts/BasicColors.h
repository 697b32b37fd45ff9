// The machines' basic colours and the fixed colour ids: the tables the thread colour database
// converts through. Colours are 0x00BBGGRR.
#pragma once

#include "platform/core/base/Types.h"

#include <array>

namespace BasicColors {

// Entry i is basic colour number i + 1: 1 to 61 the first set, 62 to 65 the colours of the fixed
// ids 100 to 103, 66 to 94 the second set.
constexpr int TableSize = 94;
extern const std::array<COLORREF, TableSize> Table;

// Entries the nearest-colour search passes over: the fixed colours 62 to 65.
constexpr int FirstFixedEntry = 61;
constexpr int LastFixedEntry = 64;
// The first set alone ends before the fixed colours.
constexpr int FirstSetEntries = 61;

// Second-set colour 66 + k to the first-set colour the older machines sew instead.
constexpr int SecondSetFirst = 66;
constexpr int SecondSetLast = 94;
extern const std::array<int, SecondSetLast - SecondSetFirst + 1> SecondSetToFirstSet;

// The fixed colour ids 96 to 104: cutwork needles, applique colours, not defined and red.
struct FixedColor {
    UINT id;
    COLORREF color;
    BYTE chartCode;
    const char* code;  // the needle number for the cutwork needles, else empty
    int colorNameIndex; // entry of the colour-name list that names it
};
constexpr UINT FirstFixedID = 96;
constexpr UINT LastFixedID = 104;
extern const std::array<FixedColor, LastFixedID - FirstFixedID + 1> Fixed;
// The entry for a fixed id, or nullptr.
const FixedColor* FindFixed(UINT id);

constexpr UINT NoneID = 95;
constexpr UINT NotDefinedID = 103;
constexpr COLORREF NotDefinedColor = 0xDCDCDC;
// The first id the charts' threads get.
constexpr UINT FirstChartID = 105;

// Our English names of the basic colours, entry n - 1 naming colour number n: 94 table colours,
// then "none" (95) and the four cutwork needles (96 to 99). The programs fill the database's
// colour-name list with these or with their own translations.
constexpr int NameCount = 99;
extern const std::array<const char*, NameCount> Names;

} // namespace BasicColors
