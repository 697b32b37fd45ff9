// The sample program on its own: a frame with the sketch.
//   --screenshot <file.png>  saves a picture of the screen once the frame shows, then ends
//   --exit-when-painted      prints "painted" once the view has painted, then ends (for timing)
#include "platform/ui/app/WinApp.h"
#include "platform/ui/windows/Wnd.h"
#include "platform/ui/tests/sample/Sketch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class CSampleApp : public CSketchApp {
public:
    const char* m_screenshot = nullptr;
    bool m_exitWhenPainted = false;

    BOOL InitInstance() override {
        if (!CSketchApp::InitInstance())
            return FALSE;
        if (m_screenshot)
            QTimer::singleShot(1500, qApp, [this] { Screenshot(); });
        if (m_exitWhenPainted)
            WaitForPaint();
        return TRUE;
    }

private:
    void Screenshot() {
        QScreen* screen = QGuiApplication::primaryScreen();
        const bool saved = screen && screen->grabWindow(0).save(QString::fromLocal8Bit(m_screenshot));
        m_pMainWnd->SendMessage(WM_CLOSE);
        if (!saved)
            std::exit(1);
    }
    void WaitForPaint() {
        auto* frame = static_cast<CFrameWnd*>(m_pMainWnd);
        auto* view = static_cast<CSketchView*>(frame->GetActiveView());
        if (view && view->m_paints > 0) {
            std::puts("painted");
            std::fflush(stdout);
            m_pMainWnd->SendMessage(WM_CLOSE);
            return;
        }
        QTimer::singleShot(1, qApp, [this] { WaitForPaint(); });
    }
};

} // namespace

int main(int argc, char** argv) {
    CSampleApp app;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            app.m_screenshot = argv[i + 1];
        else if (std::strcmp(argv[i], "--exit-when-painted") == 0)
            app.m_exitWhenPainted = true;
    }
    return AfxWinMain(argc, argv);
}
