/*
 * Lists the string and icon ids the frame needs and checks that the loaded resources hold them.
 * StringIds and IconIds gather the ids from fixed lists and from the ribbon tables, and
 * StripCounts works out how many pictures each strip must have. Check then tries to load
 * everything and returns one text for each fault, so an empty result means nothing was found
 * missing. It reads through the current resource handle, which must be set before the call.
 */
#include "editor/ui/frame/ribbon/ResourceIds.h"

#include "editor/ui/frame/WaitingSeams.h"
#include "editor/ui/frame/ribbon/RibbonTables.h"

#include "platform/ui/app/Cursors.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/ToolBarImages.h"
#include "platform/ui/windows/Menu.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// The strings the frame loads besides the ribbon's tables.
constexpr UINT kFrameStrings[] = {
    // application menu, tab row, status bar, panes
    32, 33, 34, 35, 36, 37, 38, 40, 41, 43, 44, 8500, 8501, 8502, 8505, 56, 8700, 8701, 8703, 8704, 8694,
    8720, 8722, 8723, 8724,
    // the gallery recipes
    8810, 8811, 8812, 8813, 8814, 8815, 8820, 8821, 8823, 8824, 8825, 8686,
    // start-up, messages, versions, update check, web pages
    124, 760, 1429, 1430, 1529, 1531, 1539, 1681, 1682, 1683, 1788, 2250, 2251, 2252, 2253, 2254, 8845, 8846,
    8850, 9117, 9118, 57344,
    // the reference window's button
    6254};

// Id 0 in the tables means that there is no text, so it is not collected.
void Collect(std::set<UINT>& ids, UINT id) {
    if (id)
        ids.insert(id);
}

// The pictures each large and small strip must hold: one past its largest index.
std::map<UINT, int> StripCounts(bool large) {
    std::map<UINT, int> counts;
    auto need = [&](UINT strip, int index) {
        // A negative index means no picture. Otherwise the highest index wins: indexes 3 and 7 in
        // one strip ask for 8 pictures, since counting starts at 0.
        if (index >= 0)
            counts[strip] = std::max(counts[strip], index + 1);
    };
    // The tool galleries' item pictures, counted from their own large image.
    const std::map<UINT, std::pair<int, int>> toolPictures = {
        {32900, {0, 3}}, {32902, {57, 2}}, {32904, {3, 3}}, {32905, {22, 6}},
        {32906, {29, 8}}, {32907, {13, 8}}, {32908, {7, 5}}, {32911, {4, 2}}};
    for (const CRibbonCategoryDef& def : RibbonTables::Categories()) {
        for (const CRibbonRow& row : def.rows) {
            need(large ? def.largeStrip : def.smallStrip, large ? row.large : row.small);
            const auto tool = toolPictures.find(row.command);
            // The pair holds the first index and the number of pictures. For 32902 that is 57 and
            // 2, so index 58 is the last one used and the strip must hold 59. Only top-level rows
            // in the large strips count.
            if (large && row.depth == 0 && tool != toolPictures.end())
                need(def.largeStrip, tool->second.first + tool->second.second - 1);
        }
        // The first category is recognised by its address, which holds as long as Categories()
        // returns a reference to one lasting table. Only its small strip also carries the hidden
        // commands' pictures.
        if (!large && &def == &RibbonTables::Categories().front())
            for (const CHiddenCommand& hidden : RibbonTables::HiddenCommandsOfCategory1())
                need(def.smallStrip, hidden.small);
    }
    // The application menu's highest index is 10, so its strips need 11 pictures.
    need(large ? RibbonTables::AppMenuLargeStrip : RibbonTables::AppMenuSmallStrip, 10);
    return counts;
}

// The count depends on the cell size: a strip 320 pixels wide holds 10 pictures at a width of 32
// but 20 at 16. A bitmap that fails to load gives 0, the same as an empty one.
int PictureCount(UINT bitmap, CSize size) {
    CMFCToolBarImages images;
    images.SetImageSize(size);
    return images.Load(bitmap) ? images.GetCount() : 0;
}

} // namespace

