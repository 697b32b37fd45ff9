#include "platform/ui/toolbars/internal/ToolTips.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/windows/internal/Text.h"

#include <QCursor>
#include <QToolTip>
#include <QWidget>

namespace ToolBarTips {

CString TipOf(UINT command) {
    if (command == 0)
        return CString();
    const CString text = AfxLoadString(command);
    const int newline = text.Find('\n');
    return newline >= 0 ? text.Mid(newline + 1) : CString();
}

void Show(CWnd* bar, const CString& tip, const CRect& button) {
    QWidget* widget = WidgetOfWindow(bar);
    if (!widget)
        return;
    if (tip.IsEmpty()) {
        QToolTip::hideText();
        return;
    }
    const QRect area(button.left, button.top, button.Width(), button.Height());
    QToolTip::showText(widget->mapToGlobal(area.bottomLeft()), ToQString(tip), widget, area);
}

bool MouseOver(CWnd* bar) {
    QWidget* widget = WidgetOfWindow(bar);
    return widget && widget->rect().contains(widget->mapFromGlobal(QCursor::pos()));
}

} // namespace ToolBarTips
