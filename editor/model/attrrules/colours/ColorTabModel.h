// CColorTabModel: the thread colour tab's decisions, without windows: which colour targets
// (line, region, second region colour) the selection or the current tool has and whether each
// can take a colour, which target is checked, where a picked colour goes, and the design colour
// list. The tab (CTabColor) shows what it decides; the tests drive it with a fake host.
#pragma once

#include "editor/model/attrrules/colours/ColorTabSelection.h"

#include "platform/core/base/Types.h"

#include <array>
#include <vector>

class CColData;

// The thread ids the tab treats specially.
inline constexpr int kColorCutworkFirst = 96;
inline constexpr int kColorCutworkLast = 99;
inline constexpr int kColorSpecialFirst = 100; // applique material, position, sewing; 103 not defined
inline constexpr int kColorSpecialLast = 103;
inline constexpr int kColorRed = 104;

// The four special entries: button, id, caption string, swatch colour.
struct ColorSpecialEntry {
    int button;
    int id;
    UINT caption;
    COLORREF color;
};
const std::array<ColorSpecialEntry, 4>& ColorSpecialEntries();
// The entry of a special id (100-103) or of a button (371-374); null for any other.
const ColorSpecialEntry* FindColorSpecialById(int id);
const ColorSpecialEntry* FindColorSpecialByButton(int button);

enum ColorTabTargetIndex : int { kTargetNone = -1, kTargetLine = 0, kTargetRegion = 1, kTargetSecond = 2 };

// Availability of a target: 0 sewn, can take a colour; 1 exists but not sewn (or the sewing
// differs); 2 does not apply (the button is hidden).
struct ColorTabTarget {
    int id = -1;    // the common thread id, -1 none known or they differ
    int chart = -1; // when they differ, the first chart holding all their colours
    int availability = 2;
};

// What the tab shows for a target's id.
enum class ColorTabShow { Special, Cutwork, None, Thread };
ColorTabShow ClassifyTargetColor(int id);

// The first chart that holds all the ids: the current chart, then the user charts, then the
// system charts; -1 when none does.
int FindChartHoldingAll(const CColData* db, const std::vector<int>& ids);

// One row of the design colour list.
struct DesignColorRow {
    int id = 0;
    bool marked = false; // used by a selected part
};

class CColorTabModel {
public:
    CColorTabModel(IColorTabHost& host, const CColData* db) : m_Host(host), m_Db(db) {}

    // Reads the three targets for the current tool and selection and checks one (the update
    // from the selection, before anything is shown). TRUE when something applies.
    BOOL UpdateFromSelection();

    const std::array<ColorTabTarget, 3>& Targets() const { return m_Targets; }
    BOOL IsSecondColorFlag() const { return m_bSecondColor; }
    BOOL NothingApplies() const { return m_bNothingApplies; }
    int GetCheckedTarget() const { return m_nChecked; }

    // Checks a target as the button states allow, preferring the one checked before.
    void UpdateTargetButtons();
    // The tab is enabled when a target is available, or none applies at all, and it is not forced
    // off.
    BOOL IsEnabled(BOOL forceDisable) const;
    // The text that says why a target's button is greyed: its part is not sewn, or the second
    // colour has no gradation of two colours to serve.
    static constexpr UINT kWhyLineNotSewn = 9860, kWhyRegionNotSewn = 9861, kWhyNoSecondColour = 9862;
    static constexpr UINT kWhySecondRegionNotSewn = 9864;
    UINT GreyedTargetWhy(int target) const;
    // The frame's line (TRUE) or region command; FALSE when that target is checked already.
    BOOL SetColorTarget(BOOL line);
    // A target button clicked (line, region, second); it only shows that target.
    void CheckTarget(int target) { m_nChecked = target; }

    int GetTargetColor() const { return m_nChecked < 0 ? -1 : m_Targets[size_t(m_nChecked)].id; }
    int GetTargetChart() const { return m_nChecked < 0 ? -1 : m_Targets[size_t(m_nChecked)].chart; }

    // A thread, design colour or special entry picked: to the sewing-order window's selected
    // parts, or to the checked target.
    void ApplyColor(int id);

    // The design's colours in sewing order of first use, without the ids 96-104.
    std::vector<DesignColorRow> BuildDesignColors();
    // The vertical scroll that brings the first marked row of an icon grid into view.
    static int DesignColorScroll(int count, int firstMarked, int clientWidth, int scrollMax);
    // The edit operation for a mask of sewing-order parts; refresh: the view and the
    // sewing-attribute tab follow.
    static ColorTabOrderEdit OrderEditForMask(int mask, bool* refresh);

private:
    bool ReadToolTargets(const ColorTabTool& tool);
    bool ReadSelectionColors();
    bool ReadViewSelectionColors();
    bool ReadSewingOrderSelectionColors();
    void ReadTextDefaults(int font, int lineColor, int regionColor, BOOL lineSew, BOOL regionSew);
    void ReadShapeDefaults(const ColorTabTool& tool, bool curve);
    void ReadTextSelection(BOOL monogram);
    void SetCommon(int target, ColorTabPart part);
    void SetSewAvailability(int target, ColorTabSew which);
    void ApplyColorToSewingOrderSelection(int mask, int id);

    IColorTabHost& m_Host;
    const CColData* m_Db;
    std::array<ColorTabTarget, 3> m_Targets{};
    BOOL m_bSecondColor = FALSE;
    BOOL m_bNothingApplies = TRUE;
    int m_nChecked = kTargetNone;
};
