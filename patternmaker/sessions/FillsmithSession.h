// The pattern maker's scripted user sessions: Fillsmith itself (its application object, InitInstance
// to the shown frame, its document, view and ribbon) started headless in folders of its own and
// driven as a user drives it: ribbon commands, the open and save dialogs, the mouse on the view,
// keys.
#pragma once

#include "platform/ui/testing/ProgramSession.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFillsmithApp;
class CMainFrame;
class CFillsmithView;
class CFillsmithDoc;

class CFillsmithSession : public UiTest::ProgramSession {
public:
    explicit CFillsmithSession(std::string name);
    CFillsmithSession(std::string name, const std::string& sharedFolder);
    ~CFillsmithSession() override;

    bool Start(const std::vector<std::string>& arguments = {});
    // The program starts without its splash and the second it pauses for, unless a script looks
    // at the splash.
    void ShowSplash(bool show) { m_bShowSplash = show; }
    void Stop();

    CFillsmithApp* App() const { return m_pApp.get(); }
    CMainFrame* Frame() const;
    CFillsmithView* View() const;
    CFillsmithDoc* Doc() const;


protected:
    std::string DescribeState() override;

private:
    bool m_bShowSplash = false;
    std::unique_ptr<CFillsmithApp> m_pApp;
};
