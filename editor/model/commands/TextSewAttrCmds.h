// The sewing attributes of a text's letters (the values each letter keeps for its outline and its
// inside) and the two connection-point types the text keeps for all its letters, as one undoable
// exchange: each run reads the applied attributes of the listed letters, sets the held ones
// through the text's bulk setter and keeps what it read.
#pragma once

#include "editor/model/commands/EditCmd.h"

#include "editor/model/lettering/LetterAttributes.h"

#include "platform/core/collections/TypedArrays.h"

#include <type_traits>
#include <utility>

class CEmbText;

// The value type of one pair of the bulk setter.
template <auto Pair>
using TextSewValue = typename std::remove_cvref_t<
    decltype((std::declval<CLetterSewAttrChange&>().*Pair).m_Values)>::value_type;

// The constructors' parameters in their order, which is not the order of the bulk setter's pairs:
// the line under-sewing, the line attributes, the two whole-text connection-point types, the
// region under-sewing, the region attributes with the tile mirror flags (M; the listed-letters
// constructor only) and the last two. L(stem) a letter attribute, W(stem) a whole-text one.
// clang-format off
#define TEXT_SEW_ATTR_CMD_ARGS(L, W, M) \
    L(LineUndersew) L(LineZigzagWidth) L(LineZigzagDensity) L(LineHalfStitch) \
    L(LineZigzagSharpCornerType) L(LineRunPitch) L(LineRunTime) L(LineTriplePitch) \
    L(LineMotifPat) L(LineMotifWidth) L(LineMotifHeight) L(LineMotifHArrange) \
    L(LineMotifVArrange) L(LineMotifOffset) L(LineMotifInterval) L(LineMotifRunPitch) \
    L(LineMotifStartEnd) L(LineEV) L(LineEVInterval) L(LineEVStroke) \
    L(LineEVPitch) L(LineEVRunTime) L(LineEVStrokeTime) L(LineEVArrange) \
    L(LineStemWidth) L(LineStemSpace) L(LineStemAngle) L(LineStemType) \
    L(LineStemStartEnd) L(LineCandleDensity) L(LineCandleSize) L(LineCandleSpace) \
    L(LineCandleStartEnd) W(LineConnectionPointType) W(RegionConnectionPointType) L(RegionUndersew) \
    L(RegionUndersewType) L(RegionUndersewDens) L(RegionDensity) L(RegionFillPitch) \
    L(RegionFillFrequency) L(RegionFillTurningType) L(RegionHalfStitch) L(RegionTilePat) \
    L(RegionTileWidth) L(RegionTileHeight) L(RegionTileOffsetDir) L(RegionTileRowOffset) \
    L(RegionTileColumnOffset) L(RegionTileDir) M(RegionTileMirrorX) M(RegionTileMirrorY) \
    L(RegionTileUseStepPitchFrequency) L(RegionPullCompensation)
// clang-format on

#define TEXT_SEW_ATTR_LETTER_PARAM(stem) , BOOL b##stem, const TextSewValue<&CLetterSewAttrChange::stem>& stem
#define TEXT_SEW_ATTR_WHOLE_PARAM(stem) , BOOL b##stem, int stem
#define TEXT_SEW_ATTR_NO_PARAM(stem)

class CTextSewAttrCmd : public CEditCmd {
    DECLARE_DYNAMIC(CTextSewAttrCmd)
public:
    // All letters of the text; the tile mirror flags are left alone.
    CTextSewAttrCmd(CEmbText* text TEXT_SEW_ATTR_CMD_ARGS(TEXT_SEW_ATTR_LETTER_PARAM,
                                                          TEXT_SEW_ATTR_WHOLE_PARAM, TEXT_SEW_ATTR_NO_PARAM));
    // The listed letters.
    CTextSewAttrCmd(CEmbText* text,
                    const CDWordArray& letters TEXT_SEW_ATTR_CMD_ARGS(TEXT_SEW_ATTR_LETTER_PARAM,
                                                                      TEXT_SEW_ATTR_WHOLE_PARAM,
                                                                      TEXT_SEW_ATTR_LETTER_PARAM));
    // The same from a change already made up: one value per listed letter in each applied pair.
    CTextSewAttrCmd(CEmbText* text, const CDWordArray& letters, const CLetterSewAttrChange& change,
                    BOOL bLineConnectionPointType, int lineConnectionPointType,
                    BOOL bRegionConnectionPointType, int regionConnectionPointType);

    void Do(CObList& objects) override;
    void Undo(CObList& objects) override;

private:
    void Hold(const CDWordArray& letters);

    CDWordArray m_Letters;
    CLetterSewAttrChange m_Change;
    BOOL m_bLineConnectionPointType = FALSE;
    int m_LineConnectionPointType = 0;
    BOOL m_bRegionConnectionPointType = FALSE;
    int m_RegionConnectionPointType = 0;
};
