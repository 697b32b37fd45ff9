/*
 * Turns a sewing list into hoopings by giving every part with stitches a hoop position and cutting
 * the order wherever the position changes. The constructor reduces each part to a mask of the
 * positions that contain it and decides whether a run is possible at all. Generate then fills a
 * Result through RunKeptOrder or RunOptimised and splits it into lists. Orders hold indexes into
 * the element, mask and rectangle arrays, which run parallel to the list, while a Result's order
 * and values run parallel to each other.
 */
#include "editor/model/document/JHoopSewingOrderGenerator.h"

#include "editor/model/document/internal/IPG.h"
#include "editor/model/document/internal/MCSAG.h"
#include "editor/model/document/internal/OJT.h"
#include "editor/model/document/internal/PMSA.h"
#include "editor/model/objects/base/EmbObj.h"

namespace {

// For the position set U of the overlapping parts' path (row), the position sets S of the
// independent parts in the order they are tried, each with the position changes it adds.
constexpr CJHoopSewingOrderGenerator::JoinChoice kJoinTable[8][7] = {
    /* U = 0 */ {{1, 0}, {2, 0}, {4, 0}, {3, 1}, {5, 1}, {6, 1}, {7, 2}},
    /* U = 1 */ {{1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 2}},
    /* U = 2 */ {{2, 0}, {1, 1}, {3, 1}, {4, 1}, {6, 1}, {5, 2}, {7, 2}},
    /* U = 3 */ {{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1}, {7, 1}},
    /* U = 4 */ {{4, 0}, {1, 1}, {2, 1}, {5, 1}, {6, 1}, {3, 2}, {7, 2}},
    /* U = 5 */ {{1, 0}, {4, 0}, {5, 0}, {2, 1}, {3, 1}, {6, 1}, {7, 1}},
    /* U = 6 */ {{4, 0}, {2, 0}, {6, 0}, {1, 1}, {3, 1}, {5, 1}, {7, 1}},
    /* U = 7 */ {{1, 0}, {4, 0}, {2, 0}, {5, 0}, {3, 0}, {6, 0}, {7, 0}},
};

// Edges are inclusive, so a part that exactly fills a position still fits it.
bool ContainsPart(const CRect& position, const CRect& part) {
    return part.left >= position.left && part.top >= position.top && part.right <= position.right &&
           part.bottom <= position.bottom;
}

SAreaType AreaOfValue(BYTE value) {
    if (value == HoopPositions::kFirst)
        return AreaFirst;
    if (value == HoopPositions::kSecond)
        return AreaSecond;
    return AreaThird;
}

} // namespace

CJHoopSewingOrderGenerator::CJHoopSewingOrderGenerator(const CSewOrderList* list, int optimise,
                                                       const CRect& first, const CRect& second,
                                                       const CRect& third)
    : m_nOptimise(optimise), m_First(first), m_Second(second), m_Third(third) {
    if (!list)
        AfxThrowInvalidArgException();
    m_Elements.reserve(size_t(list->GetCount()));
    m_Masks.reserve(size_t(list->GetCount()));
    m_PartRects.reserve(size_t(list->GetCount()));
    bool anyPart = false;
    for (POSITION pos = list->GetHeadPosition(); pos;) {
        const CSewOrderElement& element = list->GetNext(pos);
        // Only the address is kept, so the caller's list has to outlive this object.
        m_Elements.push_back(&element);
        const CRect rect = element.m_pObject->GetPartRect(element.m_nPart);
        m_PartRects.push_back(rect);
        // A part without a rectangle still gets an entry, because skipping it would shift the
        // indexes of all later elements.
        if (rect.IsRectNull()) {
            m_Masks.push_back(0);
            continue;
        }
        anyPart = true;
        BYTE mask = 0;
        if (ContainsPart(m_First, rect))
            mask |= HoopPositions::kFirst;
        if (ContainsPart(m_Second, rect))
            mask |= HoopPositions::kSecond;
        if (ContainsPart(m_Third, rect))
            mask |= HoopPositions::kThird;
        // The outside mark 0xF8 is non-zero and shares no bit with the positions 1 to 7, so it is
        // confused with neither an empty part nor a usable one. The loop goes on after it, which
        // leaves a mask for every element.
        if (mask == 0) {
            mask = HoopPositions::kOutside;
            m_bFeasible = 0;
        }
        m_Masks.push_back(mask);
    }
    if (!anyPart)
        m_bFeasible = 0;
}

// Bit set - 1 of achievable stands for a position set, and the first achievable entry of the row
// wins, so the order within a row is the preference. With used 3 and achievable 8 (only set 4),
// the first three entries fail and {4, 1} is returned.
CJHoopSewingOrderGenerator::JoinChoice CJHoopSewingOrderGenerator::Join(BYTE used, BYTE achievable) {
    for (const JoinChoice& choice : kJoinTable[used & 7])
        if (achievable & (1 << (choice.set - 1)))
            return choice;
    return {0, 0};
}

