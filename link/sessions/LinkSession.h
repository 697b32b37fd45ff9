// The link program's scripted user sessions: Hoopcast itself (its application object, InitInstance
// to the shown window, its station polling the link folders) started headless in folders of its
// own, with a folder of simulated machines named by MACHINE_SIMULATOR_FOLDER, and driven as a
// user drives it: rows of the queue clicked, its buttons pressed, its dialogs answered. The
// editor that queues the designs runs beside it as a program of its own (RunEditor), in the same
// folders, so the two meet only through the link folders and the talk between programs.
#pragma once

#include "platform/ui/testing/ProgramSession.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CHoopcastApp;
struct CStationConfig;
class CLinkFrame;
class CLinkPanel;

class CLinkSession : public UiTest::ProgramSession {
public:
    explicit CLinkSession(std::string name);
    ~CLinkSession() override;

    bool Start();
    void Stop();
    // What the test puts into the program's station before the start: its clocks, a machine's
    // faults (no user path: the time of day and a drive's failures come from outside the program).
    void SetStationHooks(std::function<void(CStationConfig&)> hooks) { m_StationHooks = std::move(hooks); }

    CHoopcastApp* App() const { return m_pApp.get(); }
    CLinkFrame* Frame() const;
    CLinkPanel* Panel() const;

    // ---- The simulated machines: the letter folders "E" to "N" of the simulator folder.
    std::string SimulatorFolder() const { return Folder() + "/machines"; }
    std::string MachineRoot(char letter) const { return SimulatorFolder() + "/" + std::string(1, letter); }
    // The machine is ready: its status file of that many bytes (76 is the least a machine writes).
    void MakeMachineReady(char letter, int statusBytes = 76);
    // The design files in the machine's root, in name order.
    std::vector<std::string> DesignsOn(char letter) const;

    // ---- The link folders (the program's edition's), with their "/".
    std::string LinkRoot() const;
    std::string QueueFolder(char letter) const;
    std::string DistributorFolder() const { return LinkRoot() + "Distributor/"; }
    static std::vector<std::string> ListOf(const std::string& folder);
    static std::vector<std::string> DesignsIn(const std::string& folder);

    // ---- The window. The queue as it shows it: folder, design, size and state of each row.
    std::vector<std::array<std::string, 4>> ShownQueue() const;
    // The row that shows the design with a state that starts so; -1 when none.
    int ShownRow(const std::string& design, const std::string& stateStart = "") const;
    std::string ShownPrompt() const;
    // A click on the row, as the user gives it (Ctrl adds it to the selection).
    void ClickRow(int row, bool add = false);

    // ---- The editor in a program of its own (HoopcastEditorRunner beside the tests): started in
    // these folders, it draws a rectangle and sends it to the link program sends times (command
    // 8298), then closes. While it runs, this program keeps serving (the editor starts Hoopcast,
    // which finds this one) and whileRunning is called every 20 ms. true when it ran without a
    // failure.
    bool RunEditor(int sends, const std::function<void()>& whileRunning = {});
    // When the editor's send number n (from 1) had queued its design: milliseconds of the steady
    // clock that every process of the machine shares (NowMs); -1 when it did not.
    long long EditorSentAt(int n) const;
    static long long NowMs();

protected:
    std::string DescribeState() override;

private:
    std::function<void(CStationConfig&)> m_StationHooks;
    std::unique_ptr<CHoopcastApp> m_pApp;
    std::string m_strPreviousSimulator;
    bool m_bHadSimulator = false;
};
