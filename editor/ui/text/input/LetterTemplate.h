// The letter template of the input dialogs: every attribute that a new letter receives (font,
// height, shifts and angle, all sewing values, the TrueType face), filled from the document's
// defaults for new text, small text or monograms, or taken from a letter of the text.
#pragma once

#include "editor/model/lettering/Letter.h"
#include "editor/ui/text/input/NewTextSettings.h"

#include "platform/gdi/objects/GdiTypes.h"

#include <memory>

class CHoopdeskDoc;

class CLetterTemplate {
public:
    enum class Kind { Text, SmallText, Monogram };

    CLetterTemplate();
    CLetterTemplate(const CLetterTemplate& other);
    CLetterTemplate& operator=(const CLetterTemplate& other);
    ~CLetterTemplate();

    int FontId() const { return m_pValues->m_FontID; }
    void SetFontId(int font) { m_pValues->m_FontID = font; }
    // Size x scale of the letters it makes.
    float Height() const { return m_pValues->m_Size; }
    void SetHeight(float height) { m_pValues->m_Size = height; }
    const LOGFONTA& Face() const { return m_Face; }
    void SetFace(const LOGFONTA& face) { m_Face = face; }
    const CLetter& Values() const { return *m_pValues; }

    // The document's defaults of the kind; the shifts and the angle from the pane's settings
    // (the vertical shift negated, the angle a as (360 - a) mod 360).
    void LoadFromDocument(const CHoopdeskDoc& document, const NewTextSettings& settings, Kind kind);
    // Font, height (size x scale), shifts, angle and every sewing value of the letter; of a
    // TrueType letter also its face, weight, styles and character set.
    void TakeFrom(const CLetter& letter);
    // A new letter of the code with every template value, scale 1 and the size given, of the
    // class the font id asks for: TrueType (-1), user font (600 and up) or built in. No shape.
    std::unique_ptr<CLetter> MakeLetter(WORD code, float size) const;

private:
    std::unique_ptr<CLetter> m_pValues;
    LOGFONTA m_Face{};
};
