/*
 * Shows message boxes through Qt and translates the type flags and answers to and from the
 * Windows-style constants. AfxMessageBox goes through the application object when there is one,
 * MessageBox goes straight to ShowMessageBox, and SHMessageBoxCheck adds a remembered "do not show
 * again" tick. An installed answerer can reply in place of the box, and an installed listener
 * hears the beeps. Both are process-wide and stay until replaced.
 */
#include "platform/ui/dialogs/MessageBox.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/app/WinApp.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/Text.h"
#include "platform/ui/windows/internal/WindowState.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// A static inside the function is built on first use, so an answerer can be installed even while
// other globals are still being initialised.
std::function<int(const CString&, UINT)>& Answerer() {
    static std::function<int(const CString&, UINT)> answerer;
    return answerer;
}

std::function<void(UINT)>& BeepListener() {
    static std::function<void(UINT)> listener;
    return listener;
}

struct ButtonSet {
    UINT type;
    int answers[3];
};

// The buttons of each kind of box, in their order on the screen; 0 ends a set.
const ButtonSet kButtonSets[] = {
    {MB_OK, {IDOK, 0, 0}},
    {MB_OKCANCEL, {IDOK, IDCANCEL, 0}},
    {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
    {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
    {MB_YESNO, {IDYES, IDNO, 0}},
    {MB_RETRYCANCEL, {IDRETRY, IDCANCEL, 0}},
};

// Zero, the filler of the button sets, falls to NoButton.
QMessageBox::StandardButton StandardButton(int answer) {
    switch (answer) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    case IDNO:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

} // namespace

// An empty function removes the answerer, and the boxes are shown again.
void SetMessageBoxAnswerer(std::function<int(const CString& text, UINT type)> answerer) {
    Answerer() = std::move(answerer);
}

void SetBeepListener(std::function<void(UINT type)> listener) {
    BeepListener() = std::move(listener);
}

BOOL MessageBeep(UINT type) {
    // The listener hears the beep in addition to the real sound, and also when there is no
    // QApplication to make one.
    if (BeepListener())
        BeepListener()(type);
    if (qApp)
        QApplication::beep();
    return TRUE;
}

namespace {

constexpr const char* kDontShowSection = "DontShowMeThisDialogAgain";
constexpr const char* kDontShowTick = "no";

// The box itself; with a tick it carries the check box and reports its state.
int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type, BOOL* tick) {
    const CString message(text ? text : "");
    const UINT icon = type & MB_ICONMASK;
    // Comes before the answerer is asked, so the listener hears the icon's sound for boxes that
    // are never shown.
    if (icon)
        MessageBeep(icon);
    // A window that holds the mouse (a tool in the middle of a drag) lets go, as the window system
    // cancels a capture when a modal box comes up: the box's buttons take the clicks.
    ::ReleaseCapture();
    if (Answerer())
        if (const int answer = Answerer()(message, type))
            return answer;
    // Qt cannot show a widget without a QApplication, so the call answers IDCANCEL, whatever
    // buttons were asked for.
    if (!qApp)
        return IDCANCEL;
    // A type missing from the table falls back to the single OK button.
    const ButtonSet* set = &kButtonSets[0];
    for (const ButtonSet& s : kButtonSets)
        if (s.type == (type & MB_TYPEMASK))
            set = &s;
    QMessageBox box(QApplication::activeWindow());
    if (QWidget* ownerWidget = WidgetOf(owner))
        box.setParent(ownerWidget->window(), box.windowFlags());
    box.setWindowTitle(ToQString(caption ? caption : AfxGetAppName()));
    box.setText(ToQString(message));
    switch (icon) {
    case MB_ICONHAND:
        box.setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box.setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box.setIcon(QMessageBox::Warning);
        break;
    case MB_ICONASTERISK:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    int count = 0;
    for (int answer : set->answers)
        if (answer)
            box.addButton(StandardButton(answer)), ++count;
    // MB_DEFBUTTON2 is 0x100, which the shift turns into index 1: with MB_YESNO that is No. The
    // limit keeps MB_DEFBUTTON3 on a two-button box at its last button instead of the filler 0.
    const int defaultIndex = std::min(int((type & MB_DEFMASK) >> 8), count - 1);
    box.setDefaultButton(StandardButton(set->answers[defaultIndex]));
    // Escape answers the box's cancel (or its only) button, as the system's boxes do.
    for (int answer : set->answers)
        if (answer == IDCANCEL || (count == 1 && answer))
            box.setEscapeButton(StandardButton(answer));
    if (tick) {
        auto* check = new QCheckBox(QStringLiteral("Do not show this message again"));
        // The box takes ownership of the check box, which therefore is still there to be read
        // after exec returns.
        box.setCheckBox(check);
    }
    // A QPointer, because exec runs an event loop in which this window may be deleted; the pointer
    // then becomes null and the test after the loop skips it.
    QPointer<QWidget> before = QApplication::activeWindow();
    if (!before)
        before = box.parentWidget();
    box.exec();
    // The box's owner is active again, as the window system gives the activation back to the
    // owner of a closed box.
    if (before && before->isVisible() && !QApplication::activeWindow())
        before->activateWindow();
    if (tick)
        *tick = box.checkBox()->isChecked() ? TRUE : FALSE;
    QAbstractButton* clicked = box.clickedButton();
    for (int answer : set->answers)
        if (answer && clicked == box.button(StandardButton(answer)))
            return answer;
    // Reached when no button of the set was clicked: a single-button box gives its one answer, the
    // others IDCANCEL, even a Yes/No box that has no such button.
    return count == 1 ? set->answers[0] : IDCANCEL;
}

} // namespace

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    return ShowMessageBox(owner, text, caption, type, nullptr);
}

int SHMessageBoxCheck(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type, int defaultResult,
                      LPCTSTR valueName) {
    CWinApp* app = AfxGetApp();
    // Without an application or a value name there is nowhere to store the tick, so the box
    // appears without the check box.
    const bool remembered = app && valueName && *valueName;
    if (remembered && app->GetProfileString(kDontShowSection, valueName) == CString(kDontShowTick))
        return defaultResult;
    BOOL tick = FALSE;
    const int answer = ShowMessageBox(owner, text, caption, type, remembered ? &tick : nullptr);
    // Cancelling does not store the tick. A true tick also implies that app is not null, since the
    // box was given the pointer only when remembered held.
    if (tick && answer != IDCANCEL)
        app->WriteProfileString(kDontShowSection, valueName, kDontShowTick);
    return answer;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId) {
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(text, type, helpId);
    // The null caption makes the box use the application's name as its title.
    return ::MessageBox(nullptr, text, nullptr, type);
}

int AfxMessageBox(UINT textId, UINT type, UINT helpId) {
    const CString text = AfxLoadString(textId);
    // A helpId of -1 stands for "none given", and the text's own id takes its place.
    return AfxMessageBox(text, type, helpId == UINT(-1) ? textId : helpId);
}
