// The sample program on its own: a frame with the sketch.
//   --screenshot <file.png>  saves a picture of the screen once the frame shows, then ends
//   --exit-when-painted      prints "painted" once the view has painted, then ends (for timing)
//   --copy-sketch            draws three stitches, copies them, prints "copied" and runs until
//                            another program takes the clipboard over (at most 30 s)
//   --paste-sketch           pastes, prints "pasted <count>: <x>,<y> ...", then ends
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/Ids.h"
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
    bool m_copySketch = false;
    bool m_pasteSketch = false;

    BOOL InitInstance() override {
        if (!CSketchApp::InitInstance())
            return FALSE;
        if (m_screenshot)
            QTimer::singleShot(1500, qApp, [this] { Screenshot(); });
        if (m_exitWhenPainted)
            WaitForPaint();
        if (m_copySketch)
            CopySketch();
        if (m_pasteSketch)
            PasteSketch();
        return TRUE;
    }

private:
    CSketchView* View() const {
        auto* frame = static_cast<CFrameWnd*>(m_pMainWnd);
        return static_cast<CSketchView*>(frame->GetActiveView());
    }
    void CopySketch() {
        for (CPoint p : {CPoint(10, 20), CPoint(30, 40), CPoint(50, 60)})
            View()->GetDocument()->AddPoint(p);
        m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_COPY);
        View()->GetDocument()->SetModifiedFlag(FALSE);
        std::puts(GetClipboardOwner() ? "copied" : "not copied");
        std::fflush(stdout);
        WaitForAnotherOwner(300);
    }
    // The clipboard's data is served from this program until another one takes it over.
    void WaitForAnotherOwner(int roundsLeft) {
        if (!GetClipboardOwner() || roundsLeft == 0) {
            m_pMainWnd->SendMessage(WM_CLOSE);
            return;
        }
        QTimer::singleShot(100, qApp, [this, roundsLeft] { WaitForAnotherOwner(roundsLeft - 1); });
    }
    void PasteSketch() {
        CSketchDoc* doc = View()->GetDocument();
        m_pMainWnd->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        std::printf("pasted %d:", int(doc->m_points.size()));
        for (const CPoint& p : doc->m_points)
            std::printf(" %d,%d", int(p.x), int(p.y));
        std::printf("\n");
        std::fflush(stdout);
        doc->SetModifiedFlag(FALSE);
        QTimer::singleShot(0, qApp, [this] { m_pMainWnd->SendMessage(WM_CLOSE); });
    }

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
        else if (std::strcmp(argv[i], "--copy-sketch") == 0)
            app.m_copySketch = true;
        else if (std::strcmp(argv[i], "--paste-sketch") == 0)
            app.m_pasteSketch = true;
    }
    return AfxWinMain(argc, argv);
}
