/*
 * Stores, reads back and rebuilds letters whose shapes come from fonts. A TrueType letter's record
 * holds its face, style and lines but no stitches, so after reading, its glyph has to come from a
 * rebuild through the font services of the owner text or else the letter's own. Reading a design
 * older than version 70 also corrects the scale and keeps the former height, which
 * AdjustShiftForOldHeight needs afterwards. A user-font letter stores a file name; reading turns
 * it into a font id of the current catalogue and loads the shape at once.
 */
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/lettering/DesignLetterServices.h"

#include "editor/model/fonts/FontCatalogue.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/lettering/EmbText.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/services/DesignServices.h"

#include "makerlibs/glyphtrace/Glyphtrace.h"
#include "shared/letters/GlyphRequests.h"

#include "platform/core/base/Exceptions.h"

#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CTTFLetter, CLetter, 0)
IMPLEMENT_SERIAL(CUDLetter, CLetter, 0)

namespace {

// Designs before this version sized TrueType letters by the full ascent.
constexpr int kTtfLetterBoxVersion = 70;

// The services of the design being read or written, then the owner's, then the letter's own.
IFontServices* TtfLetterFonts(CArchive& ar, IFontServices* own) {
    IFontServices* fonts = CDesignServices::Of(ar).pFonts;
    return fonts ? fonts : own;
}

// Null when there are no services or they are of another class than CFontServices; a user-font
// letter then stores an empty name and reads back as lost.
const CFontCatalogue* TtfLetterCatalogue(IFontServices* fonts) {
    const auto* services = dynamic_cast<CFontServices*>(fonts);
    return services ? &services->Catalogue() : nullptr;
}

} // namespace

// ---- CTTFLetter

CTTFLetter::CTTFLetter() { m_FontID = -1; }

CTTFLetter::CTTFLetter(const CLetter& letter) : CLetter(letter) {
    if (const auto* tt = dynamic_cast<const CTTFLetter*>(&letter)) {
        m_FaceName = tt->m_FaceName;
        m_Weight = tt->m_Weight;
        m_Italic = tt->m_Italic;
        m_Underline = tt->m_Underline;
        m_StrikeOut = tt->m_StrikeOut;
        m_CharSet = tt->m_CharSet;
        m_Lines = tt->m_Lines;
        m_pFonts = tt->m_pFonts;
    }
}

CTTFLetter::CTTFLetter(const CLetter& values, const CString& face, LONG weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, const std::vector<CFLine>* lines)
    : CLetter(values), m_FaceName(face), m_Weight(weight), m_Italic(italic), m_Underline(underline),
      m_StrikeOut(strikeOut), m_CharSet(charSet) {
    if (lines)
        m_Lines = *lines;
}

// The cast picks the constructor above, whose dynamic_cast finds the TrueType fields; without it
// this constructor would delegate to itself, which is ill-formed.
CTTFLetter::CTTFLetter(const CTTFLetter& other) : CTTFLetter(static_cast<const CLetter&>(other)) {}

std::unique_ptr<CLetter> CTTFLetter::Clone() const { return std::make_unique<CTTFLetter>(*this); }

