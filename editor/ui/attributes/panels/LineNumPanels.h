// The line stitch's numeric panels: zigzag width and density, run pitch (run, triple run, motif
// run), run count, the E/V stitch's run and stroke counts, stem width, spacing and angle,
// candlewicking knot size and spacing: one row each of the numeric panel family.
#pragma once

#include "editor/ui/attributes/panels/NumPanelFamily.h"

#include <span>

enum class LineNumKind : int {
    ZigzagWidth,
    Density,
    RunPitch,
    TriplePitch,
    MotifRunPitch,
    RunTime,
    EVRunTime,
    EVStrokeTime,
    StemWidth,
    StemSpace,
    StemAngle,
    CandleSize,
    CandleSpace,
};

using LineNumRow = SewAttrNumRow;

namespace LineNumPanels {

std::span<const SewAttrNumRow> Rows();
const SewAttrNumRow& Row(LineNumKind kind);
using NumPanelRules::DefaultValue;
using NumPanelRules::MakeOdd;
// The bitmaps of the slider ends, by the names the panels load them under.
UINT BitmapId(const char* name);

} // namespace LineNumPanels

// A line panel: the light yellow background and its row.
template <class Base> class CLineNumPanelOf : public CNumPanelOf<Base> {
public:
    CLineNumPanelOf(LineNumKind kind, CWnd* parent)
        : CNumPanelOf<Base>(LineNumPanels::Row(kind), FALSE, parent) {}
};
using CLineNumPanel = CLineNumPanelOf<CAttrNumSetBase>;

class CLineZigzagWidth : public CLineNumPanel {
public:
    explicit CLineZigzagWidth(CWnd* parent) : CLineNumPanel(LineNumKind::ZigzagWidth, parent) {}
};
class CLineDensity : public CLineNumPanelOf<CDensityBase> {
public:
    explicit CLineDensity(CWnd* parent) : CLineNumPanelOf(LineNumKind::Density, parent) {}
};
class CLineRunPitch : public CLineNumPanel {
public:
    // use 0 run pitch, 1 triple-run pitch, 2 the line motif's run pitch.
    CLineRunPitch(int use, CWnd* parent);
    int m_nUse;
};
class CLineRunTime : public CLineNumPanel {
public:
    explicit CLineRunTime(CWnd* parent) : CLineNumPanel(LineNumKind::RunTime, parent) {}
};
class CLineEVTime : public CLineNumPanel {
public:
    // use 0 run count (odd only), 1 stroke count.
    CLineEVTime(int use, CWnd* parent);
    int m_nUse;
};
class CLineStemWidth : public CLineNumPanel {
public:
    explicit CLineStemWidth(CWnd* parent) : CLineNumPanel(LineNumKind::StemWidth, parent) {}
};
class CLineStemSpace : public CLineNumPanel {
public:
    explicit CLineStemSpace(CWnd* parent) : CLineNumPanel(LineNumKind::StemSpace, parent) {}
};
class CLineStemAngle : public CLineNumPanel {
public:
    explicit CLineStemAngle(CWnd* parent) : CLineNumPanel(LineNumKind::StemAngle, parent) {}
};
class CLineCandleSize : public CLineNumPanel {
public:
    explicit CLineCandleSize(CWnd* parent) : CLineNumPanel(LineNumKind::CandleSize, parent) {}
};
class CLineCandleSpace : public CLineNumPanel {
public:
    explicit CLineCandleSpace(CWnd* parent) : CLineNumPanel(LineNumKind::CandleSpace, parent) {}
};
