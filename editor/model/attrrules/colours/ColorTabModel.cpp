/*
 * Works out up to three colour targets and sends a picked colour to one of them.
 * UpdateFromSelection clears the targets, lets ReadToolTargets fill them from the document's
 * defaults or from a selection, then has UpdateTargetButtons choose the checked one. Availability
 * drives that choice, and the state where all three stay at 2 stands for a single colour held in
 * the region target. ApplyColor later relies on the checked target and the second-colour flag left
 * by that pass, so the pass has to run first. The design colour list is built separately from the
 * sewing order and shares none of this state.
 */
#include "editor/model/attrrules/colours/ColorTabModel.h"

#include "editor/model/attrrules/colours/ColourListDlgRules.h"

#include "charts/ColData.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Has a row for each id that ClassifyTargetColor calls Special; widening that range without adding
// a row here would make FindColorSpecialById return null for a special id.
const std::array<ColorSpecialEntry, 4> kColorSpecialEntries = {{
    {371, 100, 982, RGB(255, 200, 100)},
    {372, 101, 983, RGB(255, 200, 150)},
    {373, 102, 984, RGB(255, 200, 200)},
    {374, 103, 985, RGB(220, 220, 220)},
}};

// Fonts whose texts have a line part: TrueType faces and the standard fonts but 24 and 28.
bool ColorTabFontHasLine(int font) {
    if (font == -1)
        return true;
    // Both ranges are inclusive: 94 and 400 pass, 95 to 399 and 600 do not.
    const bool standard = (font >= 0 && font <= 94) || (font >= 400 && font <= 599);
    return standard && font != 24 && font != 28;
}

bool ColorTabRegionTakesSecond(int regionKind) {
    return regionKind >= 0 && regionKind <= 2;
}

} // namespace

const std::array<ColorSpecialEntry, 4>& ColorSpecialEntries() {
    return kColorSpecialEntries;
}

