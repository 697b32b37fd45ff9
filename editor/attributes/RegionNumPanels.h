// The region stitch's numeric panels: the densities (fill and satin of shapes and punched
// objects, texts, concentric circles, radial, spiral, piping of punched objects and of shapes),
// the fill and piping frequencies with their wrapping spins, the motif row offset and run pitch,
// the net fill interval and the pull compensation: one row each of the numeric panel family, on
// the region background.
#pragma once

#include "editor/attributes/NumPanelFamily.h"

#include <span>

enum class RegionNumKind : int {
    Density0,
    Density1,
    Density2,
    Density3,
    Density4,
    Density5,
    Density6,
    Frequency0,
    Frequency1,
    MotifRowOffset,
    MotifRunPitch,
    NetFillInterval,
    PullComp,
};

namespace RegionNumPanels {
std::span<const SewAttrNumRow> Rows();
const SewAttrNumRow& Row(RegionNumKind kind);
// The density row of a use (0 for a use out of 0 to 6).
RegionNumKind DensityKindOfUse(int use);
} // namespace RegionNumPanels

template <class Base> class CRegionNumPanelOf : public CNumPanelOf<Base> {
public:
    CRegionNumPanelOf(RegionNumKind kind, CWnd* parent)
        : CNumPanelOf<Base>(RegionNumPanels::Row(kind), TRUE, parent) {}
};
using CRegionNumPanel = CRegionNumPanelOf<CAttrNumSetBase>;

// The density of use 0 to 6 (0 shapes and punched objects, 1 texts, 2 concentric circles,
// 3 radial, 4 spiral, 5 piping of punched objects, 6 piping of shapes).
class CRegionDensity : public CRegionNumPanelOf<CDensityBase> {
public:
    CRegionDensity(int use, CWnd* parent);
    // The root switches the piping density between 5 and 6, then applies the unit.
    void SetUse(int use);
    // Whether the region kind can take a gradation (use 0 only, in expert mode). The gradation
    // part comes with the gradation dialog; until then these keep the state it will show by.
    void SetGradationAvailable(BOOL available) { m_bGradationAvailable = available; }
    void EnableGradation(BOOL) {}

    int m_nUse;
    BOOL m_bGradationAvailable = FALSE;
};

class CRegionFrequency : public CRegionNumPanel {
public:
    // 0 the fill frequency, 1 the piping frequency.
    CRegionFrequency(int use, CWnd* parent);
    int m_nUse;
};

class CRegionMotifRowOffset : public CRegionNumPanel {
public:
    explicit CRegionMotifRowOffset(CWnd* parent) : CRegionNumPanel(RegionNumKind::MotifRowOffset, parent) {}
};
class CRegionMotifRunPitch : public CRegionNumPanel {
public:
    explicit CRegionMotifRunPitch(CWnd* parent) : CRegionNumPanel(RegionNumKind::MotifRunPitch, parent) {}
};
class CRegionNetFillInterval : public CRegionNumPanel {
public:
    explicit CRegionNetFillInterval(CWnd* parent) : CRegionNumPanel(RegionNumKind::NetFillInterval, parent) {}
};
class CRegionPullComp : public CRegionNumPanel {
public:
    explicit CRegionPullComp(CWnd* parent) : CRegionNumPanel(RegionNumKind::PullComp, parent) {}
};
