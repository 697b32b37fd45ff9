// Picture to embroidery in the running editor: a picture taken in from a file, the kind chosen in
// the chooser, the area shaped, sized and tuned on the mask page, the picture placed and fitted
// on the placement page (the view's picture and the document follow at once), Back and Cancel
// leaving the design as it was; the one-colour photo stitch through the threshold page to its
// driver's dialog, the chooser cancelled, and the hand-off to the tracing program when it is not there.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/dialogs/montage/PtObjProperty.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/image/mask/SketchConfMaskDlg.h"
#include "editor/ui/image/mask/SketchMaskDlg.h"
#include "editor/ui/image/mask/SketchThresholdDlg.h"
#include "editor/ui/image/photo/SketchImageTuneDlg.h"
#include "editor/ui/image/wizard/Image2StitchDlg.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <filesystem>
#include <string>

namespace picturewizard {

constexpr UINT kPictureToEmbroidery = 5208;
constexpr UINT kOneColourPhotoStitch = 8416;
// The start-up wizard's third choice: a picture to embroidery.
constexpr UINT kStartUpPictureChoice = 9257;

// On a real X server the screen with the page on it is kept for a reviewer.
void KeepScreen(CEditorSession& s, const std::string& name) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    UiTest::ProcessEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        std::filesystem::create_directories(s.OutputFolder());
        screen->grabWindow(0).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
    }
}

class SessionPictureWizard : public EditorSessionTest {
protected:
    // A 400 x 300 picture: a dark disc on a light ground.
    QImage PaintPicture() {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(235, 230, 220));
        QPainter painter(&picture);
        painter.setBrush(QColor(40, 60, 120));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPoint(200, 150), 110, 90);
        painter.end();
        return picture;
    }
    void ImportPicture() {
        filesteps::ImportPicture(S(), PaintPicture(), "disc.png");
        ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    }
    // A point of a page's preview as the page's own client point.
    static CPoint OnPage(CWnd& page, CWnd* preview, CPoint point) {
        preview->MapWindowPoints(&page, &point, 1);
        return point;
    }
    static bool Enabled(CWnd& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
};

