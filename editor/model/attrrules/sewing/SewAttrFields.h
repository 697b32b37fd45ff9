// The 119 values of the sewing-attribute pane: one table that says per value its kind, the
// attribute of each object class that stores it (and so its attribute-set keys), the range a
// commit holds it to and the pane codes under which it is read from the selection and committed.
// The pane's values, its reading of the selection, its commit and its pair lists all follow it.
#pragma once

#include "editor/model/attrsets/AttrSetKeys.h"

#include <cstdint>
#include <span>

// In the pane's order of its values.
enum class SewAttrField : int {
    LineZigzagWidth,
    LineZigzagDensity,
    LineRunPitch,
    LineTriplePitch,
    LineRunTime,
    LineMotifPat,
    LineMotifWidth,
    LineMotifHeight,
    LineMotifHArrange,
    LineMotifVArrange,
    LineMotifOffset,
    LineMotifInterval,
    LineMotifRunPitch,
    LineMotifStartEnd,
    LineHalfStitch,
    LineSharpCornerType,
    LineEV,
    LineEVInterval,
    LineEVStroke,
    LineEVPitch,
    LineEVRunTime,
    LineEVStrokeTime,
    LineEVArrange,
    LineStemWidth,
    LineStemSpace,
    LineStemAngle,
    LineStemType,
    LineStemStartEnd,
    LineCandleDensity,
    LineCandleSize,
    LineCandleSpace,
    LineCandleStartEnd,
    LineConnectionPointType,
    LineCutRestType,
    LineCutNeedle,
    LineUndersew,
    RegionUndersew,
    RegionUndersewType,
    BlockUndersewType,
    RegionUndersewDens,
    RegionDirectionType,
    RegionDirectionAngle,
    RegionPullCompensation,
    RegionConnectionPointType,
    RegionDensity,
    RegionFillPitch,
    RegionFillFrequency,
    RegionTilePat,
    RegionTileWidth,
    RegionTileHeight,
    RegionTileOffsetDir,
    RegionTileRowOffset,
    RegionTileColumnOffset,
    RegionTileDirection,
    RegionTileBaseSew,
    RegionMotif1Use,
    RegionMotif1Pat,
    RegionMotif1Width,
    RegionMotif1Height,
    RegionMotif1HArrange,
    RegionMotif1VArrange,
    RegionMotif1HOffset,
    RegionMotif1VOffset,
    RegionMotif1HInterval,
    RegionMotif1VInterval,
    RegionMotif2Use,
    RegionMotif2Pat,
    RegionMotif2Width,
    RegionMotif2Height,
    RegionMotif2HArrange,
    RegionMotif2VArrange,
    RegionMotif2HOffset,
    RegionMotif2VOffset,
    RegionMotif2HInterval,
    RegionMotif2VInterval,
    RegionMotifRowOffset,
    RegionMotifDirection,
    RegionMotifRunPitch,
    BlockFeatherTop,
    BlockFeatherBot,
    BlockFeatherTopPat,
    BlockFeatherBotPat,
    BlockFeatherTopMaxLen,
    BlockFeatherBotMaxLen,
    RegionCrossSize,
    RegionCrossTime,
    RegionCCircleDensity,
    RegionCCirclePitch,
    RegionRadialDensity,
    RegionRadialPitch,
    RegionSpiralDensity,
    RegionSpiralPitch,
    RegionFillTurningType,
    RegionHalfStitch,
    RegionRunningRouteType,
    RegionGradation,
    RegionGradationPat,
    RegionUseColor2,
    RegionColor2,
    RegionColor,
    RegionStipplingPitch,
    RegionStipplingSpace,
    RegionStipplingMotifUse,
    RegionStipplingMotifPat,
    RegionStipplingMotifWidth,
    RegionStipplingMotifHeight,
    RegionStipplingMotifHArrange,
    RegionStipplingMotifVArrange,
    RegionStipplingMotifOffset,
    RegionStipplingMotifInterval,
    RegionStipplingMotifRunPitch,
    RegionPipingDirection,
    RegionPipingDensity,
    RegionPipingPitch,
    RegionPipingFrequency,
    RegionPipingUseMotif,
    RegionNetFillPattern,
    RegionNetFillInterval,
    RegionNetFillDirection,
};
inline constexpr int kSewAttrFieldCount = 119;

