#include "platform/ui/testing/ProgramSession.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/dialogs/Dialog.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/ControlMessages.h"
#include "platform/ui/messages/HandlerFaults.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/messages/internal/Dispatch.h"
#include "platform/ui/testing/Hand.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace UiTest {

namespace {

constexpr int kDialogPollMs = 20;
// A dialog that the script's action left open is given this long to close before it is cancelled.
constexpr int kDialogCloseMs = 3000;
// A dialog that never shows: the step's action has returned long before.
constexpr int kDialogWaitPolls = 250;
// A dialog that opens without a step to take it is cancelled after this long.
constexpr int kUnexpectedDialogMs = 8000;

// The harmless answer of a box: the one that changes nothing.
int HarmlessAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

QMessageBox::StandardButton BoxButton(int answer) {
    switch (answer) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    case IDRETRY: return QMessageBox::Retry;
    case IDABORT: return QMessageBox::Abort;
    case IDIGNORE: return QMessageBox::Ignore;
    default: return QMessageBox::Ok;
    }
}

std::string FileName(const std::string& text) {
    std::string out;
    for (char c : text)
        out.push_back((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ? c : '_');
    return out.substr(0, 60);
}

} // namespace

ProgramSession::ProgramSession(std::string name)
    : m_strName(std::move(name)), m_pFolder(std::make_unique<QTemporaryDir>()) {
    EnterFolders();
}

ProgramSession::ProgramSession(std::string name, const std::string& sharedFolder)
    : m_strName(std::move(name)), m_strSharedFolder(sharedFolder) {
    EnterFolders();
}

void ProgramSession::EnterFolders() {
    const std::string root = Folder();
    for (const char* sub : {"/home", "/home/Documents", "/config", "/data", "/settings"})
        QDir().mkpath(QString::fromStdString(root + sub));
    const std::pair<const char*, std::string> environment[] = {
        {"HOME", root + "/home"}, {"XDG_CONFIG_HOME", root + "/config"}, {"XDG_DATA_HOME", root + "/data"}};
    for (const auto& [variable, value] : environment) {
        if (const char* old = std::getenv(variable))
            m_SavedEnvironment.emplace_back(variable, old);
        else
            m_UnsetEnvironment.push_back(variable);
        ::setenv(variable, value.c_str(), 1);
    }
    m_strPreviousSettings = SettingsStore::Folder();
    SettingsStore::SetFolder(root + "/settings");
    if (const char* keep = std::getenv("SESSION_KEEP_STEP_PICTURES"))
        m_bKeepStepPictures = std::string(keep) == "1";
    SetMessageBoxAnswerer([this](const CString& text, UINT type) { return AnswerBox(text, type); });
    SetHandlerFaultListener([this](const HandlerFault& fault) {
        if (fault.userMatter)
            return false;
        Fail("internal fault of a message handler: " + std::string(HandlerFaults::InternalFaultText(fault).GetString()));
        return true;
    });
}

ProgramSession::~ProgramSession() {
    Stop();
    SetHandlerFaultListener(nullptr);
    SetMessageBoxAnswerer(nullptr);
    SettingsStore::SetFolder(m_strPreviousSettings);
    for (const auto& [variable, value] : m_SavedEnvironment)
        ::setenv(variable, value.c_str(), 1);
    for (const char* variable : m_UnsetEnvironment)
        ::unsetenv(variable);
    // The folder's own removal goes by names as text and stops at a file whose name is no valid
    // text (the odd-name sessions make such files), leaving the whole folder behind; bytes always remove.
    if (m_pFolder && m_pFolder->isValid()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_pFolder->path().toStdString(), ignored);
    }
}

std::string ProgramSession::Folder() const {
    return m_pFolder ? m_pFolder->path().toStdString() : m_strSharedFolder;
}

std::string ProgramSession::OutputFolder() const {
    const char* folder = std::getenv("SESSION_OUTPUT_DIR");
    return folder && *folder ? std::string(folder) : QDir::currentPath().toStdString() + "/session-output";
}

void ProgramSession::SetReporter(std::function<void(const std::string& message)> reporter) {
    m_Reporter = std::move(reporter);
}

std::vector<std::string> ProgramSession::FailuresOf(const std::function<void()>& action) {
    std::vector<std::string> taken;
    std::vector<std::string>* outer = m_pTaken;
    m_pTaken = &taken;
    action();
    m_pTaken = outer;
    return taken;
}

