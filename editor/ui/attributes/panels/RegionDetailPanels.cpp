/*
 * Keeps one constant table of numeric panel settings and feeds its rows to two thin panel classes.
 * Both constructors pick a row and pass it to CNumPanelOf, and the classes add no behaviour of
 * their own here. Rows are found by position, so the table's order matters. The table is static,
 * so a span or row reference taken from it stays valid.
 */
#include "editor/ui/attributes/panels/RegionDetailPanels.h"

namespace RegionDetailPanels {

namespace {

using DF = SewAttrField;
using DEnds = SewAttrNumRow::Ends;
using DStored = SewAttrNumRow::Stored;
constexpr UINT kDetailMm = 841, kDetailInch = 842;

// A step pitch: 1.0 to 10.0 mm, 0.04 to 0.39 in, the run pitch's pictures at the slider's ends.
constexpr SewAttrNumRow StepPitch(int use, DF field, const char* shape, const char* text, const char* monogram,
                                  const char* punch, UINT caption, int hint) {
    return {use,       field,   {shape, text, monogram, punch}, caption, 10, 100,   1,     kDetailMm, 4,
            39,        2,       kDetailInch, hint,    -1,      DEnds::Icons, 7111, 7112, DStored::Length,
            false,     0,       false,  false,   false};
}

// A row's position must equal its use, 0 to 6, with the stippling space last at index 7.
// StepPitchRow indexes by position and never looks at the use stored in the row, so a moved row
// would give a panel another stitch's field.
const SewAttrNumRow kDetailRows[] = {
    StepPitch(0, DF::RegionFillPitch, "PathRegionFillPitch", "TextRegionFillPitch", "MonogramRegionFillPitch",
              "PunchBlockFillPitch", 296, 40),
    // The other uses take the shape's stored value whatever the target.
    StepPitch(1, DF::RegionCCirclePitch, "PathRegionCCirclePitch", "PathRegionCCirclePitch",
              "PathRegionCCirclePitch", "PathRegionCCirclePitch", 293, 72),
    StepPitch(2, DF::RegionRadialPitch, "PathRegionRadialPitch", "PathRegionRadialPitch", "PathRegionRadialPitch",
              "PathRegionRadialPitch", 293, 74),
    StepPitch(3, DF::RegionSpiralPitch, "PathRegionSpiralPitch", "PathRegionSpiralPitch", "PathRegionSpiralPitch",
              "PathRegionSpiralPitch", 293, 76),
    StepPitch(4, DF::RegionPipingPitch, "PathRegionPipingPitch", "PathRegionPipingPitch", "PathRegionPipingPitch",
              "PunchBlockPipingPitch", 293, 89),
    StepPitch(5, DF::RegionStipplingPitch, "PathRegionStipplingPitch", "PathRegionStipplingPitch",
              "PathRegionStipplingPitch", "PathRegionStipplingPitch", 293, 84),
    StepPitch(6, DF::RegionStipplingMotifRunPitch, "PathRegionStipplingMotifRunPitch",
              "PathRegionStipplingMotifRunPitch", "PathRegionStipplingMotifRunPitch",
              "PathRegionStipplingMotifRunPitch", 293, 96),
    {kStipplingSpace,
     DF::RegionStipplingSpace,
     {"PathRegionStipplingSpace", "PathRegionStipplingSpace", "PathRegionStipplingSpace", "PathRegionStipplingSpace"},
     7146,
     20,
     500,
     1,
     kDetailMm,
     8,
     197,
     2,
     kDetailInch,
     85,
     -1,
     DEnds::Icons,
     7144,
     7145,
     DStored::Length,
     false,
     0,
     false,
     false,
     false},
};

} // namespace

std::span<const SewAttrNumRow> Rows() {
    return kDetailRows;
}

// The bound is the number of step pitch uses, not the table's size: 7 would still be inside the
// table but is the stippling space. So 7 and -1 both give row 0.
const SewAttrNumRow& StepPitchRow(int use) {
    return kDetailRows[size_t(use >= 0 && use < kStepPitchUses ? use : 0)];
}

} // namespace RegionDetailPanels

CRegionStepPitch::CRegionStepPitch(int use, CWnd* parent)
    : CNumPanelOf<CAttrNumSetBase>(RegionDetailPanels::StepPitchRow(use), TRUE, parent), m_nUse(use) {}

// Limits count in the last shown decimal: 20 to 500 with one decimal is 2.0 to 50.0 mm, 8 to 197
// with two is 0.08 to 1.97 in.
CRegionStipplingSpace::CRegionStipplingSpace(CWnd* parent)
    : CNumPanelOf<CAttrNumSetBase>(RegionDetailPanels::Rows()[RegionDetailPanels::kStipplingSpace], TRUE, parent) {
}
