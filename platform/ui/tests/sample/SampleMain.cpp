// The sample program on its own: the sketch in the feature-pack frame (ribbon, ribbon status bar,
// docking panes), or in the classic frame (status bar, bar of buttons, pen dialog).
//   --classic                the classic frame
//   --screenshot <file.png>  draws a few stitches, places the frame at the screen's top left
//                            (1024 x 720), saves a picture of it once it shows, then ends
//   --exit-when-painted      prints "painted" once the view has painted, then ends (for timing)
//   --copy-sketch            draws three stitches, copies them, prints "copied" and runs until
//                            another program takes the clipboard over (at most 30 s)
//   --paste-sketch           pastes, prints "pasted <count>: <x>,<y> ...", then ends
//   --alone <class>          one copy at a time, under one of the suite's program classes (the
//                            programs talk to no other): a second start asks the first to come
//                            forward, prints "another copy runs" and ends
#include "platform/ui/app/WinApp.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/system/Programs.h"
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
    const char* m_alone = nullptr;

    BOOL InitInstance() override {
        if (m_alone && !ClaimProgramInstance(m_alone)) {
            std::puts("another copy runs");
            std::fflush(stdout);
            return FALSE;
        }
        if (!CSketchApp::InitInstance())
            return FALSE;
        if (m_screenshot) {
            m_pMainWnd->MoveWindow(0, 0, kShotWidth, kShotHeight);
            for (CPoint p : {CPoint(60, 80), CPoint(160, 40), CPoint(260, 120), CPoint(360, 60), CPoint(460, 140)})
                View()->GetDocument()->AddPoint(p);
            View()->GetDocument()->SetModifiedFlag(FALSE);
            QTimer::singleShot(1500, qApp, [this] { Screenshot(); });
        }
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

    static constexpr int kShotWidth = 1024;
    static constexpr int kShotHeight = 720;

    // The frame as the window system shows it (the screen's pixels where the frame lies).
    void Screenshot() {
        QScreen* screen = QGuiApplication::primaryScreen();
        CRect frame;
        m_pMainWnd->GetWindowRect(&frame);
        const bool saved =
            screen && screen->grabWindow(0, int(frame.left), int(frame.top), int(frame.Width()), int(frame.Height()))
                          .save(QString::fromLocal8Bit(m_screenshot));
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
    app.m_bRibbonFrame = TRUE;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--classic") == 0)
            app.m_bRibbonFrame = FALSE;
        else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc)
            app.m_screenshot = argv[i + 1];
        else if (std::strcmp(argv[i], "--exit-when-painted") == 0)
            app.m_exitWhenPainted = true;
        else if (std::strcmp(argv[i], "--copy-sketch") == 0)
            app.m_copySketch = true;
        else if (std::strcmp(argv[i], "--paste-sketch") == 0)
            app.m_pasteSketch = true;
        else if (std::strcmp(argv[i], "--alone") == 0 && i + 1 < argc)
            app.m_alone = argv[++i];
    }
    return AfxWinMain(argc, argv);
}
