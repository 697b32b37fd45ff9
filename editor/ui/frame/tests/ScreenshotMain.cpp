// The editor started to its frame on a real window system, a picture of the screen saved, and
// ended through its shut-down: HoopdeskScreenshot <file.png> [--wizard]. With --wizard the
// start-up wizard shows over the frame in the picture. Run under an X server of its own
// (scripts/with-xvfb) by the tests; the picture stays with the test output.
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/frame/program/EditorAssembly.h"

#include "platform/ui/app/QtBridge.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

// The wizard is asked for at start; the picture shows the frame without it.
class CScreenshotApp : public CHoopdeskApp {
public:
    using CHoopdeskApp::CHoopdeskApp;
    void OnTopWizard() override {
        ++m_nWizards;
        if (m_bWizard)
            CHoopdeskApp::OnTopWizard();
    }
    BOOL InitInstance() override {
        if (!CHoopdeskApp::InitInstance())
            return FALSE;
        QTimer::singleShot(2000, [this] {
            if (QScreen* screen = QGuiApplication::primaryScreen())
                m_nShot = screen->grabWindow(0).save(m_file) ? 0 : 1;
            // The wizard, when it shows, is cancelled first.
            if (CWnd* active = CWnd::GetActiveWindow(); active && active != m_pMainWnd)
                active->SendMessage(WM_COMMAND, IDCANCEL);
            if (m_pMainWnd)
                m_pMainWnd->PostMessage(WM_CLOSE);
        });
        return TRUE;
    }
    int m_nWizards = 0;
    int m_nShot = 1;
    bool m_bWizard = false;
    QString m_file;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: HoopdeskScreenshot <file.png>\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    CScreenshotApp app(AssembleEditor());
    app.m_bShowSplash = FALSE;
    app.m_file = file;
    app.m_bWizard = argc > 2 && std::string(argv[2]) == "--wizard";
    const int code = AfxWinMain(1, argv);
    std::printf("exit %d, picture %s, wizard asked for %d time(s)\n", code, app.m_nShot == 0 ? "saved" : "not saved",
                app.m_nWizards);
    return code != 0 ? code : app.m_nShot;
}
