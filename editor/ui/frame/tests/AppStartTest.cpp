// The start-up and shut-down of the application object: the command line, the wizard, the
// current chart, the editions, a second editor, a missing resource library, and the program
// started to its frame and ended through ExitInstance.
#include "editor/ui/frame/tests/FrameFixture.h"

#include "editor/ui/frame/app/PlainDesign.h"
#include "shared/appinfo/Editions.h"
#include "shared/appinfo/VersionTexts.h"
#include "editor/ui/frame/mainframe/Placement.h"
#include "editor/model/lettering/FontServices.h"
#include "editor/model/lettering/Letter.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/WndClass.h"

#include <filesystem>
#include <fstream>

namespace {

// One row of the start-up table. A row with opensDesign set leaves its arguments empty, because
// the design's path lies under Dir() and is known only once the test runs.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    // Without a value nothing is written to the profile, so the row shows what the editor does by
    // itself. The table expects one wizard then, the same as for a stored 1; a stored 2 turns it
    // off.
    std::optional<int> showTopWizard;
    bool opensDesign;
    int wizards;
};

class StartUpTest : public HoopdeskTest, public ::testing::WithParamInterface<CommandLineCase> {};

TEST_P(StartUpTest, CommandLineAndWizard) {
    const CommandLineCase& c = GetParam();
    // The profile has to be filled before Start, since the wizard is decided while the application
    // starts.
    if (c.showTopWizard)
        WriteProfileInt("Hoopdesk", "ShowTopWizard", *c.showTopWizard);
    std::vector<std::string> arguments = c.arguments;
    std::string design;
    if (c.opensDesign) {
        design = Dir() + "/rose.phx";
        // The stream is a temporary: it is closed at the end of this statement, so the file is
        // complete on disk before the editor is started with its path.
        std::ofstream(design) << "design";
        arguments = {design};
    }
    ASSERT_TRUE(Start(FakeParts(), arguments));
    EXPECT_EQ(App().m_nWizards, c.wizards);
    if (c.opensDesign) {
        EXPECT_EQ(Fake().opened, std::vector<std::string>{design});
        // The sewing-order strip hides while the design opens and shows again afterwards.
        const auto hide = std::find(Fake().calls.begin(), Fake().calls.end(), "ShowSewingOrderStrip 0");
        // The numbers are the Win32 show commands, 0 for SW_HIDE and 5 for SW_SHOW. Each search
        // finds the first such call, and both are checked against end() before their order is
        // compared.
        const auto show = std::find(Fake().calls.begin(), Fake().calls.end(), "ShowSewingOrderStrip 5");
        EXPECT_TRUE(hide != Fake().calls.end() && show != Fake().calls.end() && hide < show);
    } else {
        EXPECT_TRUE(Fake().opened.empty());
    }
}

