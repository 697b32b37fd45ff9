// The update check: the manifest's format and the version compare, the addresses it may use,
// the download page it offers, and a run against a fake source.
#include "editor/ui/dialogs/UpdateNotices.h"
#include "editor/ui/frame/app/UpdateCheck.h"
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include "platform/framework/Styles.h"

#include <gtest/gtest.h>

#include <QTimer>

namespace {

using UpdateManifest::Outcome;

// Pins down the update check, from the manifest's text up to the messages the running application
// shows. The first tests hand texts and addresses straight to UpdateManifest. CUpdateCheck is then
// driven through a fake source that keeps the fetch's callback, so a test decides when the answer
// comes and can look at the state in between. The last three tests start the whole application
// with such a source in place: the command must report its failures, while the check at start-up
// stays quiet unless there is a newer version.
struct VersionCase {
    const char* installed;
    const char* manifest;
    Outcome outcome;
};

class VersionCompare : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCompare, NewerOnlyWhenGreaterInOrder) {
    const std::string manifest = std::string("[LatestManifest]\n1033,") + GetParam().manifest + ",v9,setup.exe,notes.pdf\n";
    EXPECT_EQ(UpdateManifest::Compare(manifest, 1033, GetParam().installed, nullptr), GetParam().outcome);
}

// The parts count as numbers from left to right: 10.0.0 is newer than 9.0.2 although the text "10"
// sorts before "9", and 9.0.9 is older than 9.1.0 because the minor part decides before the patch
// part. The cases are named by index, since a GoogleTest name may not hold a version's dots.
INSTANTIATE_TEST_SUITE_P(Cases, VersionCompare,
                         ::testing::Values(VersionCase{"9.0.2", "9.1.0", Outcome::Newer},
                                           VersionCase{"9.1.0", "9.0.9", Outcome::NotNewer},
                                           VersionCase{"9.0.2", "9.0.2", Outcome::NotNewer},
                                           VersionCase{"9.0.2", "10.0.0", Outcome::Newer},
                                           VersionCase{"9.0.2", "9.0.3", Outcome::Newer},
                                           VersionCase{"9.2.0", "9.1.9", Outcome::NotNewer}),
                         [](const ::testing::TestParamInfo<VersionCase>& info) { return "Case" + std::to_string(info.index); });

TEST(UpdateManifest, OnlyTheFirstLineOfTheLanguageCounts) {
    const std::string japaneseFirst = "[LatestManifest]\n1041,9.9.9,jp,a,b\n1033,9.0.1,en,setup.exe,notes.pdf\n";
    // The same lines in the other order and with CRLF ends; the check of the notes below would
    // fail if the carriage return stayed on the last field.
    const std::string englishFirst = "[LatestManifest]\r\n1033,9.0.1,en,setup.exe,notes.pdf\r\n1041,9.9.9,jp,a,b\r\n";
    for (const std::string& manifest : {japaneseFirst, englishFirst}) {
        CReleaseInfo release;
        EXPECT_EQ(UpdateManifest::Compare(manifest, 1033, "9.0.0", &release), Outcome::Newer);
        EXPECT_EQ(release.minor, 0);
        EXPECT_EQ(release.patch, 1);
        EXPECT_EQ(release.folder, CString("en"));
        EXPECT_EQ(release.notes, CString("notes.pdf"));
        EXPECT_EQ(UpdateManifest::Compare(manifest, 1041, "9.9.9", &release), Outcome::NotNewer);
        EXPECT_EQ(release.folder, CString("jp"));
    }
    // A second line of the language is not read; a language without a line is not newer.
    EXPECT_EQ(UpdateManifest::Compare("[LatestManifest]\n1033,9.0.0,a,b,c\n1033,9.9.9,a,b,c\n", 1033, "9.0.0", nullptr),
              Outcome::NotNewer);
    EXPECT_EQ(UpdateManifest::Compare("[LatestManifest]\n1041,9.9.9,a,b,c\n", 1033, "9.0.0", nullptr), Outcome::NotNewer);
    // Empty fields are skipped, and a short line keeps its missing fields empty.
    CReleaseInfo release;
    // Without its empty fields this line reads 1033, 9.1.0, f, so f becomes the folder and nothing
    // is left for the notes.
    EXPECT_EQ(UpdateManifest::Compare("[LatestManifest]\n1033,,9.1.0,,f\n", 1033, "9.0.0", &release), Outcome::Newer);
    EXPECT_EQ(release.folder, CString("f"));
    EXPECT_EQ(release.notes, CString());
}

