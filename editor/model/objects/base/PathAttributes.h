// The 109 sewing attributes of an outline object: one table (number, name, attribute-set key,
// unit, built-in default) from which the attribute identifiers, the value record, the getters of
// the outline object and the attribute-set keys come. The archive record names the attributes in
// its own order and forms (EmbPathArchive.cpp).
#pragma once

#include "editor/model/objects/base/SewKinds.h"

#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Types.h"

#include <array>
#include <bitset>
#include <type_traits>
#include <utility>

// What an attribute's value means. Lengths are tenths of a millimetre, densities ten times the
// stitch lines per millimetre (45 is 4.5 lines per mm).
enum class AttrUnit { Flag, Length, Density, Count, Enum, Degrees, Color, Pattern, Gradation };

// X(number, name, attribute-set key, unit, built-in default). The number is the attribute's place
// in the apply order of the attribute setter; a pattern's default is an empty pattern and the
// gradation's default (1) is typical pattern 1. RegionColor2 has no key: the document's current
// second colour stands in for its default.
#define EMB_PATH_ATTRIBUTES(X) \
    X(1, LineUndersew, "PathLineUndersew", Flag, 0) \
    X(2, LineZigzagWidth, "PathLineZigzagWidth10_mm", Length, 20) \
    X(3, LineZigzagDensity, "PathLineZigzagDensity10_mm", Density, 45) \
    X(4, LineRunPitch, "PathLineRunPitch10_mm", Length, 20) \
    X(5, LineRunTime, "PathLineRunTime", Count, 1) \
    X(6, LineTriplePitch, "PathLineTriplePitch10_mm", Length, 20) \
    X(7, LineHalfStitch, "PathLineHalfStitch", Flag, 0) \
    X(8, LineSharpCornerType, "PathLineSharpCornerType", Enum, 0) \
    X(9, LineMotifPat, "PathLineMotifPat", Pattern, 0) \
    X(10, LineMotifWidth, "PathLineMotifWidth10_mm", Length, 50) \
    X(11, LineMotifHeight, "PathLineMotifHeight10_mm", Length, 50) \
    X(12, LineMotifHArrange, "PathLineMotifHArrange", Enum, 0) \
    X(13, LineMotifVArrange, "PathLineMotifVArrange", Enum, 0) \
    X(14, LineMotifOffset, "PathLineMotifOffset10_mm", Length, 0) \
    X(15, LineMotifInterval, "PathLineMotifInterval10_mm", Length, 0) \
    X(16, LineMotifRunPitch, "PathLineMotifRunPitch10_mm", Length, 100) \
    X(17, LineMotifStartEnd, "PathLineMotifStartEnd", Enum, 0) \
    X(18, LineEV, "PathLineEV", Enum, 0) \
    X(19, LineEVInterval, "PathLineEVInterval10_mm", Length, 50) \
    X(20, LineEVStroke, "PathLineEVStroke10_mm", Length, 25) \
    X(21, LineEVPitch, "PathLineEVPitch10_mm", Length, 20) \
    X(22, LineEVRunTime, "PathLineEVRunTime", Count, 1) \
    X(23, LineEVStrokeTime, "PathLineEVStrokeTime", Count, 1) \
    X(24, LineEVArrange, "PathLineEVArrange", Enum, 0) \
    X(25, LineStemWidth, "PathLineStemWidth10_mm", Length, 20) \
    X(26, LineStemSpace, "PathLineStemSpace10_mm", Length, 15) \
    X(27, LineStemAngle, "PathLineStemAngle", Degrees, 45) \
    X(28, LineStemType, "PathLineStemType", Enum, 1) \
    X(29, LineStemStartEnd, "PathLineStemStartEnd", Enum, 0) \
    X(30, LineCandleDensity, "PathLineCandleDensity", Enum, 1) \
    X(31, LineCandleSize, "PathLineCandleSize10_mm", Length, 50) \
    X(32, LineCandleSpace, "PathLineCandleSpace10_mm", Length, 10) \
    X(33, LineCandleStartEnd, "PathLineCandleStartEnd", Enum, 0) \
    X(34, LineCutRestType, "PathLineCutRestType", Enum, 1) \
    X(35, LineCutNeedle, "PathLineCutNeedle", Enum, 0) \
    X(36, RegionUndersew, "PathRegionUndersew", Flag, 0) \
    X(37, RegionUndersewType, "PathRegionUndersewType", Enum, 0) \
    X(38, RegionUndersewDens, "PathRegionUndersewDens", Enum, 1) \
    X(39, RegionRunningRouteType, "PathRegionRunningRouteType", Enum, 0) \
    X(40, RegionDensity, "PathRegionDensity10_mm", Density, 45) \
    X(41, RegionGradation, "PathRegionGradation", Flag, 0) \
    X(42, RegionGradationPat, "PathRegionGradationPat", Gradation, 1) \
    X(43, RegionUseColor2, "PathRegionUseColor2", Flag, 0) \
    X(44, RegionColor2, nullptr, Color, 103) \
    X(45, RegionDirectionType, "PathRegionDirectionType", Enum, 0) \
    X(46, RegionDirectionAngle, "PathRegionDirectionAngle", Degrees, 45) \
    X(47, RegionFillPitch, "PathRegionFillPitch10_mm", Length, 40) \
    X(48, RegionFillFrequency, "PathRegionFillFrequency", Count, 30) \
    X(49, RegionFillTurningType, "PathRegionFillTurningType", Enum, 1) \
    X(50, RegionHalfStitch, "PathRegionHalfStitch", Flag, 0) \
    X(51, RegionTilePat, "PathRegionTilePat", Pattern, 0) \
    X(52, RegionTileWidth, "PathRegionTileWidth10_mm", Length, 75) \
    X(53, RegionTileHeight, "PathRegionTileHeight10_mm", Length, 75) \
    X(54, RegionTileOffsetDir, "PathRegionTileOffsetDir", Enum, 0) \
    X(55, RegionTileRowOffset, "PathRegionTileRowOffset", Enum, 0) \
    X(56, RegionTileColumnOffset, "PathRegionTileColumnOffset", Enum, 0) \
    X(57, RegionTileDirection, "PathRegionTileDirection", Enum, 0) \
    X(58, RegionTileBaseSew, "PathRegionTileBaseSew", Enum, 0) \
    X(59, RegionPullCompensation, "PathRegionPullCompensation10_mm", Length, 0) \
    X(60, RegionMotif1Use, "PathRegionMotif1Use", Flag, 1) \
    X(61, RegionMotif1Pat, "PathRegionMotif1Pat", Pattern, 0) \
    X(62, RegionMotif1Width, "PathRegionMotif1Width10_mm", Length, 50) \
    X(63, RegionMotif1Height, "PathRegionMotif1Height10_mm", Length, 50) \
    X(64, RegionMotif1HArrange, "PathRegionMotif1HArrange", Enum, 0) \
    X(65, RegionMotif1VArrange, "PathRegionMotif1VArrange", Enum, 0) \
    X(66, RegionMotif1HOffset, "PathRegionMotif1HOffset10_mm", Length, 0) \
    X(67, RegionMotif1VOffset, "PathRegionMotif1VOffset10_mm", Length, 0) \
    X(68, RegionMotif1HInterval, "PathRegionMotif1HInterval10_mm", Length, 0) \
    X(69, RegionMotif1VInterval, "PathRegionMotif1VInterval10_mm", Length, 0) \
    X(70, RegionMotif2Use, "PathRegionMotif2Use", Flag, 0) \
    X(71, RegionMotif2Pat, "PathRegionMotif2Pat", Pattern, 0) \
    X(72, RegionMotif2Width, "PathRegionMotif2Width10_mm", Length, 50) \
    X(73, RegionMotif2Height, "PathRegionMotif2Height10_mm", Length, 50) \
    X(74, RegionMotif2HArrange, "PathRegionMotif2HArrange", Enum, 0) \
    X(75, RegionMotif2VArrange, "PathRegionMotif2VArrange", Enum, 0) \
    X(76, RegionMotif2HOffset, "PathRegionMotif2HOffset10_mm", Length, 0) \
    X(77, RegionMotif2VOffset, "PathRegionMotif2VOffset10_mm", Length, 0) \
    X(78, RegionMotif2HInterval, "PathRegionMotif2HInterval10_mm", Length, 0) \
    X(79, RegionMotif2VInterval, "PathRegionMotif2VInterval10_mm", Length, 0) \
    X(80, RegionMotifRowOffset, "PathRegionMotifRowOffset10_mm", Length, 0) \
    X(81, RegionMotifDirection, "PathRegionMotifDirection", Enum, 0) \
    X(82, RegionMotifRunPitch, "PathRegionMotifRunPitch10_mm", Length, 100) \
    X(83, RegionCrossSize, "PathRegionCrossSize10_mm", Length, 25) \
    X(84, RegionCrossTime, "PathRegionCrossTime", Count, 2) \
    X(85, RegionRadialDensity, "PathRegionRadialDensity10_mm", Density, 20) \
    X(86, RegionRadialPitch, "PathRegionRadialPitch10_mm", Length, 20) \
    X(87, RegionCCircleDensity, "PathRegionCCircleDensity10_mm", Density, 20) \
    X(88, RegionCCirclePitch, "PathRegionCCirclePitch10_mm", Length, 20) \
    X(89, RegionSpiralDensity, "PathRegionSpiralDensity10_mm", Density, 20) \
    X(90, RegionSpiralPitch, "PathRegionSpiralPitch10_mm", Length, 20) \
    X(91, RegionStipplingPitch, "PathRegionStipplingPitch10_mm", Length, 20) \
    X(92, RegionStipplingSpace, "PathRegionStipplingSpace10_mm", Length, 50) \
    X(93, RegionPipingDirection, "PathRegionPipingDirection", Enum, 0) \
    X(94, RegionPipingDensity, "PathRegionPipingDensity10_mm", Density, 10) \
    X(95, RegionPipingPitch, "PathRegionPipingPitch10_mm", Length, 40) \
    X(96, RegionPipingFrequency, "PathRegionPipingFrequency", Count, 30) \
    X(97, RegionPipingUseMotif, "PathRegionPipingUseMotif", Flag, 0) \
    X(98, RegionStipplingMotifUse, "PathRegionStipplingMotifUse", Flag, 0) \
    X(99, RegionStipplingMotifPat, "PathRegionStipplingMotifPat", Pattern, 0) \
    X(100, RegionStipplingMotifWidth, "PathRegionStipplingMotifWidth10_mm", Length, 50) \
    X(101, RegionStipplingMotifHeight, "PathRegionStipplingMotifHeight10_mm", Length, 50) \
    X(102, RegionStipplingMotifHArrange, "PathRegionStipplingMotifHArrange", Enum, 0) \
    X(103, RegionStipplingMotifVArrange, "PathRegionStipplingMotifVArrange", Enum, 0) \
    X(104, RegionStipplingMotifOffset, "PathRegionStipplingMotifOffset10_mm", Length, 0) \
    X(105, RegionStipplingMotifInterval, "PathRegionStipplingMotifInterval10_mm", Length, 50) \
    X(106, RegionStipplingMotifRunPitch, "PathRegionStipplingMotifRunPitch10_mm", Length, 100) \
    X(107, RegionNetFillPattern, "PathRegionNetFillPattern", Enum, 0) \
    X(108, RegionNetFillInterval, "PathRegionNetFillInterval10_mm", Length, 30) \
    X(109, RegionNetFillDirection, "PathRegionNetFillDirection", Enum, 0)