// A wizard is expected only when the command line is empty and the setting does not forbid it. A
// design path or either of the import words gives 0 wizards, and the import words open no design
// either.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpTest,
    ::testing::Values(CommandLineCase{"DesignPath", {}, std::nullopt, true, 0},
                      CommandLineCase{"ImportFromTracing", {"VeldImportDataFromTF"}, std::nullopt, false, 0},
                      CommandLineCase{"ImportFromBrowser", {"VeldImportDataFromDV"}, std::nullopt, false, 0},
                      CommandLineCase{"EmptyWizardOnByDefault", {}, std::nullopt, false, 1},
                      CommandLineCase{"EmptyWizardOn", {}, 1, false, 1},
                      CommandLineCase{"EmptyWizardOff", {}, 2, false, 0}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

TEST_F(HoopdeskTest, CurrentChartIsTheStoredOneWhenItStillExists) {
    WriteProfileString("Hoopdesk", "CurChart", "Country");
    ASSERT_TRUE(Start(FakeParts()));
    // The stored value is a name, not an index: "Country" is looked up among the charts and found
    // at index 1.
    EXPECT_EQ(App().m_ColData.GetCurrentChart(), 1);
    Stop();
    // Written only after Stop, because the exit stores the name of the current chart under the
    // same key and would overwrite it.
    WriteProfileString("Hoopdesk", "CurChart", "A chart that was deleted");
    ASSERT_TRUE(Start(FakeParts()));
    // A name that matches no chart falls back to index 0 and does not make the start fail.
    EXPECT_EQ(App().m_ColData.GetCurrentChart(), 0);
    // Chart 2 is neither the fallback nor a name written to the profile above, so the last check
    // can pass only if the exit stored it.
    App().m_ColData.SetCurrentChart(2);
    const std::string name = App().m_ColData.GetChartName(2).Std();
    Stop();
    // The exit keeps the current chart's name.
    EXPECT_EQ(ProfileString("Hoopdesk", "CurChart"), name);
}

TEST_F(HoopdeskTest, ASecondEditorNotesThatItIsNotTheFirst) {
    ASSERT_TRUE(Start(FakeParts()));
    // The first start has no other window of the class around and gives the reference value, 1.
    // The same start gives 0 below, where the extra window is the one thing that was added.
    EXPECT_EQ(App().m_bFirstEditorInstance, 1);
    Stop();
    WNDCLASS wc{};
    wc.lpszClassName = "HoopdeskClass";
    AfxRegisterClass(&wc);
    // Stands in for the other editor. A popup of the editor's window class is enough to be
    // noticed, even though it is never shown and belongs to no second process.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "HoopdeskClass", "another editor", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_EQ(App().m_bFirstEditorInstance, 0);
    Stop();
    // The window must live through the whole second start. It is destroyed here so that a later
    // test in the same process does not take itself for a second editor.
    other.DestroyWindow();
}

TEST_F(HoopdeskTest, AMissingResourceLibraryEndsTheStartWithAMessage) {
    UiTest::MessageBoxes boxes;
    // The library is named but cannot be loaded. The start must give up before a main window
    // exists and before an edition, and with it a settings key, is chosen.
    EXPECT_FALSE(Start(FakeParts(), {}, "nosuchres"));
    // An ASSERT, because the next line reads the first text. It also demands a single message, not
    // one for each step that fails.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    // CString::Find gives -1 when the text is absent, so this checks for the words without fixing
    // the whole message.
    EXPECT_NE(boxes.Texts()[0].Find("resource library"), -1);
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    // Nothing was written under some edition's keys.
    EXPECT_FALSE(std::filesystem::exists(Dir() + "/settings/Tandrel"));
}

// What one resource library must lead to: language and brand flag, and from them the registry key,
// the product key and the name of the documents folder.
struct EditionCase {
    const char* library;
    int language;
    int partner;
    const char* registryKey;
    const char* productKey;
    const char* folder;
};

// Turns a registry key into the folder path used for the user's data. "Tandrel\Lumesta\9.0"
// becomes "Tandrel/Lumesta/9.0", three nested folders.
std::string SlashedKey(const char* key) {
    std::string text = key;
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

class EditionTest : public HoopdeskTest, public ::testing::WithParamInterface<EditionCase> {};

TEST_P(EditionTest, TheResourceLibraryChoosesTheEdition) {
    const EditionCase& c = GetParam();
    // Started without parts, so that nothing but the library's name differs between the rows.
    ASSERT_TRUE(Start(CEditorParts(), {}, c.library));
    EXPECT_EQ(App().m_nLanguage, c.language);
    EXPECT_EQ(App().m_bPartnerBrand, c.partner);
    EXPECT_EQ(App().m_strRegistryKey, CString(c.registryKey));
    EXPECT_STREQ(App().GetEdition().productKey, c.productKey);
    CString documents;
    ASSERT_TRUE(App().GetDocumentsFolder(documents, TRUE));
    // The documents folder takes the edition's display name, while the user data folder below
    // follows the registry key. For the partner row these are home/Documents/Lumesta.9 and
    // data/Tandrel/Lumesta/9.0 under Dir().
    EXPECT_EQ(documents, CString((Dir() + "/home/Documents/").c_str()) + c.folder);
    CString userData;
    ASSERT_TRUE(App().GetUserDataFolder(userData));
    EXPECT_EQ(userData.Std(), Dir() + "/data/" + SlashedKey(c.registryKey));
    // The user's thread charts live in the user's folder, not beside the programs.
    EXPECT_TRUE(std::filesystem::exists(userData.Std() + "/chart2.qch")) << userData.Std();
}

// The product key names each case. It is unique among the rows and has only letters and digits,
// which test names require; the registry keys have backslashes, spaces and dots.
INSTANTIATE_TEST_SUITE_P(
    Editions, EditionTest,
    ::testing::Values(EditionCase{"frametestres", 1033, 0, "Morvane Industries, Ltd.\\Veldora\\9.0", "Veldora9", "Veldora NEXT"},
                      EditionCase{"frametestkasumi", 1041, 0, "Morvane Industries, Ltd.\\Kasumi\\9.0", "Kasumi9", "Kasumi NEXT"},
                      EditionCase{"frametestpartner", 1033, 1, "Tandrel\\Lumesta\\9.0", "lumesta9", "Lumesta.9"}),
    [](const ::testing::TestParamInfo<EditionCase>& info) { return std::string(info.param.productKey); });

TEST(EditionTable, LanguageComesBeforeTheBrand) {
    // Language 1041 wins although the partner flag is set. With 1033 or 0 the flag decides, as the
    // next two lines and the partner row above show.
    EXPECT_STREQ(Editions::Choose(1041, TRUE).productKey, "Kasumi9");
    EXPECT_STREQ(Editions::Choose(1033, FALSE).productKey, "Veldora9");
    EXPECT_STREQ(Editions::Choose(0, TRUE).productKey, "lumesta9");
    EXPECT_EQ(Editions::LanguageOf("1041"), 1041);
    EXPECT_EQ(Editions::LanguageOf(""), 0);
    // The comparison minds upper and lower case: the same word is accepted in small letters on the
    // next line.
    EXPECT_FALSE(Editions::IsPartnerBrand("MORVANE"));
    EXPECT_TRUE(Editions::IsPartnerBrand("morvane"));
    EXPECT_TRUE(Editions::IsPartnerBrand(""));
}

// The program as it starts without any other part of the editor: the frame with its ribbon,
// status bar and the plain view of an empty page; the idle-gated commands disabled; and the
// shut-down through ExitInstance.
TEST_F(HoopdeskTest, TheProgramStartsToItsFrameAndEnds) {
    // The parts are empty here, unlike FakeParts in the tests above, so the frame has to manage
    // with every optional part absent.
    ASSERT_TRUE(Start(CEditorParts(), {}, "deskres"));
    CMainFrame* frame = Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->GetRibbonBar().m_hWnd != nullptr);
    EXPECT_EQ(frame->GetRibbonBar().GetCategoryCount(), 11);
    EXPECT_TRUE(frame->GetStatusBar().FindElement(FrameIds::StatusZoomSlider) != nullptr);
    EXPECT_NE(dynamic_cast<CPageView*>(frame->GetActiveView()), nullptr);
    // The colour pane comes from a part that was not supplied. Code that asks the frame for it has
    // to expect null.
    EXPECT_EQ(frame->GetColorPane(), nullptr);
    EXPECT_FALSE(App().IsEditorIdle());
    EXPECT_EQ(App().ReadProductVersion(), CString(HOOPDESK_VERSION));
    // The splash and the about box put "Version " before it themselves.
    EXPECT_EQ(g_strProductVersion, CString(HOOPDESK_VERSION));
    // The macro is joined to the literal before it by the compiler, so HOOPDESK_VERSION has to
    // stay a string literal.
    EXPECT_EQ(g_strProgramVersion, CString("Hoopdesk " HOOPDESK_VERSION));
    EXPECT_NE(App().GetSharedIcon(0), nullptr);
    EXPECT_EQ(App().m_ColData.GetColorNames().GetSize(), 99);
    UiTest::ProcessEvents();
    // From here the test does the shut-down step by step in place of Stop, so that it can look at
    // the application after ExitInstance.
    frame->DestroyWindow();
    // The frame's window is gone, so the application must not still point to it when ExitInstance
    // runs.
    App().m_pMainWnd = nullptr;
    EXPECT_EQ(App().ExitInstance(), 0);
    // The same icon was there before the exit. ExitInstance has to release the shared icons and
    // clear their entries, not leave stale handles to be handed out.
    EXPECT_EQ(App().GetSharedIcon(0), nullptr);
    // The placement was kept.
    // The window system's frame, unknown before the first showing, may add its margins.
    const CRect expected = FramePlacement::FirstStartRect(FramePlacement::ScreenWorkAreas());
    // The placement is read back from the profile and parsed by StoredRect, so this covers both
    // the writing and the text format.
    const std::optional<std::string> stored = ProfileString("Sysenv", "Rect");
    ASSERT_TRUE(stored);
    const CRect kept = FramePlacement::StoredRect(stored->c_str());
    EXPECT_EQ(kept.TopLeft(), expected.TopLeft());
    // Only the size has a tolerance, 10 pixels for the frame's margins. The top left corner has to
    // match exactly.
    EXPECT_NEAR(kept.Width(), expected.Width(), 10);
    EXPECT_NEAR(kept.Height(), expected.Height(), 10);
    // The application object goes last, because it is still asked for an icon after ExitInstance.
    m_app.reset();
}

TEST_F(HoopdeskTest, ALayoutResetRemovesEveryPanesStoredPlace) {
    ASSERT_TRUE(Start(FakeParts()));
    // The flag only asks for the reset. The stored sections are removed during Stop, so values
    // written after this line must disappear too.
    App().m_bResetLayoutAtExit = 1;
    for (const char* section : {"Hoopdesk\\BasePane-59402", "Hoopdesk\\Pane-59401", "Hoopdesk\\DockingManager-124"})
        WriteProfileInt(section, "Kept", 1);
    Stop();
    // The same three sections were filled above, so a missing value proves that it was removed and
    // not merely that it was never there.
    for (const char* section : {"Hoopdesk\\BasePane-59402", "Hoopdesk\\Pane-59401", "Hoopdesk\\DockingManager-124"})
        EXPECT_EQ(ProfileInt(section, "Kept"), std::nullopt) << section;
}

// A panel that reports its saves and its end through the test's own counters. They are references
// because the panels are already deleted when the test reads them, so the counters must outlive
// the panels.
class CountingFacePanel : public IFacePanel {
public:
    CountingFacePanel(bool montage, int& saves, int& deleted) : m_montage(montage), m_saves(saves), m_deleted(deleted) {}
    ~CountingFacePanel() override { ++m_deleted; }
    BOOL IsMontagePanel() const override { return m_montage; }
    void SaveSettings() override { ++m_saves; }

private:
    bool m_montage;
    int& m_saves;
    int& m_deleted;
};

TEST_F(HoopdeskTest, EveryFacePanelGoesAtExit) {
    ASSERT_TRUE(Start(FakeParts()));
    int saves = 0, deleted = 0;
    // Montage and other panels are mixed so that neither the first nor the last alone decides the
    // result. AddPanel takes over each raw pointer; the test deletes none.
    for (bool montage : {false, true, true, false, true})
        App().AddPanel(new CountingFacePanel(montage, saves, deleted));
    Stop();
    // Three of the five flags are true: only montage panels save their settings at exit, while all
    // five are deleted, each once.
    EXPECT_EQ(saves, 3);
    EXPECT_EQ(deleted, 5);
}

} // namespace

