// The region stitch's detail panels of the numeric family: the step pitch of fills and of the
// concentric-circle, radial, spiral, piping, stippling and stippling-motif stitches (uses 0 to
// 6), and the stippling space. One table row each, on the region background.
#pragma once

#include "editor/ui/attributes/panels/NumPanelFamily.h"

#include <span>

namespace RegionDetailPanels {
inline constexpr int kStepPitchUses = 7;
inline constexpr int kStipplingSpace = kStepPitchUses; // the row after the step pitch's uses
std::span<const SewAttrNumRow> Rows();
// The step pitch's row of a use (0 for a use out of 0 to 6).
const SewAttrNumRow& StepPitchRow(int use);
} // namespace RegionDetailPanels

class CRegionStepPitch : public CNumPanelOf<CAttrNumSetBase> {
public:
    CRegionStepPitch(int use, CWnd* parent);
    int m_nUse;
};

class CRegionStipplingSpace : public CNumPanelOf<CAttrNumSetBase> {
public:
    explicit CRegionStipplingSpace(CWnd* parent);
};
