// The design search's rules: the criteria of the dialog, their prepared form (the name pattern,
// ranges with the smaller value first, lengths in tenths of a millimetre, whole days), the words of
// a text criterion, and whether a read design matches.
#pragma once

#include "browser/formats/DesignListItem.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <vector>

struct SearchCriteria {
    int byName = 0;
    CString name;
    int byType = 0;
    std::array<int, DesignTypeCount> types{};
    int byStitches = 0;
    int stitchesFrom = 0, stitchesTo = 0;
    int byColours = 0;
    int coloursFrom = 0, coloursTo = 0;
    int byWidth = 0;
    float widthFrom = 0, widthTo = 0;
    int byHeight = 0;
    float heightFrom = 0, heightTo = 0;
    int byDate = 0;
    std::time_t dateFrom = 0, dateTo = 0; // seconds since 1970, local days
    std::array<int, 5> byText{};
    std::array<CString, 5> text;
    int subfolders = 1;
    int valid = 0;
    // The dialog's defaults: dates from 1 January 1980 to now.
    static SearchCriteria Defaults();
};

struct PreparedSearch {
    CString pattern = "*";
    std::array<int, DesignTypeCount> types{};
    bool stitchOn = false, colourOn = false, widthOn = false, heightOn = false, dateOn = false;
    int stitchFrom = 0, stitchTo = 0, colourFrom = 0, colourTo = 0;
    int widthFrom = 0, widthTo = 0, heightFrom = 0, heightTo = 0;
    std::time_t dateFrom = 0, dateTo = 0;
    std::array<bool, 5> textOn{};
    std::array<std::vector<CString>, 5> words;
    bool subfolders = true;
};

namespace DesignSearch {

// metric: the frame's unit (millimetres when TRUE, inches otherwise); japanese: the ANSI code
// page is 932, where bytes 0x81 0x40 are the ideographic space.
PreparedSearch Prepare(const SearchCriteria& criteria, BOOL metric, BOOL japanese);
std::vector<CString> SplitWords(const CString& text, BOOL lower, BOOL japanese);
// Whether a file name matches the pattern (* and ?, letters in any case).
BOOL NameMatches(const CString& pattern, const CString& name);
// Whether a read design matches (its time is the file's last write, local).
BOOL Matches(const PreparedSearch& search, const DesignListItem& item);
// A file time of the list (100 ns since 1601) as seconds since 1970.
std::time_t UnixTime(DesignFileTime time);

} // namespace DesignSearch