namespace {

// Font services that only record the folders they were made from.
class FolderFonts : public IFontServices {
public:
    FolderFonts(CString install, CString user) : m_Install(std::move(install)), m_User(std::move(user)) {}
    BOOL LoadFontLetter(WORD, int, COneLetter*) override { return FALSE; }
    BOOL FontFileExists(int) override { return FALSE; }
    BOOL MakeTrueTypeGlyphRegion(const LOGFONTA*, WORD, UINT, CMorvSew*) override { return FALSE; }
    BOOL MakeTrueTypeGlyphOutline(const LOGFONTA*, WORD, UINT, CMorvSew*, CPolylineBufArray*, CPolylineBufArray*) override {
        return FALSE;
    }
    void BeginTrueTypeProgress(int) override {}
    void EndTrueTypeProgress() override {}
    const LOGFONTA* FindLogFont(const CString&) override { return nullptr; }
    // A face without a vertical form is handed back unchanged, so a caller still has a usable
    // name. The other lookups answer with FALSE or null, meaning that nothing was found.
    CString GetVerticalFace(const CString& face) override { return face; }
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter&) override { return nullptr; }
    std::unique_ptr<CLetter> MakeUserFontLetter(const CLetter&) override { return nullptr; }
    CString m_Install, m_User;
};

} // namespace

