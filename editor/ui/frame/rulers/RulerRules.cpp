/*
 * Holds the table of tick spacings and works out from it which ticks a ruler shows and how they
 * are labelled. ChooseRow gives the row index that the other functions take, and Ticks gives the
 * counts that TickKind and the label functions interpret. Conversions to pixels come in as
 * callbacks, so no window or device context is needed here.
 */
#include "editor/ui/frame/rulers/RulerRules.h"

#include "geometry/Units.h"

#include <array>
#include <cstdio>

namespace RulerRules {

namespace {

// Rows 0 to 2 are millimetres and 3 to 5 inches, each group from fine to coarse; ChooseRow depends
// on this order.
constexpr std::array<CScaleRow, 6> kRows{{
    {Units::kTenthsPerMm, 1, 1, 10, 5},
    {10 * Units::kTenthsPerMm, 1, 10, 10, 5},
    {100 * Units::kTenthsPerMm, 1, 100, 10, 0},
    {Units::kTenthsPerInch, 16, 1, 16, 4},
    {Units::kTenthsPerInch, 4, 1, 4, 0},
    {Units::kTenthsPerInch, 1, 1, 10, 5},
}};

// Enough ticks for any ruler: a guard against a conversion that never reaches the end.
constexpr int kMostTicks = 100000;

} // namespace

const CScaleRow& Row(int index) {
    return kRows[size_t(index < 0 ? 0 : index > 5 ? 5 : index)];
}

int ChooseRow(int unit, const std::function<int(int)>& spanPixels) {
    const int first = unit == 0 ? 0 : 3;
    for (int row = first; row < first + 3; ++row)
        if (spanPixels(kRows[size_t(row)].num / kRows[size_t(row)].den) > 5)
            return row;
    return first + 2;
}

bool ShowMediumLabels(int row, const std::function<int(int)>& spanPixels) {
    const CScaleRow& r = Row(row);
    return r.medium != 0 && spanPixels(r.num / r.den * r.medium) > 150;
}

ETick TickKind(int row, int i) {
    const CScaleRow& r = Row(row);
    if (i % r.major == 0)
        return ETick::Major;
    if (r.medium != 0 && i % r.medium == 0)
        return ETick::Medium;
    return ETick::Minor;
}

int TickInset(ETick kind) {
    return kind == ETick::Major ? 2 : kind == ETick::Medium ? 6 : 10;
}

CString Label(int row, int i) {
    const CScaleRow& r = Row(row);
    char text[16];
    std::snprintf(text, sizeof text, "%d", i * r.labelMul / r.den);
    return CString(text);
}

std::u16string MediumLabel(int row, int i) {
    if (row != 3) {
        const CString text = Label(row, i);
        return std::u16string(text.GetString(), text.GetString() + text.GetLength());
    }
    const CScaleRow& r = Row(row);
    std::u16string text;
    const int whole = i * r.labelMul / r.den;
    if (whole != 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", whole);
        for (const char* c = digits; *c; ++c)
            text.push_back(char16_t(*c));
    }
    static constexpr char16_t kFractions[] = {0, 0x00BC, 0x00BD, 0x00BE};
    // Tick 20 on the sixteenth-inch row gives whole 20 / 16 = 1 and fraction (20 % 16) / 4 = 1, a
    // one and a quarter character.
    const int fraction = (i % r.major) / r.medium;
    if (fraction >= 1 && fraction <= 3)
        text.push_back(kFractions[fraction]);
    // The label's buffer holds five characters.
    if (text.size() > 5)
        text.resize(5);
    return text;
}

std::vector<CTick> Ticks(int row, int origin, int start, int end, int off, const std::function<int(int)>& toPixel) {
    const CScaleRow& r = Row(row);
    std::vector<CTick> ticks;
    for (int i = 0; i < kMostTicks; ++i) {
        // Multiplying before dividing keeps rounding from adding up: at 254 / 16, tick 3 lies at
        // 762 / 16 = 47, not 3 x 15 = 45.
        const int pixel = toPixel(int(origin + (long long)i * r.num / r.den));
        if (pixel >= start)
            ticks.push_back({i, pixel});
        if (pixel >= end)
            break;
    }
    // Starts at 1 because the first loop already gave the origin. The counts stay positive, so
    // labels grow both ways without a minus sign.
    for (int i = 1; i < kMostTicks; ++i) {
        const int pixel = toPixel(int(origin - (long long)i * r.num / r.den));
        if (pixel <= end)
            ticks.push_back({i, pixel});
        if (pixel <= start - off)
            break;
    }
    return ticks;
}

} // namespace RulerRules
