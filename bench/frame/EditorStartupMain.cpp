// The editor as bench/startup times it: the program itself, from a new process to its first painted
// window (the splash) and to the first paint of its editing view. It prints "shown" and "painted"
// once each paint is done, then closes through its own shut-down, which is not timed. The start-up
// wizard stays away, as after a first start.
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/program/EditorAssembly.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/docview/View.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class CFirstViewPaint : public QObject {
public:
    explicit CFirstViewPaint(CWinApp& app) : m_app(app) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        if (!m_shown) {
            m_shown = true;
            QTimer::singleShot(0, qApp, [] {
                std::puts("shown");
                std::fflush(stdout);
            });
        }
        auto* frame = dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd);
        CView* view = frame ? frame->GetActiveView() : nullptr;
        if (!view || WindowOfWidget(static_cast<QWidget*>(watched)) != view)
            return false;
        m_done = true;
        // After the paint event has been handled: the frame is on the screen.
        QTimer::singleShot(0, qApp, [this] {
            std::puts("painted");
            std::fflush(stdout);
            if (m_app.m_pMainWnd)
                m_app.m_pMainWnd->PostMessage(WM_CLOSE);
        });
        return false;
    }

private:
    CWinApp& m_app;
    bool m_shown = false;
    bool m_done = false;
};

class CStartupApp : public CHoopdeskApp {
public:
    using CHoopdeskApp::CHoopdeskApp;
    BOOL InitInstance() override {
        qApp->installEventFilter(&m_watch);
        return CHoopdeskApp::InitInstance();
    }
    void OnTopWizard() override {}

private:
    CFirstViewPaint m_watch{*this};
};

} // namespace

int main(int argc, char** argv) {
    CStartupApp app(AssembleEditor());
    return AfxWinMain(argc, argv);
}