enum class PathAttr : int {
#define EMB_PATH_ATTR_ENUM(n, name, key, unit, def) name = n,
    EMB_PATH_ATTRIBUTES(EMB_PATH_ATTR_ENUM)
#undef EMB_PATH_ATTR_ENUM
};

inline constexpr int kPathAttrCount = 109;
inline constexpr int kPathPatternCount = 5;

struct PathAttrInfo {
    PathAttr attr;
    const char* name;
    const char* key; // null for RegionColor2
    AttrUnit unit;
    int defaultValue;
};

inline constexpr PathAttrInfo kPathAttrTable[kPathAttrCount] = {
#define EMB_PATH_ATTR_ROW(n, name, key, unit, def) {PathAttr::name, #name, key, AttrUnit::unit, def},
    EMB_PATH_ATTRIBUTES(EMB_PATH_ATTR_ROW)
#undef EMB_PATH_ATTR_ROW
};

// Two densities have their own keys and defaults when the program runs in Japanese (language id
// 1041); the document's attribute-set reader uses these keys instead of the table's.
struct PathAttrJapanese {
    PathAttr attr;
    const char* key;
    int defaultValue;
};
inline constexpr PathAttrJapanese kPathAttrJapanese[] = {
    {PathAttr::LineZigzagDensity, "PathLineZigzagDensity10_mm_J", 40},
    {PathAttr::RegionDensity, "PathRegionDensity10_mm_J", 40},
};
inline constexpr int kJapaneseLanguageID = 1041;

