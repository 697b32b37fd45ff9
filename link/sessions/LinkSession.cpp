/*
 * Runs the link program inside the test process, in a session folder of its own, and reads back
 * what it did from the window and the disk. The constructor points the simulator variable at that
 * folder, Start builds the application object and hands it to the base session, and Stop and the
 * destructor undo both. The window readers go from application to frame to panel and give empty
 * results while there is none. RunEditor starts a second process in the same folder and keeps this
 * one working until that ends.
 */
#include "link/sessions/LinkSession.h"

#include "link/app/HoopcastApp.h"
#include "link/app/HoopcastIds.h"
#include "link/app/LinkFrame.h"
#include "link/app/LinkPanel.h"

#include "editor/model/io/drives/MachineDrives.h"
#include "editor/model/io/linkfolders/LinkFolders.h"

#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/Keys.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Lets callers pass a folder with or without its last slash: "a/b" and "a/b/" both give "a/b/".
// The test for empty keeps back() off an empty string.
std::string Slashed(const std::string& folder) {
    return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

} // namespace

// The variable belongs to the whole process, so its old value is kept for the destructor; the flag
// tells a variable that was set but empty from one that was not set. The editor inherits the new
// value through environ.
CLinkSession::CLinkSession(std::string name) : UiTest::ProgramSession(std::move(name)) {
    if (const char* old = std::getenv(MachineSimulatorVariable)) {
        m_bHadSimulator = true;
        m_strPreviousSimulator = old;
    }
    ::mkdir(SimulatorFolder().c_str(), 0700);
    ::setenv(MachineSimulatorVariable, SimulatorFolder().c_str(), 1);
}

// The program is stopped before the variable is put back, so it does not run on with another
// simulator folder.
CLinkSession::~CLinkSession() {
    Stop();
    if (m_bHadSimulator)
        ::setenv(MachineSimulatorVariable, m_strPreviousSimulator.c_str(), 1);
    else
        ::unsetenv(MachineSimulatorVariable);
}

bool CLinkSession::Start() {
    m_pApp = std::make_unique<CHoopcastApp>();
    if (m_StationHooks)
        m_pApp->SetStationHooks(m_StationHooks);
    SetPictureWindow([this]() -> CWnd* { return Frame(); });
    return ProgramSession::Start(*m_pApp);
}

// The base session was given a reference to the application, so it stops before the object is
// destroyed. A test may call this itself; the destructor then calls it a second time.
void CLinkSession::Stop() {
    ProgramSession::Stop();
    m_pApp.reset();
}

CLinkFrame* CLinkSession::Frame() const {
    return m_pApp ? m_pApp->Frame() : nullptr;
}

CLinkPanel* CLinkSession::Panel() const {
    CLinkFrame* frame = Frame();
    return frame ? &frame->Panel() : nullptr;
}

// Replaces a status file that is already there with one of zero bytes. The stream is a temporary,
// so the file is closed when the statement ends.
void CLinkSession::MakeMachineReady(char letter, int statusBytes) {
    fs::create_directories(MachineRoot(letter));
    std::ofstream(MachineRoot(letter) + "/" + MachineStatusFileName, std::ios::binary)
        << std::string(std::size_t(statusBytes), '\0');
}

std::vector<std::string> CLinkSession::DesignsIn(const std::string& folder) {
    CStringArray names;
    ListDesignFiles(CString(Slashed(folder).c_str()), "*.PE?", names);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].Std());
    // Tests compare whole lists, so the order must be fixed. It goes by characters, not numbers:
    // "x(10).PES" comes before "x(2).PES".
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> CLinkSession::DesignsOn(char letter) const {
    return DesignsIn(MachineRoot(letter));
}

std::string CLinkSession::LinkRoot() const {
    return m_pApp ? m_pApp->LinkRoot().Std() : std::string();
}

// Needs a started program: without one LinkRoot is empty and the result is a relative path.
std::string CLinkSession::QueueFolder(char letter) const {
    return LinkRoot() + SimulatedMachineFolderName(TCHAR(letter)).Std() + "/";
}