void ProgramSession::Fail(const std::string& what) {
    if (m_pTaken) {
        m_pTaken->push_back(what);
        return;
    }
    ++m_nFailures;
    std::string text = "session \"" + m_strName + "\", step " + std::to_string(m_nStep) + " \"" + m_strStep +
                       "\": " + what;
    const std::string state = DescribeState();
    if (!state.empty())
        text += "\n  on the screen: " + state;
    text += "\n  keyboard focus: " + Hand::Describe(QApplication::focusWidget());
    const std::string picture = SavePicture("step" + std::to_string(m_nStep) + "-failed-" + std::to_string(m_nFailures));
    if (!picture.empty())
        text += "\n  picture: " + picture;
    if (m_Reporter)
        m_Reporter(text);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
}

bool ProgramSession::Check(bool condition, const std::string& what) {
    if (!condition)
        Fail(what);
    return condition;
}

void ProgramSession::WatchDialogs() {
    CWnd* dialog = ModalWindow();
    const HWND handle = dialog ? dialog->GetSafeHwnd() : nullptr;
    if (!handle || handle == m_hActionDialog || m_bDialogPending) {
        m_hWatched = nullptr;
        return;
    }
    if (handle != m_hWatched) {
        m_hWatched = handle;
        m_watchedSince.start();
        return;
    }
    if (m_watchedSince.elapsed() < kUnexpectedDialogMs)
        return;
    // A dialog that no step of the script takes care of: the session would wait for good.
    CString title;
    dialog->GetWindowText(title);
    Fail("a dialog the script did not expect stayed open: \"" + std::string(title.GetString()) + "\"; it is cancelled");
    m_hWatched = nullptr;
    dialog->EndModalLoop(IDCANCEL);
}

bool ProgramSession::Start(CWinApp& app, const std::vector<std::string>& arguments) {
    m_pApp = &app;
    if (!m_pWatchdog) {
        m_pWatchdog = std::make_unique<QTimer>();
        QObject::connect(m_pWatchdog.get(), &QTimer::timeout, [this] { WatchDialogs(); });
    }
    m_pWatchdog->start(250);
    std::vector<std::string> words{"program"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    app.SetCommandLine(int(argv.size()), argv.data());
    bool started = false;
    Step("start the program", [&] {
        started = app.InitInstance() && app.m_pMainWnd;
        Check(started, "the program did not start to its main window");
    });
    return started;
}

bool ProgramSession::HasEnded() {
    if (!m_pApp)
        return true;
    if (m_pApp->m_pMainWnd && m_pApp->m_pMainWnd->GetSafeHwnd())
        return false;
    EndProgram();
    return true;
}

void ProgramSession::EndProgram() {
    if (!m_pApp)
        return;
    CWinApp& app = *m_pApp;
    m_pApp = nullptr;
    if (m_pWatchdog)
        m_pWatchdog->stop();
    // What the message loop would do once the quit the closed main window posted comes up.
    Dispatch::TakePendingQuit();
    app.m_pMainWnd = nullptr;
    app.ExitInstance();
    Hand::LetGo();
    ProcessEvents();
}

void ProgramSession::Stop() {
    if (!m_pApp)
        return;
    CWinApp& app = *m_pApp;
    Step("end the program through its own exit", [&] {
        const bool allowed = m_bAllowMessages;
        // The program's questions before it ends (save the design?) are answered No.
        m_bAllowMessages = true;
        m_bEnding = true;
        m_DialogAction = nullptr;
        m_bDialogPending = false;
        // A dialog or menu the script left open is closed first, as a user closes it.
        for (int i = 0; i < 8 && (ModalWindow() || QApplication::activePopupWidget()); ++i) {
            Hand::Key(VK_ESCAPE);
            Settle();
        }
        CloseRibbonMenus();
        if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd()) {
            if (Offers(ID_APP_EXIT) && IsCommandEnabled(ID_APP_EXIT))
                Command(ID_APP_EXIT);
            if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd())
                CloseBox(app.m_pMainWnd);
        }
        WaitFor([&] { return !app.m_pMainWnd || !app.m_pMainWnd->GetSafeHwnd(); }, 5000);
        if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd()) {
            Fail("the program did not end through its own exit: its main window stays open");
            app.m_pMainWnd->DestroyWindow();
        }
        m_bEnding = false;
        m_bAllowMessages = allowed;
    });
    EndProgram();
}

CFrameWnd* ProgramSession::MainFrame() const {
    return m_pApp ? dynamic_cast<CFrameWnd*>(m_pApp->m_pMainWnd) : nullptr;
}

