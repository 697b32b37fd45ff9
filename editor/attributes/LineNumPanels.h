// The line stitch's numeric panels: zigzag width and density, run pitch (run, triple run, motif
// run), run count, the E/V stitch's run and stroke counts, stem width, spacing and angle,
// candlewicking knot size and spacing. They differ only in the constants of one table row each:
// key stem, caption, ranges and units in millimetres and inches, hint, slider-end pictures and how
// the default button reads the stored set.
#pragma once

#include "editor/attributes/DensityBase.h"

#include "editor/frame/controls/StaticOwnerDrawIcon.h"

#include "platform/gdi/objects/Bitmap.h"

#include <optional>
#include <span>
#include <type_traits>

class CSewAttrSet;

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

struct LineNumRow {
    LineNumKind kind;
    SewAttrField field;
    const char* keyStem;      // after the target prefix Path, Text or Monogram
    const char* punchKeyStem; // after the prefix Punch; null: punched objects have none
    UINT caption;
    int mmMin, mmMax, mmDecimals;
    UINT mmUnit;
    int inchMin, inchMax, inchDecimals;
    UINT inchUnit;
    int hint;
    int hintV; // with the E/V group on the V stitch; -1: as hint
    enum class Ends { None, Icons, Bitmaps, Numbers } ends;
    UINT endLeft, endRight; // icon or bitmap ids
    enum class Stored { Length, Density, Plain } stored;
    bool rangeOnce; // counts: one range set when the panel is made, in both units
    int step;       // spin and slider step of the counts; 0: one unit
    bool oddOnly;
};

namespace LineNumPanels {

std::span<const LineNumRow> Rows();
const LineNumRow& Row(LineNumKind kind);
// The stored set's value for the default button; none when the target has no key for it.
std::optional<float> DefaultValue(const LineNumRow& row, const CSewAttrSet& set, int target, BOOL monogram,
                                  BOOL inch, BOOL japanese);
// The E/V run count made odd: the lowest bit cleared and 1 added.
inline int MakeOdd(int count) {
    return (count & ~1) + 1;
}
// The bitmaps of the slider ends, by the names the panels load them under.
UINT BitmapId(const char* name);

} // namespace LineNumPanels

template <class Base>
class CLineNumPanelOf : public Base {
    static_assert(std::is_base_of_v<CAttrNumSetBase, Base>);
    static constexpr bool kDensity = std::is_base_of_v<CDensityBase, Base>;

public:
    CLineNumPanelOf(LineNumKind kind, CWnd* parent);
    ~CLineNumPanelOf() override = default;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void ApplyUnit() override;
    int HintId() const override;
    void DrawIcons(CDC* dc) override;
    void RestoreDefault() override;

    const LineNumRow& TableRow() const { return m_Row; }
    // The E/V group's kind, for the count panels' hints (1: the V stitch).
    const int* m_pEVKind = nullptr;

private:
    void SetRangeOfUnit(BOOL inch);
    void MakeShownCountOdd();

    const LineNumRow& m_Row;
    CStaticOwnerDrawIcon m_EndIcons[2];
    CBitmap m_EndBitmaps[2];
};

class CLineZigzagWidth : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineZigzagWidth(CWnd* parent) : CLineNumPanelOf(LineNumKind::ZigzagWidth, parent) {}
};
class CLineDensity : public CLineNumPanelOf<CDensityBase> {
public:
    explicit CLineDensity(CWnd* parent) : CLineNumPanelOf(LineNumKind::Density, parent) {}
};
class CLineRunPitch : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    // use 0 run pitch, 1 triple-run pitch, 2 the line motif's run pitch.
    CLineRunPitch(int use, CWnd* parent);
    int m_nUse;
};
class CLineRunTime : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineRunTime(CWnd* parent) : CLineNumPanelOf(LineNumKind::RunTime, parent) {}
};
class CLineEVTime : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    // use 0 run count (odd only), 1 stroke count.
    CLineEVTime(int use, CWnd* parent);
    int m_nUse;
};
class CLineStemWidth : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineStemWidth(CWnd* parent) : CLineNumPanelOf(LineNumKind::StemWidth, parent) {}
};
class CLineStemSpace : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineStemSpace(CWnd* parent) : CLineNumPanelOf(LineNumKind::StemSpace, parent) {}
};
class CLineStemAngle : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineStemAngle(CWnd* parent) : CLineNumPanelOf(LineNumKind::StemAngle, parent) {}
};
class CLineCandleSize : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineCandleSize(CWnd* parent) : CLineNumPanelOf(LineNumKind::CandleSize, parent) {}
};
class CLineCandleSpace : public CLineNumPanelOf<CAttrNumSetBase> {
public:
    explicit CLineCandleSpace(CWnd* parent) : CLineNumPanelOf(LineNumKind::CandleSpace, parent) {}
};

extern template class CLineNumPanelOf<CAttrNumSetBase>;
extern template class CLineNumPanelOf<CDensityBase>;
