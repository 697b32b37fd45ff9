// The tracing program's scripted user sessions: Traceforge itself (its application object,
// InitInstance to the shown frame, its document, view and ribbon) started headless in folders of
// its own and driven as a user drives it: ribbon commands, the open and save dialogs, strokes and
// the wheel on the view, the program's questions answered.
#pragma once

#include "platform/ui/testing/ProgramSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CTraceforgeApp;
class CMainFrame;
class CTraceforgeView;
class CTraceforgeDoc;

class CForgeSession : public UiTest::ProgramSession {
public:
    explicit CForgeSession(std::string name);
    // A session in the folders of another (a restart of the same user's program).
    CForgeSession(std::string name, const std::string& sharedFolder);
    ~CForgeSession() override;

    // A start without arguments shows the start-up wizard: the session cancels it unless the
    // script answers it itself (AnswerWizard(false) and its own OnNextDialog before Start).
    bool Start(const std::vector<std::string>& arguments = {});
    void AnswerWizard(bool cancel) { m_bCancelWizard = cancel; }
    // The program starts without its splash and the second it pauses for, unless a script looks
    // at the splash.
    void ShowSplash(bool show) { m_bShowSplash = show; }
    // Where the program's product file lies (its installation's folder): a session's own
    // installation (UiTest::SessionInstall) in place of the build's folder.
    void UseProductFolder(const std::string& folder) { m_strProductFolder = folder; }
    void Stop();

    CTraceforgeApp* App() const { return m_pApp.get(); }
    CMainFrame* Frame() const;
    CTraceforgeView* View() const;
    CTraceforgeDoc* Doc() const;
    int Stage() const;

    // Save As answered with the path.
    void SaveAsThroughDialog(const std::string& path);

protected:
    std::string DescribeState() override;

private:
    std::unique_ptr<CTraceforgeApp> m_pApp;
    bool m_bCancelWizard = true;
    bool m_bShowSplash = false;
    std::string m_strProductFolder;
};