void CTTFLetter::Serialize(CArchive& ar) {
    CLetter::Serialize(ar);
    if (ar.IsStoring()) {
        ar << WORD(m_Weight);
        // One bit per style: italic with strike-out gives 1 + 4 = 5, which reading splits into 1,
        // 0 and 1. An italic value of 255 comes back as 1.
        const BYTE style = BYTE((m_Italic != 0 ? 1 : 0) | (m_Underline > 0 ? 2 : 0) | (m_StrikeOut > 0 ? 4 : 0));
        ar << style << BYTE(m_CharSet) << m_FaceName;
        // The count is stored in 16 bits; 65536 lines would wrap to a count of 0 and leave their
        // points unread in the archive.
        if (m_Lines.size() > 0xFFFF)
            AfxThrowArchiveException(CArchiveException::badIndex);
        ar << WORD(m_Lines.size());
        for (const CFLine& line : m_Lines)
            ar << line.m_ptStart.x << line.m_ptStart.y << line.m_ptEnd.x << line.m_ptEnd.y;
        return;
    }
    // Read into locals first, so an archive exception part way leaves these fields as they were,
    // though the CLetter part is already read.
    short weight = 0;
    BYTE style = 0, charSet = 0;
    CString face;
    WORD count = 0;
    ar >> weight >> style >> charSet >> face >> count;
    // Lines are read one by one so that a record cut short fails before it allocates the count.
    std::vector<CFLine> lines;
    for (WORD i = 0; i < count; ++i) {
        CFLine line;
        ar >> line.m_ptStart.x >> line.m_ptStart.y >> line.m_ptEnd.x >> line.m_ptEnd.y;
        lines.push_back(line);
    }
    m_Weight = weight;
    m_Italic = style & 1;
    m_Underline = (style >> 1) & 1;
    m_StrikeOut = (style >> 2) & 1;
    m_CharSet = charSet;
    m_FaceName = face;
    m_Lines = std::move(lines);

    // The record has no stitches, so the letter gets fresh stitch data with a fixed mask until its
    // glyph is rebuilt.
    m_LetterSew = CMorvSew();
    m_LetterSew.m_Mask = CMask(0, 0, 100, 100, 0, 0, 0, 0);

    const IDesignDocument* document = CDesignServices::Of(ar).pDocument;
    if (document && document->GetLoadVersion() < kTtfLetterBoxVersion)
        ConvertOldScale();
}

