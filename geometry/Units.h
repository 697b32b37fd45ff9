// Millimetres, inches and design units (tenths of a millimetre): the one set of conversions, each
// in the precision its callers compute in, and the roundings they end with, by name. A caller
// picks the conversion and the rounding its rule gives; nothing here rounds unasked.
#pragma once

#include "geometry/EMath.h"

namespace Units {

inline constexpr int kTenthsPerMm = 10;
inline constexpr int kTenthsPerInch = 254;
inline constexpr double kMmPerInch = 25.4;
// 25.4 in single precision (25.399999618530273), for the rules that compute in float.
inline constexpr float kMmPerInchSingle = 25.4f;

// ---- unrounded, in double ----
constexpr double MmToInches(double mm) { return mm / kMmPerInch; }
constexpr double InchesToMm(double inches) { return inches * kMmPerInch; }
constexpr double TenthsToMm(double tenths) { return tenths / 10.0; }
constexpr double TenthsToInches(double tenths) { return tenths / 254.0; }
constexpr double MmToTenths(double mm) { return mm * 10.0; }
constexpr double InchesToTenths(double inches) { return inches * 254.0; }
// The display unit's: tenths per millimetre, or per inch when `inch` is set.
constexpr int TenthsPerUnit(bool inch) { return inch ? kTenthsPerInch : kTenthsPerMm; }
constexpr double TenthsToUnit(double tenths, bool inch) { return inch ? TenthsToInches(tenths) : TenthsToMm(tenths); }
constexpr double UnitToTenths(double value, bool inch) { return inch ? InchesToTenths(value) : MmToTenths(value); }
// A length shown in the unit, in millimetres (inches times 25.4), and back.
constexpr double UnitToMm(double value, bool inch) { return inch ? InchesToMm(value) : value; }
constexpr double MmToUnit(double mm, bool inch) { return inch ? MmToInches(mm) : mm; }
// A count per unit (lines per millimetre, or per inch) as a count per millimetre.
constexpr double PerUnitToPerMm(double perUnit, bool inch) { return inch ? perUnit / kMmPerInch : perUnit; }
// Dots of a resolution (dots per inch) in millimetres.
constexpr double DotsToMm(double dots, double dotsPerInch) { return dots / dotsPerInch * kMmPerInch; }

// ---- unrounded, in single precision throughout ----
constexpr float MmToInchesSingle(float mm) { return mm / kMmPerInchSingle; }
constexpr float InchesToMmSingle(float inches) { return inches * kMmPerInchSingle; }
constexpr float InchesToTenthsSingle(float inches) { return inches * 254.0f; }
constexpr float MmToTenthsSingle(float mm) { return mm * 10.0f; }
// Dots of a resolution (dots per inch) in tenths.
constexpr float DotsToTenthsSingle(float dots, float dotsPerInch) { return dots * 254.0f / dotsPerInch; }

// ---- the roundings ----
// Halves away from zero (CEMath::round).
inline int RoundHalfAway(double value) { return CEMath::round(value); }
// Towards zero, as a conversion to int does.
constexpr int Truncate(double value) { return int(value); }
// A half added, then towards zero: halves go up for values above -0.5.
constexpr int RoundHalfUp(double value) { return int(value + 0.5); }
// To hundredths for display, in single precision: with halves up, or cut.
constexpr float HundredthsHalfUp(double value) { return float(int(value * 100.0 + 0.5)) / 100.0f; }
constexpr float HundredthsTruncated(double value) { return float(int(value * 100.0)) / 100.0f; }

} // namespace Units