constexpr const PathAttrInfo& PathAttrInfoOf(PathAttr a) { return kPathAttrTable[int(a) - 1]; }
constexpr AttrUnit PathAttrUnit(PathAttr a) { return PathAttrInfoOf(a).unit; }
constexpr bool IsPatternAttr(PathAttr a) { return PathAttrUnit(a) == AttrUnit::Pattern; }
constexpr bool IsGradationAttr(PathAttr a) { return PathAttrUnit(a) == AttrUnit::Gradation; }
constexpr bool IsIntAttr(PathAttr a) { return !IsPatternAttr(a) && !IsGradationAttr(a); }
// The slot of a pattern attribute among the five patterns, in table order.
constexpr int PatternSlot(PathAttr a) {
    int slot = 0;
    for (int i = 0; i < int(a) - 1; ++i)
        slot += kPathAttrTable[i].unit == AttrUnit::Pattern;
    return slot;
}
// The attribute-set key for the program's language.
const char* PathAttrKey(PathAttr a, int languageID);

// The value type of an attribute as the getters hand it out and the setters take it.
template <PathAttr A>
using PathAttrValue =
    std::conditional_t<IsPatternAttr(A), CTilePat, std::conditional_t<IsGradationAttr(A), CGradPat, int>>;

// The values of all 109 attributes.
class CPathAttributes {
public:
    // Every attribute at its table default (typical gradation 1, empty patterns).
    CPathAttributes();
    // The document's built-in defaults for the program's language.
    static CPathAttributes BuiltIn(int languageID);

