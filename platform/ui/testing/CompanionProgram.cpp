#include "platform/ui/testing/CompanionProgram.h"

#include "platform/framework/Messages.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/Wnd.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace UiTest {

CompanionProgram::~CompanionProgram() {
    // A positive m_pid means a child not yet collected. SIGKILL cannot be caught, so the blocking
    // waitpid comes to an end, and it leaves no zombie behind.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

namespace {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code error;
    // The link names the running executable, so its neighbours are found whatever the current
    // directory is.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

// A word of a shell script, quoted so that the shell reads it as it is.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        // A single quote cannot stand inside single quotes, so the word is closed, an escaped
        // quote added and the word reopened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace

bool CompanionProgram::Start(const std::string& program, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) {
    if (m_pid > 0)
        return false;
    const fs::path path = program.rfind('/', 0) == 0 ? fs::path(program) : ProgramFolder() / program;
    if (path.empty())
        return false;
    std::vector<std::string> words{path.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, which must stay unchanged until the spawn;
    // the null at the end marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The session's environment, with the entries given in place of those of the same name.
    std::vector<std::string> entries(environment);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // The '=' is part of the comparison, so a given HOME2=x does not replace HOME: the first
        // five characters are HOME2 against HOME=.
        for (const std::string& given : environment)
            replaced |= given.compare(0, name.size() + 1, name + "=") == 0;
        if (!replaced)
            entries.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : entries)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return false;
    // Kept only after a successful spawn, so a failed Start leaves the object free for another
    // try.
    m_pid = pid;
    return true;
}

bool CompanionProgram::WaitForFile(const std::string& path, int milliseconds) const {
    return WaitFor([&] { return std::filesystem::exists(path); }, milliseconds);
}

int CompanionProgram::WaitForExit(int milliseconds) {
    if (m_pid <= 0)
        return -1;
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child runs and its pid once it has ended, which also
    // collects it and fills status.
    const bool ended = WaitFor([&] { return ::waitpid(m_pid, &status, WNOHANG) == m_pid; }, milliseconds);
    if (!ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, &status, 0);
    }
    // Once collected, the number may be given to another process, so it is forgotten before the
    // destructor could signal it; Start may then be used again.
    m_pid = 0;
    // A child that was killed here or ended by a signal gives -1, the same as no child at all.
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int CompanionProgram::CloseMainWindowAndWait(LPCTSTR className, int milliseconds) {
    if (m_pid <= 0)
        return -1;
    // The class is claimed before the frame is made: until the main window exists the close finds
    // no one to take it and is answered 0.
    const bool closing = WaitFor(
        [&] {
            // Looked up anew on each try, since the program can be found only once it has a main
            // window. The answer 1 means that the close was posted there, not that the window has
            // closed.
            const HWND window = ::FindWindow(className, nullptr);
            return window && ::SendMessage(window, WM_CLOSE, 0, 0) == 1;
        },
        milliseconds);
    if (!closing) {
        // Allows no further time: the child is killed unless it has already ended.
        WaitForExit(0);
        return -1;
    }
    return WaitForExit(milliseconds);
}

// Lines count from 0; a missing file or line reads as empty, just like an empty line.
std::string CompanionLine(const std::string& path, int index) {
    std::ifstream in(path);
    std::string line;
    for (int i = 0; i <= index; ++i)
        if (!std::getline(in, line))
            return std::string();
    return line;
}

// On Linux this clock is common to all processes of the machine, so times noted by a companion and
// by the test can be compared.
long long SteadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

PeerSession PeerSessionOf(const std::string& testProgram, const std::string& test,
                          const std::string& sessionFolder) {
    PeerSession peer;
    // The disabled tests are let in so that a test kept out of ordinary runs can serve as the
    // peer, picked by the filter.
    peer.command = {(ProgramFolder() / testProgram).string(), "--gtest_also_run_disabled_tests",
                    "--gtest_filter=" + test};
    peer.environment = {"SESSION_SHARED_HOME=" + sessionFolder, "SESSION_COMPANION=1"};
    return peer;
}

std::string CompanionFolder() {
    const char* companion = std::getenv("SESSION_COMPANION");
    const char* folder = std::getenv("SESSION_SHARED_HOME");
    return companion && *companion && folder ? std::string(folder) : std::string();
}

std::vector<std::string> CompanionStartArguments() {
    std::vector<std::string> words;
    if (const char* given = std::getenv("SESSION_STARTED_WITH")) {
        // The script joins its arguments with spaces, so they are split at white space here; one
        // that held a space comes back as two words.
        std::istringstream in(given);
        for (std::string word; in >> word;)
            words.push_back(word);
    }
    return words;
}

// Both folder names are set only at the very end, so they stay empty when the folders or the
// product file cannot be written.
SessionInstall::SessionInstall(const std::string& sessionFolder, const std::vector<StandIn>& standIns) {
    const fs::path programs = ProgramFolder();
    const fs::path install = fs::path(sessionFolder) / "install";
    const fs::path product = fs::path(sessionFolder) / "product";
    std::error_code error;
    fs::create_directories(install, error);
    fs::create_directories(product, error);
    if (error || programs.empty())
        return;
    auto standInOf = [&](const std::string& name) -> const StandIn* {
        for (const StandIn& standIn : standIns)
            if (standIn.program == name)
                return &standIn;
        return nullptr;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(programs, error)) {
        const std::string name = entry.path().filename().string();
        if (!standInOf(name))
            fs::create_symlink(entry.path(), install / name, error);
    }
    for (const StandIn& standIn : standIns) {
        const fs::path script = install / standIn.program;
        const fs::path exit = install / (standIn.program + ".exit");
        std::ofstream out(script);
        out << "#!/bin/sh\n# " << standIn.program << " for a session: its stand-in runs in its place.\n";
        out << "SESSION_STARTED_WITH=\"$*\"\nexport SESSION_STARTED_WITH\n";
        for (const std::string& entry : standIn.run.environment) {
            const std::string name = entry.substr(0, entry.find('='));
            // Each entry must contain an '=': the value starts one past the name, and without it
            // substr would throw.
            out << name << "=" << Quoted(entry.substr(name.size() + 1)) << "\nexport " << name << "\n";
        }
        for (const std::string& word : standIn.run.command)
            out << Quoted(word) << " ";
        out << "\"$@\"\n";
        // Written under another name and then renamed, so that a reader finds either no status or
        // a whole one.
        out << "echo $? > " << Quoted(exit.string() + ".part") << " && mv " << Quoted(exit.string() + ".part")
            << " " << Quoted(exit.string()) << "\n";
        // Closed before anything runs it: the text must be written out, and Linux refuses to run a
        // file that is open for writing.
        out.close();
        fs::permissions(script, fs::perms::owner_all, error);
    }
    // The product file: the build's, with the installation named in every edition's section.
    std::ifstream in(programs / "product.ini");
    std::ofstream out(product / "product.ini");
    for (std::string line; std::getline(in, line);) {
        out << line << "\n";
        // The line goes straight after each section heading, ahead of the section's own entries.
        if (!line.empty() && line.front() == '[')
            out << "TargetDir=" << install.string() << "\n";
    }
    if (!out)
        return;
    m_strFolder = install.string();
    m_strProductFolder = product.string();
}

int SessionInstall::ExitStatus(const std::string& program) const {
    std::ifstream in(m_strFolder + "/" + program + ".exit");
    int status = -1;
    if (!(in >> status))
        return -1;
    return status;
}

int SessionInstall::WaitForExit(const std::string& program, int milliseconds) const {
    int status = -1;
    // A shell's status lies between 0 and 255, so -1 can stand for a program that has not ended
    // yet, and it is what a time-out returns.
    WaitFor([&] { return (status = ExitStatus(program)) != -1; }, milliseconds);
    return status;
}

} // namespace UiTest
