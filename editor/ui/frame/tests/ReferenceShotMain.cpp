// The reference window on a real window system, over the frame with the fakes' document holding
// a small design of stitches (a flower of satin petals on a stem): a picture of the screen saved,
// then the editor ended. HoopdeskReferenceShot <file.png>. Run under an X server of its own
// (scripts/with-xvfb) by the tests; the picture stays with the test output.
#include "shared/reference/ReferenceView.h"
#include "shared/reference/ReferenceWindow.h"
#include "editor/ui/frame/tests/FrameFakes.h"

#include "platform/gdi/dc/DC.h"
#include "platform/gdi/objects/Pen.h"
#include "platform/ui/app/QtBridge.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// Satin petals around (500, 450), a running stem below them, in three threads.
void DrawFlower(CDC* dc) {
    const COLORREF threads[] = {RGB(200, 40, 90), RGB(230, 140, 30), RGB(120, 40, 170)};
    for (int petal = 0; petal < 6; ++petal) {
        CPen pen(PS_SOLID, 0, threads[petal % 3]);
        CPen* old = dc->SelectObject(&pen);
        const double angle = petal * std::numbers::pi / 3;
        const double c = std::cos(angle), s = std::sin(angle);
        bool left = true;
        for (double along = 40; along <= 260; along += 4, left = !left) {
            const double half = 60 * std::sin((along - 40) / 220 * std::numbers::pi);
            const double side = left ? half : -half;
            const int x = int(std::lround(500 + along * c - side * s));
            const int y = int(std::lround(450 + along * s + side * c));
            if (along == 40)
                dc->MoveTo(x, y);
            else
                dc->LineTo(x, y);
        }
        dc->SelectObject(old);
    }
    CPen stem(PS_SOLID, 0, RGB(30, 130, 60));
    CPen* old = dc->SelectObject(&stem);
    dc->MoveTo(500, 710);
    for (int y = 720; y <= 960; y += 15)
        dc->LineTo(500 + int(std::lround(25 * std::sin(y / 40.0))), y);
    dc->SelectObject(old);
}

class CShotApp : public CTestHoopdeskApp {
public:
    using CTestHoopdeskApp::CTestHoopdeskApp;
    BOOL InitInstance() override {
        if (!CTestHoopdeskApp::InitInstance())
            return FALSE;
        // The editing view, scrolled at start, shows the flower's upper part.
        Fake().viewOrigin = CPoint(120, 100);
        // Open unless the start opened it already, as it was open when the last run ended.
        CMainFrame* frame = GetMainFrame();
        if (frame && !frame->GetReferenceWindow())
            frame->SendMessage(WM_COMMAND, ReferenceIds::ToggleCommand);
        else if (frame)
            frame->GetReferenceWindow()->UpdateVisibleArea();
        QTimer::singleShot(2000, [this] {
            CMainFrame* frame = GetMainFrame();
            CReferenceWindow* window = frame ? frame->GetReferenceWindow() : nullptr;
            m_bOpen = window && window->GetView() && window->IsWindowVisible();
            if (QScreen* screen = QGuiApplication::primaryScreen())
                m_nShot = screen->grabWindow(0).save(m_file) ? 0 : 1;
            if (m_pMainWnd)
                m_pMainWnd->PostMessage(WM_CLOSE);
        });
        return TRUE;
    }
    int m_nShot = 1;
    bool m_bOpen = false;
    QString m_file;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: HoopdeskReferenceShot <file.png>\n");
        return 2;
    }
    Fake().objectsBound = CRect(180, 130, 820, 960);
    Fake().drawStitches = &DrawFlower;
    Fake().pageBackColor = RGB(214, 224, 236);
    CShotApp app(FakeParts());
    app.m_bShowSplash = FALSE;
    app.SetResourceLibraryName("frametestres");
    app.m_file = QString::fromLocal8Bit(argv[1]);
    const int code = AfxWinMain(1, argv);
    std::printf("exit %d, reference window %s, picture %s\n", code, app.m_bOpen ? "open" : "missing",
                app.m_nShot == 0 ? "saved" : "not saved");
    return code != 0 ? code : (app.m_bOpen ? app.m_nShot : 1);
}
