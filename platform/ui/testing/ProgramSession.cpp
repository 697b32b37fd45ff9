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
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonCategory.h"
#include "platform/ui/ribbon/RibbonComboBox.h"
#include "platform/ui/ribbon/RibbonGallery.h"
#include "platform/ui/windows/FrameWnd.h"
#include "platform/ui/windows/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// Records what an update handler says of one command.
class CStateCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL enabled = TRUE;
};

// A label as the user reads it: without its key marks and the blanks around it.
std::string Strip(const CString& text) {
    std::string out;
    for (const char* c = text.GetString(); *c; ++c)
        if (*c != '&')
            out.push_back(*c);
    const size_t first = out.find_first_not_of(' ');
    const size_t last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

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

CMFCRibbonBar* RibbonOf(CFrameWnd* frame) {
    return frame ? dynamic_cast<CMFCRibbonBar*>(frame->GetDescendantWindow(AFX_IDW_RIBBON_BAR)) : nullptr;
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

void ProgramSession::Fail(const std::string& what) {
    ++m_nFailures;
    std::string text = "session \"" + m_strName + "\", step " + std::to_string(m_nStep) + " \"" + m_strStep +
                       "\": " + what;
    const std::string state = DescribeState();
    if (!state.empty())
        text += "\n  on the screen: " + state;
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

bool ProgramSession::Start(CWinApp& app, const std::vector<std::string>& arguments) {
    m_pApp = &app;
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

void ProgramSession::Stop() {
    if (!m_pApp)
        return;
    CWinApp& app = *m_pApp;
    Step("close the program", [&] {
        const bool allowed = m_bAllowMessages;
        // The program's questions before it closes (save the design?) are answered No.
        m_bAllowMessages = true;
        m_DialogAction = nullptr;
        m_bDialogPending = false;
        if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd())
            app.m_pMainWnd->SendMessage(WM_CLOSE);
        Settle();
        if (app.m_pMainWnd && app.m_pMainWnd->GetSafeHwnd())
            app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        m_bAllowMessages = allowed;
    });
    m_pApp = nullptr;
    ProcessEvents();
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

// ---- commands

bool ProgramSession::IsCommandEnabled(UINT id) {
    CFrameWnd* frame = MainFrame();
    if (!frame)
        return false;
    CStateCmdUI state;
    state.m_nID = id;
    state.DoUpdate(frame, TRUE);
    return state.enabled != FALSE;
}

void ProgramSession::Command(UINT id) {
    CFrameWnd* frame = MainFrame();
    if (!Check(frame != nullptr, "there is no main window to give command " + std::to_string(id) + " to"))
        return;
    if (!Check(IsCommandEnabled(id), "command " + std::to_string(id) + " is disabled"))
        return;
    frame->SendMessage(WM_COMMAND, WPARAM(id), 0);
    Settle();
}

UINT ProgramSession::RibbonCommandId(const std::string& label) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    if (!ribbon)
        return 0;
    CMFCRibbonElementArray elements;
    for (int i = 0; i < ribbon->GetCategoryCount(); ++i)
        ribbon->GetCategory(i)->GetElements(elements);
    if (CMFCRibbonCategory* main = ribbon->GetMainCategory())
        main->GetElements(elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i)
        if (elements[i] && elements[i]->GetID() != 0 && Strip(elements[i]->GetText()) == label)
            return elements[i]->GetID();
    return 0;
}

void ProgramSession::RibbonCommand(const std::string& label) {
    const UINT id = RibbonCommandId(label);
    if (Check(id != 0, "the ribbon has no command \"" + label + "\""))
        Command(id);
}

void ProgramSession::ChooseGalleryItem(UINT galleryId, int index) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    auto* gallery = ribbon ? dynamic_cast<CMFCRibbonGallery*>(ribbon->FindByID(galleryId, FALSE)) : nullptr;
    if (!Check(gallery != nullptr, "the ribbon has no gallery " + std::to_string(galleryId)))
        return;
    if (!Check(IsCommandEnabled(galleryId), "gallery " + std::to_string(galleryId) + " is disabled"))
        return;
    if (!Check(index >= 0 && index < gallery->GetCount(),
               "gallery " + std::to_string(galleryId) + " has no item " + std::to_string(index)))
        return;
    gallery->OnItemClicked(index);
    Settle();
}

void ProgramSession::ChooseComboItem(UINT comboId, const std::string& item) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    auto* combo = ribbon ? dynamic_cast<CMFCRibbonComboBox*>(ribbon->FindByID(comboId, TRUE)) : nullptr;
    if (!Check(combo != nullptr, "the ribbon shows no combo box " + std::to_string(comboId)))
        return;
    if (!Check(!combo->IsDisabled() && IsCommandEnabled(comboId), "combo box " + std::to_string(comboId) + " is disabled"))
        return;
    int index = -1;
    for (int i = 0; i < int(combo->GetCount()) && index < 0; ++i)
        if (Strip(combo->GetItem(i)) == item)
            index = i;
    if (!Check(index >= 0, "combo box " + std::to_string(comboId) + " has no item \"" + item + "\""))
        return;
    combo->OnSelectItem(index);
    Settle();
}

std::string ProgramSession::ComboText(UINT comboId) {
    CMFCRibbonBar* ribbon = RibbonOf(MainFrame());
    auto* combo = ribbon ? dynamic_cast<CMFCRibbonComboBox*>(ribbon->FindByID(comboId, FALSE)) : nullptr;
    if (!combo || combo->GetCurSel() < 0)
        return std::string();
    return Strip(combo->GetItem(combo->GetCurSel()));
}

// ---- input

void ProgramSession::Press(CWnd* window, CPoint point, Button button, UINT keys) {
    UiTest::Press(window, point, button, keys);
    Settle();
}

void ProgramSession::Release(CWnd* window, CPoint point, Button button, UINT keys) {
    UiTest::Release(window, point, button, keys);
    Settle();
}

void ProgramSession::Click(CWnd* window, CPoint point, Button button, UINT keys) {
    UiTest::Click(window, point, button, keys);
    Settle();
}

void ProgramSession::DoubleClick(CWnd* window, CPoint point, Button button, UINT keys) {
    UiTest::DoubleClick(window, point, button, keys);
    Settle();
}

void ProgramSession::Move(CWnd* window, CPoint point, UINT buttons) {
    UiTest::Move(window, point, buttons);
    Settle();
}

namespace {
constexpr std::chrono::milliseconds kDragAtLeast(120);
}

void ProgramSession::Drag(CWnd* window, CPoint from, CPoint to, int steps, Button button, UINT keys) {
    const UINT held = (button == Button::Left ? MK_LBUTTON : button == Button::Right ? MK_RBUTTON : MK_MBUTTON) | keys;
    UiTest::Move(window, from, keys);
    UiTest::Press(window, from, button, keys);
    const auto pressed = std::chrono::steady_clock::now();
    Settle();
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        // A hand's drag lasts longer than the tools' drag gates (the pick tool takes a press and
        // move as a drag only after 80 ms): the last step waits for that much of a drag at least.
        if (i == steps) {
            const auto heldFor = std::chrono::steady_clock::now() - pressed;
            if (heldFor < kDragAtLeast)
                std::this_thread::sleep_for(kDragAtLeast - heldFor);
        }
        const CPoint p(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
        UiTest::Move(window, p, held);
        ProcessEvents();
    }
    UiTest::Release(window, to, button, keys);
    Settle();
}

void ProgramSession::Key(CWnd* window, UINT virtualKey, UINT modifiers) {
    UiTest::Key(window, virtualKey, modifiers);
    Settle();
}

void ProgramSession::Type(CWnd* window, const char* text) {
    UiTest::Type(window, text);
    Settle();
}

void ProgramSession::KeyToFocus(UINT virtualKey, UINT modifiers) {
    CWnd* focus = CWnd::GetFocus();
    Key(focus ? focus : m_pApp ? m_pApp->m_pMainWnd : nullptr, virtualKey, modifiers);
}

void ProgramSession::TypeToFocus(const char* text) {
    CWnd* focus = CWnd::GetFocus();
    Type(focus ? focus : m_pApp ? m_pApp->m_pMainWnd : nullptr, text);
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
    if (action && CWnd::FromHandle(handle))
        action(*dialog);
    QTimer::singleShot(kDialogCloseMs, qApp, [this, handle] {
        const std::vector<HWND>& stack = Dispatch::ModalStack();
        if (std::find(stack.begin(), stack.end(), handle) == stack.end())
            return;
        Fail("the dialog stayed open after the step's action; it is cancelled");
        if (CWnd* still = CWnd::FromHandle(handle))
            still->EndModalLoop(IDCANCEL);
    });
}

void ProgramSession::ClickControl(CWnd& window, int controlId) {
    CWnd* control = window.GetDlgItem(controlId);
    if (!Check(control != nullptr, "the window has no control " + std::to_string(controlId)))
        return;
    if (!Check(control->IsWindowEnabled() && control->IsWindowVisible(),
               "control " + std::to_string(controlId) + " is disabled or hidden"))
        return;
    CRect client;
    control->GetClientRect(&client);
    UiTest::Click(control, client.CenterPoint());
    ProcessEvents();
}

void ProgramSession::AnswerFileDialog(UINT command, const std::string& path) {
    // The name box of the file dialogs.
    constexpr int kNameBox = 1148;
    OnNextDialog([this, path](CWnd& dialog) {
        CWnd* name = dialog.GetDlgItem(kNameBox);
        if (!Check(name != nullptr, "the file dialog has no name box"))
            return;
        name->SetWindowText("");
        name->SetFocus();
        UiTest::Type(name, path.c_str());
        UiTest::ProcessEvents();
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

void ProgramSession::ClickControlAt(CWnd& window, int controlId, CPoint point) {
    CWnd* control = window.GetDlgItem(controlId);
    if (!Check(control != nullptr && control->IsWindowVisible(), "the window shows no control " + std::to_string(controlId)))
        return;
    // Clicked where the window shows the point, so that a control that lets the mouse through
    // (a static drawing area) passes the click on as it does for the user.
    control->ClientToScreen(&point);
    window.ScreenToClient(&point);
    UiTest::Click(&window, point);
    ProcessEvents();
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

void ProgramSession::TypeIntoControl(CWnd& window, int controlId, const char* text) {
    CWnd* control = window.GetDlgItem(controlId);
    if (!Check(control != nullptr, "the window has no control " + std::to_string(controlId)))
        return;
    if (!Check(control->IsWindowEnabled() != FALSE, "control " + std::to_string(controlId) + " is disabled"))
        return;
    control->SetFocus();
    control->SendMessage(EM_SETSEL, 0, -1);
    UiTest::Type(control, text);
    ProcessEvents();
}

// ---- message boxes

void ProgramSession::AnswerMessage(const std::string& containing, int answer) {
    m_Answers.push_back({containing, answer, false});
}

void ProgramSession::ClickMessageButton(const std::string& containing, int answer) {
    m_Answers.push_back({containing, answer, true});
}

std::vector<std::string> ProgramSession::TakeMessages() {
    std::vector<std::string> taken(m_Messages.begin() + std::ptrdiff_t(m_nMessagesTaken), m_Messages.end());
    m_nMessagesTaken = m_Messages.size();
    return taken;
}

int ProgramSession::AnswerBox(const CString& text, UINT type) {
    const std::string message(text.GetString());
    m_Messages.push_back(message);
    for (auto it = m_Answers.begin(); it != m_Answers.end(); ++it) {
        if (message.find(it->containing) == std::string::npos)
            continue;
        const Answer answer = *it;
        m_Answers.erase(it);
        if (!answer.click)
            return answer.answer;
        // The box shows; its button is clicked as soon as it is up.
        QTimer::singleShot(kDialogPollMs, qApp, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QAbstractButton* button = box ? box->button(BoxButton(answer.answer)) : nullptr;
            if (!button) {
                Fail("the message box of \"" + answer.containing + "\" is not on the screen with the button asked for");
                if (box)
                    box->reject();
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            // A box that ignored the click is closed, and the step fails.
            QPointer<QMessageBox> still(box);
            QTimer::singleShot(kDialogCloseMs, qApp, [this, still] {
                if (!still || !still->isVisible())
                    return;
                Fail("the message box did not take the click on its button");
                still->reject();
            });
        });
        return 0;
    }
    if (!m_bAllowMessages)
        Fail("a message box the script did not expect: \"" + message + "\"");
    return HarmlessAnswer(type);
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