TEST_F(HoopdeskTest, FontsAreMadeBeforeTheFirstDocumentFromBothFolders) {
    CEditorParts parts = FakeParts();
    int made = 0;
    // Set inside the factory, because the order can only be seen at that moment. A main window
    // that already exists stands for a document that may already have been opened.
    bool documentBefore = false;
    IDesignApplication* progressHost = nullptr;
    // The lambda writes to the locals above by reference. That works because the factory is called
    // within Start, while they are still alive.
    parts.makeFontServices = [&](const CString& install, const CString& user,
                                 IDesignApplication& host) -> std::unique_ptr<IFontServices> {
        ++made;
        documentBefore = App().m_pMainWnd != nullptr;
        progressHost = &host;
        return std::make_unique<FolderFonts>(install, user);
    };
    ASSERT_TRUE(Start(std::move(parts)));
    // One set of services serves the whole application; a second call would mean a second set with
    // its own state.
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(documentBefore);
    // The cast proves that the application holds the object the factory made, and gives access to
    // the folders recorded in it.
    auto* fonts = dynamic_cast<FolderFonts*>(App().GetFontServices());
    ASSERT_NE(fonts, nullptr);
    CString install, user;
    ASSERT_TRUE(App().GetInstallFolder(install));
    ASSERT_TRUE(App().GetUserDataFolder(user));
    EXPECT_EQ(fonts->m_Install, install);
    EXPECT_EQ(fonts->m_User, user);
    // Their conversions report to the frame through the application's object host.
    EXPECT_EQ(progressHost, &App().GetObjectHost());
}