// Shrinks the scale by letter box height over ascent. With size 50, scale 1, ascent 90 and box
// height 72, the scale becomes 0.8 and the height goes from 50 to 40. Runs after the face fields
// are set, since it opens that face.
void CTTFLetter::ConvertOldScale() {
    LOGFONTA lf = GetLogFont();
    lf.lfHeight = 100;
    const QString family = QString::fromLatin1(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    const QRawFont face = glyphtrace::OpenFace(family, int(lf.lfWeight), lf.lfItalic != 0, 100);
    const auto tables = glyphtrace::ReadFaceTables(face);
    // Set before the early returns: if the face cannot be measured the scale stays, and the height
    // lost comes out as 0.
    m_OldLetterHeight = m_Size * m_Scale;
    if (!tables || m_Size == 0.0f)
        return;
    const glyphtrace::TextMetrics metrics = glyphtrace::MeasureText(*tables, 100);
    if (metrics.ascent <= 0)
        return;
    m_Scale = m_Size * m_Scale * float(LetterBoxHeight(metrics)) / float(metrics.ascent) / m_Size;
}

// With an old height of 50 and a new one of 40, mode 1 adds 5 and mode 2 adds 10; other modes add
// nothing. Call it once, and only after ConvertOldScale has run: the old height is otherwise 0.
void CTTFLetter::AdjustShiftForOldHeight(int mode) {
    const float lost = m_OldLetterHeight - m_Size * m_Scale;
    if (mode == 1)
        m_ShiftY += lost / 2;
    else if (mode == 2)
        m_ShiftY += lost;
}

void CTTFLetter::SetLogFont(const LOGFONTA& lf) {
    m_FaceName = CString(lf.lfFaceName, int(strnlen(lf.lfFaceName, LF_FACESIZE)));
    m_Weight = lf.lfWeight;
    m_Italic = lf.lfItalic;
    m_Underline = lf.lfUnderline;
    m_StrikeOut = lf.lfStrikeOut;
    m_CharSet = lf.lfCharSet;
}

LOGFONTA CTTFLetter::GetLogFont() const {
    LOGFONTA lf{};
    lf.lfWeight = m_Weight;
    lf.lfItalic = BYTE(m_Italic);
    lf.lfUnderline = BYTE(m_Underline);
    lf.lfStrikeOut = BYTE(m_StrikeOut);
    lf.lfCharSet = BYTE(m_CharSet);
    // A longer name is cut to 31 bytes to leave room for the terminator.
    const int length = std::min(m_FaceName.GetLength(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, static_cast<const char*>(m_FaceName), size_t(length));
    lf.lfFaceName[length] = '\0';
    return lf;
}

IFontServices* CTTFLetter::Fonts() const {
    if (m_pText && m_pText->GetServices().pFonts)
        return m_pText->GetServices().pFonts;
    return m_pFonts;
}

BOOL CTTFLetter::RebuildGlyph() { return RebuildGlyphAs(m_FaceName); }

BOOL CTTFLetter::RebuildGlyphAs(const CString& face) {
    IFontServices* fonts = Fonts();
    if (!fonts)
        return FALSE;
    LOGFONTA lf = GetLogFont();
    const int length = std::min(face.GetLength(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, static_cast<const char*>(face), size_t(length));
    lf.lfFaceName[length] = '\0';
    // Built aside so that a failure leaves the letter as it was.
    CMorvSew sew = m_LetterSew;
    CPolylineBufArray exact, densified;
    // Both conversions work on the same copy, and the second runs even if the first failed; the
    // letter changes only when both succeed.
    const BOOL region = fonts->MakeTrueTypeGlyphRegion(&lf, m_Code, m_RegionColor, &sew);
    const BOOL outline = fonts->MakeTrueTypeGlyphOutline(&lf, m_Code, m_RegionColor, &sew, &exact, &densified);
    if (!region || !outline)
        return FALSE;
    m_FaceName = face;
    m_LetterSew = sew;
    m_Outline = std::move(exact);
    m_DeformOutline = std::move(densified);
    return TRUE;
}

BOOL CTTFLetter::IsVerticalFace() const { return !m_FaceName.IsEmpty() && m_FaceName[0] == '@'; }

CString CTTFLetter::VerticalTarget(BOOL toVertical) const {
    // "Arial" becomes "@Arial". The way back drops the first character without looking at it, so
    // it is meant for a face that IsVerticalFace accepts.
    if (toVertical)
        return "@" + m_FaceName;
    return m_FaceName.IsEmpty() ? m_FaceName : m_FaceName.Mid(1);
}

BOOL CTTFLetter::HasVerticalFace(BOOL toVertical) const {
    IFontServices* fonts = Fonts();
    return fonts && fonts->FindLogFont(VerticalTarget(toVertical)) ? TRUE : FALSE;
}

// The face list never holds "@" faces, so the full list is asked, as HasVerticalFace does.
BOOL CTTFLetter::SetVerticalFace(BOOL toVertical) {
    // No counterpart face, or no font services, counts as success with the letter unchanged; FALSE
    // means the new glyph could not be made.
    if (!HasVerticalFace(toVertical))
        return TRUE;
    // The letter keeps its face until the new glyph is made: while the conversion waits, a
    // repaint sees the letter whole, as it was.
    return RebuildGlyphAs(VerticalTarget(toVertical));
}

// ---- CUDLetter

CUDLetter::CUDLetter(const CLetter& letter) : CLetter(letter) {
    if (const auto* user = dynamic_cast<const CUDLetter*>(&letter))
        m_pFonts = user->m_pFonts;
}

std::unique_ptr<CLetter> CUDLetter::Clone() const { return std::make_unique<CUDLetter>(*this); }

void CUDLetter::Serialize(CArchive& ar) {
    CLetter::Serialize(ar);
    IFontServices* fonts = TtfLetterFonts(ar, m_pFonts);
    const CFontCatalogue* catalogue = TtfLetterCatalogue(fonts);
    if (ar.IsStoring()) {
        // Ids below 600 are stored as an empty name.
        ar << (catalogue && m_FontID >= 600 ? catalogue->GetUserFontFileName(m_FontID) : CString());
        return;
    }
    CString file;
    ar >> file;
    // A missing file answers 0, which stays: the fix-up of a design turns it into font 5.
    m_FontID = catalogue ? catalogue->FindUserFontId(file) : 0;
    // The shape's figures carry the design's services, as every figure read with the design does.
    if (m_FontID != 0)
        m_OneLetter.SetServices(DesignLetterServices(CDesignServices::Of(ar)));
    // fonts needs no null test: a nonzero id can only have come from a catalogue, and that from
    // fonts.
    if (m_FontID != 0 && !fonts->LoadFontLetter(m_Code, m_FontID, &m_OneLetter))
        m_FontID = 0;
    // Reached both when the file is unknown and when its shape fails to load. The bit is or-ed in,
    // so letters read later from the same archive cannot clear it.
    if (m_FontID == 0)
        CFontLetterReadState::Of(ar).m_FontSubstFlags |= 1;
}
