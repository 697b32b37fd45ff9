#include "platform/ui/ribbon/internal/RibbonInput.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/ribbon/RibbonPanelMenuBar.h"
#include "platform/ui/windows/internal/Input.h"

#include <QApplication>
#include <QKeyEvent>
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
        if (bars.empty() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return Key(widget, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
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

    bool IsLive(CMFCRibbonBar* bar) const {
        return std::find(bars.begin(), bars.end(), bar) != bars.end();
    }

    bool BarIsFor(CMFCRibbonBar* bar, QWidget* widget) {
        QWidget* top = widget->window();
        QWidget* barWidget = WidgetOfWindow(bar);
        if (barWidget && barWidget->window() == top)
            return true;
        for (int i = 0; i < bar->GetPopupCount(); ++i) {
            QWidget* popupWidget = WidgetOfWindow(bar->GetPopup(i));
            if (popupWidget && popupWidget->window() == top)
                return true;
        }
        return false;
    }

    bool Key(QWidget* widget, QKeyEvent* event) {
        // A key the ribbon leaves may come again for the widget's parents: what the ribbon does
        // with a key it leaves is the same every time.
        const bool down = event->type() == QEvent::KeyPress;
        if (event->isAutoRepeat() && event->key() == Qt::Key_Alt)
            return true;
        const UINT vk = Input::VirtualKey(event);
        const QString text = event->text();
        char ch = 0;
        if (text.size() == 1 && text[0].unicode() < 128)
            ch = char(text[0].toLower().unicode());
        if (vk == 0 && ch == 0)
            return false;
        const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
        const std::vector<CMFCRibbonBar*> all = bars;
        for (CMFCRibbonBar* bar : all)
            if (IsLive(bar) && BarIsFor(bar, widget) && bar->ProcessKey(vk, ch, down, alt))
                return true;
        return false;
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

RibbonInputFilter*& Filter() {
    static RibbonInputFilter* filter = nullptr;
    return filter;
}

} // namespace

namespace RibbonInput {

void Attach(CMFCRibbonBar* bar) {
    RibbonInputFilter*& filter = Filter();
    if (!filter) {
        if (!qApp)
            return;
        filter = new RibbonInputFilter;
        qApp->installEventFilter(filter);
    }
    if (std::find(filter->bars.begin(), filter->bars.end(), bar) == filter->bars.end())
        filter->bars.push_back(bar);
}

void Detach(CMFCRibbonBar* bar) {
    RibbonInputFilter*& filter = Filter();
    if (!filter)
        return;
    filter->bars.erase(std::remove(filter->bars.begin(), filter->bars.end(), bar), filter->bars.end());
    if (filter->bars.empty()) {
        if (qApp)
            qApp->removeEventFilter(filter);
        delete filter;
        filter = nullptr;
    }
}

} // namespace RibbonInput
