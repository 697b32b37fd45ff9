// The font maker's scripted user sessions: Glyphwright itself (its application object, InitInstance
// to the shown frame, its document, view and ribbon) started headless in folders of its own and
// driven as a user drives it: ribbon commands, the open and save dialogs, the mouse and the wheel
// on the view, keys.
#pragma once

#include "platform/ui/testing/ProgramSession.h"

#include "platform/core/base/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGlyphwrightApp;
class CMainFrame;
class CGlyphwrightView;
class CGlyphwrightDoc;

class CGlyphSession : public UiTest::ProgramSession {
public:
    explicit CGlyphSession(std::string name);
    CGlyphSession(std::string name, const std::string& sharedFolder);
    ~CGlyphSession() override;

    bool Start(const std::vector<std::string>& arguments = {});
    // The program starts without its splash and the second it pauses for, unless a script looks
    // at the splash.
    void ShowSplash(bool show) { m_bShowSplash = show; }
    void Stop();

    CGlyphwrightApp* App() const { return m_pApp.get(); }
    CMainFrame* Frame() const;
    CGlyphwrightView* View() const;
    CGlyphwrightDoc* Doc() const;

    // The letter made current as the user makes it: the letter control on the ribbon opens the
    // letter popup, and the letter's cell is clicked there.
    void PickLetter(WORD code);

protected:
    std::string DescribeState() override;

private:
    bool m_bShowSplash = false;
    std::unique_ptr<CGlyphwrightApp> m_pApp;
};
