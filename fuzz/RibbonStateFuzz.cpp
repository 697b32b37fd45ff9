// What the ribbon keeps in the settings, read when a frame is made: the quick-access commands and
// the frame's keyboard shortcuts. Any text reads as nothing or as entries within their ranges, and
// what is read is written back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"

#include "fuzz/layouts/RibbonStateLayout.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/ribbon/internal/RibbonState.h"

#include <algorithm>
#include <cstdint>

int FuzzRibbonState(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    using RibbonStateLayout::Entry;
    const Entry entry = input.Choice<Entry>(RibbonStateLayout::kEntryCount);
    const std::string_view text = input.RestText();
    if (entry == Entry::QuickAccess) {
        const auto ids = RibbonState::ParseQuickAccess(text);
        if (!ids)
            return 0;
        FUZZ_CHECK(ids->size() <= RibbonState::kMaxQuickAccess);
        for (UINT id : *ids)
            FUZZ_CHECK(id >= 1 && id <= 0xFFFF && std::count(ids->begin(), ids->end(), id) == 1);
        FUZZ_CHECK(RibbonState::FormatQuickAccess(*ids) == text);
        return 0;
    }
    const auto keys = RibbonState::ParseAccelerators(text);
    if (!keys)
        return 0;
    FUZZ_CHECK(keys->size() <= RibbonState::kMaxAccelerators);
    for (const ACCEL& key : *keys) {
        FUZZ_CHECK((key.fVirt & FVIRTKEY) && !(key.fVirt & ~(FVIRTKEY | FSHIFT | FCONTROL | FALT)));
        FUZZ_CHECK(key.key >= 1 && key.key <= 0xFE && key.cmd >= 1);
        FUZZ_CHECK(std::count_if(keys->begin(), keys->end(), [&](const ACCEL& other) {
                       return other.key == key.key && other.fVirt == key.fVirt;
                   }) == 1);
    }
    FUZZ_CHECK(RibbonState::FormatAccelerators(*keys) == text);
    return 0;
}
