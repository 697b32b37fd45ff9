// A person's hand on the mouse and the keyboard. The mouse is given to the window system at a
// screen position and the keys to the window that has the keyboard focus; the window system then
// decides, as it does for a person, who gets the input: the window on top at the point, an open
// pop-up, a window that holds the mouse, a modal window that blocks the others, a disabled window
// that takes nothing, a control that lets the mouse through to the window below it.
//
// What the hand sees is what a person sees: the top-level window on top at a point and, inside
// it, the innermost window shown there.
#pragma once

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/windows/UiTypes.h"

#include <QPoint>
#include <QRect>

#include <string>

class CWnd;
class QWidget;
class QWindow;

namespace UiTest::Hand {

// Starts watching the order in which the window system stacks the windows: once, when the window
// system starts (UiTest::Session).
void Begin();

// ---- what the screen shows

// The screen point of a point of the window's client area.
QPoint ToScreen(const CWnd* window, CPoint client);
QPoint ToScreen(const QWidget* widget, QPoint local);
// The part of the widget a person sees: its rectangle on the screen, cut by the windows it sits
// in and by the screen; empty when none of it shows.
QRect VisiblePart(const QWidget* widget);
// The top-level window on top at the screen point, null over the bare desktop.
QWidget* TopWindowAt(QPoint screen);
// The innermost window shown at the screen point (a control that lets the mouse through
// included: it is seen all the same).
QWidget* WidgetAt(QPoint screen);
// Whether the point shows the window or one of its children; otherwise, in inTheWay, the name of
// the window that is shown there instead.
bool Shows(const QWidget* widget, QPoint screen, std::string* inTheWay);
// A window as a person names it: its kind, its title or text, its id.
std::string Describe(const QWidget* widget);

// ---- the mouse, at screen points. keys: MK_SHIFT, MK_CONTROL, kAlt (held while the mouse acts).

void MoveTo(QPoint screen, UINT keys = 0);
void Press(QPoint screen, Button button = Button::Left, UINT keys = 0);
void Release(QPoint screen, Button button = Button::Left, UINT keys = 0);
// Press and release at the point; a click never joins the one before into a double click.
void Click(QPoint screen, Button button = Button::Left, UINT keys = 0);
// Two clicks within the double-click time.
void DoubleClick(QPoint screen, Button button = Button::Left, UINT keys = 0);
// The wheel turned by delta (120 a notch) over the point.
void Wheel(QPoint screen, int delta, UINT keys = 0);
// The buttons held now (MK_LBUTTON, MK_RBUTTON, MK_MBUTTON).
UINT HeldButtons();
// Lets go of every button held (a session that ends in the middle of a drag).
void LetGo();

// ---- the keyboard: to the window that has the focus

// The window that takes the keys now, null when no window of the program has the focus.
QWindow* FocusWindow();
// A key pressed and released (modifiers: MK_SHIFT, MK_CONTROL, kAlt); false when no window has
// the focus.
bool Key(UINT virtualKey, UINT modifiers = 0);
// A key held: the first press, the keyboard's repeats, then the release.
bool KeyHeld(UINT virtualKey, int repeats, UINT modifiers = 0);
// The UTF-8 text typed key by key; a character the keys do not have comes as the text of a key
// without a code, as an input method gives it.
bool Type(const char* text);

} // namespace UiTest::Hand