TEST(UpdateManifest, TheFirstLineMustBeExact) {
    // A trailing space, a blank line in front, no text at all and a header in lower case are each
    // refused. The first text lists 9.9.9, so a looser match of the header would report a newer
    // version.
    for (const char* manifest : {"[LatestManifest] \n1033,9.9.9,a,b,c\n", "\n[LatestManifest]\n", "", "[latestmanifest]\n"})
        EXPECT_EQ(UpdateManifest::Compare(manifest, 1033, "9.0.0", nullptr), Outcome::BadManifest) << manifest;
    std::string tooLong = "[LatestManifest]\n1033,9.9.9,a,b,c\n";
    // Padded with line ends to one byte over the limit. The header and the newer version stay
    // intact, so only the size can be the reason for the refusal.
    tooLong.resize(UpdateManifest::MaxSize + 1, '\n');
    EXPECT_EQ(UpdateManifest::Compare(tooLong, 1033, "9.0.0", nullptr), Outcome::BadManifest);
}

TEST(UpdateManifest, AddressesAndTheDownloadPage) {
    EXPECT_TRUE(UpdateManifest::IsAllowedAddress("https://updates.example.org/hoopdesk/"));
    EXPECT_FALSE(UpdateManifest::IsAllowedAddress("http://updates.example.org/hoopdesk/"));
    EXPECT_FALSE(UpdateManifest::IsAllowedAddress("file:///etc/passwd"));
    EXPECT_FALSE(UpdateManifest::IsAllowedAddress(""));
    const CString base = "https://updates.example.org/hoopdesk/";
    CReleaseInfo release;
    release.folder = "v91";
    release.notes = "notes.pdf";
    EXPECT_EQ(UpdateManifest::DownloadPage(base, release, "fallback"), CString("https://updates.example.org/hoopdesk/v91/notes.pdf"));
    release.folder = "";
    EXPECT_EQ(UpdateManifest::DownloadPage(base, release, "fallback"), CString("https://updates.example.org/hoopdesk/notes.pdf"));
    // These could lead out of the release's own folder or change what the address means: %2e%2e is
    // two dots in percent encoding, and a question mark starts a query. The fallback page is
    // offered in their place.
    for (const char* folder : {"../x", "..", "a/b", "a?b", "%2e%2e"}) {
        release.folder = folder;
        EXPECT_EQ(UpdateManifest::DownloadPage(base, release, "fallback"), CString("fallback")) << folder;
    }
    release.folder = "v91";
    for (const char* notes : {"../notes.pdf", "", "notes.pdf#x"}) {
        release.notes = notes;
        EXPECT_EQ(UpdateManifest::DownloadPage(base, release, "fallback"), CString("fallback")) << notes;
    }
}

// A source that answers what the test gives it, when the test says so.
class CFakeSource : public IManifestSource {
public:
    void Fetch(const CString& address, std::function<void(bool, std::string)> done) override {
        m_addresses.push_back(address);
        m_done = std::move(done);
    }
    void Cancel() override {
        ++m_cancels;
        m_done = nullptr;
    }
    void Answer(bool ok, std::string text) {
        // The callback is taken out and the member cleared before the call, because a callback may
        // start the next fetch, which stores a new one here. A second answer to the same fetch
        // finds nothing to call.
        auto done = std::move(m_done);
        m_done = nullptr;
        if (done)
            done(ok, std::move(text));
    }
    std::vector<CString> m_addresses;
    std::function<void(bool, std::string)> m_done;
    int m_cancels = 0;
};

TEST(UpdateCheck, RunsAgainstItsSourceOnce) {
    CFakeSource source;
    std::vector<Outcome> outcomes;
    {
        CUpdateCheck check(source, 1033, "9.0.2", "https://updates.example.org/");
        check.Start([&](Outcome outcome, const CReleaseInfo&) { outcomes.push_back(outcome); });
        ASSERT_EQ(source.m_addresses.size(), 1u);
        EXPECT_EQ(source.m_addresses[0], CString("https://updates.example.org/LatestManifest.txt"));
        EXPECT_TRUE(check.IsRunning());
        source.Answer(true, "[LatestManifest]\n1033,9.1.0,f,s,n\n");
        EXPECT_FALSE(check.IsRunning());
        check.Start([&](Outcome outcome, const CReleaseInfo&) { outcomes.push_back(outcome); });
        source.Answer(false, "");
        // A check that ends while the fetch runs cancels it and hears nothing more.
        check.Start([&](Outcome outcome, const CReleaseInfo&) { outcomes.push_back(outcome); });
    }
    // One cancel for three fetches: the first two were answered, so only the open one is cancelled
    // when the check is destroyed.
    EXPECT_EQ(source.m_cancels, 1);
    source.Answer(true, "[LatestManifest]\n");
    EXPECT_EQ(outcomes, (std::vector<Outcome>{Outcome::Newer, Outcome::Failed}));
    // Only https is fetched.
    CUpdateCheck plain(source, 1033, "9.0.2", "http://updates.example.org/");
    plain.Start([&](Outcome outcome, const CReleaseInfo&) { outcomes.push_back(outcome); });
    EXPECT_EQ(outcomes.back(), Outcome::Failed);
    EXPECT_EQ(source.m_addresses.size(), 3u);
}

