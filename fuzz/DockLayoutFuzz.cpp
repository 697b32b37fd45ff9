// The stored layout of the docking panes, read from the settings when a frame is made: any text
// reads as nothing or as a place within its ranges, and what is read is written back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "fuzz/layouts/DockLayoutLayout.h"

#include "platform/ui/docking/internal/LayoutRecord.h"

#include <algorithm>
#include <cstdint>

int FuzzDockLayout(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    using DockLayoutLayout::Entry;
    const Entry entry = input.Choice<Entry>(DockLayoutLayout::kEntryCount);
    const std::string_view text = input.RestText();
    if (entry == Entry::Place) {
        const auto place = LayoutRecord::Parse(text);
        if (!place)
            return 0;
        FUZZ_CHECK(int(place->where) >= 0 && int(place->where) <= 3);
        FUZZ_CHECK(place->edge == 0 || place->edge == 0x1000 || place->edge == 0x2000 || place->edge == 0x4000 ||
                   place->edge == 0x8000);
        FUZZ_CHECK(place->order >= 0 && place->order <= 999 && place->tab >= 0 && place->tab <= 999);
        FUZZ_CHECK(place->extent >= 0 && place->extent <= 32767 && place->group <= 0xFFFF);
        FUZZ_CHECK(place->left <= place->right && place->top <= place->bottom);
        FUZZ_CHECK(LayoutRecord::Format(*place) == text);
        return 0;
    }
    const auto ids = LayoutRecord::ParsePanes(text);
    if (!ids)
        return 0;
    FUZZ_CHECK(ids->size() <= 256);
    for (UINT id : *ids)
        FUZZ_CHECK(id >= 1 && id <= 0xFFFF && std::count(ids->begin(), ids->end(), id) == 1);
    FUZZ_CHECK(LayoutRecord::FormatPanes(*ids) == text);
    return 0;
}
