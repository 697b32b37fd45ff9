// The command line another program or a user gives: any bytes, in any number of arguments,
// become the arguments as texts, the file to open (one of them, never an empty one) and the
// switches, without a fault.
#include "fuzz/support/FuzzCheck.h"

#include "fuzz/layouts/CommandLineLayout.h"

#include "platform/ui/app/WinApp.h"

#include <cstdint>
#include <string>
#include <vector>

int FuzzCommandLine(const uint8_t* data, size_t size) {
    // The arguments, each ended by the zero byte; what follows the last one is one more.
    std::vector<std::string> args;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find(CommandLineLayout::kEnd, at);
        if (end == std::string_view::npos)
            end = bytes.size();
        args.emplace_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    std::vector<char*> argv{const_cast<char*>(CommandLineLayout::kProgram)};
    for (std::string& arg : args)
        argv.push_back(arg.data());

    CWinApp app("Fuzz");
    app.SetCommandLine(int(argv.size()), argv.data());
    FUZZ_CHECK(app.GetArguments().size() == args.size());
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen) {
        FUZZ_CHECK(!info.m_strFileName.IsEmpty());
        bool among = false;
        for (const CString& arg : app.GetArguments())
            among = among || arg == info.m_strFileName;
        FUZZ_CHECK(among);
    } else {
        FUZZ_CHECK(info.m_nShellCommand == CCommandLineInfo::FileNew && info.m_strFileName.IsEmpty());
    }
    return 0;
}
