// Millimetres, inches and design units (tenths of a millimetre): the one set of conversions, each
// in the precision its callers compute in. It lives here, below the geometry, so that the window
// layer's devices and pictures (dots per inch, per metre, per centimetre) convert with the same
// constants; geometry/Units.h adds the roundings that need the geometry's numeric rules and is
// what the editor includes. Nothing here rounds unasked.
#pragma once

namespace Units {

inline constexpr int kTenthsPerMm = 10;
inline constexpr int kTenthsPerInch = 254;
inline constexpr double kMmPerInch = 25.4;
inline constexpr double kCmPerInch = 2.54;
inline constexpr double kMetresPerInch = 0.0254;
// 25.4 and 2.54 in single precision (25.399999618530273, 2.5399999618530273), for the rules that
// compute in float.
inline constexpr float kMmPerInchSingle = 25.4f;
inline constexpr float kCmPerInchSingle = 2.54f;

// ---- unrounded, in double ----
constexpr double MmToInches(double mm) { return mm / kMmPerInch; }
constexpr double InchesToMm(double inches) { return inches * kMmPerInch; }
constexpr double TenthsToMm(double tenths) { return tenths / 10.0; }
constexpr double TenthsToInches(double tenths) { return tenths / 254.0; }
constexpr double MmToTenths(double mm) { return mm * 10.0; }
constexpr double InchesToTenths(double inches) { return inches * 254.0; }
// Inches in tenths as ten times the inches, then times 25.4: the order of the rules that compute
// it so; it may differ from InchesToTenths in the last bit.
constexpr double InchesToTenthsTenFirst(double inches) { return inches * 10.0 * kMmPerInch; }
// Millimetres in hundredths of an inch (mm x 100 / 25.4).
constexpr double MmToHundredthsOfInch(double mm) { return mm * 100.0 / kMmPerInch; }
// Tenths of a millimetre in hundredths of an inch (tenths / 2.54).
constexpr double TenthsToHundredthsOfInch(double tenths) { return tenths / kCmPerInch; }
// The display unit's: tenths per millimetre, or per inch when `inch` is set.
constexpr int TenthsPerUnit(bool inch) { return inch ? kTenthsPerInch : kTenthsPerMm; }
constexpr double TenthsToUnit(double tenths, bool inch) { return inch ? TenthsToInches(tenths) : TenthsToMm(tenths); }
constexpr double UnitToTenths(double value, bool inch) { return inch ? InchesToTenths(value) : MmToTenths(value); }
// A length shown in the unit, in millimetres (inches times 25.4), and back.
constexpr double UnitToMm(double value, bool inch) { return inch ? InchesToMm(value) : value; }
constexpr double MmToUnit(double mm, bool inch) { return inch ? MmToInches(mm) : mm; }

// ---- counts per length: densities, resolutions ----
constexpr double PerInchToPerMm(double perInch) { return perInch / kMmPerInch; }
constexpr double PerMmToPerInch(double perMm) { return perMm * kMmPerInch; }
constexpr double PerInchToPerCm(double perInch) { return perInch / kCmPerInch; }
constexpr double PerCmToPerInch(double perCm) { return perCm * kCmPerInch; }
constexpr double PerInchToPerMetre(double perInch) { return perInch / kMetresPerInch; }
constexpr double PerMetreToPerInch(double perMetre) { return perMetre * kMetresPerInch; }
// A count per unit (lines per millimetre, or per inch) as a count per millimetre.
constexpr double PerUnitToPerMm(double perUnit, bool inch) { return inch ? PerInchToPerMm(perUnit) : perUnit; }

// ---- dots of a resolution (dots per inch) ----
// In millimetres: divided by the resolution first, or (MultipliedFirst) the product first, as
// each caller's rule computes it; the two may differ in the last bit.
constexpr double DotsToMm(double dots, double dotsPerInch) { return dots / dotsPerInch * kMmPerInch; }
constexpr double DotsToMmMultipliedFirst(double dots, double dotsPerInch) { return dots * kMmPerInch / dotsPerInch; }
// Millimetres in dots, in the same two orders.
constexpr double MmToDots(double mm, double dotsPerInch) { return mm / kMmPerInch * dotsPerInch; }
constexpr double MmToDotsMultipliedFirst(double mm, double dotsPerInch) { return mm * dotsPerInch / kMmPerInch; }
// The millimetres of one dot.
constexpr double MmPerDot(double dotsPerInch) { return kMmPerInch / dotsPerInch; }

// ---- unrounded, in single precision throughout ----
constexpr float MmToInchesSingle(float mm) { return mm / kMmPerInchSingle; }
constexpr float InchesToMmSingle(float inches) { return inches * kMmPerInchSingle; }
constexpr float InchesToTenthsSingle(float inches) { return inches * 254.0f; }
constexpr float MmToTenthsSingle(float mm) { return mm * 10.0f; }
constexpr float TenthsToHundredthsOfInchSingle(float tenths) { return tenths / kCmPerInchSingle; }
constexpr float PerCmToPerInchSingle(float perCm) { return perCm * kCmPerInchSingle; }
constexpr float PerInchToPerCmSingle(float perInch) { return perInch / kCmPerInchSingle; }
// Dots of a resolution (dots per inch) in tenths.
constexpr float DotsToTenthsSingle(float dots, float dotsPerInch) { return dots * 254.0f / dotsPerInch; }

// ---- the roundings that need nothing of the geometry ----
// Towards zero, as a conversion to int does.
constexpr int Truncate(double value) { return int(value); }
// A half added, then towards zero: halves go up for values above -0.5.
constexpr int RoundHalfUp(double value) { return int(value + 0.5); }
// To hundredths for display, in single precision: with halves up, or cut.
constexpr float HundredthsHalfUp(double value) { return float(int(value * 100.0 + 0.5)) / 100.0f; }
constexpr float HundredthsTruncated(double value) { return float(int(value * 100.0)) / 100.0f; }

} // namespace Units
