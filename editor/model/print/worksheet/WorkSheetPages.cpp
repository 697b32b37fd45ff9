/*
 * Turns the colour count of each design element into page counts and page contents. On part and
 * position sheets page 1 is the overview and each element then takes a run of pages, design pages
 * first at actual size. ElementPages gives the length of a run, and both the counting methods and
 * FindElement add up these runs, so a count and a lookup agree only when given the same cap and
 * divided. A standard sheet has no overview and starts with its design on page 1.
 */
#include "editor/model/print/worksheet/WorkSheetPages.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/document/WrkSheet.h"
#include "editor/model/print/worksheet/SheetFacts.h"

#include <algorithm>

namespace {

// Count, page lookup and legend start of positions share this cap; a different one in any of them
// would shift later positions' pages.
constexpr int kPositionCap = 63;

} // namespace

CWorkSheetPages CWorkSheetPages::OfDocument(const CHoopdeskDoc& doc, BOOL actualSize) {
    std::vector<int> counts;
    // Element k of the page walk is entry k of this array, so the order matters.
    for (INT_PTR i = 0; i < doc.m_HoopSewArray.GetSize(); ++i)
        counts.push_back(doc.m_HoopSewArray[i].GetColorCount());
    return CWorkSheetPages(actualSize, std::move(counts));
}

int CWorkSheetPages::LegendPageCount(int colors, int cap) {
    // Signed division toward zero: no colours give (-1) / 35 + 1 = 1 page.
    return (std::min(colors, cap) - 1) / kColorsPerPage + 1;
}

int CWorkSheetPages::ColorCapOfSizeClass(int sizeClass) {
    if (sizeClass == 5)
        return 127;
    if (sizeClass >= 2 && sizeClass <= 4)
        return 99;
    return 63;
}

int CWorkSheetPages::HoopEntryOf(const CWrkSheet& sheet) {
    const CSheetFacts f = CSheetFacts::Of(sheet);
    if (f.custom) {
        // Only the single-hooping entries tile a custom page.
        const bool tiles = (f.partialId >= 0 && f.partialId <= 11) || (f.partialId >= 14 && f.partialId <= 18);
        return tiles ? f.partialId : -1;
    }
    return f.sheetId >= 0 && f.sheetId <= 27 ? f.sheetId : -1;
}

BOOL CWorkSheetPages::IsHalvedStandardHoop(int entry) {
    static constexpr int entries[] = {4, 6, 7, 18, 20, 21, 25};
    return std::find(std::begin(entries), std::end(entries), entry) != std::end(entries);
}

BOOL CWorkSheetPages::IsHalvedPartHoop(int entry) {
    static constexpr int entries[] = {4, 6, 7, 18, 19};
    return std::find(std::begin(entries), std::end(entries), entry) != std::end(entries);
}

// The defaults are written first, so an entry without a row, -1 included, gets 63 colours and no
// halves.
void CWorkSheetPages::GetHoopPartRule(int entry, BOOL divide2Pages, int* cap, BOOL* divided) {
    struct Rule {
        int entry;
        int cap;
        BOOL halves;
    };
    static constexpr Rule rules[] = {
        {4, 99, TRUE},   {6, 127, TRUE},  {7, 127, TRUE},  {18, 127, TRUE}, {19, 127, TRUE}, {5, 127, FALSE},
        {15, 127, FALSE}, {16, 127, FALSE}, {17, 127, FALSE}, {2, 99, FALSE},  {3, 99, FALSE},
    };
    *cap = 63;
    *divided = FALSE;
    for (const Rule& rule : rules)
        if (rule.entry == entry) {
            *cap = rule.cap;
            *divided = rule.halves && divide2Pages;
        }
}

// 40 colours under a cap of 63 take 2 legend pages, plus 1 design page at actual size or 2 when
// divided. Reduced, the design shares the first legend page and divided has no effect.
int CWorkSheetPages::ElementPages(int k, int cap, BOOL divided) const {
    int pages = LegendPageCount(m_ColorCounts[size_t(k)], cap);
    if (m_bActualSize)
        pages += divided ? 2 : 1;
    return pages;
}