// The shapes' region colour: no outline attribute holds it (the outline keeps it beside its
// attributes), and no attribute-set key.
inline constexpr int kSewAttrRegionColor = -3;

enum class SewAttrKind : unsigned char {
    Length,  // a measure: tenths of a millimetre stored, millimetres or inches shown
    Density, // a measure: tenths of a line per millimetre stored, lines per mm or per inch shown
    Int,     // a kind, switch, count, angle, arrangement, type or thread colour id
    TilePat,
    FeatherPat,
    GradPat,
};

// The pane's object classes: 1 shapes, 2 texts (or monograms), 3 punched blocks.
enum SewAttrTarget : int {
    SewAttrTargetNone = 0,
    SewAttrTargetShape = 1,
    SewAttrTargetText = 2,
    SewAttrTargetPunch = 3
};

// Under which pane codes a value of one class is read and committed.
struct SewAttrWhen {
    enum Type : unsigned char { Never, Line, Region, All, RegionOther };
    Type type = Never;
    uint32_t codes = 0; // bit n: pane code n

    // Whether the value is in force for the two codes. "RegionOther" is every region code outside
    // 4 to 11: the satin, fill and programmable-fill codes and none.
    constexpr bool Holds(int lineCode, int regionCode) const {
        const auto bit = [this](int code) { return code >= 0 && code < 32 && (codes >> code) & 1u; };
        switch (type) {
        case Line:
            return bit(lineCode);
        case Region:
            return bit(regionCode);
        case All:
            return true;
        case RegionOther:
            return regionCode < 4 || regionCode > 11;
        case Never:
            break;
        }
        return false;
    }
};

struct SewAttrFieldInfo {
    SewAttrField field;
    const char* name;
    SewAttrKind kind;
    // The attribute of each class that stores the value, as the attribute-set key table names
    // attributes: an outline attribute (PathAttr) for shapes and for letters (or a connection-point
    // field of the texts), a punched-object attribute (PunchAttr); 0 where the class has none.
    int pathAttr;
    int letterAttr;
    int punchAttr;
    // The range a commit holds the stored value to (tenths, or degrees for the stem angle);
    // low > high: none. The punched objects' piping density has a range of its own.
    int low, high;
    SewAttrWhen shape, text, punch;
    // A pattern that a mixed selection empties.
    bool clearedWhenMixed;
    // An interval or offset of a motif, committed by the motif spacing rules.
    bool spacing;

    constexpr bool IsMeasure() const { return kind == SewAttrKind::Length || kind == SewAttrKind::Density; }
    constexpr bool HasRange() const { return low <= high; }
    constexpr int AttrOf(int target) const {
        return target == SewAttrTargetShape   ? pathAttr
               : target == SewAttrTargetText  ? letterAttr
               : target == SewAttrTargetPunch ? punchAttr
                                              : 0;
    }
    constexpr const SewAttrWhen& WhenOf(int target) const {
        return target == SewAttrTargetText ? text : target == SewAttrTargetPunch ? punch : shape;
    }
};

std::span<const SewAttrFieldInfo> SewAttrFields();
const SewAttrFieldInfo& SewAttrFieldInfoOf(SewAttrField field);
// The range of a stored value for a class (the piping density differs between classes).
void SewAttrRange(SewAttrField field, int target, int* low, int* high);

// The attribute-set key that holds a value for an object class: the key without a unit or the
// metric key ("10_mm"), of the Japanese edition's pair ("_J") when japanese is set and the value
// has one; null when the class has no key for it (or for the region colours, which have none).
const AttrSetKey* SewAttrKeyOf(SewAttrField field, AttrSetClass cls, bool japanese = false);
