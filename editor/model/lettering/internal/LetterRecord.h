// The 63 fields of the letter record as one table: the letter field, how it is stored and read
// back, the first design-file version whose records hold it, and what a record of an older version
// gives it. Writing, reading every version and the defaults of older files all walk it.
#pragma once

#include "editor/model/lettering/Letter.h"

#include "platform/core/base/Types.h"

#include <cmath>
#include <variant>

namespace letterrecord {

// The largest magnitude a text's or letter's stored size, scale, shift, angle, spacing or base
// point may have: far beyond any design, well inside what the layout's integer conversions hold.
constexpr float kMaxRecordFloat = 1e7f;
inline bool IsRecordFloat(float v) {
    return std::isfinite(v) && std::fabs(v) <= kMaxRecordFloat;
}

// How a field is stored and read back. Word: a 16-bit word, zero-extended when read; Short: the
// same word sign-extended; Float: 4 bytes; FontId: a word whose 0xFFFF reads as -1 (but in
// version 10); Color: a thread-list index (older files: a machine colour number); TilePat and
// MotifPat: an index into the document's pattern table (memory records: the pattern itself).
enum class Form { Word, Short, Float, FontId, Color, TilePat, MotifPat };

// What a record that lacks the field gives it: a value, nothing (the field stays as it was), an
// emptied pattern, the chart's colour nearest to black, the zigzag density of the edition.
enum class Fallback { Value, Keep, Empty, NearestBlack, ZigzagDensity };

using FieldRef = std::variant<WORD CLetter::*, int CLetter::*, UINT CLetter::*, float CLetter::*, CTilePat CLetter::*>;

struct Field {
    int number;
    FieldRef field;
    Form form;
    int from; // the first version branch (10, 20, 40, 50, 60, 70, 80, 90) that holds it
    Fallback fallback;
    float value;
};

#define EMB_LETTER_FIELD(n, member, form, from, fallback, value)                                   \
    Field { n, FieldRef(&CLetter::member), Form::form, from, Fallback::fallback, value }

inline const Field kFields[] = {
    EMB_LETTER_FIELD(1, m_Code, Word, 10, Value, 0),
    EMB_LETTER_FIELD(2, m_FontID, FontId, 10, Value, 0),
    EMB_LETTER_FIELD(3, m_Size, Float, 10, Value, 0),
    EMB_LETTER_FIELD(4, m_Scale, Float, 90, Value, 1.0f),
    EMB_LETTER_FIELD(5, m_ShiftX, Float, 10, Value, 0),
    EMB_LETTER_FIELD(6, m_ShiftY, Float, 10, Value, 0),
    EMB_LETTER_FIELD(7, m_Angle, Float, 10, Value, 0),
    EMB_LETTER_FIELD(8, m_RegionDensity, Short, 10, Value, 0),
    EMB_LETTER_FIELD(9, m_RegionColor, Color, 10, Value, 0),
    EMB_LETTER_FIELD(10, m_RegionKind, Word, 20, Value, 0),
    EMB_LETTER_FIELD(11, m_RegionFillFrequency, Short, 20, Value, 30),
    EMB_LETTER_FIELD(12, m_RegionFillPitch, Short, 20, Value, 40),
    EMB_LETTER_FIELD(13, m_RegionFillTurningType, Word, 60, Value, 0),
    EMB_LETTER_FIELD(14, m_RegionHalfStitch, Word, 60, Value, 0),
    EMB_LETTER_FIELD(15, m_RegionUndersew, Word, 70, Value, 0),
    EMB_LETTER_FIELD(16, m_RegionUndersewType, Short, 70, Value, 0),
    EMB_LETTER_FIELD(17, m_RegionUndersewDens, Short, 80, Value, 1),
    EMB_LETTER_FIELD(18, m_RegionTilePat, TilePat, 20, Empty, 0),
    EMB_LETTER_FIELD(19, m_RegionTileWidth, Short, 20, Value, 75),
    EMB_LETTER_FIELD(20, m_RegionTileHeight, Short, 20, Value, 75),
    EMB_LETTER_FIELD(21, m_RegionTileOffsetDir, Short, 20, Value, 0),
    EMB_LETTER_FIELD(22, m_RegionTileRowOffset, Short, 20, Value, 0),
    EMB_LETTER_FIELD(23, m_RegionTileColumnOffset, Short, 20, Value, 0),
    EMB_LETTER_FIELD(24, m_RegionTileDir, Short, 20, Value, 0),
    EMB_LETTER_FIELD(25, m_RegionTileUseStepPitchFrequency, Word, 60, Value, 0),
    EMB_LETTER_FIELD(26, m_RegionSew, Short, 40, Value, 1),
    EMB_LETTER_FIELD(27, m_LineSew, Short, 40, Value, 0),
    EMB_LETTER_FIELD(28, m_LineKind, Short, 40, Value, 1),
    EMB_LETTER_FIELD(29, m_LineColor, Color, 40, NearestBlack, 0),
    EMB_LETTER_FIELD(30, m_LineZigzagWidth, Short, 40, Value, 20),
    EMB_LETTER_FIELD(31, m_LineZigzagDensity, Short, 40, ZigzagDensity, 45),
    EMB_LETTER_FIELD(32, m_LineHalfStitch, Word, 60, Value, 0),
    EMB_LETTER_FIELD(33, m_LineUndersew, Word, 70, Value, 0),
    EMB_LETTER_FIELD(34, m_LineZigzagSharpCornerType, Word, 70, Keep, 0),
    EMB_LETTER_FIELD(35, m_LineRunPitch, Short, 40, Value, 20),
    EMB_LETTER_FIELD(36, m_LineRunTime, Short, 40, Value, 1),
    EMB_LETTER_FIELD(37, m_LineTriplePitch, Short, 70, Value, 20),
    EMB_LETTER_FIELD(38, m_LineMotifPat, MotifPat, 40, Empty, 0),
    EMB_LETTER_FIELD(39, m_LineMotifWidth, Short, 40, Value, 50),
    EMB_LETTER_FIELD(40, m_LineMotifHeight, Short, 40, Value, 50),
    EMB_LETTER_FIELD(41, m_LineMotifHArrange, Short, 40, Value, 0),
    EMB_LETTER_FIELD(42, m_LineMotifVArrange, Short, 40, Value, 0),
    EMB_LETTER_FIELD(43, m_LineMotifOffset, Short, 90, Value, 0),
    EMB_LETTER_FIELD(44, m_LineMotifInterval, Short, 70, Value, 0),
    EMB_LETTER_FIELD(45, m_LineMotifRunPitch, Short, 60, Value, 100),
    EMB_LETTER_FIELD(46, m_LineMotifStartEnd, Short, 90, Value, 0),
    EMB_LETTER_FIELD(47, m_LineEV, Short, 60, Value, 0),
    EMB_LETTER_FIELD(48, m_LineEVInterval, Short, 60, Value, 50),
    EMB_LETTER_FIELD(49, m_LineEVStroke, Short, 60, Value, 25),
    EMB_LETTER_FIELD(50, m_LineEVPitch, Short, 60, Value, 20),
    EMB_LETTER_FIELD(51, m_LineEVRunTime, Short, 60, Value, 1),
    EMB_LETTER_FIELD(52, m_LineEVStrokeTime, Short, 60, Value, 1),
    EMB_LETTER_FIELD(53, m_LineEVArrange, Short, 60, Value, 0),
    EMB_LETTER_FIELD(54, m_LineStemWidth, Short, 90, Value, 20),
    EMB_LETTER_FIELD(55, m_LineStemSpace, Short, 90, Value, 15),
    EMB_LETTER_FIELD(56, m_LineStemAngle, Short, 90, Value, 45),
    EMB_LETTER_FIELD(57, m_LineStemType, Short, 90, Value, 1),
    EMB_LETTER_FIELD(58, m_LineStemStartEnd, Short, 90, Value, 0),
    EMB_LETTER_FIELD(59, m_LineCandleDensity, Short, 90, Value, 1),
    EMB_LETTER_FIELD(60, m_LineCandleSize, Short, 90, Value, 50),
    EMB_LETTER_FIELD(61, m_LineCandleSpace, Short, 90, Value, 10),
    EMB_LETTER_FIELD(62, m_LineCandleStartEnd, Short, 90, Value, 0),
    EMB_LETTER_FIELD(63, m_RegionPullCompensation, Short, 40, Value, 0),
};

#undef EMB_LETTER_FIELD

inline constexpr int kFieldCount = 63;

// The version branch whose fields a file of version v holds; memory records are of the newest.
inline int Branch(int version) {
    if (version == 10)
        return 10;
    if (version < 40)
        return 20;
    if (version == 40)
        return 40;
    if (version < 60)
        return 50;
    if (version < 70)
        return 60;
    if (version < 80)
        return 70;
    if (version < 90)
        return 80;
    return 90;
}

} // namespace letterrecord
