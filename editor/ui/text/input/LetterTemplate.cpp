/*
 * Keeps one set of letter attributes plus a TrueType face and stamps out new letters from them.
 * The values come either from the document's defaults for a kind of text (LoadFromDocument) or
 * from an existing letter (TakeFrom); MakeLetter then adds a character code and a size. The
 * attributes are held as a plain CLetter, which has no room for a derived letter's face, so the
 * face travels beside them in m_Face and is used when the font ID is -1.
 */
#include "editor/ui/text/input/LetterTemplate.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/TTFLetter.h"

#include <cstring>

CLetterTemplate::CLetterTemplate() : m_pValues(std::make_unique<CLetter>()) {
    std::strcpy(m_Face.lfFaceName, "Arial");
    m_Face.lfWeight = 400;
}

// Copies the CLetter itself, since a unique_ptr cannot be shared; changing one template leaves the
// other alone. The source's m_pValues is dereferenced untested, so it must never be null; the
// constructors and loaders here always leave it filled.
CLetterTemplate::CLetterTemplate(const CLetterTemplate& other)
    : m_pValues(std::make_unique<CLetter>(*other.m_pValues)), m_Face(other.m_Face) {}

CLetterTemplate& CLetterTemplate::operator=(const CLetterTemplate& other) {
    if (this != &other) {
        m_pValues = std::make_unique<CLetter>(*other.m_pValues);
        m_Face = other.m_Face;
    }
    return *this;
}

// Defined here because deleting through the unique_ptr needs the complete CLetter type.
CLetterTemplate::~CLetterTemplate() = default;

// Replaces all values and the face with the document's defaults for the kind; nothing from an
// earlier load or TakeFrom survives.
void CLetterTemplate::LoadFromDocument(const CHoopdeskDoc& document, const NewTextSettings& settings, Kind kind) {
    const bool monogram = kind == Kind::Monogram;
    // Font, size, face and region colour exist three times (text, small text, monogram). The
    // sewing attributes, sew flags, kinds and line colour exist only twice, so small text shares
    // those of text through pair 0.
    const int triple = kind == Kind::Text ? 0 : kind == Kind::SmallText ? 1 : 2;
    const int pair = monogram ? 1 : 0;
    const CTextDefaults& text = document.m_TextDefaults;
    const CPathAttributes& sewing = monogram ? document.m_MonogramSewing.m_Attr : document.m_TextSewing.m_Attr;

    auto values = std::make_unique<CLetter>();
    CLetter& v = *values;
    v.m_FontID = text.m_nFontType[triple];
    v.m_Size = float(text.m_nLetterSize[triple]);
    v.m_Scale = 1.0f;
    v.m_ShiftX = float(monogram ? settings.monogramShiftX : settings.textShiftX);
    // The vertical shift changes sign between the settings and the letter; the horizontal one does
    // not.
    v.m_ShiftY = -float(monogram ? settings.monogramShiftY : settings.textShiftY);
    // Reverses the direction of rotation and brings the result into 0 to 359, also for negative or
    // large settings: 90 gives 270, 0 gives 0, -30 gives 30 and 400 gives 320. Monograms ignore
    // the angle setting.
    v.m_Angle = monogram ? 0.0f : float(((360 - settings.angle) % 360 + 360) % 360);
    // The values a letter and an outline share have the same names, but for two.
#define TEXTINPUT_TAKE_SAME(stem) v.m_##stem = sewing.Get<PathAttr::stem>();
    v.m_LineZigzagSharpCornerType = sewing.Get<PathAttr::LineSharpCornerType>();
    v.m_RegionTileDir = sewing.Get<PathAttr::RegionTileDirection>();
    TEXTINPUT_TAKE_SAME(LineUndersew)
    TEXTINPUT_TAKE_SAME(LineZigzagWidth)
    TEXTINPUT_TAKE_SAME(LineZigzagDensity)
    TEXTINPUT_TAKE_SAME(LineHalfStitch)
    TEXTINPUT_TAKE_SAME(LineRunPitch)
    TEXTINPUT_TAKE_SAME(LineRunTime)
    TEXTINPUT_TAKE_SAME(LineTriplePitch)
    TEXTINPUT_TAKE_SAME(LineMotifPat)
    TEXTINPUT_TAKE_SAME(LineMotifWidth)
    TEXTINPUT_TAKE_SAME(LineMotifHeight)
    TEXTINPUT_TAKE_SAME(LineMotifHArrange)
    TEXTINPUT_TAKE_SAME(LineMotifVArrange)
    TEXTINPUT_TAKE_SAME(LineMotifOffset)
    TEXTINPUT_TAKE_SAME(LineMotifInterval)
    TEXTINPUT_TAKE_SAME(LineMotifRunPitch)
    TEXTINPUT_TAKE_SAME(LineMotifStartEnd)
    TEXTINPUT_TAKE_SAME(LineEV)
    TEXTINPUT_TAKE_SAME(LineEVInterval)
    TEXTINPUT_TAKE_SAME(LineEVStroke)
    TEXTINPUT_TAKE_SAME(LineEVPitch)
    TEXTINPUT_TAKE_SAME(LineEVRunTime)
    TEXTINPUT_TAKE_SAME(LineEVStrokeTime)
    TEXTINPUT_TAKE_SAME(LineEVArrange)
    TEXTINPUT_TAKE_SAME(LineStemWidth)
    TEXTINPUT_TAKE_SAME(LineStemSpace)
    TEXTINPUT_TAKE_SAME(LineStemAngle)
    TEXTINPUT_TAKE_SAME(LineStemType)
    TEXTINPUT_TAKE_SAME(LineStemStartEnd)
    TEXTINPUT_TAKE_SAME(LineCandleDensity)
    TEXTINPUT_TAKE_SAME(LineCandleSize)
    TEXTINPUT_TAKE_SAME(LineCandleSpace)
    TEXTINPUT_TAKE_SAME(LineCandleStartEnd)
    TEXTINPUT_TAKE_SAME(RegionUndersew)
    TEXTINPUT_TAKE_SAME(RegionUndersewType)
    TEXTINPUT_TAKE_SAME(RegionUndersewDens)
    TEXTINPUT_TAKE_SAME(RegionDensity)
    TEXTINPUT_TAKE_SAME(RegionFillPitch)
    TEXTINPUT_TAKE_SAME(RegionFillFrequency)
    TEXTINPUT_TAKE_SAME(RegionFillTurningType)
    TEXTINPUT_TAKE_SAME(RegionHalfStitch)
    TEXTINPUT_TAKE_SAME(RegionTilePat)
    TEXTINPUT_TAKE_SAME(RegionTileWidth)
    TEXTINPUT_TAKE_SAME(RegionTileHeight)
    TEXTINPUT_TAKE_SAME(RegionTileOffsetDir)
    TEXTINPUT_TAKE_SAME(RegionTileRowOffset)
    TEXTINPUT_TAKE_SAME(RegionTileColumnOffset)
    TEXTINPUT_TAKE_SAME(RegionPullCompensation)
#undef TEXTINPUT_TAKE_SAME
    v.m_RegionTileMirrorX = 0;
    v.m_RegionTileMirrorY = 0;
    // The first index selects the value (0 region sewing, 1 line sewing, 2 line kind), the second
    // text or monogram.
    v.m_RegionSew = text.m_nPairs[0][pair];
    v.m_LineSew = text.m_nPairs[1][pair];
    v.m_LineKind = text.m_nPairs[2][pair];
    v.m_RegionKind = text.m_nInputLast[pair];
    v.m_LineColor = monogram ? document.m_nMonogramLineColor : document.m_nTextLineColor;
    v.m_RegionColor = kind == Kind::Text        ? document.m_nTextRegionColor
                      : kind == Kind::SmallText ? document.m_nSmallTextRegionColor
                                                : document.m_nMonogramRegionColor;
    m_pValues = std::move(values);
    m_Face = kind == Kind::Text ? document.m_TextLogFont
             : kind == Kind::SmallText ? document.m_SmallTextLogFont
                                       : document.m_MonogramLogFont;
}

