// A window updated (UpdateWindow, RedrawWindow with RDW_UPDATENOW) from inside the paint of a
// window of the same top-level paints with the top-level's next paint: painting it there and then
// would be a recursive repaint, after which the outer paint has lost its device.
#include "platform/ui/tests/TestSupport.h"

#include "platform/gdi/dc/DC.h"
#include "platform/ui/messages/MessageMap.h"

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace {

// What the window system says about painting while it lives.
class PaintWarnings {
public:
    PaintWarnings() { s_previous = qInstallMessageHandler(&PaintWarnings::Handle); }
    ~PaintWarnings() { qInstallMessageHandler(s_previous); }
    PaintWarnings(const PaintWarnings&) = delete;
    PaintWarnings& operator=(const PaintWarnings&) = delete;
    static std::vector<QString>& Seen() {
        static std::vector<QString> seen;
        return seen;
    }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("Recursive repaint")) || message.contains(QLatin1String("engine == 0")) ||
            message.startsWith(QLatin1String("QPainter::")))
            Seen().push_back(message);
        else if (s_previous)
            s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
};

// A window painted in one colour; its paint may update another window at once.
class ColourWnd : public CWnd {
public:
    explicit ColourWnd(COLORREF colour) : m_colour(colour) {}
    CWnd* m_updateInPaint = nullptr;
    bool m_redrawInstead = false;
    int m_paints = 0;
    // The window whose paint is in progress, shared by the windows of a test; set when a paint
    // ran inside another's.
    static inline CWnd* s_painting = nullptr;
    static inline bool s_nested = false;

protected:
    void OnPaint() {
        ++m_paints;
        if (s_painting)
            s_nested = true;
        CWnd* const outer = std::exchange(s_painting, this);
        if (CWnd* other = std::exchange(m_updateInPaint, nullptr)) {
            if (m_redrawInstead) {
                other->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            } else {
                other->Invalidate();
                other->UpdateWindow();
            }
        }
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_colour);
        s_painting = outer;
    }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_colour;
};

BEGIN_MESSAGE_MAP(ColourWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

TEST(UpdateInPaint, AWindowUpdatedFromAnotherWindowsPaintPaintsAfterItWithoutRecursion) {
    const struct {
        const char* what;
        bool parent;  // the painting child updates its parent (which covers it), else its sibling
        bool redraw;  // RedrawWindow with RDW_UPDATENOW instead of UpdateWindow
    } cases[] = {
        {"sibling, UpdateWindow", false, false},
        {"parent, UpdateWindow", true, false},
        {"parent, RedrawWindow", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PaintWarnings warnings;
        PaintWarnings::Seen().clear();
        ColourWnd top(RGB(240, 240, 240));
        ColourWnd first(RGB(200, 20, 20));
        ColourWnd second(RGB(20, 20, 200));
        ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        ASSERT_TRUE(first.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 110), &top, 1));
        ASSERT_TRUE(second.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(150, 10, 250, 110), &top, 2));
        UiTest::ProcessEvents();

        CWnd* updated = c.parent ? static_cast<CWnd*>(&top) : static_cast<CWnd*>(&second);
        const int updatedPaints = c.parent ? top.m_paints : second.m_paints;
        ColourWnd::s_nested = false;
        first.m_updateInPaint = updated;
        first.m_redrawInstead = c.redraw;
        first.Invalidate();
        first.UpdateWindow();
        UiTest::ProcessEvents();

        EXPECT_EQ(first.m_updateInPaint, nullptr) << "the first window painted";
        EXPECT_FALSE(ColourWnd::s_nested) << "a paint ran inside another of the same top-level";
        EXPECT_GT(c.parent ? top.m_paints : second.m_paints, updatedPaints) << "the updated window painted after";
        EXPECT_EQ(UiTest::Pixel(&first, 50, 50), RGB(200, 20, 20));
        EXPECT_EQ(UiTest::Pixel(&second, 50, 50), RGB(20, 20, 200));
        EXPECT_TRUE(PaintWarnings::Seen().empty()) << qPrintable(PaintWarnings::Seen().front());
        second.DestroyWindow();
        first.DestroyWindow();
        top.DestroyWindow();
        UiTest::ProcessEvents();
    }
}

} // namespace
