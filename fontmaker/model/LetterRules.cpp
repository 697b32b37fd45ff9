/*
 * Measures a letter by its CFntPunch figures alone, so other figures neither count as outlines nor
 * affect the page check, and puts Save As names into one form.
 */
#include "fontmaker/model/LetterRules.h"

#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"

#include <cctype>

namespace fontrules {

int OutlineCount(const COneLetter& letter) {
    int count = 0;
    for (const auto& figure : letter.GetFigures())
        if (figure->IsKindOf(RUNTIME_CLASS(CFntPunch)))
            ++count;
    return count;
}

CRect OutlineBounds(const COneLetter& letter) {
    CRect bounds;
    for (const auto& figure : letter.GetFigures())
        if (figure->IsKindOf(RUNTIME_CLASS(CFntPunch)))
            bounds.UnionRect(bounds, *figure->GetShapeRect());
    return bounds;
}

// A bottom edge at 901 stretches the union to 901, so it differs from the page; 900 still fits, as
// does a letter without outlines.
bool FitsPage(const COneLetter& letter) {
    // The framework's union ignores empty rectangles, as the page check always did.
    const CRect page = Page();
    CRect joined;
    joined.UnionRect(OutlineBounds(letter), page);
    return joined == page;
}

BOOL NormalizeFontFileName(CString& path) {
    // On FALSE the path stays unchanged. 255 characters plus ".vgf" make 259 and pass.
    if (path.GetLength() >= 260)
        return FALSE;
    std::string text(path.GetString());
    if (text.size() >= 4) {
        std::string tail = text.substr(text.size() - 4);
        for (char& c : tail)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (tail == ".vgf")
            text.resize(text.size() - 4);
    }
    if (text.size() >= 256)
        return FALSE;
    path = CString((text + ".vgf").c_str());
    return TRUE;
}

} // namespace fontrules
