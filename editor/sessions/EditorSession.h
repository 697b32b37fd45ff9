// The editor's scripted user sessions: the program itself (its application object with the
// editor's assembly, InitInstance to the shown frame, its document, view, frame, ribbon, panes
// and tools) started headless in folders of its own and driven as a user drives it. Steps name
// points of the design (tenths of a millimetre, the page centred at 1000, 1000); the session
// turns them into points of the view's window as it shows the design then.
#pragma once

#include "platform/ui/testing/ProgramSession.h"

#include "platform/core/base/Rect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEmbObj;
class CHoopdeskApp;
class CHoopdeskDoc;
class CHoopdeskView;
class CMainFrame;
class CObList;
struct CEditorParts;

class CEditorSession : public UiTest::ProgramSession {
public:
    explicit CEditorSession(std::string name);
    // The editor in the folders of another program's session (ProgramSession's shared form).
    CEditorSession(std::string name, const std::string& sharedFolder);
    ~CEditorSession() override;

    // Starts the editor. A returning user's start unless firstStart: the start-up wizard was
    // switched off on an earlier start. The splash, which only waits, is left out. changeParts
    // changes the assembly's parts first (a simulated device in place of the machine's).
    // prepareApp sets up the application object before it starts (another edition's resource
    // library, the update check's manifest source).
    bool Start(bool firstStart = false, const std::vector<std::string>& arguments = {},
               const std::function<void(CEditorParts&)>& changeParts = {},
               const std::function<void(CHoopdeskApp&)>& prepareApp = {});
    // Closes the editor (its questions answered No) and ends it.
    void Stop();

    CHoopdeskApp* App() const { return m_pApp.get(); }
    CMainFrame* Frame() const;
    CHoopdeskView* View() const;
    CHoopdeskDoc* Document() const;

    // ---- The view, at points of the design.
    CPoint ToView(CPoint design) const;
    void PressAt(CPoint design, UiTest::Button button = UiTest::Button::Left, UINT keys = 0);
    void ReleaseAt(CPoint design, UiTest::Button button = UiTest::Button::Left, UINT keys = 0);
    void ClickAt(CPoint design, UiTest::Button button = UiTest::Button::Left, UINT keys = 0);
    void DoubleClickAt(CPoint design, UiTest::Button button = UiTest::Button::Left, UINT keys = 0);
    void MoveTo(CPoint design, UINT buttons = 0);
    void DragOnView(CPoint from, CPoint to, int steps = 8, UINT keys = 0);
    // A key to the view, which has the keyboard focus (the user's last click went to it).
    void KeyOnView(UINT virtualKey, UINT modifiers = 0);
    // Letters typed into the text pane's input, which a text tool's click gives the keyboard focus
    // (on a window system that tells of the focus a moment later, the keys wait for it).
    void TypeText(const char* text);
    // The view zoomed out with the wheel, Ctrl held, over its middle, a notch at a time, until
    // the design rectangle shows whole in the view.
    void ShowOnView(const CRect& design);
    // The view's scroll bar clicked as the user scrolls, times clicks: bar SB_HORZ or SB_VERT;
    // code SB_LINEUP or SB_LINEDOWN (SB_LINELEFT, SB_LINERIGHT) an arrow, SB_PAGEUP or
    // SB_PAGEDOWN the bar beside the thumb.
    void ClickViewScrollBar(int bar, UINT code, int times = 1);
    // Whether the view shows the whole design rectangle on the screen.
    bool ShowsOnView(const CRect& design) const;
    // The pane brought to the front as the user does it: its tab clicked in the tab group it
    // shares with other panes; a pane that shows already is left as it is.
    void ShowPane(CWnd* pane);

    // ---- What the document and the view hold.
    int ObjectCount() const;
    // The object at the index of the design's drawing order; null past the end.
    CEmbObj* Object(int index) const;
    const CObList* Selection() const;
    int SelectionCount() const;
    int CurrentTool() const;
    // The colour a thread id is drawn in.
    COLORREF ThreadColor(unsigned id) const;

    // ---- The view's picture: the pixels inside a design rectangle whose colour lies within the
    // tolerance (per channel) of the colour.
    int CountPixels(const CRect& design, COLORREF color, int tolerance = 48) const;
    int CountPixels(const QImage& picture, const CRect& design, COLORREF color, int tolerance = 48) const;
    // The view's rectangle of a design rectangle.
    CRect ToView(const CRect& design) const;

protected:
    std::string DescribeState() override;

private:
    std::unique_ptr<CHoopdeskApp> m_pApp;
};
