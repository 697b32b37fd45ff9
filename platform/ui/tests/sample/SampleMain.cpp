// The sample program on its own: a frame with the sketch. With "--screenshot <file.png>" it saves
// a picture of the screen once the frame shows and ends.
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/tests/sample/Sketch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstring>

namespace {

class CScreenshotApp : public CSketchApp {
public:
    const char* m_screenshot = nullptr;
    BOOL InitInstance() override {
        if (!CSketchApp::InitInstance())
            return FALSE;
        if (m_screenshot) {
            QTimer::singleShot(1500, qApp, [this] {
                QScreen* screen = QGuiApplication::primaryScreen();
                const bool saved = screen && screen->grabWindow(0).save(QString::fromLocal8Bit(m_screenshot));
                m_pMainWnd->SendMessage(WM_CLOSE);
                if (!saved)
                    std::exit(1);
            });
        }
        return TRUE;
    }
};

} // namespace

int main(int argc, char** argv) {
    CScreenshotApp app;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--screenshot") == 0)
            app.m_screenshot = argv[i + 1];
    return AfxWinMain(argc, argv);
}
