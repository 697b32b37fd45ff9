// The command line: the file to open and the framework's switches, with paths that begin with
// a slash as this system's absolute paths do, and every name the system allows kept as its bytes.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/app/WinApp.h"

#include "platform/core/files/SystemPath.h"

#include <string>
#include <vector>

namespace {

// Records each argument as the application hands it over.
class RecordingInfo : public CCommandLineInfo {
public:
    void ParseParam(const char* param, BOOL isFlag, BOOL isLast) override {
        m_seen.push_back(std::string(isFlag ? "flag " : "") + param + (isLast ? " (last)" : ""));
        CCommandLineInfo::ParseParam(param, isFlag, isLast);
    }
    std::vector<std::string> m_seen;
};

struct CommandLineCase {
    std::vector<const char*> args; // after the program's name
    int command;
    const char* file;
    BOOL splash, embedded, automated;
};

TEST(CommandLineTest, FileAndSwitchesFromTheArguments) {
    const int kNew = CCommandLineInfo::FileNew, kOpen = CCommandLineInfo::FileOpen;
    const CommandLineCase cases[] = {
        {{}, kNew, "", TRUE, FALSE, FALSE},
        {{"rose.pes"}, kOpen, "rose.pes", TRUE, FALSE, FALSE},
        {{"/home/anna/Designs/rose.pes"}, kOpen, "/home/anna/Designs/rose.pes", TRUE, FALSE, FALSE},
        {{"/rose.pes"}, kOpen, "/rose.pes", TRUE, FALSE, FALSE},
        // A backslash is part of a name here, as the system allows it.
        {{"C:\\Designs\\rose.pes"}, kOpen, "C:\\Designs\\rose.pes", TRUE, FALSE, FALSE},
        // Names the system allows keep their bytes: a newline, bytes that are no UTF-8, characters
        // beyond the code page.
        {{"/home/anna/two\nlines.pes"}, kOpen, "/home/anna/two\nlines.pes", TRUE, FALSE, FALSE},
        {{"/home/anna/rose\xFF\xFE.pes"}, kOpen, "/home/anna/rose\xFF\xFE.pes", TRUE, FALSE, FALSE},
        {{"/home/anna/\xE6\x97\xA5.pes"}, kOpen, "/home/anna/\xE6\x97\xA5.pes", TRUE, FALSE, FALSE},
        {{"/nologo", "-Embedding", "/AUTOMATION"}, kNew, "", FALSE, TRUE, TRUE},
        {{"-nologo", "first.pes", "second.pes"}, kOpen, "first.pes", FALSE, FALSE, FALSE},
        // An empty argument names no file; the next one does.
        {{"", "rose.pes"}, kOpen, "rose.pes", TRUE, FALSE, FALSE},
        {{""}, kNew, "", TRUE, FALSE, FALSE},
        {{"-", "/", "/unknown"}, kNew, "", TRUE, FALSE, FALSE},
    };
    for (const CommandLineCase& c : cases) {
        CWinApp app("CommandLine");
        std::vector<char*> argv{const_cast<char*>("/opt/hoopdesk/Hoopdesk")};
        for (const char* arg : c.args)
            argv.push_back(const_cast<char*>(arg));
        app.SetCommandLine(int(argv.size()), argv.data());
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        const std::string what = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(info.m_nShellCommand, c.command) << what;
        EXPECT_EQ(ToSystemPath(info.m_strFileName), std::string(c.file)) << what;
        EXPECT_EQ(info.m_bShowSplash, c.splash) << what;
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded) << what;
        EXPECT_EQ(info.m_bRunAutomated, c.automated) << what;
    }
}

TEST(CommandLineTest, EachArgumentReachesParseParamWithoutItsSign) {
    CWinApp app("CommandLine");
    char* argv[] = {const_cast<char*>("Hoopdesk"), const_cast<char*>("/nologo"), const_cast<char*>("-x"),
                    const_cast<char*>("/home/anna/rose.pes")};
    app.SetCommandLine(4, argv);
    EXPECT_STREQ(app.m_lpCmdLine, "/nologo -x /home/anna/rose.pes");
    EXPECT_STREQ(app.m_pszExeName, "Hoopdesk");
    RecordingInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_seen, (std::vector<std::string>{"flag nologo", "flag x", "/home/anna/rose.pes (last)"}));
}

} // namespace