void ProgramSession::Settle() {
    // What the step posted, and what that posted in turn: a round delivers only what was waiting
    // when it began. Then the idle processing once, as the message loop runs it when the queue
    // is empty, and what it posted (the repaints it asked for).
    const auto round = [] {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (int i = 0; i < 3; ++i)
        round();
    RunIdleProcessing();
    round();
}

void ProgramSession::Step(const std::string& what, const std::function<void()>& action) {
    // A step inside another's action (a dialog's) names itself, then the outer one again.
    const std::string outer = m_strStep;
    const bool nested = m_nDepth > 0;
    ++m_nDepth;
    ++m_nStep;
    m_strStep = what;
    action();
    --m_nDepth;
    Settle();
    if (m_bDialogPending) {
        m_bDialogPending = false;
        m_DialogAction = nullptr;
        if (!m_bDialogSeen)
            Fail("the step showed no dialog");
    }
    if (m_bKeepStepPictures)
        SaveStepPicture();
    if (nested)
        m_strStep = outer;
}

// ---- dialogs

CWnd* ProgramSession::ModalWindow() {
    const std::vector<HWND>& stack = Dispatch::ModalStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (CWnd* window = CWnd::FromHandle(*it); window && window->GetSafeHwnd())
            return window;
    return nullptr;
}

void ProgramSession::OnNextDialog(std::function<void(CWnd& dialog)> action) {
    m_DialogAction = std::move(action);
    m_bDialogPending = true;
    m_bDialogSeen = false;
    m_nDialogPolls = 0;
    m_DialogsBefore.clear();
    for (HWND handle : Dispatch::ModalStack())
        m_DialogsBefore.push_back(CWnd::FromHandle(handle));
    QTimer::singleShot(kDialogPollMs, qApp, [this] { PollDialog(); });
}

void ProgramSession::PollDialog() {
    if (!m_bDialogPending || m_bDialogSeen)
        return;
    CWnd* dialog = ModalWindow();
    const bool fresh = dialog && std::find(m_DialogsBefore.begin(), m_DialogsBefore.end(), dialog) == m_DialogsBefore.end();
    if (!fresh) {
        if (++m_nDialogPolls < kDialogWaitPolls)
            QTimer::singleShot(kDialogPollMs, qApp, [this] { PollDialog(); });
        return;
    }
    m_bDialogSeen = true;
    std::function<void(CWnd&)> action = std::move(m_DialogAction);
    m_DialogAction = nullptr;
    const HWND handle = dialog->GetSafeHwnd();
    // The dialog's own messages (its initialisation, the first paint) come first.
    ProcessEvents();
    if (action && CWnd::FromHandle(handle)) {
        m_hActionDialog = handle;
        action(*dialog);
        m_hActionDialog = nullptr;
    }
    QTimer::singleShot(kDialogCloseMs, qApp, [this, handle] {
        const std::vector<HWND>& stack = Dispatch::ModalStack();
        if (std::find(stack.begin(), stack.end(), handle) == stack.end())
            return;
        Fail("the dialog stayed open after the step's action; it is cancelled");
        if (CWnd* still = CWnd::FromHandle(handle))
            still->EndModalLoop(IDCANCEL);
    });
}

void ProgramSession::AnswerFileDialog(UINT command, const std::string& path) {
    // The name box of the file dialogs.
    constexpr int kNameBox = 1148;
    OnNextDialog([this, path](CWnd& dialog) {
        TypeIntoControl(dialog, kNameBox, path.c_str());
        ClickControl(dialog, IDOK);
    });
    Command(command);
}

bool ProgramSession::WaitUntil(const std::string& what, const std::function<bool()>& condition, int milliseconds) {
    const bool held = UiTest::WaitFor(condition, milliseconds);
    Check(held, what + " (not within " + std::to_string(milliseconds) + " ms)");
    return held;
}

std::string ProgramSession::ProgramBeside(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? name : (self.parent_path() / name).string();
}

CWnd* ProgramSession::FindWindowBelow(CWnd* root, const std::function<bool(CWnd& window)>& match) {
    if (!root || !root->GetSafeHwnd())
        return nullptr;
    for (CWnd* child = root->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible())
            continue;
        if (match(*child))
            return child;
        if (CWnd* below = FindWindowBelow(child, match))
            return below;
    }
    return nullptr;
}

CWnd* ProgramSession::FindDialogBelow(CWnd* root, UINT layoutId) {
    return FindWindowBelow(root, [layoutId](CWnd& window) {
        const auto* dialog = dynamic_cast<CDialog*>(&window);
        return dialog && dialog->m_nIDHelp == layoutId;
    });
}

// ---- message boxes

void ProgramSession::AnswerMessage(const std::string& containing, int answer) {
    m_Answers.push_back({containing, answer, nullptr, nullptr});
}

void ProgramSession::AnswerMessage(const std::string& containing, int answer, std::function<void()> whileShown) {
    m_Answers.push_back({containing, answer, std::move(whileShown), nullptr});
}

void ProgramSession::OnNextMessage(const std::string& containing, std::function<void()> action) {
    m_Answers.push_back({containing, 0, nullptr, std::move(action)});
}

std::vector<std::string> ProgramSession::TakeMessages() {
    std::vector<std::string> taken(m_Messages.begin() + std::ptrdiff_t(m_nMessagesTaken), m_Messages.end());
    m_nMessagesTaken = m_Messages.size();
    return taken;
}

