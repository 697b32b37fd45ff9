// The design browser's toolbar as a new user meets it: each button with a picture of its own, of
// more than a few colours, and a tooltip.
#include "browser/sessions/VaultSession.h"

#include "browser/frame/MainFrame.h"

#include "platform/ui/testing/UiTest.h"
#include "platform/ui/toolbars/MFCToolBar.h"
#include "platform/ui/tooltips/MFCToolTipCtrl.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <string>
#include <vector>

TEST(VaultPictures, EveryToolbarButtonShowsItsOwnPictureAndTooltip) {
    CVaultSession s("VaultPictures.EveryToolbarButtonShowsItsOwnPictureAndTooltip");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    // The toolbar is the bar that carries Refresh (the menu bar is a bar too).
    auto* bar = dynamic_cast<CMFCToolBar*>(UiTest::ProgramSession::FindWindowBelow(s.Frame(), [](CWnd& window) {
        auto* found = dynamic_cast<CMFCToolBar*>(&window);
        return found && found->CommandToIndex(32782) >= 0;
    }));
    ASSERT_NE(bar, nullptr);
    const QImage shown = UiTest::Grab(bar);
    shown.save(QString::fromStdString(s.OutputFolder() + "/designvault-toolbar.png"));
    std::vector<QImage> pictures;
    int buttons = 0;
    for (int i = 0; i < bar->GetCount(); ++i) {
        const UINT id = bar->GetItemID(i);
        if (id == 0)
            continue;
        ++buttons;
        s.Check(!bar->GetButtonTip(i).IsEmpty(), "button " + std::to_string(id) + " has no tooltip");
        CRect r;
        bar->GetItemRect(i, &r);
        // The picture inside the button's frame.
        const QImage picture = shown.copy(r.left + 3, r.top + 3, r.Width() - 6, r.Height() - 6);
        std::set<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        s.Check(colours.size() > 6, "button " + std::to_string(id) + " shows " + std::to_string(colours.size()) + " colours");
        for (const QImage& other : pictures)
            s.Check(other != picture, "button " + std::to_string(id) + " shows the picture of another");
        pictures.push_back(picture);
    }
    EXPECT_EQ(buttons, 7);
    // The session's folder shows no designs: Select all is greyed, and its tip says why.
    s.Step("the mouse rests on the greyed Select all", [&] {
        const int index = bar->CommandToIndex(32775);
        if (!s.Check(index >= 0 && !s.IsCommandEnabled(32775), "Select all is not greyed"))
            return;
        CRect r;
        bar->GetItemRect(index, &r);
        s.Move(bar, r.CenterPoint());
        s.Move(bar, r.CenterPoint() + CPoint(1, 0));
        auto* tip = dynamic_cast<CMFCToolTipCtrl*>(bar->GetToolTips());
        s.WaitUntil("the tip shows", [&] { return tip && tip->IsTipShown(); }, 3000);
        const std::string said = tip ? tip->GetDescription().GetString() : "";
        s.Check(said == "The folder shows no designs.", "the greyed Select all's tip says \"" + said + "\"");
    });
    s.Stop();
}
