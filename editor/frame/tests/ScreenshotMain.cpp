// The editor started to its frame on a real window system, a picture of the screen saved, and
// ended through its shut-down: HoopdeskScreenshot <file.png>. Run under an X server of its own
// (scripts/with-xvfb) by the tests; the picture stays with the test output.
#include "editor/frame/app/HoopdeskApp.h"
#include "editor/frame/mainframe/MainFrame.h"
#include "editor/frame/program/LandedParts.h"

#include "platform/ui/app/QtBridge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

// The wizard is asked for at start; the picture shows the frame without it.
class CScreenshotApp : public CHoopdeskApp {
public:
    using CHoopdeskApp::CHoopdeskApp;
    void OnTopWizard() override { ++m_nWizards; }
    BOOL InitInstance() override {
        if (!CHoopdeskApp::InitInstance())
            return FALSE;
        QTimer::singleShot(2000, [this] {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                m_nShot = screen->grabWindow(0).save(m_file) ? 0 : 1;
            if (m_pMainWnd)
                m_pMainWnd->SendMessage(WM_CLOSE);
        });
        return TRUE;
    }
    int m_nWizards = 0;
    int m_nShot = 1;
    QString m_file;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: HoopdeskScreenshot <file.png>\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    CScreenshotApp app(LandedEditorParts());
    app.m_bShowSplash = FALSE;
    app.m_file = file;
    const int code = AfxWinMain(1, argv);
    std::printf("exit %d, picture %s, wizard asked for %d time(s)\n", code, app.m_nShot == 0 ? "saved" : "not saved",
                app.m_nWizards);
    return code != 0 ? code : app.m_nShot;
}
