#include "platform/gdi/objects/Font.h"

#include "platform/core/strings/CodePage.h"
#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/internal/GdiData.h"
#include "platform/gdi/dc/internal/Text.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

namespace {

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
    std::memcpy(&narrow, logFont, offsetof(LOGFONTA, lfFaceName));
    size_t length = 0;
    while (length < LF_FACESIZE && logFont->lfFaceName[length])
        ++length;
    const std::string face = CodePage::FromUtf16Lossy(std::u16string_view(logFont->lfFaceName, length),
                                                      GdiText::CodePageForCharset(logFont->lfCharSet));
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
    lf.lfHeight = pointSize;
    if (faceName)
        std::strncpy(lf.lfFaceName, faceName, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc) {
    if (!logFont)
        return FALSE;
    LOGFONTA lf = *logFont;
    CDC screen;
    if (!dc) {
        screen.CreateCompatibleDC(nullptr);
        dc = &screen;
    }
    // Tenths of a point to device pixels, then to the context's logical units.
    POINT pt{0, dc->GetDeviceCaps(LOGPIXELSY) * lf.lfHeight / 720};
    POINT origin{0, 0};
    dc->DPtoLP(&pt);
    dc->DPtoLP(&origin);
    lf.lfHeight = -std::abs(pt.y - origin.y);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONT* logFont) const {
    return logFont ? GetObject(int(sizeof(LOGFONT)), logFont) : 0;
}

HFONT CreateFontIndirect(const LOGFONT* logFont) {
    return logFont ? static_cast<HFONT>(GdiHandles::Register(MakeFont(*logFont))) : nullptr;
}

CString ResolveFontFace(const CString& faceName) {
    if (!GdiText::Available())
        return faceName;
    const UINT cp = CodePage::Active();
    const QString face = GdiText::FromBytes(faceName.GetString(), faceName.GetLength(), cp);
    const QString family = GdiText::ResolveFamily(face, DEFAULT_PITCH);
    return CString(CodePage::FromUtf16Lossy(
        std::u16string_view(reinterpret_cast<const char16_t*>(family.utf16()), size_t(family.size())), cp));
}