// Takes over an existing letter's look, so that letters made afterwards match it.
void CLetterTemplate::TakeFrom(const CLetter& letter) {
    auto values = std::make_unique<CLetter>(letter);
    // Folds the scale into the size, so size 20 at scale 0.5 becomes size 10 at scale 1.
    values->m_Size = letter.m_Size * letter.m_Scale;
    values->m_Scale = 1.0f;
    values->m_OldIndex = -1;
    values->SetText(nullptr);
    m_pValues = std::move(values);
    LOGFONTA face{};
    // A letter that reports no face leaves m_Face as it was.
    if (letter.GetTrueTypeFace(&face)) {
        // Only what the letter keeps of its face; pitch and family stay the template's.
        std::memcpy(m_Face.lfFaceName, face.lfFaceName, sizeof m_Face.lfFaceName);
        m_Face.lfWeight = face.lfWeight;
        m_Face.lfItalic = face.lfItalic;
        m_Face.lfUnderline = face.lfUnderline;
        m_Face.lfStrikeOut = face.lfStrikeOut;
        m_Face.lfCharSet = face.lfCharSet;
    }
}

// Works on a local copy, so the template stays unchanged and can serve any number of letters. The
// caller's size replaces the template's own, and the caller owns the result.
std::unique_ptr<CLetter> CLetterTemplate::MakeLetter(WORD code, float size) const {
    CLetter values(*m_pValues);
    values.m_Code = code;
    values.m_Size = size;
    values.m_Scale = 1.0f;
    values.m_OldIndex = -1;
    values.SetText(nullptr);
    // The font ID decides the class: -1 gives a TrueType letter with the face from m_Face, 600 and
    // above a CUDLetter, and everything else, such as 599, a plain CLetter.
    if (values.m_FontID == -1)
        return std::make_unique<CTTFLetter>(values, CString(m_Face.lfFaceName), m_Face.lfWeight, m_Face.lfItalic,
                                            m_Face.lfUnderline, m_Face.lfStrikeOut, m_Face.lfCharSet);
    if (values.m_FontID >= 600)
        return std::make_unique<CUDLetter>(values);
    return std::make_unique<CLetter>(values);
}