TEST_F(SessionPictureWizard, TheChooserTheMaskAndThePlacementChangeThePictureAndBackAndCancelLeaveTheDesign) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    // Saved: the design is as its file has it, and a change shows as a modification.
    S().Step("save the design", [&] { filesteps::SaveAsThroughDialog(S(), 0, S().DocumentsFolder() + "/picture.pes"); });
    ASSERT_FALSE(S().Document()->IsModified());
    const CRect placedBefore = view->m_Image.GetPlacedRect();
    CRect placedOnPage, maskChosen, labelAfterFit;
    CString label;
    int chooserTypes[6] = {};
    bool subRadiosFollowGroup = false;
    int kindChosen = -1, zoomAfter = 0, fitZoom = 0, sharpness = -1;
    bool modifiedByDrag = false, backShown = false;
    S().Step("Picture to embroidery: the chooser, the mask page, the placement page, Back, Cancel", [&] {
        S().OnNextDialog([&](CWnd& dialog) {
            auto* chooser = dynamic_cast<CImage2StitchDlg*>(&dialog);
            if (!S().Check(chooser != nullptr, "the command shows no chooser"))
                return;
            chooserTypes[0] = chooser->m_nType; // first use: auto punch
            S().ClickControl(dialog, CImage2StitchDlg::kPhoto1);
            chooserTypes[1] = chooser->m_nType; // 4 on first use
            subRadiosFollowGroup = Enabled(dialog, 1851) && !Enabled(dialog, 1854) && !Enabled(dialog, 1919);
            S().ClickControl(dialog, 1851);
            chooserTypes[2] = chooser->m_nType; // 2
            S().ClickControl(dialog, CImage2StitchDlg::kCross);
            chooserTypes[3] = chooser->m_nType; // 10 on first use
            S().ClickControl(dialog, CImage2StitchDlg::kPhoto1);
            chooserTypes[4] = chooser->m_nType; // 2 remembered
            S().ClickControl(dialog, 1853);
            chooserTypes[5] = chooser->m_nType; // 4
            KeepScreen(S(), "picture-wizard-chooser");
            S().OnNextDialog([&](CWnd& maskPage) {
                auto* mask = dynamic_cast<CSketchMaskDlg*>(&maskPage);
                if (!S().Check(mask != nullptr, "OK shows no mask page"))
                    return;
                backShown = maskPage.GetDlgItem(CSketchMaskDlg::kBack)->IsWindowVisible();
                // The ellipse, fourth in the shape list.
                CWnd* list = maskPage.GetDlgItem(CSketchMaskDlg::kShapeList);
                CRect listArea;
                list->GetClientRect(&listArea);
                const int row = listArea.Height() / 6;
                S().ClickControlAt(maskPage, CSketchMaskDlg::kShapeList, CPoint(10, 3 * row + row / 2));
                kindChosen = mask->m_nKind;
                // The bottom-right handle dragged up and left.
                const CRect box = mask->GetMaskPreviewRect();
                // Taken at the handle's inner half: the picture ends at the corner.
                const CPoint corner = box.BottomRight() - CSize(2, 2);
                S().Drag(&maskPage, OnPage(maskPage, mask->Preview(), corner),
                         OnPage(maskPage, mask->Preview(), corner - CSize(box.Width() / 4, box.Height() / 4)));
                maskChosen = mask->m_rcMask;
                // The zoom slider one step toward the larger picture.
                fitZoom = mask->GetFitZoom();
                if (auto* zoom = static_cast<CSliderCtrl*>(maskPage.GetDlgItem(CSketchMaskDlg::kZoom)))
                    S().MoveSlider(maskPage, CSketchMaskDlg::kZoom, zoom->GetPos() - 1);
                zoomAfter = mask->GetZoom();
                KeepScreen(S(), "picture-wizard-mask");
                S().OnNextDialog([&](CWnd& tunePage) {
                    if (auto* sharp = static_cast<CSliderCtrl*>(tunePage.GetDlgItem(CSketchImageTuneDlg::kSharpness)))
                        S().MoveSlider(tunePage, CSketchImageTuneDlg::kSharpness, sharp->GetPos() + 1);
                    KeepScreen(S(), "picture-wizard-tune");
                    S().ClickControl(tunePage, IDOK);
                });
                S().ClickControl(maskPage, CSketchMaskDlg::kTune);
                sharpness = mask->m_nSharpness;
                S().OnNextDialog([&](CWnd& placementPage) {
                    auto* placement = dynamic_cast<CSketchConfMaskDlg*>(&placementPage);
                    if (!S().Check(placement != nullptr, "Next shows no placement page"))
                        return;
                    // The masked picture dragged on the page.
                    const CRect box = placement->GetBoxInPreview();
                    const CPoint middle = box.CenterPoint();
                    S().Drag(&placementPage, OnPage(placementPage, placement->Preview(), middle),
                             OnPage(placementPage, placement->Preview(), middle + CSize(12, 8)));
                    placedOnPage = view->m_Image.GetPlacedRect();
                    modifiedByDrag = S().Document()->IsModified();
                    S().ClickControl(placementPage, CSketchConfMaskDlg::kFit);
                    placementPage.GetDlgItemText(CSketchConfMaskDlg::kSizeLabel, label);
                    labelAfterFit = view->m_Image.GetPlacedRect();
                    KeepScreen(S(), "picture-wizard-placement");
                    S().OnNextDialog([&](CWnd& maskAgain) { S().ClickControl(maskAgain, IDCANCEL); });
                    S().ClickControl(placementPage, CSketchConfMaskDlg::kBack);
                });
                S().ClickControl(maskPage, IDOK);
            });
            S().ClickControl(dialog, IDOK);
        });
        S().Command(kPictureToEmbroidery);
    });
    EXPECT_EQ(chooserTypes[0], 0);
    EXPECT_EQ(chooserTypes[1], 4);
    EXPECT_TRUE(subRadiosFollowGroup);
    EXPECT_EQ(chooserTypes[2], 2);
    EXPECT_EQ(chooserTypes[3], 10);
    EXPECT_EQ(chooserTypes[4], 2);
    EXPECT_EQ(chooserTypes[5], 4);
    EXPECT_EQ(S().App()->GetProfileInt("Hoopdesk", "Image2StitchWizardType", -1), 4);
    EXPECT_TRUE(backShown) << "the chooser started the run: the mask page goes back to it";
    EXPECT_EQ(kindChosen, 3);
    EXPECT_LT(maskChosen.Width(), 400);
    EXPECT_LT(maskChosen.Height(), 300);
    EXPECT_EQ(maskChosen.TopLeft(), CPoint(0, 0));
    EXPECT_GT(zoomAfter, fitZoom);
    EXPECT_EQ(sharpness, 1);
    EXPECT_NE(placedOnPage.TopLeft(), placedBefore.TopLeft()) << "the drag moves the view's picture";
    EXPECT_EQ(placedOnPage.Size(), placedBefore.Size());
    EXPECT_TRUE(modifiedByDrag) << "the design file keeps the placement: the document is modified";
    EXPECT_NE(labelAfterFit, placedOnPage) << "the fit scales the picture to the page";
    EXPECT_NE(label.Find(AfxLoadString(841)), -1) << label.GetString();
    // The area kept by the view, nothing added, the picture shown.
    EXPECT_EQ(view->m_ImageArea.kind, 3);
    EXPECT_EQ(S().ObjectCount(), 0);
    EXPECT_EQ(view->m_Image.GetDisplayMode(), 0);
    EXPECT_EQ(view->m_pWizardControl, nullptr) << "the run's holder is freed";
    EXPECT_EQ(S().FailureCount(), 0);
}

