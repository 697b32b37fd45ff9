// Scripted user sessions: a program's real application object started the way its main starts
// it (InitInstance to the shown frame), in a home, settings and documents folder of its own,
// driven by the steps a user takes and read back through what it shows and writes. Every step is
// a person's: the mouse at a point of the screen where the window shows what is clicked (Hand.h),
// keys to the window that has the focus, a command by its button on the ribbon (opening the tab,
// the application menu or a button's menu on the way) or its key, the buttons of dialogs and
// message boxes clicked on the screen. A click on a point that another window covers fails with
// that window's name. The program ends through its own exit. Each program builds its own session
// on this one (the editor's is editor/sessions/EditorSession.h).
//
// A session reports through its reporter (the tests: a test failure; the benchmarks: an error).
// Every failure names the step it happened in and what was on the screen: the picture window's
// picture (the editor's view) and the main window's are saved to the output folder and named in
// the report. Message boxes are answered by the session: one that the script did not expect is a
// failure, and so is an internal fault of a message handler (HandlerFaults.h).
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/UiTypes.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFrameWnd;
class CMFCRibbonBar;
class CMFCRibbonBaseElement;
class CWinApp;
class CWnd;
class QMenu;
class QPoint;
class QScrollBar;
class QTemporaryDir;

namespace UiTest {

class ProgramSession {
public:
    // name: the session's name in reports and picture files.
    explicit ProgramSession(std::string name);
    // A session in the folders of another program's session (its Folder()), which that session
    // made and removes: two programs of the suite, each in a process of its own, share the home,
    // the data folder (their link folders) and the settings as one user's programs do.
    ProgramSession(std::string name, const std::string& sharedFolder);
    virtual ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // ---- Failures. The reporter hears each failure's full text; without one they go to stderr.
    void SetReporter(std::function<void(const std::string& message)> reporter);
    // Reports a failure in the current step, with the pictures of the screen saved.
    void Fail(const std::string& what);
    int FailureCount() const { return m_nFailures; }
    // The failures the action reports, taken instead of reported: for a session that checks
    // that a step fails as it must (a click on a covered control).
    std::vector<std::string> FailuresOf(const std::function<void()>& action);
    // Checks a condition of the current step: a failure with the text when it does not hold.
    bool Check(bool condition, const std::string& what);

    // ---- The session's folders: HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, the documents folder and
    // the settings store point into one temporary folder (or the shared one) while the session
    // lives.
    std::string Folder() const;
    std::string HomeFolder() const { return Folder() + "/home"; }
    std::string DocumentsFolder() const { return HomeFolder() + "/Documents"; }
    // Where pictures go: $SESSION_OUTPUT_DIR, else "session-output" in the working folder.
    std::string OutputFolder() const;

    // ---- The program. The application object is the caller's (made with the program's own
    // parts); Start runs its InitInstance with the arguments and handles what the start posted.
    bool Start(CWinApp& app, const std::vector<std::string>& arguments = {});
    // Ends the program as its user does, through its own exit (File > Exit, else the main window's
    // close box), its questions answered No; the program's end (ExitInstance) follows, as its
    // message loop's would. Nothing when the session has ended it already.
    void Stop();
    // Whether the program has ended (its main window is gone); the end is taken as the message
    // loop takes it.
    bool HasEnded();
    CWinApp* App() const { return m_pApp; }
    CFrameWnd* MainFrame() const;

    // ---- Steps. A step runs the action, then what it posted; failures inside it name it.
    void Step(const std::string& what, const std::function<void()>& action);
    const std::string& CurrentStep() const { return m_strStep; }
    // Each step's picture of the screen is kept in the output folder (a session on a real X
    // server, for a reviewer); SESSION_KEEP_STEP_PICTURES=1 switches it on too.
    void KeepStepPictures(bool keep) { m_bKeepStepPictures = keep; }
    // Handles what is waiting, with the idle processing.
    void Settle();

