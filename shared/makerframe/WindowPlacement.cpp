#include "shared/makerframe/WindowPlacement.h"

#include "platform/framework/Styles.h"

#include <cstdio>

namespace MakerPlacement {

CString FormatRect(const CRect& rect) {
    char text[64];
    std::snprintf(text, sizeof(text), "%04d %04d %04d %04d", int(rect.left), int(rect.top), int(rect.right),
                  int(rect.bottom));
    return CString(text);
}

namespace {

// The number at offset: a sign and up to four digits, ended by a blank or the text's end.
std::optional<int> FieldAt(const CString& text, int offset) {
    const int length = text.GetLength();
    if (offset >= length)
        return std::nullopt;
    int i = offset;
    bool negative = false;
    if (text[i] == '-' || text[i] == '+') {
        negative = text[i] == '-';
        ++i;
    }
    int value = 0, digits = 0;
    while (i < length && i < offset + 5 && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || (i < length && text[i] != ' '))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

std::optional<CRect> ParseRect(const CString& text) {
    int values[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<int> field = FieldAt(text, i * 5);
        if (!field)
            return std::nullopt;
        values[i] = *field;
    }
    return CRect(values[0], values[1], values[2], values[3]);
}

CRect ShiftIntoWorkArea(CRect rect, const CRect& work) {
    rect.NormalizeRect();
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    return rect;
}

StoredPlacement ToStored(const WINDOWPLACEMENT& placement, EMinimisedMaximised rule) {
    StoredPlacement stored;
    stored.rect = FormatRect(CRect(placement.rcNormalPosition));
    const bool iconic = placement.showCmd == UINT(SW_SHOWMINIMIZED);
    const bool minimisedMaximised = rule == EMinimisedMaximised::RestoreToMaximised
                                        ? (placement.flags & WPF_RESTORETOMAXIMIZED) != 0
                                        : placement.flags != 0;
    stored.icon = iconic ? 1 : 0;
    stored.max = placement.showCmd == UINT(SW_SHOWMAXIMIZED) || (iconic && minimisedMaximised) ? 1 : 0;
    return stored;
}

WINDOWPLACEMENT FromStored(const CString& rect, int icon, int max, const CRect& fallback) {
    const std::optional<CRect> parsed = ParseRect(rect);
    const bool maximised = icon == 0 && max != 0;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.rcNormalPosition = parsed ? *parsed : fallback;
    placement.showCmd = UINT(maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    placement.flags = maximised ? WPF_RESTORETOMAXIMIZED : 0;
    return placement;
}

} // namespace MakerPlacement
