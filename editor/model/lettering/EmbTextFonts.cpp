// Letters from strings and fonts: every letter of a list given its shape or glyph, and the fonts
// of a name field's frame letters, each letter's class following its font.
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/DesignLetterServices.h"

#include "editor/model/lettering/FontServices.h"

#include "platform/core/base/Exceptions.h"

#include <utility>
#include <vector>

namespace {

// The string shown when a TrueType glyph cannot be made.
constexpr UINT kStringGlyphFailedMessage = 8851;

} // namespace

void CEmbText::GiveFonts(CLetterList& letters, const CDWordArray& indexes, const std::vector<int>& fontIds,
                         std::vector<LOGFONTA>& faces) {
    CheckValues(indexes, fontIds);
    // Every glyph and shape is made before any letter changes: a TrueType conversion waits with
    // the window kept alive, and what a repaint meanwhile draws (or lays out, or sews) is the text
    // as it was, never one whose first letters have their new fonts and the rest their old ones.
    // A glyph that cannot be made stops the making; the letters before it still take theirs.
    struct Made {
        int index = 0;
        WORD code = 0;
        int font = 0;
        CMorvSew glyph;
        CPolylineBufArray regionContours, lineContours;
        COneLetter shape;
    };
    std::vector<Made> made;
    made.reserve(size_t(indexes.GetSize()));
    bool failed = false;
    for (INT_PTR j = 0; j < indexes.GetSize(); ++j) {
        const int index = int(indexes[j]);
        const CLetter* letter = ListLetter(letters, index);
        const WORD code = letter->m_Code;
        const UINT color = letter->m_RegionColor;
        const int font = fontIds[size_t(j)];
        Made next;
        next.index = index;
        next.code = code;
        next.font = font;
        if (font == -1) {
            if (size_t(j) >= faces.size())
                AfxThrowInvalidArgException();
            if (!MakeGlyph(faces[size_t(j)], code, color, next.glyph, next.regionContours, next.lineContours)) {
                failed = true;
                break;
            }
        } else {
            next.shape.SetServices(DesignLetterServices(m_Services));
            m_Services.Fonts().LoadFontLetter(ShapeCode(code, font), font, &next.shape);
        }
        made.push_back(std::move(next));
    }
    for (size_t k = 0; k < made.size(); ++k) {
        Made& m = made[k];
        if (m.font == -1)
            ApplyLetterFont(letters, m.index, m.code, -1, m.glyph, m.regionContours, m.lineContours, &faces[k],
                            nullptr);
        else
            ApplyLetterFont(letters, m.index, m.code, m.font, CMorvSew(), {}, {}, nullptr, &m.shape);
    }
    if (failed)
        ReportGlyphFailure();
}

void CEmbText::SetSelFont(const CDWordArray& indexes, const std::vector<int>& fontIds,
                          std::vector<LOGFONTA>& faces) {
    GiveFonts(m_FrameLetters, indexes, fontIds, faces);
    RecalcLayout();
    m_bValid = FALSE;
    InvalidateLetters();
}

void CEmbText::ConvertLettersForFont(int index, WORD code, int fontId, const CMorvSew& glyph,
                                     const CPolylineBufArray& regionContours,
                                     const CPolylineBufArray& lineContours, const LOGFONTA* face,
                                     const COneLetter* shape) {
    ApplyLetterFont(m_FrameLetters, index, code, fontId, glyph, regionContours, lineContours, face, shape);
}

void CEmbText::MakeLettersForString(CLetterList& letters) {
    IFontServices& fonts = m_Services.Fonts();
    for (auto& letter : letters) {
        if (letter->m_FontID == -1) {
            LOGFONTA face{};
            letter->GetTrueTypeFace(&face);
            CMorvSew glyph;
            CPolylineBufArray regionContours, lineContours;
            if (!fonts.MakeTrueTypeGlyphRegion(&face, letter->m_Code, letter->m_RegionColor, &glyph) ||
                !fonts.MakeTrueTypeGlyphOutline(&face, letter->m_Code, letter->m_RegionColor, &glyph,
                                                &regionContours, &lineContours)) {
                if (m_Services.pApplication)
                    m_Services.pApplication->ShowMessage(kStringGlyphFailedMessage);
                return;
            }
            letter->m_LetterSew = glyph;
            letter->SetGlyphRegion(regionContours);
            letter->SetGlyphOutline(lineContours);
            continue;
        }
        COneLetter shape;
        shape.SetServices(DesignLetterServices(m_Services));
        fonts.LoadFontLetter(ShapeCode(letter->m_Code, letter->m_FontID), letter->m_FontID, &shape);
        letter->SetOneLetter(shape, TRUE);
    }
}

bool CEmbText::MismatchesDirection(const CLetter& letter) const {
    return letter.IsTrueType() && (letter.IsVerticalFace() ? 1 : 0) != (m_bVertical ? 1 : 0) &&
           letter.HasVerticalFace(m_bVertical);
}

int CEmbText::CountMismatchedFaces(const CLetterList& letters) const {
    int mismatched = 0;
    for (const auto& letter : letters)
        if (MismatchesDirection(*letter))
            ++mismatched;
    return mismatched;
}

void CEmbText::MatchFaceToDirection(CLetter& letter) {
    if (!MismatchesDirection(letter))
        return;
    if (letter.SetVerticalFace(m_bVertical))
        return;
    // The layout goes on with the face the letter had; a save is never started from here.
    m_bValid = FALSE;
    if (!m_bFaceFailureReported && m_Services.pApplication)
        m_Services.pApplication->ShowMessage(kStringGlyphFailedMessage);
    m_bFaceFailureReported = true;
}
