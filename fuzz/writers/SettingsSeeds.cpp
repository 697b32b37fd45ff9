// Seeds of the settings store: the files the store itself writes, with numbers, texts and
// nested sections.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/SettingsLayout.h"
#include "fuzz/support/TempFolder.h"

#include "platform/os/SettingsStore.h"

#include <fstream>
#include <iterator>
#include <string>

// Points the store at the fuzz folder first, so the seeds are made there, then writes, reads back
// and deletes one file per name.
SeedList SettingsSeeds() {
    SettingsStore::SetFolder(fuzzfolder::Path());
    SeedList seeds;
    const char* names[] = {"numbers", "texts"};
    for (int k = 0; k < 2; ++k) {
        std::string path;
        {
            // The store lives only in this block, so it is destroyed before the file is opened for
            // reading; its path is therefore taken beforehand.
            SettingsStore store("", std::string("seed-") + names[k]);
            int n = 0;
            for (const SettingsLayout::Value& value : SettingsLayout::kValues) {
                // The numbers start below zero and climb by 1000: -7, 993, 1993. The texts carry
                // backslashes, a space and a two-byte UTF-8 letter.
                if (k == 0)
                    store.WriteInt(value.section, value.entry, -7 + 1000 * n++);
                else
                    store.WriteString(value.section, value.entry, std::string("C:\\designs\\r\xc3\xb6se ") + value.entry);
            }
            path = store.FilePath();
        }
        std::ifstream in(path, std::ios::binary);
        seeds.push_back({names[k], SeedBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
        fuzzfolder::Remove(std::string("seed-") + names[k] + ".ini");
    }
    SettingsStore::SetFolder({});
    return seeds;
}
