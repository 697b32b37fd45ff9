/*
 * Creates the fonts for printed text and selects them for a scope. A CSelectedFont has to be
 * declared after the CPrintFont it uses, so that it deselects the font before that is destroyed.
 */
#include "editor/model/print/worksheet/PrintFont.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <cstring>

namespace {

// "ＭＳ ゴシック" in Shift-JIS, the face the Japanese edition prints with.
constexpr const char* kJapaneseFace = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";

} // namespace

CPrintFont::CPrintFont(int height, BOOL japanese, int escapement) {
    LOGFONT logFont{};
    logFont.lfHeight = height;
    logFont.lfEscapement = escapement;
    logFont.lfOrientation = escapement;
    logFont.lfCharSet = BYTE(japanese ? SHIFTJIS_CHARSET : ANSI_CHARSET);
    // Copying one byte less than the field holds leaves the zero from the initialisation as
    // terminator.
    std::strncpy(logFont.lfFaceName, japanese ? kJapaneseFace : "MS Sans Serif", sizeof logFont.lfFaceName - 1);
    m_Font.CreateFontIndirect(&logFont);
}

CSelectedFont::CSelectedFont(CDC* dc, CFont* font) : m_pDC(dc) {
    if (font)
        m_pOld = dc->SelectObject(font);
}

CSelectedFont::~CSelectedFont() {
    if (m_pOld)
        m_pDC->SelectObject(m_pOld);
}