const ColorSpecialEntry* FindColorSpecialById(int id) {
    for (const ColorSpecialEntry& entry : kColorSpecialEntries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

const ColorSpecialEntry* FindColorSpecialByButton(int button) {
    for (const ColorSpecialEntry& entry : kColorSpecialEntries)
        if (entry.button == button)
            return &entry;
    return nullptr;
}

// The ranges do not overlap, so the order of the tests is free. Whatever is outside them and is
// not -1 counts as a thread, including 104.
ColorTabShow ClassifyTargetColor(int id) {
    if (id >= kColorSpecialFirst && id <= kColorSpecialLast)
        return ColorTabShow::Special;
    if (id >= kColorCutworkFirst && id <= kColorCutworkLast)
        return ColorTabShow::Cutwork;
    if (id == -1)
        return ColorTabShow::None;
    return ColorTabShow::Thread;
}

// No ids or no database gives -1, so an empty selection never matches a chart by default.
int FindChartHoldingAll(const CColData* db, const std::vector<int>& ids) {
    if (!db || ids.empty())
        return -1;
    // The index is only there because FindColorIdInChart writes one; the position found is not
    // used.
    const auto holdsAll = [&](int chart) {
        int index = 0;
        return std::all_of(ids.begin(), ids.end(),
                           [&](int id) { return FindColorIdInChart(UINT(id), db, chart, &index) != FALSE; });
    };
    const int charts = db->GetChartNum();
    const int current = db->GetCurrentChart();
    if (current >= 0 && current < charts && holdsAll(current))
        return current;
    // Charts from GetSysChartNum upwards are searched before those below it. With 5 system charts
    // of 7 and chart 2 current, the order is 2, 5, 6, then 0 to 4.
    for (int c = db->GetSysChartNum(); c < charts; ++c)
        if (holdsAll(c))
            return c;
    for (int c = 0; c < db->GetSysChartNum(); ++c)
        if (holdsAll(c))
            return c;
    return -1;
}

// ---- reading the targets ----

BOOL CColorTabModel::UpdateFromSelection() {
    // Resets every target to id -1, chart -1 and availability 2, so the readers set only what
    // applies. m_nChecked is left alone on purpose: UpdateTargetButtons still needs the previous
    // choice.
    m_Targets = {};
    m_bSecondColor = FALSE;
    m_bNothingApplies = ReadToolTargets(m_Host.GetTool()) ? FALSE : TRUE;
    UpdateTargetButtons();
    return !m_bNothingApplies;
}

// Returns false when the tool has no colour to offer. A tool with one colour and no separate line
// sets only the region's id and leaves its availability at 2, which UpdateTargetButtons turns into
// a checked region.
bool CColorTabModel::ReadToolTargets(const ColorTabTool& tool) {
    const ColorTabDefaults d = m_Host.GetDefaults();
    switch (tool.tool) {
    case 0:
    case 1:
    case 2:
    case 3:
        return ReadSelectionColors();
    case 6:
        m_Targets[kTargetRegion].id = d.textRegionColor;
        // The region id is already set for fonts without a line part; this call adds the line and
        // moves both availabilities off 2.
        if (ColorTabFontHasLine(d.textFont))
            ReadTextDefaults(d.textFont, d.textLineColor, d.textRegionColor, d.textLineSew, d.textRegionSew);
        return true;
    case 7:
        m_Targets[kTargetRegion].id = d.smallTextColor;
        return true;
    case 8:
        m_Targets[kTargetRegion].id = d.monogramRegionColor;
        if (ColorTabFontHasLine(d.monogramFont))
            ReadTextDefaults(d.monogramFont, d.monogramLineColor, d.monogramRegionColor, d.monogramLineSew,
                             d.monogramRegionSew);
        return true;
    case 9:
    case 10:
    case 11:
        if (d.lineSew && d.lineKind == 7)
            return false;
        ReadShapeDefaults(tool, false);
        return true;
    case 12:
        if (tool.curveDrawing || (d.lineSew && d.lineKind == 7))
            return false;
        ReadShapeDefaults(tool, true);
        return true;
    case 13:
        if (tool.punchDrawing)
            return false;
        m_Targets[kTargetRegion].id = d.punchColor;
        return true;
    default:
        return false;
    }
}

void CColorTabModel::ReadTextDefaults(int, int lineColor, int regionColor, BOOL lineSew, BOOL regionSew) {
    m_Targets[kTargetLine].id = lineColor;
    m_Targets[kTargetLine].availability = lineSew ? 0 : 1;
    m_Targets[kTargetRegion].id = regionColor;
    m_Targets[kTargetRegion].availability = regionSew ? 0 : 1;
}

// Each early return leaves the remaining targets at availability 2, so the order of the steps
// decides which buttons exist: an open curve stops after the line, an arc after the ids are
// stored.
void CColorTabModel::ReadShapeDefaults(const ColorTabTool& tool, bool curve) {
    const ColorTabDefaults d = m_Host.GetDefaults();
    m_Targets[kTargetLine].id = d.lineColor;
    m_Targets[kTargetLine].availability = d.lineSew ? 0 : 1;
    if (curve && tool.curveOpen)
        return;
    m_Targets[kTargetRegion].id = d.regionColor;
    m_Targets[kTargetSecond].id = d.regionColor2;
    if (!curve && tool.tool == 10 && tool.circleKind == 1)
        return;
    const bool second = ColorTabRegionTakesSecond(d.regionKind);
    // An unsewn region also takes the second colour down to 1, but only for kinds 0 to 2; for
    // other kinds the second target stays at 2.
    if (!d.regionSew) {
        m_Targets[kTargetRegion].availability = 1;
        if (second)
            m_Targets[kTargetSecond].availability = 1;
        return;
    }
    m_Targets[kTargetRegion].availability = 0;
    if (second) {
        // Needs both switches. With the region sewn, kind 1, gradation on and its second colour
        // off, the region gets 0 and the second target 1, yet m_bSecondColor is still set for a
        // shape that is not a curve.
        m_Targets[kTargetSecond].availability = d.gradation && d.gradationColor2 ? 0 : 1;
        if (!curve)
            m_bSecondColor = TRUE;
    }
}

bool CColorTabModel::ReadSelectionColors() {
    // The view's selection is read first, and the sewing-order window only counts when the view
    // has none.
    if (m_Host.ViewHasSelection())
        return ReadViewSelectionColors();
    if (m_Host.SewingOrderExists())
        return ReadSewingOrderSelectionColors();
    return false;
}

// Relies on the host listing distinct ids. {12} gives id 12 and chart -1; {12, 40} gives id -1 and
// the first chart holding both; an empty list leaves both at -1.
void CColorTabModel::SetCommon(int target, ColorTabPart part) {
    std::vector<int> ids;
    m_Host.GetSelectionPartColors(part, ids);
    ColorTabTarget& t = m_Targets[size_t(target)];
    t.id = ids.size() == 1 ? ids.front() : -1;
    t.chart = ids.size() > 1 ? FindChartHoldingAll(m_Db, ids) : -1;
}

void CColorTabModel::SetSewAvailability(int target, ColorTabSew which) {
    BOOL on = FALSE;
    const BOOL common = m_Host.GetSelectionSew(which, on);
    // A switch that differs across the selection counts as off, so the target is greyed, not
    // hidden.
    m_Targets[size_t(target)].availability = common && on ? 0 : 1;
}

void CColorTabModel::ReadTextSelection(BOOL monogram) {
    SetCommon(kTargetRegion, monogram ? ColorTabPart::MonogramRegion : ColorTabPart::TextRegion);
    // Without standard fonts all three availabilities stay at 2, and the region just read becomes
    // the checked target.
    if (!m_Host.SelectionUsesStandardFonts(monogram))
        return;
    SetCommon(kTargetLine, monogram ? ColorTabPart::MonogramLine : ColorTabPart::TextLine);
    SetSewAvailability(kTargetLine, monogram ? ColorTabSew::MonogramLine : ColorTabSew::TextLine);
    SetSewAvailability(kTargetRegion, monogram ? ColorTabSew::MonogramRegion : ColorTabSew::TextRegion);
}

// Each test asks about the whole selection, so a selection that satisfies none of these kinds
// returns false. The outline tests narrow step by step, adding the region and then the second
// colour to the line.
bool CColorTabModel::ReadViewSelectionColors() {
    if (m_Host.SelectionIsAll(ColorTabObjects::Monograms)) {
        ReadTextSelection(TRUE);
        return true;
    }
    if (m_Host.SelectionIsAll(ColorTabObjects::SmallOrPathTexts)) {
        SetCommon(kTargetRegion, ColorTabPart::TextRegion);
        return true;
    }
    if (m_Host.SelectionIsAll(ColorTabObjects::PlainTexts)) {
        ReadTextSelection(FALSE);
        return true;
    }
    if (m_Host.SelectionIsAll(ColorTabObjects::Punch)) {
        SetCommon(kTargetRegion, ColorTabPart::Punch);
        return true;
    }
    if (m_Host.SelectionIsAll(ColorTabObjects::Stitch)) {
        SetCommon(kTargetRegion, ColorTabPart::Stitch);
        return true;
    }
    if (m_Host.SelectionHasCutLine() || !m_Host.SelectionIsAll(ColorTabObjects::Outlines))
        return false;
    SetCommon(kTargetLine, ColorTabPart::Line);
    SetSewAvailability(kTargetLine, ColorTabSew::Line);
    if (!m_Host.SelectionIsAll(ColorTabObjects::ClosedOutlines))
        return true;
    SetCommon(kTargetRegion, ColorTabPart::Region);
    SetSewAvailability(kTargetRegion, ColorTabSew::Region);
    if (!m_Host.SelectionIsAll(ColorTabObjects::SecondColorOutlines))
        return true;
    SetCommon(kTargetSecond, ColorTabPart::Region2);
    BOOL useColor2 = FALSE;
    const BOOL common = m_Host.GetSelectionSew(ColorTabSew::UseColor2, useColor2);
    // Reads the region's availability, so it has to come after SetSewAvailability for the region:
    // a second colour cannot be available over an unsewn region.
    m_Targets[kTargetSecond].availability = m_Targets[kTargetRegion].availability == 0 && common && useColor2 ? 0 : 1;
    m_bSecondColor = TRUE;
    return true;
}

// Leaves every availability at 2, so UpdateTargetButtons checks the region target. That is why the
// region gets the common id and chart for every mask accepted here, even a line-only mask such as
// 1.
bool CColorTabModel::ReadSewingOrderSelectionColors() {
    const int mask = m_Host.GetSewingOrderPartMask();
    if (m_Host.SewingOrderHasCutLine() || mask == 0)
        return false;
    std::vector<int> ids;
    m_Host.GetSewingOrderColors(ids);
    const int common = ids.size() == 1 ? ids.front() : -1;
    const int chart = FindChartHoldingAll(m_Db, ids);
    if (mask == 1 || mask == 4 || mask == 5 || mask == 64 || mask == 128 || mask == 256) {
        m_Targets[kTargetLine].id = common;
        m_Targets[kTargetLine].chart = chart;
    }
    if (mask == 128 || mask == 256)
        m_bSecondColor = TRUE;
    m_Targets[kTargetRegion].id = common;
    m_Targets[kTargetRegion].chart = chart;
    return true;
}

// ---- the target buttons ----

void CColorTabModel::UpdateTargetButtons() {
    // The earlier choice is saved before the reset because it heads the search order. If the line
    // was checked but is now at 1 while the region is at 0, the check moves to the region.
    const int remembered = m_nChecked;
    m_nChecked = kTargetNone;
    const auto available = [&](int t) { return m_Targets[size_t(t)].availability == 0; };
    if (available(kTargetLine) || available(kTargetRegion) || available(kTargetSecond)) {
        std::array<int, 3> order = {kTargetRegion, kTargetLine, kTargetSecond};
        if (remembered == kTargetLine)
            order = {kTargetLine, kTargetRegion, kTargetSecond};
        else if (remembered == kTargetSecond)
            order = {kTargetSecond, kTargetRegion, kTargetLine};
        for (int t : order)
            if (available(t)) {
                m_nChecked = t;
                return;
            }
    }
    // Availabilities of 1, 1 and 2 match neither case, so nothing is checked and ApplyColor
    // ignores a pick unless the sewing-order window takes it.
    if (std::all_of(m_Targets.begin(), m_Targets.end(), [](const ColorTabTarget& t) { return t.availability == 2; }))
        m_nChecked = kTargetRegion;
}

BOOL CColorTabModel::IsEnabled(BOOL forceDisable) const {
    if (forceDisable)
        return FALSE;
    // The tab is off when parts exist but none is sewn, for example 1, 2, 2; all at 2 keeps it on
    // for the single-colour case.
    const bool someAvailable = std::any_of(m_Targets.begin(), m_Targets.end(),
                                           [](const ColorTabTarget& t) { return t.availability == 0; });
    const bool noneApplies = std::all_of(m_Targets.begin(), m_Targets.end(),
                                         [](const ColorTabTarget& t) { return t.availability == 2; });
    return someAvailable || noneApplies;
}

UINT CColorTabModel::GreyedTargetWhy(int target) const {
    switch (target) {
    case kTargetLine:
        return kWhyLineNotSewn;
    case kTargetRegion:
        return kWhyRegionNotSewn;
    case kTargetSecond:
        // If the region is available, it is sewn, so only the missing second colour can be the
        // reason; otherwise the region's own state is.
        return m_Targets[kTargetRegion].availability == 0 ? kWhyNoSecondColour : kWhySecondRegionNotSewn;
    default:
        return 0;
    }
}

BOOL CColorTabModel::SetColorTarget(BOOL line) {
    const int target = line ? kTargetLine : kTargetRegion;
    if (m_nChecked == target)
        return FALSE;
    m_nChecked = target;
    return TRUE;
}

// ---- applying ----

ColorTabOrderEdit CColorTabModel::OrderEditForMask(int mask, bool* refresh) {
    struct Row {
        int mask;
        ColorTabOrderEdit edit;
        bool refresh;
    };
    // Masks must match exactly. 5, 10 and 384 are the combinations with a row; another mix, such
    // as 3, falls through to ChangeColor without a refresh.
    static constexpr Row kRows[] = {
        {1, ColorTabOrderEdit::TextLineColor, true},     {5, ColorTabOrderEdit::TextLineColor, true},
        {2, ColorTabOrderEdit::TextColor, true},         {10, ColorTabOrderEdit::TextColor, true},
        {4, ColorTabOrderEdit::MonogramLineColor, true}, {8, ColorTabOrderEdit::MonogramTextColor, true},
        {16, ColorTabOrderEdit::TextColor, false},       {32, ColorTabOrderEdit::PunchColor, false},
        {64, ColorTabOrderEdit::LineColor, false},       {128, ColorTabOrderEdit::RegionColors, false},
        {256, ColorTabOrderEdit::RegionColors, false},   {384, ColorTabOrderEdit::RegionColors, false},
        {512, ColorTabOrderEdit::ChangeColor, false},
    };
    for (const Row& row : kRows)
        if (row.mask == mask) {
            if (refresh)
                *refresh = row.refresh;
            return row.edit;
        }
    if (refresh)
        *refresh = false;
    return ColorTabOrderEdit::ChangeColor;
}

void CColorTabModel::ApplyColorToSewingOrderSelection(int mask, int id) {
    // Mask 5 calls the setter for bits 1 and 4, both with alone false. The loop ends at 256, so
    // bit 512 reaches no setter and is handled by the edit alone.
    for (int bit = 1; bit <= 256; bit <<= 1)
        if (mask & bit)
            m_Host.SetCurrentPartColor(bit, id, mask == bit);
    bool refresh = false;
    m_Host.ApplySewingOrderEdit(OrderEditForMask(mask, &refresh), id);
    if (refresh) {
        m_Host.InvalidateViewSelection();
        m_Host.RefreshSewAttrPane(FALSE, TRUE);
    }
    m_Host.AfterSewingOrderEdit(id);
}

// Selected parts in the sewing-order window take the colour whatever target is checked; the
// checked target is used only when there are none.
void CColorTabModel::ApplyColor(int id) {
    bool toWindow = false;
    if (m_Host.SewingOrderExists()) {
        if (const int mask = m_Host.GetSewingOrderPartMask(); mask != 0) {
            m_Targets[kTargetRegion].id = id;
            ApplyColorToSewingOrderSelection(mask, id);
            toWindow = true;
        }
    }
    if (!toWindow) {
        if (m_nChecked == kTargetNone)
            return;
        m_Targets[size_t(m_nChecked)].id = id;
        m_Host.ApplyThreadColor(m_nChecked, id);
    }
    // The first argument is true only when the colour went to the defaults, that is, with neither
    // a view selection nor window parts.
    if (m_bSecondColor && (m_nChecked == kTargetRegion || m_nChecked == kTargetSecond))
        m_Host.RefreshSewAttrPane(!m_Host.ViewHasSelection() && !toWindow, FALSE);
}

// ---- the design colour list ----

std::vector<DesignColorRow> CColorTabModel::BuildDesignColors() {
    std::vector<ColorTabOrderElement> elements;
    m_Host.GetSewingOrder(elements);
    const BOOL partSelection = m_Host.ViewHasPartSelection();
    std::vector<DesignColorRow> rows;
    // Maps an id to its row index, not to a pointer, because rows may move its storage as it
    // grows.
    std::unordered_map<int, size_t> rowOf;
    for (const ColorTabOrderElement& e : elements) {
        if (e.id >= kColorCutworkFirst && e.id <= kColorRed)
            continue;
        // An object's selection counts only while no single part is selected in the view;
        // otherwise its unselected parts would be marked too.
        const bool selected = e.partSelected || (!partSelection && e.objectSelected) || e.windowSelected;
        const auto [it, added] = rowOf.emplace(e.id, rows.size());
        if (added)
            rows.push_back({e.id, false});
        // Once marked, a row stays marked. Ids 5, 100, 7, 5 with only the last selected give row 5
        // marked and row 7 unmarked.
        rows[it->second].marked = rows[it->second].marked || selected;
    }
    return rows;
}

int CColorTabModel::DesignColorScroll(int count, int firstMarked, int clientWidth, int scrollMax) {
    if (count <= 0 || firstMarked < 0)
        return 0;
    // A list narrower than one swatch column still counts one column.
    const int columns = std::max(1, clientWidth / 32);
    // Rounds up so a partly filled last row counts. 50 colours at width 100 make 3 columns and 17
    // rows; first marked 20 lies in row 6, so a scrollMax of 170 gives 60.
    const int rows = (count + columns - 1) / columns;
    return scrollMax * (firstMarked / columns) / rows;
}
