/*
 * Supplies the choices and limits for text size and corner radius, and corrects a small text size
 * that does not suit its font. The functions keep no state: each result follows from the arguments
 * alone, with millimetre limits held in tenths until they are returned. IsSmallSizeFont splits
 * small text into two size bands, and the list, the range and the correction all ask it, so the
 * three have to change together.
 */
#include "editor/ui/frame/mainframe/TextValueRules.h"

#include "geometry/Units.h"

#include <cstdio>

namespace TextValueRules {

bool IsSmallSizeFont(int font) {
    return font == 303 || font == 304 || font == 311;
}

bool IsStandardFont(int font) {
    if (font == 24 || font == 28)
        return false;
    return (font >= 0 && font <= 94) || (font >= 400 && font <= 599);
}

namespace {

std::vector<CString> Texts(std::initializer_list<const char*> items) {
    std::vector<CString> out;
    for (const char* item : items)
        out.emplace_back(item);
    return out;
}

} // namespace

std::vector<CString> TextSizeList(int subKind, int font, bool inches) {
    if (subKind == Monogram)
        return inches ? Texts({"0.80", "1.20", "2.00", "3.00", "3.90"}) : Texts({"20.0", "30.0", "50.0", "75.0", "100.0"});
    if (subKind == SmallText) {
        if (IsSmallSizeFont(font))
            return inches ? Texts({"0.12", "0.16"}) : Texts({"3.0", "4.0"});
        return inches ? Texts({"0.20", "0.24"}) : Texts({"5.0", "6.0"});
    }
    return inches ? Texts({"0.20", "0.40", "0.60", "0.80", "1.20", "2.00", "3.00", "3.90"})
                  : Texts({"5.0", "10.0", "15.0", "20.0", "30.0", "50.0", "75.0", "100.0"});
}

std::vector<CString> CornerRadiusList(bool inches) {
    // The first inch item keeps its trailing blank.
    return inches ? Texts({"0.00 ", "0.20", "0.40", "0.80", "1.20", "2.00", "3.90"})
                  : Texts({"0.0", "5.0", "10.0", "20.0", "30.0", "50.0", "100.0"});
}

CString EntryText(float millimetres, bool inches) {
    char text[32];
    if (inches)
        std::snprintf(text, sizeof text, "%.2f", double(Units::MmToInchesSingle(millimetres)));
    else
        std::snprintf(text, sizeof text, "%.1f", double(millimetres));
    return CString(text);
}

float InchLowerLimit(int tenths) {
    return Units::HundredthsHalfUp(Units::TenthsToInches(tenths));
}

// Cuts off where InchLowerLimit rounds, so the shown maximum never exceeds the millimetre one:
// 1000 tenths are 3.937 inches and give 3.93.
float InchUpperLimit(int tenths) {
    return Units::HundredthsTruncated(Units::TenthsToInches(tenths));
}

CRange TextSizeRange(int subKind, int font, bool inches) {
    int low = 50, high = 1000;
    if (subKind == SmallText) {
        low = IsSmallSizeFont(font) ? 30 : 50;
        // The bands meet without overlapping: 3.0 to 4.9 mm for the smaller fonts, 5.0 to 6.9 mm
        // for the others.
        high = IsSmallSizeFont(font) ? 49 : 69;
    }
    if (inches)
        return {InchLowerLimit(low), InchUpperLimit(high)};
    return {float(low) / 10.0f, float(high) / 10.0f};
}

CRange CornerRadiusRange(bool inches) {
    return inches ? CRange{0.0f, 3.93f} : CRange{0.0f, 100.0f};
}

float SmallTextSize(float size, int font, int* stored) {
    float result = size;
    if (size >= 5.0f && IsSmallSizeFont(font))
        result = 3.0f;
    else if (size < 5.0f && !IsSmallSizeFont(font))
        result = 5.0f;
    else
        return size;
    // The added 0.05 keeps the cast from truncating to one tenth less: 3.0 becomes 30.5 and is
    // stored as 30.
    if (stored)
        *stored = int((result + 0.05f) * 10.0f);
    return result;
}

} // namespace TextValueRules