TEST_F(SessionPictureWizard, TheOneColourPhotoStitchGoesThroughTheThresholdPageToItsDriver) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    int level = -1;
    bool okEnabledByMove = false, backHidden = false, driverShown = false;
    S().Step("Photo stitch 1, one colour: the mask page, the threshold page moved, Next, the driver cancelled", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            backHidden = !maskPage.GetDlgItem(CSketchMaskDlg::kBack)->IsWindowVisible();
            S().OnNextDialog([&](CWnd& thresholdPage) {
                auto* threshold = dynamic_cast<CSketchThresholdDlg*>(&thresholdPage);
                if (!S().Check(threshold != nullptr, "Next shows no threshold page"))
                    return;
                if (auto* slider = static_cast<CSliderCtrl*>(thresholdPage.GetDlgItem(CSketchThresholdDlg::kSlider)))
                    S().MoveSlider(thresholdPage, CSketchThresholdDlg::kSlider, slider->GetPos() + 2);
                level = threshold->m_nLevel;
                okEnabledByMove = Enabled(thresholdPage, IDOK);
                KeepScreen(S(), "picture-wizard-threshold");
                S().OnNextDialog([&](CWnd& driver) {
                    driverShown = driver.GetDlgItem(1180) != nullptr;
                    S().ClickControl(driver, IDCANCEL);
                });
                S().ClickControl(thresholdPage, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kOneColourPhotoStitch);
    });
    EXPECT_TRUE(backHidden) << "the command named the kind: no chooser to go back to";
    EXPECT_EQ(level, 2);
    EXPECT_TRUE(okEnabledByMove);
    EXPECT_EQ(view->m_ImageWizard.m_nThreshold, 2);
    EXPECT_EQ(view->m_nLastDispatchedType, 1);
    EXPECT_TRUE(driverShown) << "the photo stitch driver shows its parameter dialog";
    EXPECT_EQ(S().ObjectCount(), 0) << "cancelled: nothing added";
    EXPECT_EQ(view->m_Image.GetDisplayMode(), 0);
    EXPECT_EQ(S().FailureCount(), 0);
}

// The chooser cancelled writes no kind and dispatches nothing (the tracing program's hand-off, with
// the program there or missing, is the hand-off sessions' own).
TEST_F(SessionPictureWizard, CancelWritesNothing) {
    ImportPicture();
    S().Step("Picture to embroidery, the chooser cancelled", [&] {
        S().OnNextDialog([&](CWnd& chooser) { S().ClickControl(chooser, IDCANCEL); });
        S().Command(kPictureToEmbroidery);
    });
    EXPECT_EQ(S().App()->GetProfileInt("Hoopdesk", "Image2StitchWizardType", -1), -1) << "only OK writes the kind";
    EXPECT_EQ(S().View()->m_nLastDispatchedType, -1);
    EXPECT_EQ(S().View()->m_Image.GetDisplayMode(), 0) << "the picture stays shown";
    EXPECT_EQ(S().FailureCount(), 0);
}

