/*
 * Puts font lookups and letter creation behind one object: font-file letters come from
 * m_Catalogue, TrueType faces and glyph outlines go through m_TTFontList. The letters it makes are
 * handed a pointer to this same object, so it has to stay alive for as long as they may call on
 * it.
 */
#include "editor/text/FontServices.h"

#include "editor/lettering/Letter.h"
#include "editor/lettering/OneLetter.h"
#include "editor/io/MorvSew.h"
#include "editor/text/TTFGeometry.h"
#include "editor/text/TTFLetter.h"

CFontServices::CFontServices(const CString& installFolder, const CString& userDataFolder) {
    m_Catalogue.Build(installFolder, userDataFolder);
}

BOOL CFontServices::LoadFontLetter(WORD code, int fontId, COneLetter* shape) {
    // A null shape is turned down here, before the catalogue is asked.
    return shape ? m_Catalogue.LoadFontLetter(code, fontId, shape) : FALSE;
}

BOOL CFontServices::FontFileExists(int fontId) {
    return m_Catalogue.FontFileExists(fontId);
}

// The stroke decomposition has not landed: no region, no progress step, the letter's data
// untouched.
BOOL CFontServices::MakeTrueTypeGlyphRegion(const LOGFONTA*, WORD, UINT, CMorvSew*) {
    return FALSE;
}

BOOL CFontServices::MakeTrueTypeGlyphOutline(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out,
                                             CPolylineBufArray* regionOutlines, CPolylineBufArray* lineOutlines) {
    if (!face || !out || !regionOutlines || !lineOutlines)
        return FALSE;
    // Each call gets its own CTTFSew, so colour and glyph state don't carry over between glyphs;
    // the font list is the part they share.
    CTTFSew sew(&m_TTFontList);
    sew.m_RegionColor = color;
    return sew.MakeGlyphOutline(*face, code, out->m_Mask, *regionOutlines, *lineOutlines);
}

void CFontServices::BeginTrueTypeProgress(int) {}

void CFontServices::EndTrueTypeProgress() {}

const LOGFONTA* CFontServices::FindLogFont(const CString& face) {
    return m_TTFontList.FindLogFont(face);
}

CString CFontServices::GetVerticalFace(const CString& face) {
    return m_TTFontList.GetVerticalFace(face);
}

std::unique_ptr<CLetter> CFontServices::MakeTrueTypeLetter(const CLetter& letter) {
    auto made = std::make_unique<CTTFLetter>(letter);
    // Set while the concrete type is still known, before the letter is returned as a plain
    // CLetter.
    made->SetFontServices(this);
    return made;
}

std::unique_ptr<CLetter> CFontServices::MakeUserFontLetter(const CLetter& letter) {
    auto made = std::make_unique<CUDLetter>(letter);
    made->SetFontServices(this);
    return made;
}
