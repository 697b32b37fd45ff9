// The profile: values of the application under its registry key, kept across starts.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/app/WinAppEx.h"

#include <QDir>
#include <QFile>

namespace {

// Writes values through one application object, lets it go out of scope, and reads them back
// through a second object with the same registry key, so that the comparison goes through the
// store. A ScopedSettingsFolder stands before the application objects in each test, and the writer
// sits in an inner block that ends before the reader is made. The same pattern covers plain
// profile calls, the workspace calls of CWinAppEx and the recent file list, which share one store.
class ProfileApp : public CWinApp {
public:
    explicit ProfileApp(LPCTSTR key = "Morvane\\Veldora NEXT") : CWinApp("Hoopdesk") { SetRegistryKey(key); }
};

TEST(ProfileTest, ValuesAreReadBackAfterTheApplicationObjectRestarts) {
    ScopedSettingsFolder folder;
    {
        ProfileApp app;
        EXPECT_TRUE(app.WriteProfileInt("Settings", "PreviewPages", 2));
        EXPECT_TRUE(app.WriteProfileInt("Settings", "Negative", -17));
        EXPECT_TRUE(app.WriteProfileString("Settings", "CurChart", "Madeira Rayon"));
        EXPECT_TRUE(app.WriteProfileString("Hoopdesk\\BasePane-1930", "Visible", "1"));
    }
    ProfileApp app;
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", 0), 2u);
    // GetProfileInt returns an unsigned number, so -17 arrives as 4294967279 and the cast to int
    // restores the sign.
    EXPECT_EQ(int(app.GetProfileInt("Settings", "Negative", 0)), -17);
    EXPECT_EQ(app.GetProfileString("Settings", "CurChart"), CString("Madeira Rayon"));
    // The entry was written as the text "1"; a text that is a number can be read as one.
    EXPECT_EQ(app.GetProfileInt("Hoopdesk\\BasePane-1930", "Visible", 0), 1u);
    // Missing values, and text where a number is asked for, give the default.
    EXPECT_EQ(app.GetProfileInt("Settings", "ShowTopWizard", 1), 1u);
    EXPECT_EQ(app.GetProfileInt("Settings", "CurChart", 5), 5u);
    EXPECT_EQ(app.GetProfileString("Settings", "FontTTFName", "Arial"), CString("Arial"));
    EXPECT_EQ(app.GetProfileString("Settings", "FontTTFName"), CString());

    // A null value deletes the entry, a null entry the section.
    EXPECT_TRUE(app.WriteProfileString("Settings", "CurChart", nullptr));
    EXPECT_EQ(app.GetProfileString("Settings", "CurChart", "gone"), CString("gone"));
    EXPECT_TRUE(app.WriteProfileString("Settings", nullptr, nullptr));
    // PreviewPages still held 2 before the section went, so the default 9 shows that deleting a
    // section takes its entries along.
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", 9), 9u);
}

TEST(ProfileTest, EachRegistryKeyHasItsOwnStoreInTheSettingsFolder) {
    ScopedSettingsFolder folder;
    {
        ProfileApp standard("Morvane\\Veldora NEXT");
        // Both objects are alive together and write the same section and entry; only the key
        // differs. A shared store would give 2 below instead of 1.
        ProfileApp japanese("Morvane\\Kasumi NEXT");
        standard.WriteProfileInt("Settings", "Edition", 1);
        japanese.WriteProfileInt("Settings", "Edition", 2);
    }
    ProfileApp standard("Morvane\\Veldora NEXT");
    EXPECT_EQ(standard.GetProfileInt("Settings", "Edition", 0), 1u);
    // Each part of the key becomes a folder, and the application's name becomes the file.
    EXPECT_TRUE(QFile::exists(folder.Path() + "/Morvane/Veldora NEXT/Hoopdesk.ini"));
    EXPECT_TRUE(QFile::exists(folder.Path() + "/Morvane/Kasumi NEXT/Hoopdesk.ini"));
}

TEST(ProfileTest, TextsKeepTheirCharacters) {
    ScopedSettingsFolder folder;
    // A byte above 127 and the signs ; = [ ] and quotes, which have a meaning in an ini file, must
    // come back unchanged.
    const CString text("Fl\xF6" "te; a=b [x] \"quoted\"");
    {
        ProfileApp app;
        app.WriteProfileString("Settings", "Odd", text);
    }
    ProfileApp app;
    EXPECT_EQ(app.GetProfileString("Settings", "Odd"), text);
}

TEST(ProfileTest, WorkspaceValuesLiveUnderTheRegistryBase) {
    ScopedSettingsFolder folder;
    {
        CWinAppEx app(TRUE);
        app.SetAppName("Hoopdesk");
        app.SetRegistryKey("Morvane\\Veldora NEXT");
        EXPECT_EQ(app.GetRegSectionPath(), CString("Workspace"));
        app.SetRegistryBase("Hoopdesk");
        EXPECT_TRUE(app.WriteInt("ApplicationLook", 31));
        EXPECT_TRUE(app.WriteSectionInt("BasePane-1930", "IsVisible", 1));
        // A stored 0 is read with the default 7 further down, which tells it from a missing entry.
        EXPECT_TRUE(app.WriteSectionInt("Pane-59392", "IsVisible", 0));
    }
    CWinAppEx app;
    app.SetAppName("Hoopdesk");
    app.SetRegistryKey("Morvane\\Veldora NEXT");
    // Until the base is set, the values are not where the program looks.
    EXPECT_EQ(app.GetInt("ApplicationLook", 28), 28);
    app.SetRegistryBase("Hoopdesk");
    EXPECT_EQ(app.GetInt("ApplicationLook", 28), 31);
    // The same values through the plain profile, under the base's section.
    EXPECT_EQ(app.GetProfileInt("Hoopdesk\\BasePane-1930", "IsVisible", 5), 1u);
    // Removing a pane's section leaves the others.
    EXPECT_TRUE(app.DeleteSection("BasePane-1930"));
    // The default 7 comes back here because the entry is gone, while the other pane still gives
    // its stored 0.
    EXPECT_EQ(app.GetSectionInt("BasePane-1930", "IsVisible", 7), 7);
    EXPECT_EQ(app.GetSectionInt("Pane-59392", "IsVisible", 7), 0);
    EXPECT_EQ(app.GetInt("ApplicationLook", 28), 31);
    EXPECT_TRUE(QFile::exists(folder.Path() + "/Morvane/Veldora NEXT/Hoopdesk.ini"));
}

TEST(ProfileTest, RecentFilesSurviveARestart) {
    ScopedSettingsFolder folder;
    {
        ProfileApp app;
        app.LoadStdProfileSettings(4);
        // The last path differs from the first only in case, so it replaces that entry and moves
        // to the front: c, b, a becomes A.VDT, c, b, and the fourth place stays empty.
        for (const char* path : {"/designs/a.vdt", "/designs/b.vdt", "/designs/c.vdt", "/designs/A.VDT"})
            app.AddToRecentFileList(path);
        // The list is written out on exit and read in again by LoadStdProfileSettings of the next
        // object.
        app.ExitInstance();
    }
    ProfileApp app;
    app.LoadStdProfileSettings(4);
    ASSERT_NE(app.m_pRecentFileList, nullptr);
    CRecentFileList& list = *app.m_pRecentFileList;
    EXPECT_EQ(list[0], CString("/designs/A.VDT"));
    EXPECT_EQ(list[1], CString("/designs/c.vdt"));
    EXPECT_EQ(list[2], CString("/designs/b.vdt"));
    EXPECT_EQ(list[3], CString());
    // Entries in the store count from File1, while the list counts from 0.
    EXPECT_EQ(app.GetProfileString("Recent File List", "File1"), CString("/designs/A.VDT"));
}

} // namespace
