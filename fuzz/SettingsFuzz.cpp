// The settings store over a settings file a user or another program may have edited: every value
// the programs ask for reads as a number, a text or nothing, and a value written then reads back
// as written while the rest of the file is kept, and the file the store wrote reads back every
// value as the store held it.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/TempFolder.h"

#include "fuzz/layouts/SettingsLayout.h"

#include "platform/os/SettingsStore.h"

#include <cstdint>
#include <span>
#include <string>

int FuzzSettings(const uint8_t* data, size_t size) {
    // A new file name for every input: the settings library keeps files it has read, and would
    // take a file rewritten within the same second for the one it knows.
    static unsigned long serial = 0;
    const std::string name = "settings-" + std::to_string(++serial);
    SettingsStore::SetFolder(fuzzfolder::Path());
    fuzzfolder::Write(name + ".ini", std::span(data, size));
    {
        SettingsStore store("", name);
        for (const SettingsLayout::Value& value : SettingsLayout::kValues) {
            store.GetInt(value.section, value.entry);
            store.GetString(value.section, value.entry);
        }
        const auto& written = SettingsLayout::kValues[size % std::size(SettingsLayout::kValues)];
        if (store.WriteInt(written.section, written.entry, int(size))) {
            FUZZ_CHECK(store.GetInt(written.section, written.entry) == int(size));
            FUZZ_CHECK(store.WriteString(written.section, written.entry, "text \xc3\xa4"));
            FUZZ_CHECK(store.GetString(written.section, written.entry) == std::string("text \xc3\xa4"));
        }
        store.DeleteSection("Hoopdesk\\BasePane-1930");
        // The written file under a name of its own, read afresh.
        const std::string copy = "settings-" + std::to_string(++serial);
        const std::string writtenFile = fuzzfolder::Read(name + ".ini");
        fuzzfolder::Write(copy + ".ini",
                          std::span(reinterpret_cast<const BYTE*>(writtenFile.data()), writtenFile.size()));
        {
            SettingsStore again("", copy);
            for (const SettingsLayout::Value& value : SettingsLayout::kValues) {
                FUZZ_CHECK(again.GetInt(value.section, value.entry) ==
                           store.GetInt(value.section, value.entry));
                FUZZ_CHECK(again.GetString(value.section, value.entry) ==
                           store.GetString(value.section, value.entry));
            }
        }
        fuzzfolder::Remove(copy + ".ini");
    }
    fuzzfolder::Remove(name + ".ini");
    return 0;
}
