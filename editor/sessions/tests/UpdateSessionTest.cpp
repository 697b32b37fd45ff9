// The update notices in the running editor of an edition that names an update server: at start
// the check finds a newer version and says so in its notice, whose box the user clears; the
// Help menu's check finds the program up to date; a later check offers the newer version's page,
// which the notice's button opens in the browser. The manifest comes from a source of the
// session's own in place of the network.
#include "editor/sessions/EditorSession.h"

#include "editor/ui/dialogs/UpdateNotices.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/app/UpdateCheck.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kPartnerKey = "Tandrel\\Lumesta\\9.0";
constexpr const char* kNewer = "[LatestManifest]\n1033,99.0.0,lumesta99,setup.exe,notes.pdf\n";
constexpr const char* kSameManifest = "[LatestManifest]\n1033,9.0.0,lumesta9,setup.exe,notes.pdf\n";

// Answers each fetch with the manifest of the moment, from the event loop as the network does:
// at once when the session told it what the next fetch finds, else when the session answers.
class CSessionManifest : public IManifestSource {
public:
    void Fetch(const CString& address, std::function<void(bool, std::string)> done) override {
        m_addresses.push_back(address);
        m_done = std::move(done);
        if (!m_next.empty()) {
            std::string text = std::move(m_next);
            m_next.clear();
            QTimer::singleShot(0, [this, text] { Answer(text); });
        }
    }
    // What the next fetch finds, given when it asks.
    void AnswerNextFetch(const std::string& text) { m_next = text; }
    void Cancel() override { m_done = nullptr; }
    void Answer(const std::string& text) {
        auto done = std::move(m_done);
        m_done = nullptr;
        if (done)
            done(true, text);
    }
    bool Waiting() const { return bool(m_done); }
    std::vector<CString> m_addresses;

private:
    std::function<void(bool, std::string)> m_done;
    std::string m_next;
};

class Session20Updates : public ::testing::Test {
protected:
    void SetUp() override {
        m_pSession = std::make_unique<CEditorSession>("Session20Updates." +
                                                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
        SetUrlOpener([this](const CString& address) {
            m_opened.push_back(address);
            return TRUE;
        });
    }
    void TearDown() override {
        m_pSession.reset();
        SetUrlOpener(nullptr);
    }
    CEditorSession& S() { return *m_pSession; }

    std::unique_ptr<CEditorSession> m_pSession;
    CSessionManifest m_manifest;
    std::vector<CString> m_opened;
};

} // namespace

TEST_F(Session20Updates, NoticesTellOfANewerVersionAndOpenItsPage) {
    {
        SettingsStore partner(kPartnerKey, "Hoopdesk");
        partner.WriteInt("Hoopdesk", "ShowTopWizard", 0);
        partner.WriteInt("Hoopdesk", "AlwaysCheckUpdates", 1);
    }
    ASSERT_TRUE(S().Start(true, {}, {}, [&](CHoopdeskApp& app) {
        app.SetResourceLibraryName("frametestpartner.dll");
        app.SetManifestSource(&m_manifest);
    }));
    ASSERT_EQ(m_manifest.m_addresses.size(), 1u) << "the start-up check did not ask";
    EXPECT_EQ(m_manifest.m_addresses[0], CString("https://updates.example.org/LatestManifest.txt"));

    S().Step("the start-up check finds 99.0.0: clear the box, Cancel", [&] {
        S().OnNextDialog([&](CWnd& window) {
            auto* notice = dynamic_cast<CChkLatestVerDlg*>(&window);
            if (!S().Check(notice != nullptr, "the newer-version notice did not show"))
                return;
            S().Check(notice->IsDlgButtonChecked(CUpdateNoticeDlg::AlwaysCheckId) == BST_CHECKED,
                      "the box does not show the setting");
            S().ClickControl(window, CUpdateNoticeDlg::AlwaysCheckId);
            S().ClickControl(window, IDCANCEL);
        });
        m_manifest.Answer(kNewer);
        UiTest::ProcessEvents();
    });
    EXPECT_EQ(SettingsStore(kPartnerKey, "Hoopdesk").GetInt("Hoopdesk", "AlwaysCheckUpdates").value_or(-1), 0);

    S().Step("Check for Updates finds the program up to date: OK", [&] {
        S().OnNextDialog([&](CWnd& window) {
            if (!S().Check(dynamic_cast<CChkAlreadyLatest*>(&window) != nullptr, "the up-to-date notice did not show"))
                return;
            S().Check(window.IsDlgButtonChecked(CUpdateNoticeDlg::AlwaysCheckId) == BST_UNCHECKED,
                      "the box does not show the cleared setting");
            S().ClickControl(window, IDOK);
        });
        m_manifest.AnswerNextFetch(kSameManifest);
        S().Command(ID_CHECK_FOR_UPDATES);
    });
    EXPECT_EQ(m_manifest.m_addresses.size(), 2u);

    S().Step("Check for Updates again finds 99.0.0: open its page", [&] {
        S().OnNextDialog([&](CWnd& window) {
            if (!S().Check(dynamic_cast<CChkLatestVerDlg*>(&window) != nullptr, "the newer-version notice did not show"))
                return;
            S().ClickControl(window, CChkLatestVerDlg::OpenPageId);
            S().Check(window.IsWindowVisible() || !m_opened.empty(), "nothing opened");
            if (window.IsWindowVisible())
                S().ClickControl(window, IDCANCEL);
        });
        m_manifest.AnswerNextFetch(kNewer);
        S().Command(ID_CHECK_FOR_UPDATES);
    });
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0], CString("https://updates.example.org/lumesta99/notes.pdf"));
    EXPECT_EQ(S().FailureCount(), 0);
    S().Stop();
}