// Keeps the order of the list file, unlike DesignsIn, which sorts.
std::vector<std::string> CLinkSession::ListOf(const std::string& folder) {
    CStringArray names;
    ReadFileList(CString(Slashed(folder).c_str()), names);
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.push_back(names[i].Std());
    return out;
}

std::vector<std::array<std::string, 4>> CLinkSession::ShownQueue() const {
    std::vector<std::array<std::string, 4>> rows;
    CLinkPanel* panel = Panel();
    if (!panel)
        return rows;
    CListCtrl& list = panel->QueueList();
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back({list.GetItemText(i, 0).Std(), list.GetItemText(i, 1).Std(), list.GetItemText(i, 2).Std(),
                        list.GetItemText(i, 3).Std()});
    return rows;
}

// Gives the first match from the top. The state needs only to begin with the text, so "Sent to
// 1234567891" also finds "Sent to 1234567891 as rose.PES", and an empty text finds any state.
int CLinkSession::ShownRow(const std::string& design, const std::string& stateStart) const {
    const auto rows = ShownQueue();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i][1] == design && rows[i][3].rfind(stateStart, 0) == 0)
            return int(i);
    return -1;
}

std::string CLinkSession::ShownPrompt() const {
    CLinkPanel* panel = Panel();
    if (!panel)
        return std::string();
    CString text;
    panel->GetDlgItemText(HoopcastIds::PromptText, text);
    return text.Std();
}

void CLinkSession::ClickRow(int row, bool add) {
    CLinkPanel* panel = Panel();
    if (!Check(panel != nullptr, "the window has no queue"))
        return;
    CListCtrl& list = panel->QueueList();
    CRect item;
    if (!Check(list.GetItemRect(row, &item, LVIR_LABEL) != FALSE, "the queue shows no row " + std::to_string(row)))
        return;
    Click(&list, item.CenterPoint(), UiTest::Button::Left, add ? MK_CONTROL : 0);
}

bool CLinkSession::RunEditor(int sends, const std::function<void()>& whileRunning) {
    const std::string runner = ProgramBeside("HoopcastEditorRunner");
    std::vector<std::string> words{runner, "--folder", Folder(), "--sends", std::to_string(sends)};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    // posix_spawn reads the arguments up to this null. The pointers lead into words, which must
    // stay unchanged until the spawn.
    argv.push_back(nullptr);
    pid_t editor = 0;
    if (!Check(::posix_spawn(&editor, runner.c_str(), nullptr, nullptr, argv.data(), environ) == 0,
               "the editor could not be started (" + runner + ")"))
        return false;
    // This program serves while the editor runs: its window, the talk with the programs the
    // editor starts, its sends.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    for (;;) {
        // Gives 0 while the editor runs and its id once it has ended, without blocking, so the
        // loop can go on serving.
        const pid_t done = ::waitpid(editor, &status, WNOHANG);
        if (done == editor)
            break;
        // The limit covers the whole run with all its sends. After the kill, the blocking wait
        // collects the process.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(editor, SIGKILL);
            ::waitpid(editor, &status, 0);
            Fail("the editor did not end");
            return false;
        }
        UiTest::Wait(20);
        if (whileRunning)
            whileRunning();
    }
    // An editor ended by a signal has no exit code and is reported as -1.
    return Check(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 "the editor's session failed (exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
}

long long CLinkSession::NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Each run numbers its sends from 1 and overwrites the notes of the run before, so read them
// before the next RunEditor.
long long CLinkSession::EditorSentAt(int n) const {
    std::ifstream in(Folder() + "/editor-sent-" + std::to_string(n));
    long long at = -1;
    return in >> at ? at : -1;
}

std::string CLinkSession::DescribeState() {
    std::string state = "queue:";
    for (const auto& row : ShownQueue())
        state += "\n  " + row[0] + " | " + row[1] + " | " + row[2] + " | " + row[3];
    state += "\nprompt: " + ShownPrompt();
    return state;
}
