// The suite's plug-ins are taken from beside the library that loads them, and a missing one is
// named in the error; the network plug-in's fetch of an address that nobody serves fails through
// its callback, from the event loop.
#include "platform/os/plugins/Plugin.h"
#include "platform/os/web/WebFetch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A function of the system services' library, beside which their plug-ins lie.
void (*const kBesideTheServices)() = reinterpret_cast<void (*)()>(&NewWebFetch);

TEST(PluginTest, APluginIsFoundBesideItsLibraryAndAMissingOneIsNamed) {
    EXPECT_NE(Plugins::Entry(kBesideTheServices, "libPlatformWeb.so", "PlatformNewWebFetch", "The network library"),
              nullptr);
    struct Case {
        const char* file;
        const char* entry;
        const char* says;
    };
    const Case cases[] = {
        {"libNoSuchPlugin.so", "PlatformNewWebFetch", "The network library libNoSuchPlugin.so could not be loaded: "},
        {"libPlatformWeb.so", "NoSuchEntry", "The network library libPlatformWeb.so is damaged."},
    };
    for (const Case& c : cases) {
        try {
            Plugins::Entry(kBesideTheServices, c.file, c.entry, "The network library");
            ADD_FAILURE() << c.file << " " << c.entry << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
    }
}

TEST(PluginTest, AFetchOfAnAddressNobodyServesFailsFromTheEventLoop) {
    std::unique_ptr<IWebFetch> fetch = NewWebFetch();
    ASSERT_TRUE(fetch);
    int calls = 0;
    bool ok = true;
    std::string cause;
    // Port 1 of this machine: the connection is refused at once.
    fetch->Fetch("https://127.0.0.1:1/LatestManifest.txt", 1024, 5000, [&](bool fetched, std::string text) {
        ++calls;
        ok = fetched;
        cause = std::move(text);
    });
    EXPECT_EQ(calls, 0) << "the answer comes from the event loop";
    QElapsedTimer clock;
    clock.start();
    while (calls == 0 && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ok);
    // The failure says why, for the message that tells of it.
    EXPECT_NE(cause.find("refused"), std::string::npos) << cause;
    // A cancelled fetch never answers.
    calls = 0;
    fetch->Fetch("https://127.0.0.1:1/LatestManifest.txt", 1024, 5000, [&](bool, std::string) { ++calls; });
    fetch->Cancel();
    clock.restart();
    while (clock.elapsed() < 200)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(calls, 0);
}

} // namespace