    // ---- Commands, as the user gives them: the element on the ribbon that bears the command is
    // clicked where the screen shows it (its tab, the application menu, a folded panel or the
    // menus of buttons opened on the way), else its button on the status bar, a toolbar or in
    // the menu bar; a command without one is given by its key. A command that its update
    // handler disables is a failure (the user could not give it), and so is one
    // that the program offers no way to.
    bool IsCommandEnabled(UINT id);
    void Command(UINT id);
    // What the tip of a greyed command of the ribbon says below its name, the mouse resting on
    // the element shown; a command shown but not greyed is a failure. The mouse then moves off.
    std::string GreyedRibbonTip(CMFCRibbonBar& bar, UINT command);
    // Whether the program offers the command anywhere a user can give it: a ribbon element
    // (whatever tab or menu it is in), a button of the status bar, a toolbar button, a menu item
    // or a key.
    bool Offers(UINT id);
    // The command of the ribbon element whose label (without its key marks "&") is the text: in
    // the categories, the application menu and the quick-access toolbar; 0 when none bears it.
    UINT RibbonCommandId(const std::string& label);
    void RibbonCommand(const std::string& label);
    // An item of a gallery or of a combo box on the ribbon: the gallery or the list dropped down
    // and the item clicked; a gallery or combo that is disabled, or an item it does not hold, is
    // a failure.
    void ChooseGalleryItem(UINT galleryId, int index);
    void ChooseComboItem(UINT comboId, const std::string& item);
    // A slider on the ribbon moved to the position as the user moves it: a click on its channel
    // where the position lies, then its step buttons for what the click missed by, a click a step. A disabled slider, or one that does not come to the
    // position, is a failure.
    void MoveRibbonSlider(UINT sliderId, int position);
    // The text of the item a ribbon combo box shows; empty when it shows none.
    std::string ComboText(UINT comboId);

