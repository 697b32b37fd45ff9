// Between the window layer and Qt, for the test harness and for the layers above that work with
// Qt widgets themselves. Including this header brings in Qt's headers; the programs' code
// includes the window layer's other headers only.
#pragma once

#include "platform/core/strings/String.h"
#include "platform/ui/windows/UiTypes.h"

#include <QImage>

#include <functional>

class QWidget;
class CWnd;

QWidget* WidgetOfWindow(const CWnd* window);
CWnd* WindowOfWidget(const QWidget* widget);
// The client area as the window shows it: the picture it paints for windows that paint
// themselves, the widget's own look for controls.
QImage GrabClient(const CWnd* window);
// Message boxes are answered by the function instead of being shown while it is set; an answer
// of 0 shows the box after all.
void SetMessageBoxAnswerer(std::function<int(const CString& text, UINT type)> answerer);
// Addresses that links open (CMFCLinkCtrl) go to the function instead of the desktop while it
// is set; it receives the address in full, with its scheme.
void SetUrlOpener(std::function<BOOL(const CString& address)> opener);
// That function while it is set (ShellExecute hands it the addresses it opens too, and the files
// it opens as file: addresses).
const std::function<BOOL(const CString& address)>& UrlOpener();
// Called with the kind of every beep (MessageBeep, message boxes).
void SetBeepListener(std::function<void(UINT type)> listener);
// The idle processing of the application (or of the innermost modal loop), run until it has
// nothing more to do, as the message loop does when it finds no messages.
void RunIdleProcessing();
