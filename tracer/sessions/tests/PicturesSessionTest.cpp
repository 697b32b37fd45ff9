// The tracing program's pictures as a new user meets them: every ribbon command with its picture
// and tooltip, and the picture source page's buttons.
#include "tracer/sessions/ForgeSession.h"

#include "tracer/dialogs/PictureSourceDlg.h"
#include "tracer/frame/MainFrame.h"

#include "platform/ui/controls/MFCButton.h"
#include "platform/ui/ribbon/RibbonBar.h"
#include "platform/ui/testing/RibbonPictures.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The contact sheet of the ribbon's pictures is written beside the session's pictures.
TEST(ForgePictures, EveryCommandShowsItsOwnPictureAndTooltip) {
    CForgeSession s("ForgePictures.EveryCommandShowsItsOwnPictureAndTooltip");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(s.Start());
    const std::string sheet = s.OutputFolder() + "/traceforge-pictures.png";
    // One picture by design: the picture menu and its first item, and pasting and copying a picture.
    const std::vector<std::pair<UINT, UINT>> onePicture = {{3402, 3803}, {274, 275}};
    const UiTest::RibbonPictureCheck check = UiTest::CheckRibbonPictures(s.Frame()->Ribbon(), sheet, onePicture);
    std::printf("%d elements, %d pictures; contact sheet %s\n", check.elements, check.pictures, sheet.c_str());
    for (const std::string& fault : check.faults)
        ADD_FAILURE() << fault;
    // Each button of the tabs says in its tip what it does (and, for one that can be greyed, what
    // it needs), beyond its name.
    for (const std::string& fault : UiTest::ButtonsWithoutDescription(s.Frame()->Ribbon()))
        ADD_FAILURE() << fault;
    s.Stop();
}

// The start-up wizard's picture source page: its four picture buttons show their pictures, each
// of more than a few colours, and each has its tooltip.
TEST(ForgePictures, ThePictureSourcePageShowsItsPicturesAndTips) {
    CForgeSession s("ForgePictures.ThePictureSourcePageShowsItsPicturesAndTips");
    s.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    s.AnswerWizard(false);
    bool shown = false;
    s.OnNextDialog([&](CWnd& wizard) {
        s.OnNextDialog([&](CWnd& source) {
            shown = dynamic_cast<CFromImageWizardDlg*>(&source) != nullptr;
            for (int id : {CFromImageWizardDlg::kFile, CFromImageWizardDlg::kClipboard, CFromImageWizardDlg::kScanner,
                           CFromImageWizardDlg::kLoaded}) {
                CWnd* button = source.GetDlgItem(id);
                if (!s.Check(button != nullptr, "the page has no button " + std::to_string(id)))
                    continue;
                const QImage picture = UiTest::Grab(button);
                std::set<QRgb> colours;
                for (int y = 0; y < picture.height(); y += 2)
                    for (int x = 0; x < picture.width(); x += 2)
                        colours.insert(picture.pixel(x, y));
                s.Check(colours.size() > 8, "button " + std::to_string(id) + " shows " + std::to_string(colours.size()) + " colours");
                // (Each button's tooltip and status text: the trace limits' session rests the pointer on them.)
            }
            UiTest::Grab(&source).save(QString::fromStdString(s.OutputFolder() + "/traceforge-picture-source.png"));
            s.ClickControl(source, IDCANCEL);
        });
        s.ClickControl(wizard, 9255);
    });
    ASSERT_TRUE(s.Start());
    s.Settle();
    s.Check(shown, "the wizard's picture button did not open the picture source page");
    s.Stop();
}