TEST_F(HoopdeskTest, TheCommandWithoutAnAddressSaysSo) {
    ASSERT_TRUE(Start(FakeParts()));
    CFakeSource source;
    App().SetManifestSource(&source);
    UiTest::MessageBoxes boxes;
    App().OnCheckForUpdates();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], AfxLoadString(9118));
    EXPECT_TRUE(source.m_addresses.empty());
    // The application was given a pointer to this local source, so it is taken back before the
    // source goes out of scope.
    App().SetManifestSource(nullptr);
}

TEST_F(HoopdeskTest, TheCommandThatCannotReadTheListSaysWhereAndWhy) {
    // The cause is the source's own text when a failed fetch gives one, a general phrase when it
    // gives none, and a fixed phrase when something arrives that is not a manifest.
    struct Case {
        bool ok;
        const char* answer;
        const char* cause;
    } cases[] = {
        {false, "Connection refused", "Connection refused"},
        {false, "", "the fetch failed"},
        {true, "<html>not found</html>", "what came is not the list of the newest versions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CFakeSource source;
        ASSERT_TRUE(Start(FakeParts(), {}, "frametestpartner", [&](CTestHoopdeskApp& app) { app.SetManifestSource(&source); }));
        // The start-up check is answered first; it says nothing of a failure.
        source.Answer(false, "");
        UiTest::MessageBoxes boxes;
        // The command is expected to have shown its message by the time it returns, so the answer
        // must come from the events handled while it waits. That is why it is queued before the
        // call.
        QTimer::singleShot(0, [&] { source.Answer(c.ok, c.answer); });
        App().OnCheckForUpdates();
        ASSERT_EQ(boxes.Texts().size(), 1u);
        CString expected;
        AfxFormatString2(expected, 9117, "https://updates.example.org/LatestManifest.txt", c.cause);
        EXPECT_EQ(boxes.Texts()[0], expected);
        Stop();
    }
}

TEST_F(HoopdeskTest, TheStartUpCheckSpeaksOnlyOfANewerVersion) {
    SettingsStore("Tandrel\\Lumesta\\9.0", "Hoopdesk").WriteInt("Hoopdesk", "AlwaysCheckUpdates", 1);
    for (const char* manifest : {"[LatestManifest]\n1033,9.0.1,f,s,n\n", "[LatestManifest]\n1033,99.0.0,f,s,notes.pdf\n"}) {
        CFakeSource source;
        UiTest::MessageBoxes boxes(IDNO);
        ASSERT_TRUE(Start(FakeParts(), {}, "frametestpartner", [&](CTestHoopdeskApp& app) { app.SetManifestSource(&source); }));
        ASSERT_EQ(source.m_addresses.size(), 1u);
        EXPECT_EQ(source.m_addresses[0], CString("https://updates.example.org/LatestManifest.txt"));
        EXPECT_TRUE(boxes.Texts().empty());
        // The newer-version notice is closed with Cancel as soon as it shows.
        bool noticed = false;
        int boxChecked = -1;
        // The notice may run an event loop of its own inside Answer or ProcessEvents, where the
        // lines that follow cannot reach it. The timer still fires there and looks for the notice
        // every 10 ms.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            CWnd* active = CWnd::GetActiveWindow();
            auto* notice = active ? dynamic_cast<CChkLatestVerDlg*>(CWnd::FromHandlePermanent(active->m_hWnd)) : nullptr;
            if (!notice || !notice->IsWindowVisible())
                return;
            poll.stop();
            noticed = true;
            boxChecked = notice->IsDlgButtonChecked(CUpdateNoticeDlg::AlwaysCheckId);
            notice->EndDialog(IDCANCEL);
        });
        poll.start();
        source.Answer(true, manifest);
        UiTest::ProcessEvents();
        // Without a notice the timer has not stopped itself, and its handler refers to locals of
        // this pass.
        poll.stop();
        const bool newer = std::string(manifest).find("99.0.0") != std::string::npos;
        EXPECT_EQ(noticed, newer);
        EXPECT_TRUE(boxes.Texts().empty());
        if (newer)
            EXPECT_EQ(boxChecked, BST_CHECKED) << "the notice's box shows the setting";
        Stop();
    }
}

} // namespace