class FirstStartPictureWizard : public ::testing::Test {};

// Every button of the Image tab found by the label the user reads, and doing what it says.
TEST_F(SessionPictureWizard, EachImageTabButtonFoundByItsLabelDoesWhatTheLabelSays) {
    const struct {
        const char* label;
        UINT command;
    } labels[] = {
        {"Open Picture...", 5200},  {"Scan Picture...", 5201},   {"Face Montage...", 5202},
        {"Paste Picture", 5203},    {"Select Scanner...", 5206}, {"Save Picture As...", 5204},
        {"Copy Picture", 5205},     {"Select Picture", 5207},    {"Rotate 90\u00b0", 5226},
        {"Rotate 270\u00b0", 5227}, {"Delete Picture", 8410},    {"Auto Punch", 8411},
        {"Photo Stitch", 8412},     {"Line Drawing", 8417},      {"Cross Stitch", 8420},
    };
    // The labels as the program holds its texts (in its code page, where the degree sign is one
    // character).
    auto shown = [](const char* utf8) { return std::string(CString::FromUtf8(utf8).GetString()); };
    for (const auto& entry : labels)
        EXPECT_EQ(S().RibbonCommandId(shown(entry.label)), entry.command) << entry.label;
    ImportPicture();
    CHoopdeskView* view = S().View();
    bool montageShown = false;
    S().Step("\"Face Montage...\" opens the face montage", [&] {
        S().OnNextDialog([&](CWnd& window) {
            montageShown = dynamic_cast<CPtObjProperty*>(&window) != nullptr;
            S().ClickControl(window, IDCANCEL);
        });
        S().RibbonCommand("Face Montage...");
    });
    EXPECT_TRUE(montageShown);
    EXPECT_FALSE(view->m_Image.IsEmpty());
    const CRect upright = view->m_Image.GetPlacedRect();
    S().Step("\"Rotate 90\u00b0\" turns the picture", [&] { S().RibbonCommand(shown("Rotate 90\u00b0")); });
    const CRect turned = view->m_Image.GetPlacedRect();
    EXPECT_EQ(turned.Width(), upright.Height());
    EXPECT_EQ(turned.Height(), upright.Width());
    S().Step("\"Rotate 270\u00b0\" turns it back", [&] { S().RibbonCommand(shown("Rotate 270\u00b0")); });
    EXPECT_EQ(view->m_Image.GetPlacedRect().Size(), upright.Size());
    // The import left the select tool current with the picture selected: the pan tool first.
    const int selectTool = S().CurrentTool();
    S().Step("the pan tool", [&] { S().Command(32903); });
    ASSERT_NE(S().CurrentTool(), selectTool);
    S().Step("\"Select Picture\" selects the picture with the select tool", [&] { S().RibbonCommand("Select Picture"); });
    EXPECT_TRUE(view->m_Image.IsSelected());
    EXPECT_EQ(S().CurrentTool(), selectTool);
    S().Step("\"Delete Picture\" deletes it", [&] { S().RibbonCommand("Delete Picture"); });
    EXPECT_TRUE(view->m_Image.IsEmpty());
}

// The start-up wizard's picture choice takes a picture in (none was there) and opens the chooser.
TEST_F(FirstStartPictureWizard, ThePictureChoiceTakesAPictureInAndOpensTheChooser) {
    CEditorSession session("FirstStartPictureWizard");
    session.SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    std::filesystem::create_directories(session.DocumentsFolder());
    const std::string path = session.DocumentsFolder() + "/square.png";
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 60));
    ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    bool chooserShown = false;
    session.OnNextDialog([&](CWnd& wizard) {
        session.OnNextDialog([&](CWnd& open) {
            session.OnNextDialog([&](CWnd& chooser) {
                chooserShown = dynamic_cast<CImage2StitchDlg*>(&chooser) != nullptr;
                session.ClickControl(chooser, IDCANCEL);
            });
            filesteps::TypeNameAndOk(session, open, path);
        });
        session.ClickControl(wizard, kStartUpPictureChoice);
    });
    ASSERT_TRUE(session.Start(true));
    session.Settle();
    EXPECT_FALSE(session.View()->m_Image.IsEmpty());
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(session.ObjectCount(), 0);
    EXPECT_EQ(session.FailureCount(), 0);
}

} // namespace picturewizard
