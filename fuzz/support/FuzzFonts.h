// The fonts of a design read by a fuzz target: every letter's shape is the placeholder box, and
// only the files of fonts 1, 5, 300 and 400 exist, so that letters of other fonts take their
// group's fallback. TrueType glyphs cannot be made.
#pragma once

#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"
#include "shared/letters/OneLetter.h"

class CFuzzFonts : public IFontServices {
public:
    BOOL LoadFontLetter(WORD, int fontId, COneLetter* shape) override {
        shape->MakePlaceholderBox();
        return FontFileExists(fontId);
    }
    BOOL FontFileExists(int fontId) override {
        return fontId == 1 || fontId == 5 || fontId == 300 || fontId == 400 ? TRUE : FALSE;
    }
    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA*, WORD, UINT, CMorvSew*) override { return FALSE; }
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA*, WORD, UINT, CMorvSew*, CPolylineBufArray*,
                                  CPolylineBufArray*) override {
        return FALSE;
    }
    void BeginTrueTypeProgress(int) override {}
    void EndTrueTypeProgress() override {}
    const LOGFONTA* FindLogFont(const CString&) override { return nullptr; }
    CString GetVerticalFace(const CString& face) override { return face; }
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter&) override { return nullptr; }
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter&) override { return nullptr; }
};
