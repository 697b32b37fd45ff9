// The fonts of the printed texts: built from an all-zero logical font with the height, the turn
// and the face of the language ("MS Sans Serif", or the Japanese Gothic face with Shift-JIS), and
// selected while the object lives. A font that cannot be made leaves the current one in use.
#pragma once

#include "platform/gdi/objects/Font.h"

class CDC;

class CPrintFont {
public:
    // escapement 900 turns the text a quarter turn counter-clockwise.
    CPrintFont(int height, BOOL japanese, int escapement = 0);
    BOOL IsMade() const { return m_Font.GetSafeHandle() != nullptr; }
    CFont* Get() { return IsMade() ? &m_Font : nullptr; }

private:
    CFont m_Font;
};

// Selects a font for a scope and puts the previous one back; nothing for a null font.
class CSelectedFont {
public:
    CSelectedFont(CDC* dc, CFont* font);
    ~CSelectedFont();
    CSelectedFont(const CSelectedFont&) = delete;
    CSelectedFont& operator=(const CSelectedFont&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOld = nullptr;
};
