/*
 * Turns a frame's placement into three stored values and back, and pushes a rectangle into the
 * work area. ToStored and FromStored are not exact inverses: a window closed while minimised opens
 * normal even when its max is 1. The text overload of FromStored settles the rectangle, then
 * leaves the show state to the other.
 */
#include "shared/makerframe/WindowPlacement.h"

#include "platform/framework/Styles.h"

#include "platform/core/base/RectText.h"

namespace MakerPlacement {

CRect ShiftIntoWorkArea(CRect rect, const CRect& work) {
    rect.NormalizeRect();
    if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom)
        rect.OffsetRect(0, work.bottom - rect.bottom);
    // Left and top are corrected last, so a rectangle larger than the work area keeps its top left
    // corner inside and runs over on the right or bottom.
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top)
        rect.OffsetRect(0, work.top - rect.top);
    return rect;
}

StoredPlacement ToStored(const WINDOWPLACEMENT& placement, EMinimisedMaximised rule) {
    StoredPlacement stored;
    stored.rect = RectText::Format(CRect(placement.rcNormalPosition));
    const bool iconic = placement.showCmd == UINT(SW_SHOWMINIMIZED);
    const bool minimisedMaximised = rule == EMinimisedMaximised::RestoreToMaximised
                                        ? (placement.flags & WPF_RESTORETOMAXIMIZED) != 0
                                        : placement.flags != 0;
    stored.icon = iconic ? 1 : 0;
    // The flags count only for an iconic window; a normal one stores 0 whatever they hold.
    stored.max = placement.showCmd == UINT(SW_SHOWMAXIMIZED) || (iconic && minimisedMaximised) ? 1 : 0;
    return stored;
}

WINDOWPLACEMENT FromStored(const CString& rect, int icon, int max, const CRect& fallback, ReadRule rule) {
    std::optional<CRect> parsed = RectText::Parse(rect, RectText::Layout::Columns);
    if (parsed && rule.sizeRequired && (parsed->Width() <= 0 || parsed->Height() <= 0))
        parsed.reset();
    return FromStored(parsed ? *parsed : fallback, icon, max, rule);
}

WINDOWPLACEMENT FromStored(const CRect& normal, int icon, int max, ReadRule rule) {
    const bool maximised = icon == 0 && (rule.maxIsOne ? max == 1 : max != 0);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.rcNormalPosition = normal;
    placement.showCmd = UINT(maximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    placement.flags = maximised ? WPF_RESTORETOMAXIMIZED : 0;
    return placement;
}

} // namespace MakerPlacement
