/*
 * Checks Load and Save of the print settings through callbacks that stand in for the profile,
 * walking StoredValues so that a newly stored value is covered by the loops. The image offsets are
 * outside that list: Save leaves them out and Load sets them to 0.
 */
#include "editor/model/print/worksheet/PrintSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Profile = std::map<std::string, int>;

TEST(PrintSettings, MissingProfileValuesGiveTheDefaults) {
    CPrintSettings settings;
    // Both start away from their defaults, so Load has to overwrite them.
    settings.bActualSize = 0;
    settings.nImagePosX = 40;
    settings.Load([](const char* section, const char*, int defaultValue) {
        EXPECT_STREQ(section, "Hoopdesk");
        return defaultValue;
    });
    const CPrintSettings defaults;
    for (const auto& value : CPrintSettings::StoredValues())
        EXPECT_EQ(settings.*value.member, defaults.*value.member) << value.key;
    EXPECT_EQ(settings.bActualSize, 1);
    EXPECT_EQ(settings.bDivide2Pages, 1);
    EXPECT_EQ(settings.bFlipImage, 1);
    EXPECT_EQ(settings.nRPContrast, 5);
    EXPECT_EQ(settings.nImagePosX, 0);
}

TEST(PrintSettings, EveryStoredValueRoundTripsUnderItsOwnKey) {
    CPrintSettings written;
    // Each value gets a number of its own, so two members swapped between keys would show.
    int next = 10;
    for (const auto& value : CPrintSettings::StoredValues())
        written.*value.member = next++;
    written.nImagePosX = 7;
    written.nImagePosY = 9;
    Profile profile;
    written.Save([&](const char*, const char* key, int v) { profile[key] = v; });
    // The offsets are not stored.
    EXPECT_EQ(profile.size(), CPrintSettings::StoredValues().size());
    // Renaming a key would lose the value already stored under it, so the names are spelled out
    // here.
    for (const char* key : {"PrintType", "PrintActualSize", "PrintDivide2Pages", "PrintAreaBoxAxes", "PrintSnowman",
                            "PrintTemplateGrid", "PrintPartialAreaLine", "PrintReal", "PrintImage",
                            "PrintImageType", "PrintFlipImage", "RPLineWidth", "RPContrast", "RPBrightness"})
        EXPECT_EQ(profile.count(key), 1u) << key;

    CPrintSettings read;
    read.Load([&](const char*, const char* key, int defaultValue) {
        auto it = profile.find(key);
        return it == profile.end() ? defaultValue : it->second;
    });
    for (const auto& value : CPrintSettings::StoredValues())
        EXPECT_EQ(read.*value.member, written.*value.member) << value.key;
    EXPECT_EQ(read.nImagePosX, 0);
    EXPECT_EQ(read.nImagePosY, 0);
}

} // namespace
