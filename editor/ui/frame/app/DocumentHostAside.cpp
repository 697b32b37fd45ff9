// Work of the design's on a thread of its own while the window answers: the ribbon takes the mouse
// and the keys (a tab clicked is shown), the program's other windows take no input and no close
// request until the work is over, and the frame gives no command meanwhile (CMainFrame::OnCmdMsg):
// the design such input would act on is about to go.
#include "editor/ui/frame/app/DocumentHost.h"

#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"

#include "platform/ui/app/QtBridge.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <exception>
#include <thread>

namespace {

class CAsideInputFilter : public QObject {
public:
    CAsideInputFilter(QWidget* ribbon, const std::atomic<bool>& done) : m_ribbon(ribbon), m_done(done) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The window system's own windows pass: the widgets below them are held.
        if (m_done.load() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::Close:
            if (!widget->isWindow())
                return false;
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return !TakesInput(widget);
        default:
            return false;
        }
    }

private:
    // The ribbon and the menus it drops down.
    bool TakesInput(QWidget* widget) const {
        if (widget->window()->windowType() == Qt::Popup)
            return true;
        for (QWidget* w = widget; w; w = w->parentWidget())
            if (w == m_ribbon)
                return true;
        return false;
    }

    QWidget* m_ribbon;
    const std::atomic<bool>& m_done;
};

} // namespace

void CFrameDocServices::RunAside(const std::function<void()>& work) {
    auto* frame = dynamic_cast<CMainFrame*>(m_app.m_pMainWnd);
    QWidget* ribbon = frame && frame->GetSafeHwnd() ? WidgetOfWindow(&frame->GetRibbonBar()) : nullptr;
    if (!qApp || !ribbon || QThread::currentThread() != qApp->thread()) {
        work();
        return;
    }
    std::atomic<bool> done{false};
    std::exception_ptr failure;
    CAsideInputFilter filter(ribbon, done);
    QEventLoop loop;
    ++m_app.m_nWorkingAside;
    qApp->installEventFilter(&filter);
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    qApp->removeEventFilter(&filter);
    --m_app.m_nWorkingAside;
    if (failure)
        std::rethrow_exception(failure);
}
