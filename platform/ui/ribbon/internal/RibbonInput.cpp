/*
 * One event filter on the application serves every attached ribbon bar. Attach creates and
 * installs it with the first bar, and Detach removes and deletes it with the last, so the filter
 * exists only while its list holds a bar. A mouse press ends key tips in the bar it falls on and
 * closes the pop-ups it falls outside of; a leave is passed on to the bar or pop-up whose widget
 * the mouse left. Only a press on the element that opened the pop-up is swallowed.
 */
#include "platform/ui/ribbon/internal/RibbonInput.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

class RibbonInputFilter : public QObject {
public:
    std::vector<CMFCRibbonBar*> bars;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application filter also sees events of objects that are not widgets; they must be
        // turned away before the cast below.
        if (bars.empty() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // The second press of a quick pair arrives as a double click instead of a press, so it has
        // to close pop-ups too.
        case QEvent::MouseButtonDblClick:
            return Press(widget, static_cast<QMouseEvent*>(event));
        case QEvent::Leave:
            Leave(widget);
            return false;
        default:
            return false;
        }
    }

private:
    // The bar whose frame or pop-ups hold the widget.
    CMFCRibbonBar* BarOf(QWidget* widget, CMFCRibbonPanelMenuBar** popupOut = nullptr) {
        // Top-level windows are compared, so a child widget at any depth counts. popupOut is
        // written only for a hit in a pop-up; the caller sets it to null first.
        QWidget* top = widget->window();
        for (CMFCRibbonBar* bar : bars) {
            for (int i = 0; i < bar->GetPopupCount(); ++i) {
                CMFCRibbonPanelMenuBar* popup = bar->GetPopup(i);
                QWidget* popupWidget = WidgetOfWindow(popup);
                if (popupWidget && popupWidget->window() == top) {
                    if (popupOut)
                        *popupOut = popup;
                    return bar;
                }
            }
            QWidget* barWidget = WidgetOfWindow(bar);
            if (barWidget && barWidget->window() == top)
                return bar;
        }
        return nullptr;
    }

    bool Press(QWidget* widget, QMouseEvent*) {
        for (CMFCRibbonBar* bar : bars) {
            if (bar->IsShowingKeyTips() && BarOf(widget) == bar)
                bar->ProcessKey(VK_ESCAPE, 0, true, false);
            if (bar->GetPopupCount() == 0)
                continue;
            CMFCRibbonPanelMenuBar* popup = nullptr;
            if (BarOf(widget, &popup) == bar && popup)
                continue; // inside one of its pop-ups
            // A press on the element that opened the pop-up closes it and is taken.
            CMFCRibbonPanelMenuBar* first = bar->GetPopup(0);
            // The owner is looked up before the pop-ups are closed, as GetPopup(0) may not lead to
            // it afterwards.
            CMFCRibbonBaseElement* owner = first ? first->GetOwnerElement() : nullptr;
            const bool onOwner = owner && owner->IsHighlighted() && WidgetOfWindow(owner->GetParentWnd()) == widget;
            bar->ClosePopupMenus();
            if (onOwner)
                return true;
        }
        return false;
    }

    void Leave(QWidget* widget) {
        for (CMFCRibbonBar* bar : bars) {
            // The widget itself must match here, not just its window: leaving a child widget is
            // not leaving the bar.
            if (WidgetOfWindow(bar) == widget) {
                bar->OnMouseLeaveWindow();
                return;
            }
            for (int i = 0; i < bar->GetPopupCount(); ++i)
                if (WidgetOfWindow(bar->GetPopup(i)) == widget) {
                    bar->GetPopup(i)->OnMouseLeaveWindow();
                    return;
                }
        }
    }
};

// Returns the pointer by reference, so that Attach and Detach can set and clear the one shared
// filter.
RibbonInputFilter*& Filter() {
    static RibbonInputFilter* filter = nullptr;
    return filter;
}

} // namespace

namespace RibbonInput {

void Attach(CMFCRibbonBar* bar) {
    RibbonInputFilter*& filter = Filter();
    if (!filter) {
        // Without an application object the bar is not recorded, and Attach has to be called again
        // later.
        if (!qApp)
            return;
        filter = new RibbonInputFilter;
        qApp->installEventFilter(filter);
    }
    // A bar attached twice is listed once, so that one Detach is enough.
    if (std::find(filter->bars.begin(), filter->bars.end(), bar) == filter->bars.end())
        filter->bars.push_back(bar);
}

void Detach(CMFCRibbonBar* bar) {
    RibbonInputFilter*& filter = Filter();
    if (!filter)
        return;
    // The list holds bare pointers: a bar must be detached before it is destroyed.
    filter->bars.erase(std::remove(filter->bars.begin(), filter->bars.end(), bar), filter->bars.end());
    if (filter->bars.empty()) {
        if (qApp)
            qApp->removeEventFilter(filter);
        delete filter;
        filter = nullptr;
    }
}

} // namespace RibbonInput
