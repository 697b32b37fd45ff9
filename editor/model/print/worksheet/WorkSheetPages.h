// The pages of a design work sheet: how many a job has and what each page number shows. A work
// sheet lists the thread colours of each design element (the whole design, a hoop position or a
// hoop part) on legend pages of 35 colours, up to a colour cap. The walk is recomputed for every
// question from the colour counts it was made with; nothing else is kept.
#pragma once

#include "platform/core/base/Types.h"

#include <vector>

class CHoopdeskDoc;
class CWrkSheet;

class CWorkSheetPages {
public:
    static constexpr int kColorsPerPage = 35;

    // actualSize: "PrintActualSize"; colorCounts: the colour blocks of each design element.
    CWorkSheetPages(BOOL actualSize, std::vector<int> colorCounts)
        : m_bActualSize(actualSize), m_ColorCounts(std::move(colorCounts)) {}

    // The pages of the document's hoop stitch data as built (one element per part or position).
    static CWorkSheetPages OfDocument(const CHoopdeskDoc& doc, BOOL actualSize);

    // Legend pages of an element: (min(n, cap) - 1) / 35 + 1, so even no colours take a page.
    static int LegendPageCount(int colors, int cap);
    // The highest colour number a sheet lists for the hoop size class: 127, 99 or 63.
    static int ColorCapOfSizeClass(int sizeClass);
    // The hoop entry the hoop tests of the design page answer for (a custom page: its partial
    // hoop, for the entries a partial hoop can be); -1 for a user hoop or none.
    static int HoopEntryOf(const CWrkSheet& sheet);
    // A standard hoop printed in two halves at actual size (entries 4, 6, 7, 18, 20, 21, 25).
    static BOOL IsHalvedStandardHoop(int entry);
    // A hoop-parts design printed in two halves (entries 4, 6, 7, 18, 19).
    static BOOL IsHalvedPartHoop(int entry);
    // The cap and the halving of the hoop-part page walk, by the hoop entry.
    static void GetHoopPartRule(int entry, BOOL divide2Pages, int* cap, BOOL* divided);

    // Page counts of the three page kinds; divided: printed in halves (the callers decide it from
    // the settings and the hoop).
    int CountStandardPages(int cap, BOOL divided) const;
    int CountPositionPages() const;
    int CountHoopPartPages(int cap, BOOL divided) const;

    // The element a page of a hoop-parts (position) sheet shows; 0, the flags untouched, for a
    // page beyond the last element. legend: a legend-only page; firstLegend: the element's first
    // legend page; firstHalf: the first of its two half pages.
    int GetHoopPartForPage(int page, int cap, BOOL divided, BOOL* legend, BOOL* firstLegend,
                           BOOL* firstHalf) const;
    int GetHoopPositionForPage(int page, BOOL* legend, BOOL* firstLegend) const;
    // The 0-based index of the first colour a legend page of an element lists.
    int GetPartLegendFirstColor(int page, BOOL divided, int cap) const;
    int GetPositionLegendFirstColor(int page) const;
    // The same for the whole-design legend pages of a standard hoop.
    static int GetStandardLegendFirstColor(int page, BOOL actualSize, BOOL twoDesignPages);

private:
    // Pages element k takes.
    int ElementPages(int k, int cap, BOOL divided) const;
    // The element whose pages hold the page, with q the page before its first; -1 for none.
    int FindElement(int page, int cap, BOOL divided, int* q) const;

    BOOL m_bActualSize;
    std::vector<int> m_ColorCounts;
};
