// What the lettering asks of the font subsystem: letter shapes from the font files, the TrueType
// glyph converter with its progress, the installed-face list and the two letter classes that
// live there (TrueType and user-font letters). The font library implements it and hands it to a
// design through its services (CDesignServices::pFonts); the lettering never links the font
// library, it only calls this.
//
// Whether a letter is a TrueType letter, and its face operations, are asked of the letter itself
// (CLetter's virtuals), not of this interface.
#pragma once

#include "editor/model/objects/base/EmbObj.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>

class CLetter;
class CLetterOutlineCache;
class CMorvSew;
class COneLetter;

class IFontServices {
public:
    virtual ~IFontServices() = default;

    // ---- Font files.
    // Fills the shape with the letter of that code from the font of the id (0 to 94 and 300 to
    // 599 from the installation's fonts, 600 and up from the user fonts). When the font cannot be
    // read or has no such letter the shape becomes the placeholder box and the answer is FALSE;
    // FALSE also for an invalid id.
    virtual BOOL LoadFontLetter(WORD code, int fontId, COneLetter* shape) = 0;
    virtual BOOL FontFileExists(int fontId) = 0;
    // The outlines of the letter shapes made so far, for the letters read from designs; null
    // when these services keep none.
    virtual CLetterOutlineCache* LetterOutlines() { return nullptr; }

    // ---- TrueType glyphs. Each is made on a worker thread that is waited for at most 30
    // seconds; a success advances the TrueType progress by one step. FALSE when the glyph cannot
    // be made (the caller reports message 8851).
    virtual BOOL MakeTrueTypeGlyphRegion(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out) = 0;
    virtual BOOL MakeTrueTypeGlyphOutline(const LOGFONTA* face, WORD code, UINT color, CMorvSew* out,
                                          CPolylineBufArray* regionOutlines, CPolylineBufArray* lineOutlines) = 0;
    // The progress bar of TrueType conversions: shown with range n at position 0, and hidden.
    virtual void BeginTrueTypeProgress(int n) = 0;
    virtual void EndTrueTypeProgress() = 0;

    // ---- The installed TrueType faces.
    // The face's LOGFONT, null when the face is not installed. Valid until the list changes.
    virtual const LOGFONTA* FindLogFont(const CString& face) = 0;
    // The vertical ("@") name of an installed face; the name unchanged when it is empty, already
    // vertical or has no vertical face.
    virtual CString GetVerticalFace(const CString& face) = 0;

    // ---- The letter classes of the font library. A letter of the class made from a plain
    // letter: every letter field copied (a TrueType letter's face empty, a user-font letter's
    // font name that of its id). The owner text is copied too. Null while the font library
    // does not offer the class.
    virtual std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter& letter) = 0;
    virtual std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter& letter) = 0;

protected:
    IFontServices() = default;
    IFontServices(const IFontServices&) = default;
    IFontServices& operator=(const IFontServices&) = default;
};
