/*
 * Creates logical fonts and manages font files added for the process. Each CFont creation method
 * ends in the narrow CreateFontIndirect, which stores a LOGFONTA through MakeFont; no face is
 * looked up at that point. The file functions share a locked table from path to font database id,
 * and clear the resolved families whenever that table changes. Functions that need the font
 * database first ask GdiText::Available and otherwise return a plain fallback.
 */
#include "platform/gdi/objects/Font.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/internal/GdiData.h"
#include "platform/gdi/dc/internal/Text.h"

#include <QFontDatabase>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

// The caller's face name may fill the whole array, so the last byte is forced to zero before
// anything reads it as a string.
std::shared_ptr<FontData> MakeFont(const LOGFONTA& logFont) {
    auto font = std::make_shared<FontData>();
    font->logFont = logFont;
    font->logFont.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

} // namespace

CFont* CFont::FromHandle(HFONT handle) {
    return static_cast<CFont*>(CGdiObject::FromHandle(handle));
}

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) {
    return logFont ? AttachNew(MakeFont(*logFont)) : FALSE;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* logFont) {
    if (!logFont)
        return FALSE;
    LOGFONTA narrow{};
    // The wide and narrow structures are laid out alike up to the face name, so that part is
    // copied as bytes and only the name needs converting.
    std::memcpy(&narrow, logFont, offsetof(LOGFONTA, lfFaceName));
    size_t length = 0;
    // The bound comes first, because a name that fills the array has no terminator.
    while (length < LF_FACESIZE && logFont->lfFaceName[length])
        ++length;
    const std::string face = CodePage::FromUtf16Lossy(std::u16string_view(logFont->lfFaceName, length),
                                                      GdiText::CodePageForCharset(logFont->lfCharSet));
    // The copy stops one byte short, and the zeroed structure supplies the terminator.
    std::strncpy(narrow.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return CreateFontIndirect(&narrow);
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR faceName) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // Holds tenths of a point for now; CreatePointFontIndirect replaces it with a logical height.
    lf.lfHeight = pointSize;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc) {
    if (!logFont)
        return FALSE;
    LOGFONTA lf = *logFont;
    // Declared outside the branch so that it outlives the conversions made through dc below.
    CDC screen;
    if (!dc) {
        screen.CreateCompatibleDC(nullptr);
        dc = &screen;
    }
    // Tenths of a point to device pixels, then to the context's logical units.
    POINT pt{0, dc->GetDeviceCaps(LOGPIXELSY) * lf.lfHeight / 720};
    // The origin is converted too and subtracted, which leaves a pure length when the context's
    // origin is shifted. At 96 dots per inch, 120 tenths give 96 * 120 / 720 = 16 pixels, and with
    // one unit per pixel lfHeight becomes -16.
    POINT origin{0, 0};
    dc->DPtoLP(&pt);
    dc->DPtoLP(&origin);
    // The absolute value covers mappings whose y axis points up; a negative lfHeight asks for
    // character height rather than cell height.
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    return logFont ? GetObject(int(sizeof(LOGFONT)), logFont) : 0;
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    return logFont ? static_cast<HFONT>(GdiHandles::Register(MakeFont(*logFont))) : nullptr;
}

// The name goes to Unicode and back through the active code page; without font support it is
// returned unchanged.
CString ResolveFontFace(const CString& faceName) {
    if (!GdiText::Available())
        return faceName;
    const UINT cp = CodePage::Active();
    const QString face = GdiText::FromBytes(faceName.GetString(), faceName.GetLength(), cp);
    const QString family = GdiText::ResolveFamily(face, DEFAULT_PITCH);
    return CString(CodePage::FromUtf16Lossy(
        std::u16string_view(reinterpret_cast<const char16_t*>(family.utf16()), size_t(family.size())), cp));
}

namespace {

// The font files added for the process, by path, with the font database's id of each.
struct AddedFonts {
    std::mutex lock;
    std::map<std::string, int> ids;
};

AddedFonts& Added() {
    static AddedFonts added;
    return added;
}

} // namespace

int AddFontResourceEx(LPCTSTR path, DWORD /*flags*/, void* /*reserved*/) {
    if (!path || !*path || !GdiText::Available())
        return 0;
    AddedFonts& added = Added();
    // Held from the lookup to the insertion, so two threads cannot both add the same path.
    std::lock_guard<std::mutex> guard(added.lock);
    // Repeated adds are not counted, so a single RemoveFontResourceEx undoes them all. The key is
    // the path exactly as spelled.
    if (auto it = added.ids.find(path); it != added.ids.end())
        return int(QFontDatabase::applicationFontFamilies(it->second).size());
    const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
    if (id < 0)
        return 0;
    const int faces = int(QFontDatabase::applicationFontFamilies(id).size());
    if (faces == 0) {
        QFontDatabase::removeApplicationFont(id);
        return 0;
    }
    added.ids.emplace(path, id);
    // A face that earlier fell back to another family may now be present, so remembered answers
    // are dropped.
    GdiText::ForgetResolvedFamilies();
    return faces;
}

BOOL RemoveFontResourceEx(LPCTSTR path, DWORD /*flags*/, void* /*reserved*/) {
    if (!path || !GdiText::Available())
        return FALSE;
    AddedFonts& added = Added();
    std::lock_guard<std::mutex> guard(added.lock);
    auto it = added.ids.find(path);
    if (it == added.ids.end())
        return FALSE;
    QFontDatabase::removeApplicationFont(it->second);
    added.ids.erase(it);
    GdiText::ForgetResolvedFamilies();
    return TRUE;
}

// Asks the database for the name itself, without the fallback that ResolveFontFace applies.
BOOL IsFontFaceInstalled(LPCTSTR faceName) {
    if (!faceName || !*faceName || !GdiText::Available())
        return FALSE;
    const QString face = GdiText::FromBytes(faceName, int(std::strlen(faceName)), CodePage::Active());
    return QFontDatabase::hasFamily(face) ? TRUE : FALSE;
}
