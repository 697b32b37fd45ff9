// A top-level window's placement: the outer rectangle a program stores is the one it gets back
// after restoring it, also when it is restored before the window's first showing, while the
// window system does not yet know the frame it will add.
#include "platform/ui/tests/TestSupport.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

namespace {

class PlacedWnd : public CWnd {
public:
    BOOL Make() {
        return CreateEx(0, nullptr, "placed", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0);
    }
};

// One start: a new window, the stored placement restored before it shows, shown, and its
// placement as the program stores it at the end.
CRect StartAndStore(const CRect& stored) {
    PlacedWnd wnd;
    EXPECT_TRUE(wnd.Make());
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = stored;
    EXPECT_TRUE(wnd.SetWindowPlacement(&placement));
    wnd.ShowWindow(SW_SHOW);
    UiTest::ProcessEvents();
    WINDOWPLACEMENT after{};
    after.length = sizeof after;
    EXPECT_TRUE(wnd.GetWindowPlacement(&after));
    wnd.DestroyWindow();
    UiTest::ProcessEvents();
    return CRect(after.rcNormalPosition);
}

} // namespace

TEST(WindowPlacement, StoredRestoredAndStoredAgainIsUnchanged) {
    const CRect stored(40, 50, 740, 550);
    const CRect first = StartAndStore(stored);
    EXPECT_EQ(first, stored);
    const CRect second = StartAndStore(first);
    EXPECT_EQ(second, first);
}
