// The pane's current values (one per field of the field table) with their defined flags, and the
// three roundings between what the panels show and what objects store: the display of a stored
// value, the display moved to the other unit, and the commit of a displayed value. The stored set
// rounds its inch keys by a rule of its own (CAttrSetValues); the two must stay apart.
#pragma once

#include "editor/model/attrrules/sewing/SewAttrFields.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include <array>

// A length or density: as shown (millimetres or inches; lines per millimetre or per inch) and as
// stored (tenths of a millimetre; tenths of a line per millimetre).
struct SewAttrMeasure {
    float display = 0.0f;
    int tenths = 0;
};

class CSewAttrValues {
public:
    // The measure of a length or density field, the number of any other field but the patterns.
    SewAttrMeasure& Measure(SewAttrField f) { return m_Measures[size_t(f)]; }
    const SewAttrMeasure& Measure(SewAttrField f) const { return m_Measures[size_t(f)]; }
    int& Number(SewAttrField f) { return m_Numbers[size_t(f)]; }
    int Number(SewAttrField f) const { return m_Numbers[size_t(f)]; }
    // The motif and tile patterns (LineMotifPat, RegionTilePat, RegionMotif1Pat, RegionMotif2Pat,
    // RegionStipplingMotifPat), the feathers and the gradation. Another field raises the
    // invalid-argument exception.
    CTilePat& TilePat(SewAttrField f);
    const CTilePat& TilePat(SewAttrField f) const;
    CFeatherPat& FeatherPat(SewAttrField f);
    const CFeatherPat& FeatherPat(SewAttrField f) const;
    CGradPat& GradPat() { return m_Gradation; }
    const CGradPat& GradPat() const { return m_Gradation; }

    // The stored value of a measure or number field (tenths of a measure).
    int Stored(SewAttrField f) const;
    void SetStored(SewAttrField f, int value);

private:
    std::array<SewAttrMeasure, kSewAttrFieldCount> m_Measures{};
    std::array<int, kSewAttrFieldCount> m_Numbers{};
    std::array<CTilePat, 5> m_TilePats;
    std::array<CFeatherPat, 2> m_FeatherPats;
    CGradPat m_Gradation;
};

// One defined flag per field: 1 when every selected object holds the same value (or the user
// set it), 0 when they differ. The panels keep the address of a flag and set it on an edit.
class CSewAttrDefined {
public:
    int& operator[](SewAttrField f) { return m_Flags[size_t(f)]; }
    int operator[](SewAttrField f) const { return m_Flags[size_t(f)]; }
    int* Address(SewAttrField f) { return &m_Flags[size_t(f)]; }
    void SetAll(int value) { m_Flags.fill(value); }

private:
    std::array<int, kSewAttrFieldCount> m_Flags{};
};

namespace SewAttrUnits {

// The display of a stored value: tenths / 10 in millimetres; in inches tenths / 254 for a length
// and tenths x 2.54 (single precision) for a density; in double precision, stored as float.
float ToDisplay(int tenths, SewAttrKind kind, bool inch);
// A displayed value moved to the other unit (toInch: from millimetres to inches) with the
// single-precision 25.4: a length divided and a density multiplied on the way to inches.
float SwitchUnit(float display, SewAttrKind kind, bool toInch);
// The stored value of a displayed one, from its magnitude and negated for a negative value:
// millimetres (and lines per millimetre) add the single-precision 0.01 and truncate the tenths;
// inches round the single-precision a x 254 (lengths) or a / 2.54 (densities), halves away from
// zero.
int ToTenths(float display, SewAttrKind kind, bool inch);

} // namespace SewAttrUnits