int CWorkSheetPages::CountStandardPages(int cap, BOOL divided) const {
    // Only the first element counts; with none, 0 colours still give one legend page.
    const int colors = m_ColorCounts.empty() ? 0 : m_ColorCounts.front();
    int pages = LegendPageCount(colors, cap) + (m_bActualSize ? 1 : 0);
    if (divided && m_bActualSize)
        ++pages;
    return pages;
}

int CWorkSheetPages::CountPositionPages() const {
    int pages = 1;
    for (size_t k = 0; k < m_ColorCounts.size(); ++k)
        pages += ElementPages(int(k), kPositionCap, FALSE);
    return pages;
}

int CWorkSheetPages::CountHoopPartPages(int cap, BOOL divided) const {
    int pages = 1;
    for (size_t k = 0; k < m_ColorCounts.size(); ++k)
        pages += ElementPages(int(k), cap, divided);
    return pages;
}

// Expects page 2 or higher, as page 1 would also match element 0. With runs of 3 and 2 pages, page
// 5 fails 1 + 3 >= 5, first moves to 4, and element 1 is returned with q 4.
int CWorkSheetPages::FindElement(int page, int cap, BOOL divided, int* q) const {
    int first = 1; // page 1 is the overview
    for (size_t k = 0; k < m_ColorCounts.size(); ++k) {
        const int pages = ElementPages(int(k), cap, divided);
        if (first + pages >= page) {
            *q = first;
            return int(k);
        }
        first += pages;
    }
    return -1;
}

int CWorkSheetPages::GetHoopPartForPage(int page, int cap, BOOL divided, BOOL* legend, BOOL* firstLegend,
                                        BOOL* firstHalf) const {
    int q = 0;
    const int k = FindElement(page, cap, divided, &q);
    if (k < 0)
        return 0;
    // firstHalf is written only in the divided branch, so callers must set it beforehand.
    if (!m_bActualSize) {
        const BOOL first = page == q + 1;
        *legend = !first;
        *firstLegend = first;
    } else if (!divided) {
        *legend = page >= q + 2;
        *firstLegend = page == q + 2;
    } else {
        *legend = page >= q + 3;
        *firstLegend = page == q + 3;
        *firstHalf = page == q + 1;
    }
    return k;
}

int CWorkSheetPages::GetHoopPositionForPage(int page, BOOL* legend, BOOL* firstLegend) const {
    int q = 0;
    const int k = FindElement(page, kPositionCap, FALSE, &q);
    if (k < 0)
        return 0;
    if (!m_bActualSize) {
        *legend = page != q + 1;
        *firstLegend = page == q + 1;
    } else {
        *legend = page >= q + 2;
        *firstLegend = page == q + 2;
    }
    return k;
}

// Meant for legend pages; a design page at actual size gives a negative index. With q 5 and
// halves, page 9 starts at (9 - 5 - 3) x 35 = 35.
int CWorkSheetPages::GetPartLegendFirstColor(int page, BOOL divided, int cap) const {
    int q = 0;
    if (FindElement(page, cap, divided, &q) < 0)
        return 0;
    if (!m_bActualSize)
        return (page - q - 1) * kColorsPerPage;
    return (page - q - (divided ? 3 : 2)) * kColorsPerPage;
}

int CWorkSheetPages::GetPositionLegendFirstColor(int page) const {
    return GetPartLegendFirstColor(page, FALSE, kPositionCap);
}

// There is no overview to skip: with two design pages, page 4 starts at (4 - 3) x 35 = 35.
int CWorkSheetPages::GetStandardLegendFirstColor(int page, BOOL actualSize, BOOL twoDesignPages) {
    if (!actualSize)
        return (page - 1) * kColorsPerPage;
    return (page - (twoDesignPages ? 3 : 2)) * kColorsPerPage;
}
