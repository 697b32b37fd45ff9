/*
 * Gives the pane's values one integer access to measures and plain numbers, picks the slot of each
 * pattern field, and converts lengths and densities between stored tenths and displayed floats.
 * The conversions compute in double and narrow to float at set points, which can decide the last
 * digit.
 */
#include "editor/model/attrrules/sewing/SewAttrValues.h"

#include "geometry/Units.h"

#include "geometry/EMath.h"

#include "platform/core/base/Exceptions.h"

#include <algorithm>
#include <cmath>

namespace {

int TilePatSlot(SewAttrField f) {
    switch (f) {
    case SewAttrField::LineMotifPat:
        return 0;
    case SewAttrField::RegionTilePat:
        return 1;
    case SewAttrField::RegionMotif1Pat:
        return 2;
    case SewAttrField::RegionMotif2Pat:
        return 3;
    case SewAttrField::RegionStipplingMotifPat:
        return 4;
    default:
        AfxThrowInvalidArgException();
    }
}

int FeatherPatSlot(SewAttrField f) {
    if (f == SewAttrField::BlockFeatherTopPat)
        return 0;
    if (f == SewAttrField::BlockFeatherBotPat)
        return 1;
    AfxThrowInvalidArgException();
}

// The single-precision constants of the unit rules, taken as doubles.
constexpr double kInchMM = double(Units::kMmPerInchSingle);
constexpr double kInchCM = double(Units::kCmPerInchSingle);
constexpr double kTruncationAllowance = double(0.01f);

} // namespace

CTilePat& CSewAttrValues::TilePat(SewAttrField f) {
    return m_TilePats[size_t(TilePatSlot(f))];
}
const CTilePat& CSewAttrValues::TilePat(SewAttrField f) const {
    return m_TilePats[size_t(TilePatSlot(f))];
}
CFeatherPat& CSewAttrValues::FeatherPat(SewAttrField f) {
    return m_FeatherPats[size_t(FeatherPatSlot(f))];
}
const CFeatherPat& CSewAttrValues::FeatherPat(SewAttrField f) const {
    return m_FeatherPats[size_t(FeatherPatSlot(f))];
}

int CSewAttrValues::Stored(SewAttrField f) const {
    return SewAttrFieldInfoOf(f).IsMeasure() ? Measure(f).tenths : Number(f);
}

void CSewAttrValues::SetStored(SewAttrField f, int value) {
    // Only the stored side changes: a measure's display keeps its former value until the caller
    // sets it too.
    if (SewAttrFieldInfoOf(f).IsMeasure())
        Measure(f).tenths = value;
    else
        Number(f) = value;
}

float SewAttrUnits::ToDisplay(int tenths, SewAttrKind kind, bool inch) {
    if (!inch)
        return float(Units::TenthsToMm(tenths));
    // A stored density of 45, or 4.5 lines per millimetre, shows as 45 x 2.54 = 114.3 lines per
    // inch.
    if (kind == SewAttrKind::Density)
        return float(double(tenths) * kInchCM);
    return float(Units::TenthsToInches(tenths));
}

float SewAttrUnits::SwitchUnit(float display, SewAttrKind kind, bool toInch) {
    // Lengths divide towards inches and densities divide towards millimetres: 25.4 mm becomes 1
    // inch, while 1 line per millimetre becomes 25.4 per inch.
    const bool divide = (kind == SewAttrKind::Density) != toInch;
    return float(divide ? double(display) / kInchMM : double(display) * kInchMM);
}

int SewAttrUnits::ToTenths(float display, SewAttrKind kind, bool inch) {
    // Beyond any range a panel offers, but kept inside the int range before the conversion.
    const double a = std::min(std::fabs(double(display)), 1e8);
    int tenths;
    // The allowance makes up for floats just below their decimal value: 2.3 is held as about
    // 2.29999995 and would truncate to 22 tenths, but with 0.01 added it gives 23.
    if (!inch)
        tenths = Units::Truncate(Units::MmToTenths(a + kTruncationAllowance));
    else if (kind == SewAttrKind::Density)
        tenths = CEMath::round(float(a / kInchCM));
    else
        tenths = Units::RoundHalfAway(float(Units::InchesToTenths(a)));
    // Working on the magnitude makes -2.3 mm give -23, the mirror of 2.3.
    return display < 0 ? -tenths : tenths;
}