TEST_F(HoopdeskTest, WithoutAFontLibraryThereAreNoFontServices) {
    ASSERT_TRUE(Start(FakeParts()));
    // Null is a normal answer here and not a failed start, so callers have to check it before use.
    EXPECT_EQ(App().GetFontServices(), nullptr);
}

TEST_F(HoopdeskTest, TheUserChartCommandKeepsWhatTheEditorChanged) {
    CEditorParts parts = FakeParts();
    // Captured by reference, so the same editor can be cancelled on the first command and
    // confirmed on the second.
    int answer = IDCANCEL;
    parts.editUserCharts = [&](CWnd*, CColData& working) {
        // The change is made even when the answer is Cancel. The chart count after the first
        // command therefore shows whether the working set was kept apart from the application's
        // charts.
        working.AddNewChart("Garden");
        // Moves the current chart away from index 1, so that the command has to restore it and
        // cannot pass by leaving it alone.
        working.SetCurrentChart(0);
        return answer == IDOK ? TRUE : FALSE;
    };
    ASSERT_TRUE(Start(std::move(parts)));
    // A reference, not a copy: the checks after each command see the application's own charts.
    CColData& db = App().m_ColData;
    const int charts = db.GetChartNum();
    db.SetCurrentChart(1);
    const CString current = db.GetChartName(1);

    App().OnEditUserChart(); // cancelled: nothing changes
    EXPECT_EQ(db.GetChartNum(), charts);

    answer = IDOK;
    App().OnEditUserChart();
    ASSERT_EQ(db.GetChartNum(), charts + 1);
    // The search gives an index, and a negative one when there is no such chart.
    EXPECT_GE(db.IsUserChartExist("Garden"), 0);
    // The chart current before is current again, found by its name.
    EXPECT_EQ(db.GetChartName(db.GetCurrentChart()), current);
    // Written to the user's folder: a restart reads it back.
    CString user;
    ASSERT_TRUE(App().GetUserDataFolder(user));
    // A second, empty set loaded from the same two folders. It shares nothing with the application
    // in memory, so "Garden" can reach it only through the files.
    CColData again;
    int error = 0;
    CString install;
    ASSERT_TRUE(App().GetInstallFolder(install));
    ASSERT_EQ(again.InitColorDB(install + "/color", user, error), 1);
    EXPECT_GE(again.IsUserChartExist("Garden"), 0);
}