int ProgramSession::AnswerBox(const CString& text, UINT type) {
    const std::string message(text.GetString());
    m_Messages.push_back(message);
    int answer = 0;
    std::function<void()> whileShown;
    for (auto it = m_Answers.begin(); it != m_Answers.end() && !answer; ++it) {
        if (message.find(it->containing) == std::string::npos)
            continue;
        if (it->action) {
            // The script answers it itself once it shows.
            std::function<void()> action = std::move(it->action);
            m_Answers.erase(it);
            QTimer::singleShot(kDialogPollMs, qApp, [this, action, message] { RunBoxAction(action, message, 250); });
            return 0;
        }
        answer = it->answer;
        whileShown = std::move(it->whileShown);
        m_Answers.erase(it);
        break;
    }
    if (!answer) {
        if (!m_bAllowMessages)
            Fail("a message box the script did not expect: \"" + message + "\"");
        const UINT kind = type & MB_TYPEMASK;
        answer = m_bEnding && (kind == MB_YESNO || kind == MB_YESNOCANCEL) ? IDNO : HarmlessAnswer(type);
    }
    // The box shows; its button is clicked as soon as it is up.
    QTimer::singleShot(kDialogPollMs, qApp, [this, answer, message, whileShown] {
        ClickBoxButton(answer, message, 250, whileShown);
    });
    return 0;
}

void ProgramSession::ClickBoxButton(int answer, const std::string& what, int tries, std::function<void()> whileShown) {
    QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        if (tries > 0)
            QTimer::singleShot(kDialogPollMs, qApp, [this, answer, what, tries, whileShown] {
                ClickBoxButton(answer, what, tries - 1, whileShown);
            });
        else
            Fail("the message box \"" + what + "\" did not come on the screen");
        return;
    }
    if (whileShown) {
        whileShown();
        if (!box || !box->isVisible())
            return;
    }
    QAbstractButton* button = box->button(BoxButton(answer));
    if (!button) {
        Fail("the message box \"" + what + "\" has not the button asked for");
        box->reject();
        return;
    }
    const QPoint at = button->mapToGlobal(button->rect().center());
    std::string inTheWay;
    if (!Hand::Shows(button, at, &inTheWay)) {
        Fail("the button of the message box \"" + what + "\" is covered by " + inTheWay);
        box->reject();
        return;
    }
    Hand::MoveTo(at);
    Hand::Click(at);
    // A box that ignored the click is closed, and the step fails.
    QPointer<QMessageBox> still(box);
    QTimer::singleShot(kDialogCloseMs, qApp, [this, still] {
        if (!still || !still->isVisible())
            return;
        Fail("the message box did not take the click on its button");
        still->reject();
    });
}

void ProgramSession::RunBoxAction(const std::function<void()>& action, const std::string& what, int tries) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        if (tries > 0)
            QTimer::singleShot(kDialogPollMs, qApp, [this, action, what, tries] { RunBoxAction(action, what, tries - 1); });
        else
            Fail("the message box \"" + what + "\" did not come on the screen");
        return;
    }
    QPointer<QMessageBox> still(box);
    action();
    QTimer::singleShot(kDialogCloseMs, qApp, [this, still, what] {
        if (!still || !still->isVisible())
            return;
        Fail("the message box \"" + what + "\" stayed open after the script's answer; it is closed");
        still->reject();
    });
}

// ---- pictures

QImage ProgramSession::Picture() const {
    CWnd* window = PictureWindow();
    return window && window->GetSafeHwnd() ? Grab(window) : QImage();
}

std::string ProgramSession::SavePicture(const std::string& name) {
    const QString folder = QString::fromStdString(OutputFolder());
    if (!QDir().mkpath(folder))
        return std::string();
    const std::string base = folder.toStdString() + "/" + FileName(m_strName) + "-" + FileName(name);
    std::string first;
    const QImage picture = Picture();
    if (!picture.isNull() && picture.save(QString::fromStdString(base + ".png")))
        first = base + ".png";
    CWnd* main = m_pApp ? m_pApp->m_pMainWnd : nullptr;
    QImage frame;
    if (QGuiApplication::platformName() != QLatin1String("offscreen") && QGuiApplication::primaryScreen())
        frame = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    else if (QWidget* widget = main ? WidgetOfWindow(main) : nullptr)
        frame = widget->grab().toImage();
    if (!frame.isNull() && frame.save(QString::fromStdString(base + "-frame.png")) && first.empty())
        first = base + "-frame.png";
    return first;
}

void ProgramSession::SaveStepPicture() {
    SavePicture("step" + std::to_string(m_nStep) + "-" + m_strStep);
}

} // namespace UiTest
