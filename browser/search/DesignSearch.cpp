/*
 * Turns the search form's criteria into a prepared form once, then tests designs against it.
 * Prepare orders each range, converts sizes to tenths of a millimetre, widens dates to whole local
 * days, and builds the name pattern and the word lists. Matches checks the numbers, the date and
 * the design texts only; the name pattern goes through NameMatches, and the types and subfolder
 * flag are left to the caller.
 */
#include "browser/search/DesignSearch.h"

#include "geometry/EMath.h"

#include "platform/core/base/UnitConversions.h"

#include <algorithm>
#include <fnmatch.h>
#include <string>

namespace DesignSearch {

namespace {

// Gives 00:00:00 of t's local day, or 23:59:59 when end is set. The -1 for daylight saving makes
// mktime work it out for that date.
std::time_t DayStart(std::time_t t, bool end) {
    std::tm local{};
    ::localtime_r(&t, &local);
    local.tm_hour = end ? 23 : 0;
    local.tm_min = end ? 59 : 0;
    local.tm_sec = end ? 59 : 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

int Tenths(float value, BOOL metric) {
    return int(CEMath::round(Units::UnitToTenths(double(value), !metric)));
}

} // namespace

std::vector<CString> SplitWords(const CString& input, BOOL lower, BOOL japanese) {
    CString text = input;
    if (lower)
        text.MakeLower();
    // The added space closes the last word, since a word is kept only when a separator follows it.
    text += " ";
    const std::string& s = text.Std();
    // The separators and their lengths at a position: 0 for none.
    const auto separator = [&](std::size_t i) -> std::size_t {
        if (s[i] == ' ')
            return 1;
        // The bytes 81 40 are the full-width space in Shift-JIS, tested only for Japanese input.
        if (japanese && i + 1 < s.size() && static_cast<unsigned char>(s[i]) == 0x81 &&
            static_cast<unsigned char>(s[i + 1]) == 0x40)
            return 2;
        if (i + 1 < s.size() && s[i] == '\r' && s[i + 1] == '\n')
            return 2;
        return 0;
    };
    std::vector<CString> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size()) {
            const std::size_t n = separator(i);
            if (n == 0)
                break;
            i += n;
        }
        const std::size_t start = i;
        while (i < s.size() && separator(i) == 0)
            ++i;
        if (i >= s.size())
            break; // no separator after it
        words.emplace_back(s.substr(start, i - start).c_str());
    }
    return words;
}

PreparedSearch Prepare(const SearchCriteria& c, BOOL metric, BOOL japanese) {
    PreparedSearch p;
    if (c.byName && !c.name.IsEmpty()) {
        CString pattern = c.name;
        if (pattern[0] != '*' && pattern[0] != '?')
            pattern = "*" + pattern;
        const char last = pattern[pattern.GetLength() - 1];
        if (last != '*' && last != '?')
            pattern += "*";
        if (last == '?')
            pattern += ".???";
        p.pattern = pattern;
    }
    for (int i = 0; i < DesignTypeCount; ++i)
        p.types[std::size_t(i)] = c.byType ? c.types[std::size_t(i)] : 1;
    for (std::size_t i = 0; i < 5; ++i) {
        if (c.byType && c.byText[i])
            p.words[i] = SplitWords(c.text[i], TRUE, japanese);
        // A text filter holding only separators yields no words and so stays off.
        p.textOn[i] = c.byType && c.byText[i] && !p.words[i].empty();
    }
    p.stitchOn = c.byStitches != 0;
    // Bounds entered the wrong way round are swapped: 500 to 100 searches 100 to 500.
    p.stitchFrom = std::min(c.stitchesFrom, c.stitchesTo);
    p.stitchTo = std::max(c.stitchesFrom, c.stitchesTo);
    p.colourOn = c.byColours != 0;
    p.colourFrom = std::min(c.coloursFrom, c.coloursTo);
    p.colourTo = std::max(c.coloursFrom, c.coloursTo);
    p.widthOn = c.byWidth != 0;
    p.widthFrom = std::min(Tenths(c.widthFrom, metric), Tenths(c.widthTo, metric));
    p.widthTo = std::max(Tenths(c.widthFrom, metric), Tenths(c.widthTo, metric));
    p.heightOn = c.byHeight != 0;
    p.heightFrom = std::min(Tenths(c.heightFrom, metric), Tenths(c.heightTo, metric));
    p.heightTo = std::max(Tenths(c.heightFrom, metric), Tenths(c.heightTo, metric));
    p.dateOn = c.byDate != 0;
    p.dateFrom = DayStart(std::min(c.dateFrom, c.dateTo), false);
    p.dateTo = DayStart(std::max(c.dateFrom, c.dateTo), true);
    p.subfolders = c.subfolders != 0;
    return p;
}

BOOL NameMatches(const CString& pattern, const CString& name) {
    // Case is ignored, and a backslash is an ordinary character.
    return ::fnmatch(pattern.GetString(), name.GetString(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

std::time_t UnixTime(DesignFileTime time) {
    constexpr DesignFileTime Epoch = 116444736000000000ull;
    // File times count 100-nanosecond steps, so ten million make a second. Earlier times give 0,
    // because the unsigned subtraction would wrap.
    return time <= Epoch ? 0 : std::time_t((time - Epoch) / 10000000ull);
}

BOOL Matches(const PreparedSearch& p, const DesignListItem& item) {
    // A design without a positive stitch count fails as soon as one numeric filter is on, whatever
    // its other values.
    if ((p.stitchOn || p.colourOn || p.widthOn || p.heightOn) && item.m_nStitchCount < 1)
        return FALSE;
    if (p.stitchOn && (item.m_nStitchCount < p.stitchFrom || item.m_nStitchCount > p.stitchTo))
        return FALSE;
    if (p.colourOn && (item.m_nColorCount < p.colourFrom || item.m_nColorCount > p.colourTo))
        return FALSE;
    if (p.widthOn && (item.m_nWidth < p.widthFrom || item.m_nWidth > p.widthTo))
        return FALSE;
    if (p.heightOn && (item.m_nHeight < p.heightFrom || item.m_nHeight > p.heightTo))
        return FALSE;
    if (p.dateOn) {
        // PHC designs never pass a date filter.
        if (item.m_strExt.CompareNoCase("PHC") == 0)
            return FALSE;
        const std::time_t t = UnixTime(item.m_ftLastWrite);
        if (t < p.dateFrom || t > p.dateTo)
            return FALSE;
    }
    // Only PES designs are tested for texts; others pass here even with text filters on.
    if (item.m_strExt.CompareNoCase("PES") != 0)
        return TRUE;
    for (std::size_t i = 0; i < 5; ++i) {
        if (!p.textOn[i])
            continue;
        // Missing PES information counts as empty text and fails an active filter. The words were
        // lowered in Prepare, so the text is too; each word must occur somewhere, in any order,
        // even inside a longer word.
        CString text = item.m_pPesInfo ? item.m_pPesInfo->m_strDesignText[i] : CString();
        text.MakeLower();
        for (const CString& word : p.words[i])
            if (text.Find(word.GetString()) < 0)
                return FALSE;
    }
    return TRUE;
}

} // namespace DesignSearch

// The default date range runs from 1 January 1980, local time, to now; tm_year counts from 1900.
SearchCriteria SearchCriteria::Defaults() {
    SearchCriteria c;
    std::tm start{};
    start.tm_year = 80;
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_isdst = -1;
    c.dateFrom = std::mktime(&start);
    c.dateTo = std::time(nullptr);
    return c;
}
