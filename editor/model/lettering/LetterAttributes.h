// The letter attributes a text reads and writes across its letters, as one table. Each row is a
// stem: the letter field m_<stem>, whether it is a number or a pattern, its attribute-set key (null
// for the fields that have none), its place among the (flag, values) pairs of the text's bulk
// setter of sewing attributes (0: set elsewhere), and which of the three accessors of its family
// the text offers: GetAll<stem> (every letter), GetSel<stem> (the selected letters) and
// GetEach<stem> (each selected letter's value). 1 offers it, 0 does not, V offers it as a virtual
// operation a text class may replace.
//
// The rows of the bulk setter come first, in the order of its pairs, which is the order in which
// the text sewing-attribute command holds them.
#pragma once

#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Types.h"

#include <vector>

// X(pair, stem, kind, key, all, sel, each); kind Int (a 32-bit field) or Pat (a CTilePat). The
// bulk setter's pairs, in pair order:
#define EMB_LETTER_SEW_ATTRIBUTES(X)                                                               \
    X(1, LineUndersew, Int, "TextLineUndersew", 1, 1, 1)                                           \
    X(2, LineZigzagWidth, Int, "TextLineZigzagWidth10_mm", 1, 1, 1)                                \
    X(3, LineZigzagDensity, Int, "TextLineZigzagDensity10_mm", 1, 1, 1)                            \
    X(4, LineHalfStitch, Int, "TextLineHalfStitch", 1, 1, 1)                                       \
    X(5, LineZigzagSharpCornerType, Int, "TextLineZigzagSharpCornerType", 1, 1, 1)                 \
    X(6, LineRunPitch, Int, "TextLineRunPitch10_mm", 1, 1, 1)                                      \
    X(7, LineRunTime, Int, "TextLineRunTime", 1, 1, 1)                                             \
    X(8, LineTriplePitch, Int, "TextLineTriplePitch10_mm", 1, 1, 1)                                \
    X(9, LineMotifPat, Pat, "TextLineMotifPat", 1, 1, 1)                                           \
    X(10, LineMotifWidth, Int, "TextLineMotifWidth10_mm", 1, 1, 1)                                 \
    X(11, LineMotifHeight, Int, "TextLineMotifHeight10_mm", 1, 1, 1)                               \
    X(12, LineMotifHArrange, Int, "TextLineMotifHArrange", 1, 1, 1)                                \
    X(13, LineMotifVArrange, Int, "TextLineMotifVArrange", 1, 1, 1)                                \
    X(14, LineMotifOffset, Int, "TextLineMotifOffset10_mm", 1, 1, 1)                               \
    X(15, LineMotifInterval, Int, "TextLineMotifInterval10_mm", 1, 1, 1)                           \
    X(16, LineMotifRunPitch, Int, "TextLineMotifRunPitch10_mm", 1, 1, 1)                           \
    X(17, LineMotifStartEnd, Int, "TextLineMotifStartEnd", 1, 1, 1)                                \
    X(18, LineEV, Int, "TextLineEV", 1, 1, 1)                                                      \
    X(19, LineEVInterval, Int, "TextLineEVInterval10_mm", 1, 1, 1)                                 \
    X(20, LineEVStroke, Int, "TextLineEVStroke10_mm", 1, 1, 1)                                     \
    X(21, LineEVPitch, Int, "TextLineEVPitch10_mm", 1, 1, 1)                                       \
    X(22, LineEVRunTime, Int, "TextLineEVRunTime", 1, 1, 0)                                        \
    X(23, LineEVStrokeTime, Int, "TextLineEVStrokeTime", 1, 1, 1)                                  \
    X(24, LineEVArrange, Int, "TextLineEVArrange", 1, 1, 1)                                        \
    X(25, LineStemWidth, Int, "TextLineStemWidth10_mm", 1, 1, 1)                                   \
    X(26, LineStemSpace, Int, "TextLineStemSpace10_mm", 1, 1, 1)                                   \
    X(27, LineStemAngle, Int, "TextLineStemAngle", 1, 1, 1)                                        \
    X(28, LineStemType, Int, "TextLineStemType", 1, 1, 1)                                          \
    X(29, LineStemStartEnd, Int, "TextLineStemStartEnd", 1, 1, 1)                                  \
    X(30, LineCandleDensity, Int, "TextLineCandleDensity", 1, 1, 1)                                \
    X(31, LineCandleSize, Int, "TextLineCandleSize10_mm", 1, 1, 1)                                 \
    X(32, LineCandleSpace, Int, "TextLineCandleSpace10_mm", 1, 1, 1)                               \
    X(33, LineCandleStartEnd, Int, "TextLineCandleStartEnd", 1, 1, 1)                              \
    X(34, RegionUndersew, Int, "TextRegionUndersew", 1, 1, 1)                                      \
    X(35, RegionUndersewType, Int, "TextRegionUndersewType", 1, 1, 1)                              \
    X(36, RegionUndersewDens, Int, "TextRegionUndersewDens", 1, 1, 1)                              \
    X(37, RegionDensity, Int, "TextRegionDensity10_mm", 1, 1, 1)                                   \
    X(38, RegionFillPitch, Int, "TextRegionFillPitch10_mm", 1, 1, 1)                               \
    X(39, RegionFillFrequency, Int, "TextRegionFillFrequency", 1, 1, 1)                            \
    X(40, RegionFillTurningType, Int, "TextRegionFillTurningType", 1, 1, 1)                        \
    X(41, RegionHalfStitch, Int, "TextRegionHalfStitch", 1, 1, 1)                                  \
    X(42, RegionTilePat, Pat, "TextRegionTilePat", 1, 1, 1)                                        \
    X(43, RegionTileWidth, Int, "TextRegionTileWidth10_mm", 1, 1, 1)                               \
    X(44, RegionTileHeight, Int, "TextRegionTileHeight10_mm", 1, 1, 1)                             \
    X(45, RegionTileOffsetDir, Int, "TextRegionTileOffsetDir", 1, 1, 1)                            \
    X(46, RegionTileRowOffset, Int, "TextRegionTileRowOffset", 1, 1, 1)                            \
    X(47, RegionTileColumnOffset, Int, "TextRegionTileColumnOffset", 1, 1, 1)                      \
    X(48, RegionTileDir, Int, "TextRegionTileDir", 1, 1, 1)                                        \
    X(49, RegionTileMirrorX, Int, nullptr, 0, 0, 1)                                                \
    X(50, RegionTileMirrorY, Int, nullptr, 0, 0, 1)                                                \
    X(51, RegionTileUseStepPitchFrequency, Int, "TextRegionTileUseStepPitchFrequency", 1, 1, 1)    \
    X(52, RegionPullCompensation, Int, "TextRegionPullCompensation10_mm", 1, 1, 1)