    // An attribute of the wrong kind raises the invalid-argument exception.
    int GetInt(PathAttr a) const;
    void SetInt(PathAttr a, int value);
    const CTilePat& GetPattern(PathAttr a) const;
    CTilePat& GetPattern(PathAttr a);
    const CGradPat& GetGradation() const { return m_Gradation; }
    CGradPat& GetGradation() { return m_Gradation; }

    // Copies one attribute's value from another record.
    void CopyFrom(const CPathAttributes& other, PathAttr a);

    template <PathAttr A> const PathAttrValue<A>& Get() const {
        if constexpr (IsPatternAttr(A))
            return m_Patterns[PatternSlot(A)];
        else if constexpr (IsGradationAttr(A))
            return m_Gradation;
        else
            return m_Values[int(A) - 1];
    }
    template <PathAttr A> PathAttrValue<A>& Get() {
        return const_cast<PathAttrValue<A>&>(std::as_const(*this).Get<A>());
    }

private:
    std::array<int, kPathAttrCount> m_Values{}; // by attribute number - 1; unused for patterns
    std::array<CTilePat, kPathPatternCount> m_Patterns;
    CGradPat m_Gradation;
};

// What the outline object's getters answer: the number, or a pointer to the object's own pattern.
template <PathAttr A> using PathAttrGot = std::conditional_t<IsIntAttr(A), int, PathAttrValue<A>*>;
template <PathAttr A> PathAttrGot<A> GetPathAttr(CPathAttributes& values) {
    if constexpr (IsIntAttr(A))
        return values.Get<A>();
    else
        return &values.Get<A>();
}

// The apply flags of the attribute setter, one per attribute.
class CPathAttrSet {
public:
    CPathAttrSet() = default;
    static CPathAttrSet All() {
        CPathAttrSet s;
        s.m_Bits.set();
        return s;
    }
    CPathAttrSet& Set(PathAttr a, bool on = true) {
        m_Bits.set(size_t(int(a) - 1), on);
        return *this;
    }
    bool Test(PathAttr a) const { return m_Bits.test(size_t(int(a) - 1)); }

private:
    std::bitset<kPathAttrCount> m_Bits;
};

// How an outline is sewn: the two switches, kinds and colours and the attributes. New objects
// take the document's record; copies and the archive carry it whole.
struct CPathSewing {
    BOOL m_bLineSew = FALSE;
    LineSewKind m_LineKind = LINE_RUN;
    UINT m_nLineColor = 103;
    BOOL m_bRegionSew = FALSE;
    RegionSewKind m_RegionKind = REGION_FILL;
    UINT m_nRegionColor = 103;
    CPathAttributes m_Attr;
};
