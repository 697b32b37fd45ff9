// The makers' shared start without their resource library, where the two programs differ: the
// font maker goes on with its own texts, the pattern maker ends silently. What a start that goes
// on gives the windows: the edition of no language and of a brand other than the standard one
// (the library's brand string is missing), and the settings under the edition's key.
#include "shared/makerframe/app/MakerApp.h"

#include "shared/appinfo/Editions.h"

#include "platform/os/SettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <string>

namespace {

// Each start claims a window class of its own: a claim lasts as long as the process.
constexpr MakerNames kGoesOn{"MakerAppTestGoesOn", "no-such-maker-library.dll", "MakerAppTest", "MT:", 128, 2100, 2101, 57344};
constexpr MakerNames kEnds{"MakerAppTestEnds", "no-such-maker-library.dll", "MakerAppTest", "MT:", 128, 2100, 2101, 57344};

class CTestMakerApp : public CMakerApp {
public:
    explicit CTestMakerApp(const MakerNames& names) : CMakerApp(names) {}
    BOOL Start(bool resourcesRequired) { return StartMaker(resourcesRequired); }
};

struct StartCase {
    const char* program;
    const MakerNames& names;
    bool resourcesRequired;
    BOOL started;
    // The edition read (a start that ends first keeps the standard one).
    BOOL partner;
};

TEST(MakerApp, WithoutTheResourceLibraryEachProgramKeepsItsRule) {
    const StartCase cases[] = {
        {"font maker", kGoesOn, false, TRUE, TRUE},
        {"pattern maker", kEnds, true, FALSE, FALSE},
    };
    for (const StartCase& c : cases) {
        QTemporaryDir settings;
        const std::string previous = SettingsStore::Folder();
        SettingsStore::SetFolder(settings.path().toStdString());
        {
            CTestMakerApp app(c.names);
            EXPECT_EQ(app.Start(c.resourcesRequired), c.started) << c.program;
            EXPECT_FALSE(app.FoundAnotherInstance()) << c.program;
            EXPECT_EQ(app.Language(), Editions::LanguageEnglish) << c.program;
            EXPECT_EQ(app.Partner(), c.partner) << c.program;
            EXPECT_EQ(&app.Edition(), &Editions::Choose(0, c.partner)) << c.program;
            if (c.started) {
                ASSERT_NE(app.m_pszRegistryKey, nullptr);
                EXPECT_STREQ(app.m_pszRegistryKey, Editions::Choose(0, c.partner).registryKey) << c.program;
                EXPECT_STREQ(app.m_pszAppName, "MakerAppTest") << c.program;
                // The windows' settings go through the program and come back.
                IMakerProgram& program = app;
                program.StoreProfileInt("Sysenv", "GridInterval", 2);
                program.StoreProfileString("Sysenv", "Rect", "1 2 3 4");
                EXPECT_EQ(program.ProfileInt("Sysenv", "GridInterval", 0), 2) << c.program;
                EXPECT_EQ(program.ProfileString("Sysenv", "Rect", ""), CString("1 2 3 4")) << c.program;
                EXPECT_EQ(program.ProfileInt("Sysenv", "Missing", -5), -5) << c.program;
            }
            EXPECT_TRUE(app.ShowsSplash()) << c.program;
            app.ExitInstance();
        }
        SettingsStore::SetFolder(previous);
    }
}

} // namespace