// The stems set by operations of their own (kinds, colours, sewing on and off):
#define EMB_LETTER_OTHER_ATTRIBUTES(X)                                                             \
    X(0, LineKind, Int, nullptr, 1, 1, 1)                                                          \
    X(0, RegionKind, Int, nullptr, V, V, 1)                                                        \
    X(0, RegionColor, Int, nullptr, 1, 1, 1)                                                       \
    X(0, LineColor, Int, nullptr, 1, 1, 1)                                                         \
    X(0, LineSew, Int, nullptr, 1, 1, 1)                                                           \
    X(0, RegionSew, Int, nullptr, 1, 1, 1)

#define EMB_LETTER_ATTRIBUTES(X) EMB_LETTER_SEW_ATTRIBUTES(X) EMB_LETTER_OTHER_ATTRIBUTES(X)

inline constexpr int kLetterSewAttrPairCount = 52;

// Expands its arguments when the flag is 1, as a virtual declaration when it is V, to nothing
// when it is 0.
#define EMB_LETTER_IF_1(...) __VA_ARGS__
#define EMB_LETTER_IF_V(...) virtual __VA_ARGS__
#define EMB_LETTER_IF_0(...)
#define EMB_LETTER_IF(flag, ...) EMB_LETTER_IF_##flag(__VA_ARGS__)

// The value type of a kind.
#define EMB_LETTER_VALUE_Int int
#define EMB_LETTER_VALUE_Pat CTilePat
#define EMB_LETTER_VALUE(kind) EMB_LETTER_VALUE_##kind

// One pair of the bulk setter: whether to apply it, and one value per selection entry.
template <class T> struct CLetterAttrPair {
    BOOL m_bApply = FALSE;
    std::vector<T> m_Values;
};

// What the bulk setter of sewing attributes applies, one pair per row of its table. The text
// sewing-attribute command keeps one for do and one for undo.
struct CLetterSewAttrChange {
#define EMB_LETTER_CHANGE_MEMBER(pair, stem, kind, key, all, sel, each) CLetterAttrPair<EMB_LETTER_VALUE(kind)> stem;
    EMB_LETTER_SEW_ATTRIBUTES(EMB_LETTER_CHANGE_MEMBER)
#undef EMB_LETTER_CHANGE_MEMBER
};

// A row of the table as data, for whoever walks the attributes by key or by pair.
struct LetterAttrInfo {
    int pair;
    const char* stem;
    bool pattern;
    const char* key;
};

inline constexpr LetterAttrInfo kLetterAttrTable[] = {
#define EMB_LETTER_ATTR_ROW(pair, stem, kind, key, all, sel, each) {pair, #stem, #kind[0] == 'P', key},
    EMB_LETTER_ATTRIBUTES(EMB_LETTER_ATTR_ROW)
#undef EMB_LETTER_ATTR_ROW
};