    // ---- The mouse on a window, at points of its client area as the screen shows them: a point
    // that shows another window is a failure naming it.
    void Press(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
    void Release(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
    void Click(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
    void DoubleClick(CWnd* window, CPoint point, Button button = Button::Left, UINT keys = 0);
    void Move(CWnd* window, CPoint point, UINT buttons = 0);
    // Press, moves in steps along the line, release.
    void Drag(CWnd* window, CPoint from, CPoint to, int steps = 8, Button button = Button::Left, UINT keys = 0);
    // The wheel turned over the point (120 a notch).
    void Wheel(CWnd* window, CPoint point, int delta, UINT keys = 0);
    // ---- Keys, to the window that has the keyboard focus. Key and Type check first that the
    // focus is in the window they name (a failure naming where it is).
    void Key(CWnd* window, UINT virtualKey, UINT modifiers = 0);
    void Type(CWnd* window, const char* text);
    void KeyToFocus(UINT virtualKey, UINT modifiers = 0);
    void TypeToFocus(const char* text);
    // A key held down: its press, the keyboard's repeats, its release.
    void KeyHeld(UINT virtualKey, int repeats, UINT modifiers = 0);
    // The close box of the top-level window the window is in: the window system's close request.
    void CloseBox(CWnd* window);
    // The top-level window sized by the user dragging its frame's corner: the window manager's
    // resize to the outer size (the window's own limits apply).
    void ResizeByFrame(CWnd* window, CSize size);

    // ---- Dialogs. The action runs once the next modal window is up, while its modal loop runs;
    // the step that opens it comes after. A dialog still open a while after the action is
    // cancelled, and the step fails; so does a step that showed no dialog.
    void OnNextDialog(std::function<void(CWnd& dialog)> action);
    // The innermost modal window, null when none is up.
    static CWnd* ModalWindow();
    // The control clicked in the middle of the part of it that shows; a missing, hidden, disabled
    // or covered control is a failure.
    void ClickControl(CWnd& window, int controlId);
    // A click at a point of the control's client area (a cell of a drawing area).
    void ClickControlAt(CWnd& window, int controlId, CPoint point);
    // The row of a list control whose first column reads text clicked (or double-clicked) on its
    // label, as the user picks a file in a file dialog's list; FALSE, and a failure, when no row
    // reads it.
    bool ClickListRow(CWnd& window, int listId, const std::string& text, bool twice = false);
    // The edit's text replaced as the user does it: a click into it, its text selected with the
    // keys, the text typed.
    void TypeIntoControl(CWnd& window, int controlId, const char* text);
    // The item of a combo box chosen with the mouse: the list dropped down, the item clicked;
    // by its text, or by its row (a list of colour swatches without texts).
    void ChooseControlItem(CWnd& window, int controlId, const std::string& item);
    void ChooseControlItem(CWnd& window, int controlId, int index);
    // A slider's thumb clicked, then moved to the position with the arrow keys (or, where the
    // keys do not move it, dragged there).
    void MoveSlider(CWnd& window, int controlId, int position);
    // The thumb of the window's scroll bar dragged with the mouse toward the position.
    void DragScrollThumb(CWnd* window, bool vertical, int position);
    // An arrow of the window's scroll bar clicked: a line on (forward) or back.
    void ClickScrollArrow(CWnd* window, bool vertical, bool forward);
    // A part of the window's own scroll bar clicked as the user scrolls, times clicks: bar SB_HORZ
    // or SB_VERT; code SB_LINEUP or SB_LINEDOWN an arrow, SB_PAGEUP or SB_PAGEDOWN the bar beside
    // the thumb (a view, or a pane that scrolls its panels).
    void ClickScrollBar(CWnd* window, int bar, UINT code, int times = 1);
    // The window that holds the control scrolled with its scroll bar's arrows until the control
    // shows whole: a control below or above the part of a pane that shows.
    void ScrollToControl(CWnd& control);
    // The item of the next pop-up menu that opens (a context menu), clicked by its label; no menu,
    // or no such item, is a failure.
    void OnNextMenu(const std::string& item);
    // The item of the next pop-up menu that bears the command.
    void OnNextMenu(UINT commandId);
    // The command, and its file dialog answered with the path typed into the name box and OK.
    void AnswerFileDialog(UINT command, const std::string& path);
    // Events processed until the condition holds; the step fails when it does not hold in time.
    bool WaitUntil(const std::string& what, const std::function<bool()>& condition, int milliseconds);
    // A program built beside the running test program (the build's bin folder).
    static std::string ProgramBeside(const std::string& name);
    // The first visible window below root (depth first) that matches; null when none does.
    static CWnd* FindWindowBelow(CWnd* root, const std::function<bool(CWnd& window)>& match);
    // The visible dialog made from the layout below root (a panel of a pane).
    static CWnd* FindDialogBelow(CWnd* root, UINT layoutId);

    // ---- Message boxes. Each box shows and is recorded. One whose text holds the given part is
    // answered as the script says, its button clicked on the screen (the first such answer is
    // used up); any other is answered with its harmless button (OK, No, Cancel) and is a failure
    // unless messages are allowed.
    void AnswerMessage(const std::string& containing, int answer);
    // The same, with steps taken while the box shows, before its button is clicked.
    void AnswerMessage(const std::string& containing, int answer, std::function<void()> whileShown);
    void ClickMessageButton(const std::string& containing, int answer) { AnswerMessage(containing, answer); }
    // The next box whose text holds the part: the action runs once the box is on the screen,
    // while it waits for its answer, and answers it as the user does (a button clicked, a key);
    // a box still open a while after the action is a failure, and is closed.
    void OnNextMessage(const std::string& containing, std::function<void()> action);
    void AllowMessages(bool allow) { m_bAllowMessages = allow; }
    const std::vector<std::string>& Messages() const { return m_Messages; }
    // The messages shown since the last call.
    std::vector<std::string> TakeMessages();

    // ---- Pictures. The picture window is the one whose client area steps read and failures
    // save (the editor's view).
    void SetPictureWindow(std::function<CWnd*()> window) { m_PictureWindow = std::move(window); }
    CWnd* PictureWindow() const { return m_PictureWindow ? m_PictureWindow() : nullptr; }
    QImage Picture() const;
    // Saves the picture window's picture (and the main window's beside it as <name>-frame.png);
    // the path of the first.
    std::string SavePicture(const std::string& name);

protected:
    // A program's session may add what it knows of the screen to a failure (the document's
    // state): the text is appended to the report.
    virtual std::string DescribeState() { return std::string(); }

private:
    void EnterFolders();
    struct Answer {
        std::string containing;
        int answer = 0;
        std::function<void()> whileShown;
        std::function<void()> action;
    };
    int AnswerBox(const CString& text, UINT type);
    void ClickBoxButton(int answer, const std::string& what, int tries, std::function<void()> whileShown);
    void RunBoxAction(const std::function<void()>& action, const std::string& what, int tries);
    void PollDialog();
    // Cancels a dialog that opened without a step to take it, with a failure.
    void WatchDialogs();
    void PollMenu();
    void SaveStepPicture();
    // The user's way to a ribbon element: the steps that bring it on the screen, then the click.
    CMFCRibbonBaseElement* BringElementOnScreen(const std::function<bool(CMFCRibbonBaseElement&)>& match);
    bool StepTowardElement(const std::function<bool(CMFCRibbonBaseElement&)>& match);
    void ClickElement(CMFCRibbonBaseElement& element, bool menuPart);
    void CloseRibbonMenus();
    bool CommandByKey(UINT id);
    bool CommandByBars(UINT id);
    bool CommandByStatusBar(UINT id);
    bool ChooseInMenu(QMenu* menu, HMENU source, UINT id, const std::string& what);
    bool ClickScreenPoint(CWnd* window, CPoint point);
    // The screen point of a point of the window, when the screen shows the window there.
    bool ScreenPoint(CWnd* window, CPoint point, QPoint& screen);
    bool FocusIsIn(CWnd* window);
    CWnd* ShownControl(CWnd& window, int controlId);
    QScrollBar* ShownScrollBar(CWnd* window, bool vertical);
    bool ClickShown(CWnd& control, Button button);
    void EndProgram();

    std::string m_strName;
    std::unique_ptr<QTemporaryDir> m_pFolder;
    std::string m_strSharedFolder;
    std::vector<std::pair<const char*, std::string>> m_SavedEnvironment;
    std::vector<const char*> m_UnsetEnvironment;
    std::string m_strPreviousSettings;
    std::function<void(const std::string&)> m_Reporter;
    int m_nFailures = 0;
    std::vector<std::string>* m_pTaken = nullptr;
    CWinApp* m_pApp = nullptr;
    std::string m_strStep = "start";
    int m_nStep = 0;
    int m_nDepth = 0;
    bool m_bKeepStepPictures = false;
    bool m_bAllowMessages = false;
    // While the program ends: its questions are answered No.
    bool m_bEnding = false;
    std::deque<Answer> m_Answers;
    std::vector<std::string> m_Messages;
    size_t m_nMessagesTaken = 0;
    std::function<CWnd*()> m_PictureWindow;
    // The pending dialog action and whether it ran.
    std::function<void(CWnd&)> m_DialogAction;
    bool m_bDialogPending = false;
    bool m_bDialogSeen = false;
    int m_nDialogPolls = 0;
    std::vector<CWnd*> m_DialogsBefore;
    // The dialog whose action runs, and the one the watchdog is timing.
    HWND m_hActionDialog = nullptr;
    HWND m_hWatched = nullptr;
    QElapsedTimer m_watchedSince;
    std::unique_ptr<QTimer> m_pWatchdog;
    // The pending choice in a pop-up menu.
    std::string m_strMenuItem;
    UINT m_nMenuCommand = 0;
    bool m_bMenuPending = false;
    int m_nMenuPolls = 0;
};

} // namespace UiTest
