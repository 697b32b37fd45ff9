/*
 * Describes the sewing attributes as one constant table and answers questions about a field from
 * it. A row ties a field to its attribute numbers for shapes, texts and punched blocks, its range
 * and the stitch kinds it applies to. Two compile-time checks keep the rows in step with the
 * SewAttrField enumeration, so a field's number is also its row index and lookups need no search.
 * SewAttrRange reads a row and widens one range for punched blocks. SewAttrKeyOf joins the rows
 * with the attribute-set keys on the first call, by matching attribute numbers, and afterwards
 * only indexes the result.
 */
#include "editor/model/attrrules/sewing/SewAttrFields.h"

#include "editor/model/objects/base/PathAttributes.h"
#include "editor/model/objects/punch/PunchAttributes.h"

#include <array>
#include <cassert>

namespace sewattr_fields {

using enum SewAttrField;
using enum SewAttrKind;

// Turns an attribute enumerator into the plain int that the rows hold, so that PathAttr and
// PunchAttr numbers can sit in the same row type. The result no longer tells which enumeration it
// came from: the column it stands in does. A 0 in a column means the field has no attribute there,
// which SewAttrKeyOf relies on when it skips zeros.
template <class Attr> constexpr int P(Attr a) {
    return int(a);
}
// Packs line kind codes into a bit mask, one bit per code: Line(1) gives 2 and Line(10) gives
// 1024. At least one code is required, since a fold over | does not compile for an empty list, and
// a code must be smaller than the bit width of unsigned int. In the rows, a text's line code is
// the shape's code plus 9: zigzag fields have 1 and 10, stem fields 6 and 15. Code 8 has no text
// counterpart.
template <class... Codes> constexpr SewAttrWhen Line(Codes... codes) {
    return {SewAttrWhen::Line, ((1u << codes) | ...)};
}
// Same packing as Line, but for region codes, where several codes often share a field: Region(4,
// 5) is 16 | 32 = 48, and Region(18, 19) is 262144 | 524288 = 786432. In the rows, a text's code
// is the shape's plus 11 and a punched block's is the shape's plus 14, so the tile fields have 3,
// 14 and 17. Line and region codes overlap in number, so the kind stored beside the mask must tell
// them apart.
template <class... Codes> constexpr SewAttrWhen Region(Codes... codes) {
    return {SewAttrWhen::Region, ((1u << codes) | ...)};
}
// Takes SewAttrWhen's own default values. In the rows, it stands wherever the attribute for that
// target is 0, so when a field gains an attribute for a target, change both columns together.
constexpr SewAttrWhen kNever{};
// Names no codes, so its mask is 0 and the kind alone carries the meaning. The rows use it for
// texts and punched blocks, not for shapes.
constexpr SewAttrWhen kAll{SewAttrWhen::All, 0};
// The shapes' counterpart for region fields that are not tied to particular codes, such as
// density, pull compensation and the colours. It appears only in the shape column, and its mask is
// 0 because it lists no codes.
constexpr SewAttrWhen kOther{SewAttrWhen::RegionOther, 0};

// field, name, kind, shape / letter / punch attribute, range (low > high: none), when read and
// committed for shapes / texts / punched blocks, emptied when mixed, motif spacing.
// clang-format off
constexpr SewAttrFieldInfo kFields[] = {
    {LineZigzagWidth, "LineZigzagWidth", Length, P(PathAttr::LineZigzagWidth), P(PathAttr::LineZigzagWidth), 0, 10, 100, Line(1), Line(10), kNever, false, false},
    {LineZigzagDensity, "LineZigzagDensity", Density, P(PathAttr::LineZigzagDensity), P(PathAttr::LineZigzagDensity), 0, 1, 70, Line(1), Line(10), kNever, false, false},
    {LineRunPitch, "LineRunPitch", Length, P(PathAttr::LineRunPitch), P(PathAttr::LineRunPitch), P(PunchAttr::RunPitch), 10, 100, Line(2), Line(11), kAll, false, false},
    {LineTriplePitch, "LineTriplePitch", Length, P(PathAttr::LineTriplePitch), P(PathAttr::LineTriplePitch), 0, 10, 100, Line(3), Line(12), kNever, false, false},
    {LineRunTime, "LineRunTime", Int, P(PathAttr::LineRunTime), P(PathAttr::LineRunTime), 0, 1, 0, Line(2), Line(11), kNever, false, false},
    {LineMotifPat, "LineMotifPat", TilePat, P(PathAttr::LineMotifPat), P(PathAttr::LineMotifPat), 0, 1, 0, Line(4), Line(13), kNever, true, false},
    {LineMotifWidth, "LineMotifWidth", Length, P(PathAttr::LineMotifWidth), P(PathAttr::LineMotifWidth), 0, 20, 1000, Line(4), Line(13), kNever, false, false},
    {LineMotifHeight, "LineMotifHeight", Length, P(PathAttr::LineMotifHeight), P(PathAttr::LineMotifHeight), 0, 20, 1000, Line(4), Line(13), kNever, false, false},
    {LineMotifHArrange, "LineMotifHArrange", Int, P(PathAttr::LineMotifHArrange), P(PathAttr::LineMotifHArrange), 0, 1, 0, Line(4), Line(13), kNever, false, false},
    {LineMotifVArrange, "LineMotifVArrange", Int, P(PathAttr::LineMotifVArrange), P(PathAttr::LineMotifVArrange), 0, 1, 0, Line(4), Line(13), kNever, false, false},
    {LineMotifOffset, "LineMotifOffset", Length, P(PathAttr::LineMotifOffset), P(PathAttr::LineMotifOffset), 0, -1000, 1000, Line(4), Line(13), kNever, false, true},
    {LineMotifInterval, "LineMotifInterval", Length, P(PathAttr::LineMotifInterval), P(PathAttr::LineMotifInterval), 0, -1000, 1000, Line(4), Line(13), kNever, false, true},
    {LineMotifRunPitch, "LineMotifRunPitch", Length, P(PathAttr::LineMotifRunPitch), P(PathAttr::LineMotifRunPitch), 0, 10, 100, Line(4), Line(13), kNever, false, false},
    {LineMotifStartEnd, "LineMotifStartEnd", Int, P(PathAttr::LineMotifStartEnd), P(PathAttr::LineMotifStartEnd), 0, 1, 0, Line(4), Line(13), kNever, false, false},
    {LineHalfStitch, "LineHalfStitch", Int, P(PathAttr::LineHalfStitch), P(PathAttr::LineHalfStitch), 0, 1, 0, Line(1), Line(10), kNever, false, false},
    {LineSharpCornerType, "LineSharpCornerType", Int, P(PathAttr::LineSharpCornerType), P(PathAttr::LineSharpCornerType), 0, 1, 0, Line(1), Line(10), kNever, false, false},
    {LineEV, "LineEV", Int, P(PathAttr::LineEV), P(PathAttr::LineEV), 0, 1, 0, Line(5), Line(14), kNever, false, false},
    {LineEVInterval, "LineEVInterval", Length, P(PathAttr::LineEVInterval), P(PathAttr::LineEVInterval), 0, 10, 200, Line(5), Line(14), kNever, false, false},
    {LineEVStroke, "LineEVStroke", Length, P(PathAttr::LineEVStroke), P(PathAttr::LineEVStroke), 0, 10, 100, Line(5), Line(14), kNever, false, false},
    {LineEVPitch, "LineEVPitch", Length, P(PathAttr::LineEVPitch), P(PathAttr::LineEVPitch), 0, 10, 100, Line(5), Line(14), kNever, false, false},
    {LineEVRunTime, "LineEVRunTime", Int, P(PathAttr::LineEVRunTime), P(PathAttr::LineEVRunTime), 0, 1, 0, Line(5), Line(14), kNever, false, false},
    {LineEVStrokeTime, "LineEVStrokeTime", Int, P(PathAttr::LineEVStrokeTime), P(PathAttr::LineEVStrokeTime), 0, 1, 0, Line(5), Line(14), kNever, false, false},
    {LineEVArrange, "LineEVArrange", Int, P(PathAttr::LineEVArrange), P(PathAttr::LineEVArrange), 0, 1, 0, Line(5), Line(14), kNever, false, false},
    {LineStemWidth, "LineStemWidth", Length, P(PathAttr::LineStemWidth), P(PathAttr::LineStemWidth), 0, 10, 30, Line(6), Line(15), kNever, false, false},
    {LineStemSpace, "LineStemSpace", Length, P(PathAttr::LineStemSpace), P(PathAttr::LineStemSpace), 0, 5, 45, Line(6), Line(15), kNever, false, false},
    {LineStemAngle, "LineStemAngle", Int, P(PathAttr::LineStemAngle), P(PathAttr::LineStemAngle), 0, 30, 150, Line(6), Line(15), kNever, false, false},
    {LineStemType, "LineStemType", Int, P(PathAttr::LineStemType), P(PathAttr::LineStemType), 0, 1, 0, Line(6), Line(15), kNever, false, false},
    {LineStemStartEnd, "LineStemStartEnd", Int, P(PathAttr::LineStemStartEnd), P(PathAttr::LineStemStartEnd), 0, 1, 0, Line(6), Line(15), kNever, false, false},
    {LineCandleDensity, "LineCandleDensity", Int, P(PathAttr::LineCandleDensity), P(PathAttr::LineCandleDensity), 0, 1, 0, Line(7), Line(16), kNever, false, false},
    {LineCandleSize, "LineCandleSize", Length, P(PathAttr::LineCandleSize), P(PathAttr::LineCandleSize), 0, 30, 100, Line(7), Line(16), kNever, false, false},
    {LineCandleSpace, "LineCandleSpace", Length, P(PathAttr::LineCandleSpace), P(PathAttr::LineCandleSpace), 0, 0, 1000, Line(7), Line(16), kNever, false, false},
    {LineCandleStartEnd, "LineCandleStartEnd", Int, P(PathAttr::LineCandleStartEnd), P(PathAttr::LineCandleStartEnd), 0, 1, 0, Line(7), Line(16), kNever, false, false},
    {LineConnectionPointType, "LineConnectionPointType", Int, 0, kAttrLineConnectionPointType, 0, 1, 0, kNever, kAll, kNever, false, false},
    {LineCutRestType, "LineCutRestType", Int, P(PathAttr::LineCutRestType), 0, 0, 1, 0, Line(8), kNever, kNever, false, false},
    {LineCutNeedle, "LineCutNeedle", Int, P(PathAttr::LineCutNeedle), 0, 0, 1, 0, Line(8), kNever, kNever, false, false},
    {LineUndersew, "LineUndersew", Int, P(PathAttr::LineUndersew), P(PathAttr::LineUndersew), 0, 1, 0, Line(1), Line(10), kNever, false, false},
    {RegionUndersew, "RegionUndersew", Int, P(PathAttr::RegionUndersew), P(PathAttr::RegionUndersew), P(PunchAttr::UseUnderSew), 1, 0, kOther, kAll, kAll, false, false},
    {RegionUndersewType, "RegionUndersewType", Int, P(PathAttr::RegionUndersewType), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {BlockUndersewType, "BlockUndersewType", Int, 0, P(PathAttr::RegionUndersewType), P(PunchAttr::UnderSewType), 1, 0, kNever, kAll, kAll, false, false},
    {RegionUndersewDens, "RegionUndersewDens", Int, P(PathAttr::RegionUndersewDens), P(PathAttr::RegionUndersewDens), P(PunchAttr::UnderSewDensity), 1, 0, kOther, kAll, kAll, false, false},
    {RegionDirectionType, "RegionDirectionType", Int, P(PathAttr::RegionDirectionType), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionDirectionAngle, "RegionDirectionAngle", Int, P(PathAttr::RegionDirectionAngle), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionPullCompensation, "RegionPullCompensation", Length, P(PathAttr::RegionPullCompensation), P(PathAttr::RegionPullCompensation), P(PunchAttr::PullCompLength), 0, 20, kOther, kAll, kAll, false, false},
    {RegionConnectionPointType, "RegionConnectionPointType", Int, 0, kAttrRegionConnectionPointType, 0, 1, 0, kNever, kAll, kNever, false, false},
    {RegionDensity, "RegionDensity", Density, P(PathAttr::RegionDensity), P(PathAttr::RegionDensity), P(PunchAttr::ThreadDensity), 1, 70, kOther, kAll, kAll, false, false},
    {RegionFillPitch, "RegionFillPitch", Length, P(PathAttr::RegionFillPitch), P(PathAttr::RegionFillPitch), P(PunchAttr::TatamiPitch), 10, 100, kOther, kAll, kAll, false, false},
    {RegionFillFrequency, "RegionFillFrequency", Int, P(PathAttr::RegionFillFrequency), P(PathAttr::RegionFillFrequency), P(PunchAttr::TatamiDeviation), 1, 0, kOther, kAll, kAll, false, false},
    {RegionTilePat, "RegionTilePat", TilePat, P(PathAttr::RegionTilePat), P(PathAttr::RegionTilePat), P(PunchAttr::TilePat), 1, 0, Region(3), Region(14), Region(17), true, false},
    {RegionTileWidth, "RegionTileWidth", Length, P(PathAttr::RegionTileWidth), P(PathAttr::RegionTileWidth), P(PunchAttr::TileWidth), 50, 100, Region(3), Region(14), Region(17), false, false},
    {RegionTileHeight, "RegionTileHeight", Length, P(PathAttr::RegionTileHeight), P(PathAttr::RegionTileHeight), P(PunchAttr::TileHeight), 50, 100, Region(3), Region(14), Region(17), false, false},
    {RegionTileOffsetDir, "RegionTileOffsetDir", Int, P(PathAttr::RegionTileOffsetDir), P(PathAttr::RegionTileOffsetDir), P(PunchAttr::TileOffsetDir), 1, 0, Region(3), Region(14), Region(17), false, false},
    {RegionTileRowOffset, "RegionTileRowOffset", Int, P(PathAttr::RegionTileRowOffset), P(PathAttr::RegionTileRowOffset), P(PunchAttr::TileRowOffset), 1, 0, Region(3), Region(14), Region(17), false, false},
    {RegionTileColumnOffset, "RegionTileColumnOffset", Int, P(PathAttr::RegionTileColumnOffset), P(PathAttr::RegionTileColumnOffset), P(PunchAttr::TileColumnOffset), 1, 0, Region(3), Region(14), Region(17), false, false},
    {RegionTileDirection, "RegionTileDirection", Int, P(PathAttr::RegionTileDirection), P(PathAttr::RegionTileDirection), P(PunchAttr::TileDirection), 1, 0, Region(3), Region(14), Region(17), false, false},
    {RegionTileBaseSew, "RegionTileBaseSew", Int, P(PathAttr::RegionTileBaseSew), P(PathAttr::RegionTileBaseSew), P(PunchAttr::UseTileTatami), 1, 0, Region(3), Region(14), Region(17), false, false},
    {RegionMotif1Use, "RegionMotif1Use", Int, P(PathAttr::RegionMotif1Use), 0, P(PunchAttr::UseMotif1), 1, 0, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif1Pat, "RegionMotif1Pat", TilePat, P(PathAttr::RegionMotif1Pat), 0, P(PunchAttr::Motif1Pat), 1, 0, Region(4, 5), kNever, Region(18, 19), true, false},
    {RegionMotif1Width, "RegionMotif1Width", Length, P(PathAttr::RegionMotif1Width), 0, P(PunchAttr::Motif1Width), 20, 1000, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif1Height, "RegionMotif1Height", Length, P(PathAttr::RegionMotif1Height), 0, P(PunchAttr::Motif1Height), 20, 1000, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif1HArrange, "RegionMotif1HArrange", Int, P(PathAttr::RegionMotif1HArrange), 0, P(PunchAttr::Motif1HArrange), 1, 0, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif1VArrange, "RegionMotif1VArrange", Int, P(PathAttr::RegionMotif1VArrange), 0, P(PunchAttr::Motif1VArrange), 1, 0, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif1HOffset, "RegionMotif1HOffset", Length, P(PathAttr::RegionMotif1HOffset), 0, P(PunchAttr::Motif1HOffset), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif1VOffset, "RegionMotif1VOffset", Length, P(PathAttr::RegionMotif1VOffset), 0, P(PunchAttr::Motif1VOffset), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif1HInterval, "RegionMotif1HInterval", Length, P(PathAttr::RegionMotif1HInterval), 0, P(PunchAttr::Motif1HInterval), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif1VInterval, "RegionMotif1VInterval", Length, P(PathAttr::RegionMotif1VInterval), 0, P(PunchAttr::Motif1VInterval), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif2Use, "RegionMotif2Use", Int, P(PathAttr::RegionMotif2Use), 0, P(PunchAttr::UseMotif2), 1, 0, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif2Pat, "RegionMotif2Pat", TilePat, P(PathAttr::RegionMotif2Pat), 0, P(PunchAttr::Motif2Pat), 1, 0, Region(4, 5), kNever, Region(18, 19), true, false},
    {RegionMotif2Width, "RegionMotif2Width", Length, P(PathAttr::RegionMotif2Width), 0, P(PunchAttr::Motif2Width), 20, 1000, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif2Height, "RegionMotif2Height", Length, P(PathAttr::RegionMotif2Height), 0, P(PunchAttr::Motif2Height), 20, 1000, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif2HArrange, "RegionMotif2HArrange", Int, P(PathAttr::RegionMotif2HArrange), 0, P(PunchAttr::Motif2HArrange), 1, 0, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif2VArrange, "RegionMotif2VArrange", Int, P(PathAttr::RegionMotif2VArrange), 0, P(PunchAttr::Motif2VArrange), 1, 0, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotif2HOffset, "RegionMotif2HOffset", Length, P(PathAttr::RegionMotif2HOffset), 0, P(PunchAttr::Motif2HOffset), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif2VOffset, "RegionMotif2VOffset", Length, P(PathAttr::RegionMotif2VOffset), 0, P(PunchAttr::Motif2VOffset), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif2HInterval, "RegionMotif2HInterval", Length, P(PathAttr::RegionMotif2HInterval), 0, P(PunchAttr::Motif2HInterval), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotif2VInterval, "RegionMotif2VInterval", Length, P(PathAttr::RegionMotif2VInterval), 0, P(PunchAttr::Motif2VInterval), -1000, 1000, Region(4, 5), kNever, Region(18, 19), false, true},
    {RegionMotifRowOffset, "RegionMotifRowOffset", Length, P(PathAttr::RegionMotifRowOffset), 0, P(PunchAttr::MotifRowOffset), 0, 1000, Region(4, 5), kNever, Region(18, 19), false, false},
    {RegionMotifDirection, "RegionMotifDirection", Int, P(PathAttr::RegionMotifDirection), 0, 0, 1, 0, Region(4, 5), kNever, kNever, false, false},
    {RegionMotifRunPitch, "RegionMotifRunPitch", Length, P(PathAttr::RegionMotifRunPitch), 0, P(PunchAttr::MotifRunPitch), 10, 100, Region(4, 5), kNever, Region(18, 19), false, false},
    {BlockFeatherTop, "BlockFeatherTop", Int, 0, 0, P(PunchAttr::UseFeatherTop), 1, 0, kNever, kNever, kAll, false, false},
    {BlockFeatherBot, "BlockFeatherBot", Int, 0, 0, P(PunchAttr::UseFeatherBot), 1, 0, kNever, kNever, kAll, false, false},
    {BlockFeatherTopPat, "BlockFeatherTopPat", FeatherPat, 0, 0, P(PunchAttr::FeatherTopPat), 1, 0, kNever, kNever, kAll, true, false},
    {BlockFeatherBotPat, "BlockFeatherBotPat", FeatherPat, 0, 0, P(PunchAttr::FeatherBotPat), 1, 0, kNever, kNever, kAll, true, false},
    {BlockFeatherTopMaxLen, "BlockFeatherTopMaxLen", Length, 0, 0, P(PunchAttr::FeatherTopMaxLen), 2, 1000, kNever, kNever, kAll, false, false},
    {BlockFeatherBotMaxLen, "BlockFeatherBotMaxLen", Length, 0, 0, P(PunchAttr::FeatherBotMaxLen), 2, 1000, kNever, kNever, kAll, false, false},
    {RegionCrossSize, "RegionCrossSize", Length, P(PathAttr::RegionCrossSize), 0, 0, 15, 50, Region(6), kNever, kNever, false, false},
    {RegionCrossTime, "RegionCrossTime", Int, P(PathAttr::RegionCrossTime), 0, 0, 1, 0, Region(6), kNever, kNever, false, false},
    {RegionCCircleDensity, "RegionCCircleDensity", Density, P(PathAttr::RegionCCircleDensity), 0, 0, 2, 70, Region(7), kNever, kNever, false, false},
    {RegionCCirclePitch, "RegionCCirclePitch", Length, P(PathAttr::RegionCCirclePitch), 0, 0, 10, 100, Region(7), kNever, kNever, false, false},
    {RegionRadialDensity, "RegionRadialDensity", Density, P(PathAttr::RegionRadialDensity), 0, 0, 2, 70, Region(8), kNever, kNever, false, false},
    {RegionRadialPitch, "RegionRadialPitch", Length, P(PathAttr::RegionRadialPitch), 0, 0, 10, 100, Region(8), kNever, kNever, false, false},
    {RegionSpiralDensity, "RegionSpiralDensity", Density, P(PathAttr::RegionSpiralDensity), 0, 0, 2, 70, Region(9), kNever, kNever, false, false},
    {RegionSpiralPitch, "RegionSpiralPitch", Length, P(PathAttr::RegionSpiralPitch), 0, 0, 10, 100, Region(9), kNever, kNever, false, false},
    {RegionFillTurningType, "RegionFillTurningType", Int, P(PathAttr::RegionFillTurningType), P(PathAttr::RegionFillTurningType), P(PunchAttr::UseTurningPattern), 1, 0, Region(2, 3), Region(13, 14), Region(16, 17), false, false},
    {RegionHalfStitch, "RegionHalfStitch", Int, P(PathAttr::RegionHalfStitch), P(PathAttr::RegionHalfStitch), P(PunchAttr::UseHalfStitch), 1, 0, kOther, kAll, kAll, false, false},
    {RegionRunningRouteType, "RegionRunningRouteType", Int, P(PathAttr::RegionRunningRouteType), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionGradation, "RegionGradation", Int, P(PathAttr::RegionGradation), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionGradationPat, "RegionGradationPat", GradPat, P(PathAttr::RegionGradationPat), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionUseColor2, "RegionUseColor2", Int, P(PathAttr::RegionUseColor2), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionColor2, "RegionColor2", Int, P(PathAttr::RegionColor2), 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionColor, "RegionColor", Int, kSewAttrRegionColor, 0, 0, 1, 0, kOther, kNever, kNever, false, false},
    {RegionStipplingPitch, "RegionStipplingPitch", Length, P(PathAttr::RegionStipplingPitch), 0, 0, 10, 100, Region(10), kNever, kNever, false, false},
    {RegionStipplingSpace, "RegionStipplingSpace", Length, P(PathAttr::RegionStipplingSpace), 0, 0, 20, 500, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifUse, "RegionStipplingMotifUse", Int, P(PathAttr::RegionStipplingMotifUse), 0, 0, 1, 0, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifPat, "RegionStipplingMotifPat", TilePat, P(PathAttr::RegionStipplingMotifPat), 0, 0, 1, 0, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifWidth, "RegionStipplingMotifWidth", Length, P(PathAttr::RegionStipplingMotifWidth), 0, 0, 20, 1000, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifHeight, "RegionStipplingMotifHeight", Length, P(PathAttr::RegionStipplingMotifHeight), 0, 0, 20, 1000, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifHArrange, "RegionStipplingMotifHArrange", Int, P(PathAttr::RegionStipplingMotifHArrange), 0, 0, 1, 0, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifVArrange, "RegionStipplingMotifVArrange", Int, P(PathAttr::RegionStipplingMotifVArrange), 0, 0, 1, 0, Region(10), kNever, kNever, false, false},
    {RegionStipplingMotifOffset, "RegionStipplingMotifOffset", Length, P(PathAttr::RegionStipplingMotifOffset), 0, 0, -1000, 1000, Region(10), kNever, kNever, false, true},
    {RegionStipplingMotifInterval, "RegionStipplingMotifInterval", Length, P(PathAttr::RegionStipplingMotifInterval), 0, 0, -1000, 1000, Region(10), kNever, kNever, false, true},
    {RegionStipplingMotifRunPitch, "RegionStipplingMotifRunPitch", Length, P(PathAttr::RegionStipplingMotifRunPitch), 0, 0, 10, 100, Region(10), kNever, kNever, false, false},
    {RegionPipingDirection, "RegionPipingDirection", Int, P(PathAttr::RegionPipingDirection), 0, 0, 1, 0, Region(4), kNever, kNever, false, false},
    {RegionPipingDensity, "RegionPipingDensity", Density, P(PathAttr::RegionPipingDensity), 0, P(PunchAttr::PipingDensity), 1, 50, Region(4), kNever, Region(18), false, false},
    {RegionPipingPitch, "RegionPipingPitch", Length, P(PathAttr::RegionPipingPitch), 0, P(PunchAttr::PipingPitch), 10, 100, Region(4), kNever, Region(18), false, false},
    {RegionPipingFrequency, "RegionPipingFrequency", Int, P(PathAttr::RegionPipingFrequency), 0, P(PunchAttr::PipingDeviation), 1, 0, Region(4), kNever, Region(18), false, false},
    {RegionPipingUseMotif, "RegionPipingUseMotif", Int, P(PathAttr::RegionPipingUseMotif), 0, P(PunchAttr::UsePipingMotif), 1, 0, Region(4), kNever, Region(18), false, false},
    {RegionNetFillPattern, "RegionNetFillPattern", Int, P(PathAttr::RegionNetFillPattern), 0, 0, 1, 0, Region(11), kNever, kNever, false, false},
    {RegionNetFillInterval, "RegionNetFillInterval", Length, P(PathAttr::RegionNetFillInterval), 0, 0, 20, 100, Region(11), kNever, kNever, false, false},
    {RegionNetFillDirection, "RegionNetFillDirection", Int, P(PathAttr::RegionNetFillDirection), 0, 0, 1, 0, Region(11), kNever, kNever, false, false},
};
// clang-format on
static_assert(std::size(kFields) == kSewAttrFieldCount);

// Checks that row i describes the field whose number is i. The size check above it only counts
// rows, so it would accept two swapped rows or one field listed twice in place of another. Both
// checks together prove that the table holds each field number from 0 to kSewAttrFieldCount - 1
// exactly once. A new field therefore needs its row at the same position as its enumerator.
constexpr bool InOrder() {
    // With the rows of LineRunPitch (2) and LineTriplePitch (3) swapped, the loop would find field
    // 3 at i = 2 and return false there.
    for (size_t i = 0; i < std::size(kFields); ++i)
        if (int(kFields[i].field) != int(i))
            return false;
    return true;
}
// Stops the build when the order is broken. Without it, SewAttrFieldInfoOf would quietly return
// another field's row, with that field's attribute numbers and range.
static_assert(InOrder());

// The piping density of punched blocks reaches 70 where the shapes' stops at 50.
constexpr int kPunchPipingDensityHigh = 70;

} // namespace sewattr_fields

// Hands out a view of the whole table, in field number order, without copying. The table is a
// constant with static storage, so the span and references to its rows stay valid for the whole
// run, and callers may keep them. Being constant-initialised, it can also be read while other
// static objects are being built.
std::span<const SewAttrFieldInfo> SewAttrFields() {
    return sewattr_fields::kFields;
}

// Finds the row by using the field's number as the index, which the two static assertions make
// correct. The index is not checked at run time, so the caller must pass a real field, with a
// number below kSewAttrFieldCount. The reference stays valid for the whole run.
const SewAttrFieldInfo& SewAttrFieldInfoOf(SewAttrField field) {
    return sewattr_fields::kFields[size_t(field)];
}

// Gives the limits of a field in stored units for the given target. Both pointers are written
// unconditionally and must not be null. The target matters for one field only: RegionPipingDensity
// gives 1 to 70 for SewAttrTargetPunch and 1 to 50 for any other target value. The comparison is
// for equality, so a value that combined punch with something else would get 50.
void SewAttrRange(SewAttrField field, int target, int* low, int* high) {
    // The limits are passed on as they stand in the row, including the pair that means no range.
    // LineRunTime yields low 1 and high 0, so a caller has to test low > high before clamping a
    // value. A low limit may also be 0 or negative, as with the motif offsets from -1000 to 1000,
    // so 0 does not mean a missing limit.
    const SewAttrFieldInfo& info = SewAttrFieldInfoOf(field);
    *low = info.low;
    *high = field == SewAttrField::RegionPipingDensity && target == SewAttrTargetPunch
                ? sewattr_fields::kPunchPipingDensityHigh
                : info.high;
}

// Finds the attribute-set key under which a field is stored for a class and edition, or returns
// null when there is none, so callers must test the result. LineStemWidth, for example, has punch
// attribute 0 and so gives null for the Punch class in both editions. The returned pointer refers
// to an element of the key table itself, not to a copy.
const AttrSetKey* SewAttrKeyOf(SewAttrField field, AttrSetClass cls, bool japanese) {
    // [field][class][edition]: built once from the key table, whose rows name their attributes.
    using Row = std::array<std::array<const AttrSetKey*, 2>, 4>;
    // The lambda runs once, on the first call, and the language makes that initialisation
    // thread-safe. It compares every field with every key, which would be wasteful per lookup;
    // later calls only index the finished array. Keys are not looked at again, so the storage
    // behind AttrSetKeys() has to stay in place and unchanged for as long as lookups are made.
    static const std::array<Row, kSewAttrFieldCount> keys = [] {
        // The empty braces set every pointer to null. This matters because slots that no key fills
        // are left alone and later returned as the answer for no key.
        std::array<Row, kSewAttrFieldCount> table{};
        for (const SewAttrFieldInfo& info : SewAttrFields()) {
            // There is no break after a match, because one field can have keys in several classes
            // and separate ones per edition. If two keys fit the same slot, the later one in the
            // key table wins.
            for (const AttrSetKey& key : AttrSetKeys()) {
                // Inch keys and TwinV8 keys are left out before matching. A slot holds one
                // pointer, so such a key with a matching attribute could otherwise replace the
                // ordinary one. It also means that a key from here can be given to
                // ISewAttrDefaults::GetNumber, which must not be asked for an inch key.
                if (key.isInch() || key.form == AttrSetForm::TwinV8)
                    continue;
                // The key's class picks the column to compare with, and this has to come first:
                // path and punch attributes are separate enumerations, so equal numbers need not
                // mean the same attribute. Every class other than Path and Punch uses the letter
                // column, so one field can fill the slots of several classes from the same letter
                // attribute.
                const int attr = key.cls == AttrSetClass::Path    ? info.pathAttr
                                 : key.cls == AttrSetClass::Punch ? info.punchAttr
                                                                  : info.letterAttr;
                // The test for 0 keeps fields without an attribute in this column from matching a
                // key whose own number is 0. The comparison also separates fields that share an
                // attribute: RegionUndersewType and BlockUndersewType both use
                // PathAttr::RegionUndersewType, but the first only in the shape column and the
                // second only in the letter column. A Path key therefore goes to the first and a
                // letter key to the second.
                if (attr == 0 || attr != key.attr)
                    continue;
                // The class number is used directly as an index into the four entries of a Row, so
                // AttrSetClass values must stay within 0 to 3. A fifth class would need a larger
                // Row.
                auto& slot = table[size_t(info.field)][size_t(key.cls)];
                // Slot 0 is for the international edition and slot 1 for the Japanese one. The two
                // tests exclude rather than select, so a key marked with neither edition passes
                // both and fills both slots. A Japanese key fails this test and goes to slot 1
                // only.
                if (key.edition != AttrSetEdition::Japanese)
                    slot[0] = &key;
                // An International key fails here and stays in slot 0 only. A field that has just
                // an International key thus leaves slot 1 null, and a lookup for the Japanese
                // edition returns null instead of falling back to the other key.
                if (key.edition != AttrSetEdition::International)
                    slot[1] = &key;
            }
        }
        // Returning the local array by value is fine, since its pointers lead to the elements of
        // the key table and not into the array.
        return table;
    }();
    // None of the indexes is checked, so field and cls must be real enumeration values. The result
    // may be null.
    return keys[size_t(field)][size_t(cls)][japanese ? 1 : 0];
}
