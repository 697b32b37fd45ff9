// The font library's two letter classes. A TrueType letter keeps its face and style and rebuilds
// its glyph through the glyph converter; its stitch data are never stored. A user-font letter
// keeps its font by file name, because user font ids change between runs.
//
// Both reach the fonts through the services their archive or owner text carries; a letter made
// by CFontServices also keeps those services itself, so it works before it has an owner.
#pragma once

#include "editor/model/lettering/Letter.h"

#include "geometry/FLine.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <vector>

class IFontServices;

// What reading letters tells the document that reads them, kept in the archive's context: bit
// value 1 of the font-substitution flags is set when a user font was lost.
struct CFontLetterReadState {
    DWORD m_FontSubstFlags = 0;
    static CFontLetterReadState& Of(CArchive& ar) { return ar.Context<CFontLetterReadState>(); }
};

class CTTFLetter : public CLetter {
    DECLARE_SERIAL(CTTFLetter)
public:
    CTTFLetter();
    // A plain letter turned TrueType: face empty, weight 400, no style, character set 1.
    explicit CTTFLetter(const CLetter& letter);
    CTTFLetter(const CLetter& values, const CString& face, LONG weight, BYTE italic, BYTE underline, BYTE strikeOut,
               BYTE charSet, const std::vector<CFLine>* lines = nullptr);
    // The old letter height is not copied: it only lives while an old design is read.
    CTTFLetter(const CTTFLetter& other);
    CTTFLetter& operator=(const CTTFLetter&) = delete;
    ~CTTFLetter() override = default;

    void Serialize(CArchive& ar) override;

    std::unique_ptr<CLetter> Clone() const override;
    BOOL IsTrueType() const override { return TRUE; }
    BOOL IsVerticalFace() const override;
    BOOL HasVerticalFace(BOOL toVertical) const override;
    BOOL SetVerticalFace(BOOL toVertical) override;
    CString GetFaceName() const override { return m_FaceName; }
    BOOL GetTrueTypeFace(LOGFONTA* face) const override {
        *face = GetLogFont();
        return TRUE;
    }
    void SetTrueTypeFace(const LOGFONTA& face) override { SetLogFont(face); }

    void SetLogFont(const LOGFONTA& lf);
    LOGFONTA GetLogFont() const;
    // Rebuilds the glyph's stitch data and both outline arrays; FALSE when either builder failed.
    // A failed rebuild leaves the letter's stitch data and arrays as they were.
    BOOL RebuildGlyph();
    // The glyph of the face made aside; once made, the letter takes the face and the glyph. A
    // failure leaves the letter as it was.
    BOOL RebuildGlyphAs(const CString& face);
    // For a text on a path of a design older than version 70: mode 1 adds half the height lost
    // to the vertical shift, mode 2 all of it.
    void AdjustShiftForOldHeight(int mode) override;

    // The fonts the letter uses when its owner text carries none (a letter not yet in a text).
    void SetFontServices(IFontServices* fonts) { m_pFonts = fonts; }

    CString m_FaceName;
    LONG m_Weight = 400;
    int m_Italic = 0;
    int m_Underline = 0;
    int m_StrikeOut = 0;
    int m_CharSet = 1;
    std::vector<CFLine> m_Lines;
    float m_OldLetterHeight = 0.0f;

private:
    IFontServices* Fonts() const;
    CString VerticalTarget(BOOL toVertical) const;
    // The version-60 correction: the scale to the letter box whose height is the ascent less the
    // internal leading of the face at height 100.
    void ConvertOldScale();

    IFontServices* m_pFonts = nullptr; // not owned
};

class CUDLetter : public CLetter {
    DECLARE_SERIAL(CUDLetter)
public:
    CUDLetter() = default;
    explicit CUDLetter(const CLetter& letter);
    CUDLetter(const CUDLetter& other) : CUDLetter(static_cast<const CLetter&>(other)) { m_pFonts = other.m_pFonts; }
    CUDLetter& operator=(const CUDLetter&) = delete;
    ~CUDLetter() override = default;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CLetter> Clone() const override;

    void SetFontServices(IFontServices* fonts) { m_pFonts = fonts; }

private:
    IFontServices* m_pFonts = nullptr; // not owned
};
