/*
 * Turns a logical font into a Qt font at device size, and text bytes in a code page into a
 * QString. MakeFont has FaceOf decode the face name by the code page of its character set, lets
 * ResolveFamily choose the family, then sets size, weight, style and stretch. The families chosen
 * sit in one map for the whole process, guarded by a mutex; an entry stays until
 * ForgetResolvedFamilies empties the map, so a change of installed fonts goes unnoticed before
 * that.
 */
#include "platform/gdi/dc/internal/Text.h"

#include "platform/core/files/SystemPath.h"
#include "platform/core/strings/CodePage.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

namespace GdiText {
namespace {

struct CharsetCodePage {
    BYTE charSet;
    UINT codePage;
};
constexpr CharsetCodePage kCharsetCodePages[] = {
    {ANSI_CHARSET, 1252},    {SHIFTJIS_CHARSET, 932},    {HANGUL_CHARSET, 949},
    {GB2312_CHARSET, 936},   {CHINESEBIG5_CHARSET, 950}, {GREEK_CHARSET, 1253},
    {TURKISH_CHARSET, 1254}, {VIETNAMESE_CHARSET, 1258}, {HEBREW_CHARSET, 1255},
    {ARABIC_CHARSET, 1256},  {BALTIC_CHARSET, 1257},     {RUSSIAN_CHARSET, 1251},
    {THAI_CHARSET, 874},     {EASTEUROPE_CHARSET, 1250}, {JOHAB_CHARSET, 1361},
};

enum class Kind { Sans, Serif, Mono, Japanese };

// Faces of the original platform and the kind of face that stands in for them.
struct Substitute {
    const char* face;
    Kind kind;
};
// Names are in lower case because KindOf lowers the face before comparing; an entry with a capital
// would never match. The whole name has to match, so "arial black" is not found through "arial".
constexpr Substitute kSubstitutes[] = {
    {"arial", Kind::Sans},          {"helvetica", Kind::Sans},      {"ms sans serif", Kind::Sans},
    {"ms shell dlg", Kind::Sans},   {"ms shell dlg 2", Kind::Sans}, {"microsoft sans serif", Kind::Sans},
    {"tahoma", Kind::Sans},         {"verdana", Kind::Sans},        {"segoe ui", Kind::Sans},
    {"small fonts", Kind::Sans},    {"system", Kind::Sans},         {"times new roman", Kind::Serif},
    {"times", Kind::Serif},         {"ms serif", Kind::Serif},      {"courier new", Kind::Mono},
    {"courier", Kind::Mono},        {"fixedsys", Kind::Mono},       {"terminal", Kind::Mono},
    {"lucida console", Kind::Mono}, {"consolas", Kind::Mono},
};

// Installed families tried for each kind, in order.
const char* const kSansFamilies[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "FreeSans", "Arial"};
const char* const kSerifFamilies[] = {"DejaVu Serif", "Liberation Serif", "Noto Serif", "FreeSerif"};
const char* const kMonoFamilies[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "FreeMono"};
const char* const kJapaneseFamilies[] = {"Noto Sans CJK JP", "IPAGothic",  "IPAPGothic",
                                         "TakaoPGothic",     "VL PGothic", "Droid Sans Fallback"};

template <size_t N> QString FirstInstalled(const char* const (&families)[N]) {
    for (const char* family : families)
        if (QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return QString();
}

Kind KindOf(const QString& face, BYTE pitchAndFamily) {
    const QString lower = face.toLower();
    for (const Substitute& s : kSubstitutes)
        if (lower == QLatin1String(s.face))
            return s.kind;
    // Full-width names of the Japanese editions' faces begin with "ＭＳ" or "MS".
    for (QChar c : face)
        if (c.unicode() >= 0x3000)
            return Kind::Japanese;
    // Pitch sits in the low four bits, family in the high four. Fixed pitch is tested before
    // roman, so 0x11 (fixed, roman) gives Mono and 0x12 (variable, roman) gives Serif.
    if ((pitchAndFamily & 0x0F) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return Kind::Mono;
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return Kind::Serif;
    return Kind::Sans;
}

} // namespace

UINT CodePageForCharset(BYTE charSet) {
    for (const CharsetCodePage& e : kCharsetCodePages)
        if (e.charSet == charSet)
            return e.codePage;
    // Character sets outside the table, DEFAULT_CHARSET and SYMBOL_CHARSET among them, are read in
    // the active code page.
    return CodePage::Active();
}

QString FromBytes(const char* text, int count, UINT codePage) {
    if (!text || count <= 0)
        return QString();
    // The program's own texts show a file name's kept bytes as the system shows them.
    const std::string_view bytes(text, size_t(count));
    const std::u16string wide =
        codePage == CodePage::Active() ? ShownText(bytes) : CodePage::ToUtf16Lossy(bytes, codePage);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

QString FaceOf(const LOGFONTA& logFont) {
    // The length is bounded because a name that fills all LF_FACESIZE bytes has no terminating
    // zero.
    const size_t length = strnlen(logFont.lfFaceName, LF_FACESIZE);
    return FromBytes(logFont.lfFaceName, int(length), CodePageForCharset(logFont.lfCharSet));
}

bool Available() {
    return QGuiApplication::instance() != nullptr;
}

namespace {

struct ResolvedFamilies {
    std::mutex lock;
    std::map<std::pair<QString, BYTE>, QString> cache;
};

ResolvedFamilies& Resolved() {
    static ResolvedFamilies resolved;
    return resolved;
}

} // namespace

void ForgetResolvedFamilies() {
    ResolvedFamilies& resolved = Resolved();
    std::lock_guard<std::mutex> guard(resolved.lock);
    resolved.cache.clear();
}

// Byte 0xB7 with a face that lacks U+00B7 gives U+F0B7. When no valid raw font can be had, the
// byte's own value is returned.
QChar SymbolChar(const QFont& font, BYTE b) {
    const QRawFont face = QRawFont::fromFont(font);
    return face.isValid() && !face.supportsCharacter(QChar(b)) ? QChar(char16_t(0xF000 + b)) : QChar(b);
}

QString ResolveFamily(const QString& face, BYTE pitchAndFamily) {
    ResolvedFamilies& resolved = Resolved();
    // Held through the whole lookup, so threads asking for the same new face resolve it once. The
    // mutex is not recursive: nothing called below may come back here or to
    // ForgetResolvedFamilies.
    std::lock_guard<std::mutex> guard(resolved.lock);
    auto& cache = resolved.cache;
    // The pitch byte is part of the key because a face that is neither installed nor listed
    // resolves by it: one name may give a serif family and a monospaced one.
    const auto key = std::make_pair(face, pitchAndFamily);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    QString family;
    if (!face.isEmpty() && QFontDatabase::hasFamily(face)) {
        family = face;
    } else {
        switch (KindOf(face, pitchAndFamily)) {
        case Kind::Serif:
            family = FirstInstalled(kSerifFamilies);
            break;
        case Kind::Mono:
            family = FirstInstalled(kMonoFamilies);
            break;
        case Kind::Japanese:
            family = FirstInstalled(kJapaneseFamilies);
            break;
        // The family stays empty here, so the sans list below is tried; a kind whose own list has
        // nothing installed arrives there the same way.
        case Kind::Sans:
            break;
        }
        if (family.isEmpty())
            family = FirstInstalled(kSansFamilies);
        if (family.isEmpty())
            family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        if (family.isEmpty() && !QFontDatabase::families().isEmpty())
            family = QFontDatabase::families().first();
    }
    cache.emplace(key, family);
    return family;
}

QFont MakeFont(const LOGFONTA& lf, double scaleX, double scaleY, int dpiY) {
    QFont font(ResolveFamily(FaceOf(lf), lf.lfPitchAndFamily));
    font.setKerning(false);
    const double height = std::abs(double(lf.lfHeight) * scaleY);
    double em;
    if (lf.lfHeight == 0) {
        // The default is 12 pixels at 96 dpi, so 18 at 144 dpi; scaleY plays no part in it.
        em = 12.0 * dpiY / 96.0;
    } else if (lf.lfHeight < 0) {
        em = height;
    } else {
        // A positive height is the whole cell, ascent and descent.
        font.setPixelSize(std::max(1, int(std::lround(height))));
        // Measures the cell at a trial size of height pixels and scales in proportion: for a
        // height of 20 with a cell of 24, em is 20 * 20 / 24 = 16.7, set as 17 pixels.
        const QFontMetricsF fm(font);
        const double cell = fm.ascent() + fm.descent();
        em = cell > 0 ? height * height / cell : height;
    }
    // Far beyond any page; keeps absurd heights from building absurd glyphs.
    constexpr double kLargestEm = 16384;
    font.setPixelSize(std::max(1, int(std::lround(std::min(em, kLargestEm)))));
    font.setWeight(QFont::Weight(std::clamp(lf.lfWeight == 0 ? int(FW_NORMAL) : int(lf.lfWeight), 100, 900)));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfQuality == NONANTIALIASED_QUALITY)
        font.setStyleStrategy(QFont::NoAntialias);
    if (lf.lfWidth != 0) {
        const double width = std::abs(double(lf.lfWidth) * scaleX);
        // Measured after size, weight and slant are set, since they may change the average width.
        // A wanted width of 6 against an average of 8 gives a stretch of 75 percent; setStretch
        // takes 1 to 4000.
        const double average = QFontMetricsF(font).averageCharWidth();
        if (average > 0)
            font.setStretch(std::clamp(int(std::lround(100.0 * width / average)), 1, 4000));
    }
    return font;
}

} // namespace GdiText