// Works on local arrays and copies them out last, so a failed run leaves the caller's arrays
// untouched.
BOOL CJHoopSewingOrderGenerator::Generate(CSewOrderListArray& hoopings, CAreaTypeArray& positions) {
    if (!m_bFeasible)
        return FALSE;
    Result result;
    if (!(m_nOptimise == 0 ? RunKeptOrder(result) : RunOptimised(result)))
        return FALSE;
    // The runs are counted from the result itself, which holds C + 1 of them, so that no
    // hooping can be addressed past the arrays.
    INT_PTR runs = result.order.empty() ? 0 : 1;
    for (size_t i = 1; i < result.values.size(); ++i)
        if (result.values[i] != result.values[i - 1])
            ++runs;
    CSewOrderListArray lists;
    CAreaTypeArray areas;
    lists.SetSize(runs);
    areas.SetSize(runs);
    INT_PTR k = 0;
    // The index k moves on exactly where the count above did: values 1, 1, 2, 2, 1 give three
    // runs, with k going 0, 0, 1, 1, 2.
    for (size_t i = 0; i < result.order.size(); ++i) {
        if (i > 0 && result.values[i] != result.values[i - 1])
            ++k;
        areas[k] = AreaOfValue(result.values[i]);
        lists[k].AddTail(*HoopPositions::At(m_Elements, result.order[i]));
    }
    hoopings.Copy(lists);
    positions.Copy(areas);
    return TRUE;
}

CEmbObj* CJHoopSewingOrderGenerator::GetObjectOutsidePositions() const {
    if (m_bFeasible)
        return nullptr;
    for (size_t i = 0; i < m_Masks.size(); ++i)
        if (m_Masks[i] == HoopPositions::kOutside)
            return m_Elements[i]->m_pObject;
    return nullptr;
}

BOOL CJHoopSewingOrderGenerator::RunKeptOrder(Result& result) const {
    // Empty parts are left out here and so appear in no hooping.
    for (std::uint32_t i = 0; i < m_Masks.size(); ++i)
        if (m_Masks[i] != 0)
            result.order.push_back(i);
    std::vector<SAreaArray> paths;
    // Only the first path is taken, so only the first is walked.
    CMCSAG(m_Masks, result.order).Run(paths, FALSE, 1);
    if (paths.empty())
        return FALSE;
    result.values = std::move(paths.front().values);
    result.changes = paths.front().cost;
    return TRUE;
}

// Solves the overlapping parts first, then fits the independent ones around each path at the cost
// the join table gives, and keeps the cheapest sum.
BOOL CJHoopSewingOrderGenerator::RunOptimised(Result& result) const {
    const COJT table(m_PartRects);
    COrderIndexes overlapping, independent;
    table.Classify(m_Masks, overlapping, independent);
    if (overlapping.empty() && independent.empty())
        return FALSE;

    std::vector<COrderIndexes> candidates;
    CIPG(table, overlapping, m_Masks).Run(candidates);
    const BYTE achievable = CPMSA::AchievableSets(m_Masks, independent);

    bool kept = false;
    BYTE set = 0;
    int total = 0;
    for (const COrderIndexes& candidate : candidates) {
        std::vector<SAreaArray> paths;
        CMCSAG(m_Masks, candidate).Run(paths, TRUE);
        for (SAreaArray& path : paths) {
            BYTE used = 0;
            for (BYTE value : path.values)
                used |= value;
            const JoinChoice choice = Join(used, achievable);
            const int pathTotal = path.cost + choice.extra;
            // The sum decides, not the path's own cost: if only set 4 is achievable, a path of
            // cost 1 using set 3 totals 2, the same as a path of cost 2 using set 7. The strict
            // comparison keeps the earlier of two equal ones.
            if (!kept || pathTotal < total) {
                kept = true;
                total = pathTotal;
                set = choice.set;
                result.order = candidate;
                result.values = std::move(path.values);
            }
        }
    }
    // Without a path, row 0 prices the independent parts alone: set 3 adds one change, set 7 adds
    // two.
    if (!kept) {
        const JoinChoice choice = Join(0, achievable);
        set = choice.set;
        total = choice.extra;
        result.order.clear();
        result.values.clear();
    }

    CPositionValues placed;
    if (!CPMSA(m_Masks, independent, set).Run(placed))
        return FALSE;
    Merge(result, independent, placed);
    result.changes = total;
    return TRUE;
}

// Each element goes next to an entry of its own position where there is one, so it lengthens a run
// and adds no change. Later elements see the earlier insertions.
void CJHoopSewingOrderGenerator::Merge(Result& result, const COrderIndexes& independent,
                                       const CPositionValues& placed) {
    result.order.reserve(result.order.size() + independent.size());
    result.values.reserve(result.values.size() + independent.size());
    for (size_t e = 0; e < independent.size(); ++e) {
        const std::uint32_t element = independent[e];
        const BYTE value = HoopPositions::At(placed, e);
        size_t place = 0;
        bool placeSet = false, anyOfValue = false;
        for (size_t i = 0; i < result.order.size(); ++i) {
            if (result.values[i] != value)
                continue;
            anyOfValue = true;
            // The last same-position entry with a smaller index wins; failing that, the place is
            // before the first such entry. Inserting element 4 with value 1 into order 2, 5, 7
            // with values 1, 2, 1 gives 2, 4, 5, 7 with 1, 1, 2, 1.
            if (result.order[i] < element) {
                place = i + 1;
                placeSet = true;
            } else if (!placeSet) {
                place = i;
                placeSet = true;
            }
        }
        // A position not used yet opens its run at one end, since inside an existing run it would
        // cost two changes instead of one.
        if (!anyOfValue)
            place = result.order.empty() || result.order.front() > element ? 0 : result.order.size();
        // Both inserts use the same place, or the values would no longer match their elements.
        result.order.insert(result.order.begin() + std::ptrdiff_t(place), element);
        result.values.insert(result.values.begin() + std::ptrdiff_t(place), value);
    }
}
