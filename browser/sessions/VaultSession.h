// The design browser's scripted user sessions: Designvault itself (its application object,
// InitInstance to the shown frame, its tree, list and thumbnail grid) started headless in folders
// of its own, and driven as a user drives it: tree items clicked, column headers clicked, cells of
// the grid clicked with Ctrl and Shift, bands drawn, commands given, dialogs answered.
#pragma once

#include "platform/ui/testing/ProgramSession.h"
#include "platform/ui/messages/ControlMessages.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CDesignvaultApp;
struct FrameParts;
class CMainFrame;
class CLeftView;
class CDesignListView;
class CThumbView;

class CVaultSession : public UiTest::ProgramSession {
public:
    explicit CVaultSession(std::string name);
    ~CVaultSession() override;

    // Starts the browser; its default design folder is designFolder when given. configure may
    // set what comes from outside the program (the card writer on its bus) before the start.
    bool Start(const std::string& designFolder = std::string(),
               const std::function<void(FrameParts&)>& configure = {});
    void Stop();
    // The program starts without its splash and the time it pauses for, unless a script looks
    // at the splash.
    void ShowSplash(bool show) { m_bShowSplash = show; }
    // Where the program's product file lies (its installation's folder): a session's own
    // installation (UiTest::SessionInstall) in place of the build's folder.
    void UseProductFolder(const std::string& folder) { m_strProductFolder = folder; }

    CDesignvaultApp* App() const { return m_pApp.get(); }
    CMainFrame* Frame() const;
    CLeftView* Tree() const;
    CDesignListView* List() const;
    CThumbView* Thumbs() const;

    // The rows as the list shows them: each row's texts by column key (1 name ... 9 notes).
    std::vector<std::vector<std::string>> Rows() const;
    std::vector<std::string> Column(int key) const;
    // A click on the list's header over the column at its position.
    void ClickColumnHeader(int column);
    // A click on the tree item (its text's middle).
    void ClickTreeItem(HTREEITEM item);
    // The centre of a cell of the grid.
    CPoint CellCentre(int index) const;
    // The tip that shows while the pointer rests on a control of the dialog (or panel).
    std::string TipOver(CWnd& dialog, int control);

protected:
    std::string DescribeState() override;

private:
    bool m_bShowSplash = false;
    std::string m_strProductFolder;
    std::unique_ptr<CDesignvaultApp> m_pApp;
};