namespace EditorResources {

// The list and kSharedIconCount must change together: with too many ids it does not compile, with
// too few the rest is filled with 0.
const std::array<UINT, kSharedIconCount> SharedIconIds = {
    1978, 7000, 7132, 7133, 1939, 1940, 7128, 7127, 7126, 7131, 7130, 7129, 7119, 7118,
    7120, 7142, 7143, 1637, 1640, 1639, 1638, 7121, 7122, 2601, 2600, 2602, 2603, 2604,
    9160, 9161, 9162, 9163, 9164, 9166, 9165, 7134, 7135, 1947, 4210, 4211, 4212};

std::vector<UINT> StringIds() {
    // A set, because the same string is often named in several places; each id is then checked
    // once and the result comes out in ascending order.
    std::set<UINT> ids(std::begin(kFrameStrings), std::end(kFrameStrings));
    // The message of the subsystems still to come, and their names.
    ids.insert(WaitingSeams::kMessageString);
    for (const WaitingSeams::CSubsystem& subsystem : WaitingSeams::Table())
        ids.insert(subsystem.nameString);
    // Both ends belong to each of these ranges: 921 to 1019 gives 99 ids.
    for (UINT id = 921; id <= 1019; ++id)
        ids.insert(id);
    for (UINT id = 2021; id <= 2043; ++id)
        ids.insert(id);
    for (UINT id = 2180; id <= 2194; ++id)
        ids.insert(id);
    for (const CRibbonCategoryDef& def : RibbonTables::Categories()) {
        Collect(ids, def.name);
        Collect(ids, def.contextCaption);
        for (const CRibbonRow& row : def.rows) {
            Collect(ids, row.label);
            for (UINT item : row.items)
                Collect(ids, item);
            // Only some rows have a gallery; for the others the pointer is null.
            if (row.gallery) {
                for (int g = 0; g < row.gallery->groupCount; ++g)
                    Collect(ids, row.gallery->groups[g].name);
                for (UINT tip : row.gallery->tips)
                    Collect(ids, tip);
            }
        }
    }
    for (const CHiddenCommand& hidden : RibbonTables::HiddenCommandsOfCategory1())
        Collect(ids, hidden.label);
    return std::vector<UINT>(ids.begin(), ids.end());
}

std::vector<UINT> IconIds() {
    std::vector<UINT> ids(SharedIconIds.begin(), SharedIconIds.end());
    for (UINT id : {4u, 5u, 6u, 124u})
        ids.push_back(id);
    return ids;
}

// A fault does not stop the run, so one call reports them all.
std::vector<std::string> Check() {
    std::vector<std::string> faults;
    for (UINT id : StringIds()) {
        // The separate flag tells a missing string from one that is present but empty.
        bool found = false;
        AfxLoadString(id, &found);
        if (!found)
            faults.push_back("string " + std::to_string(id) + " is missing");
    }
    for (UINT id : IconIds()) {
        HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
        if (!icon)
            faults.push_back("icon " + std::to_string(id) + " is missing");
        else
            DestroyIcon(icon);
    }
    for (bool large : {false, true})
        for (const auto& [strip, count] : StripCounts(large)) {
            const int held = PictureCount(strip, large ? CSize(32, 32) : CSize(16, 16));
            // Spare pictures are no fault; only a strip with too few is reported.
            if (held < count)
                faults.push_back("strip " + std::to_string(strip) + " holds " + std::to_string(held) + " pictures, " +
                                 std::to_string(count) + " are addressed");
        }
    // The galleries' item bitmaps: at least one picture, and one per item tip.
    std::map<UINT, int> tipped = {{8103, 3}, {8104, 3}};
    // Each gallery bitmap must hold at least one picture. Taking the maximum keeps a higher demand
    // already in the map: 8103 stays at 3 even if a gallery names it.
    for (const CRibbonCategoryDef& def : RibbonTables::Categories())
        for (const CRibbonRow& row : def.rows)
            if (row.gallery)
                for (int g = 0; g < row.gallery->groupCount; ++g)
                    tipped[row.gallery->groups[g].bitmap] = std::max(tipped[row.gallery->groups[g].bitmap], 1);
    // Set after the loop, so that these numbers replace the 1 a gallery may have entered for the
    // same bitmap.
    tipped[8105] = 5;
    tipped[8108] = 6;
    tipped[8112] = 2;
    tipped[8115] = 3;
    tipped[8134] = 2;
    // Only the sum is tested, so 5 and 3 pass just as 4 and 4 do, and a surplus is a fault here
    // too.
    if (PictureCount(8106, CSize(32, 32)) + PictureCount(8107, CSize(32, 32)) != 8)
        faults.push_back("the curve galleries' bitmaps 8106 and 8107 hold other than 8 pictures");
    for (const auto& [bitmap, count] : tipped)
        if (PictureCount(bitmap, CSize(32, 32)) < count)
            faults.push_back("item bitmap " + std::to_string(bitmap) + " holds fewer than " + std::to_string(count) +
                             " pictures");
    // Where only presence matters the cell is 1 by 1, because any bitmap that loads then counts at
    // least one picture, whatever its size.
    const std::pair<UINT, CSize> pictures[] = {
        {12, CSize(32, 32)},   {13, CSize(16, 16)}, {8100, CSize(14, 14)}, {8116, CSize(32, 16)},
        {8117, CSize(32, 16)}, {2161, CSize(1, 1)}, {9264, CSize(1, 1)},   {9265, CSize(1, 1)},
        {9266, CSize(1, 1)},   {9267, CSize(1, 1)}, {9268, CSize(1, 1)},   {6253, CSize(16, 15)}};
    for (const auto& [bitmap, size] : pictures)
        if (PictureCount(bitmap, size) == 0)
            faults.push_back("bitmap " + std::to_string(bitmap) + " is missing");
    // Stricter than the presence test above. If 8100 is missing altogether, both tests report it.
    if (PictureCount(8100, CSize(14, 14)) < 2)
        faults.push_back("the status bar's strip 8100 holds fewer than 2 pictures");
    if (PictureCount(8116, CSize(32, 16)) < 3 || PictureCount(8117, CSize(32, 16)) < 3)
        faults.push_back("the layout copy groups' strips 8116 and 8117 hold fewer than 3 pictures");
    // Eight pictures, 3800 to 3807, tested for presence only.
    for (UINT bitmap = 3800; bitmap <= 3807; ++bitmap)
        if (PictureCount(bitmap, CSize(1, 1)) == 0)
            faults.push_back("tooltip picture " + std::to_string(bitmap) + " is missing");
    if (!::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(8458)))
        faults.push_back("cursor 8458 is missing");
    for (UINT menu : {RibbonTables::TabMenu1, RibbonTables::TabMenu2}) {
        // Declared inside the loop, so each menu is released before the next one is loaded.
        CMenu loaded;
        if (!loaded.LoadMenu(menu))
            faults.push_back("menu " + std::to_string(menu) + " is missing");
    }
    return faults;
}

} // namespace EditorResources
