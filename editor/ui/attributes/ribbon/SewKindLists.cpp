/*
 * Holds the stitch kinds as constant tables and cuts the list of each combo out of them. A list
 * type picks a table and the rows to take, and the order of the result is the order on screen, so
 * a position in it serves as item index and image index. The pointers and spans handed out refer
 * to the static tables and stay valid for the whole run.
 */
#include "editor/ui/attributes/ribbon/SewKindLists.h"

#include <array>
#include <cstring>
#include <vector>

namespace SewKindLists {

namespace {

// The row number is not the kind: row 2 is kind 4. EntriesOf names rows, so inserting or moving
// one here shifts each list type that uses the table.
constexpr std::array<SewKindEntry, 8> kLines{{
    {0, "IDB_COMB_L_ZIGZAG", 8140, 801},
    {1, "IDB_COMB_L_RUN", 8141, 802},
    {4, "IDB_COMB_L_TRIPLE", 8142, 803},
    {2, "IDB_COMB_L_MOTIF", 8143, 804},
    {5, "IDB_COMB_L_STEM", 8144, 805},
    {6, "IDB_COMB_L_CANDLE", 8145, 806},
    {3, "IDB_COMB_L_EV", 8146, 807},
    {7, "IDB_COMB_L_CUT", 8147, 808},
}};

constexpr std::array<SewKindEntry, 11> kRegions{{
    {0, "IDB_COMB_R_SATIN", 8150, 811},
    {1, "IDB_COMB_R_FILL", 8151, 812},
    {2, "IDB_COMB_R_PROG", 8152, 813},
    {8, "IDB_COMB_R_PIPE", 8153, 814},
    {3, "IDB_COMB_R_MOTIF", 8154, 815},
    {4, "IDB_COMB_R_CROSS", 8155, 816},
    {5, "IDB_COMB_R_CCS", 8156, 817},
    {6, "IDB_COMB_R_RADIAL", 8157, 818},
    {7, "IDB_COMB_R_SPIRAL", 8158, 819},
    {9, "IDB_COMB_R_STIPP", 8159, 820},
    {10, "IDB_COMB_R_NETFILL", 8160, 821},
}};

// The tracing program's lists (its own kind numbers and names; the same pictures): lines zigzag,
// run, triple; regions satin to stippling.
constexpr std::array<SewKindEntry, 3> kTraceLines{{
    {2, "IDB_COMB_L_ZIGZAG", 8140, 3830},
    {1, "IDB_COMB_L_RUN", 8141, 3831},
    {3, "IDB_COMB_L_TRIPLE", 8142, 3832},
}};

// Rows do not line up with kRegions: row 3 is picture 8154 here, but 8153 there.
constexpr std::array<SewKindEntry, 9> kTraceRegions{{
    {1, "IDB_COMB_R_SATIN", 8150, 3833},
    {2, "IDB_COMB_R_FILL", 8151, 3834},
    {3, "IDB_COMB_R_PROG", 8152, 3835},
    {4, "IDB_COMB_R_MOTIF", 8154, 3836},
    {5, "IDB_COMB_R_CROSS", 8155, 3837},
    {6, "IDB_COMB_R_CCS", 8156, 3838},
    {7, "IDB_COMB_R_RADIAL", 8157, 3839},
    {8, "IDB_COMB_R_SPIRAL", 8158, 3840},
    {9, "IDB_COMB_R_STIPP", 8159, 3841},
}};

} // namespace

std::span<const SewKindEntry> Lines() {
    return kLines;
}

std::span<const SewKindEntry> Regions() {
    return kRegions;
}

std::vector<const SewKindEntry*> EntriesOf(int listType) {
    std::vector<const SewKindEntry*> entries;
    // Indexes are not checked against the table's size, so each one listed below must exist in its
    // table.
    const auto take = [&](std::span<const SewKindEntry> list, std::initializer_list<int> indexes) {
        for (int i : indexes)
            entries.push_back(&list[size_t(i)]);
    };
    switch (listType) {
    case 0:
    case 1:
        take(kLines, {0, 1, 2, 3, 4, 5, 6});
        break;
    case 7:
        take(kLines, {0, 1, 2, 3, 4, 5, 6, 7});
        break;
    case 3:
        take(kRegions, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        break;
    case 4:
        take(kRegions, {0, 1, 2});
        break;
    case 5:
        take(kRegions, {0, 1, 2, 3, 4});
        break;
    case 6:
        // Rows 3 and 10 (kinds 8 and 10) are left out, so position 3 in the list is row 4, kind 3.
        take(kRegions, {0, 1, 2, 4, 5, 6, 7, 8, 9});
        break;
    case kTraceLineList:
        take(kTraceLines, {0, 1, 2});
        break;
    case kTraceRegionList:
        take(kTraceRegions, {0, 1, 2, 3, 4, 5, 6, 7, 8});
        break;
    default:
        break;
    }
    return entries;
}

// The search covers kLines and kRegions only. The tracing tables reuse picture names from those
// two; a name found only in a tracing table would give 0.
UINT BitmapIdOf(const char* name) {
    if (!name)
        return 0;
    for (const SewKindEntry& e : kLines)
        if (std::strcmp(e.bitmap, name) == 0)
            return e.bitmapId;
    for (const SewKindEntry& e : kRegions)
        if (std::strcmp(e.bitmap, name) == 0)
            return e.bitmapId;
    return 0;
}

} // namespace SewKindLists
