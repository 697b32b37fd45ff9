// Photo stitch in the running editor: a painted picture imported, then the lines along its tones
// in one thread (pitch and tone changed, refreshed, a tone candidate picked) and in colours
// (chosen automatically, two threads moved out in the usable thread list, jump reduction), and
// the line hatch in one thread and in four (the CMYK colours, the angle dial dragged, Back to the
// placement page); each a stitch object drawn in its threads, undone and played, and the design
// saved and opened again with the same objects.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/image/mask/SketchConfMaskDlg.h"
#include "editor/ui/image/mask/SketchMaskDlg.h"
#include "editor/ui/image/photo/BlindParamsDlg.h"
#include "editor/ui/image/photo/PhotoWizard.h"
#include "editor/ui/image/photo/SketchCandidatesDlg.h"
#include "editor/ui/image/photo/SketchEditListDlg.h"
#include "editor/ui/image/photo/SketchParamsDlg.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/SliderCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace photostitch {

// Commands that start the wizard. The first two lead to the dialogs for lines along the tones, the
// last two to those for the line hatch. kFourColours does not fix the number of threads: its
// dialog has a count field, which one test sets to six.
constexpr UINT kOneColour = 8416, kFourColours = 8413, kHatchOne = 8419, kHatchFour = 8418;
constexpr UINT kUndo = 57643;

// Saves a picture of the screen for a person to look at; no check depends on it. On platforms
// other than xcb it does nothing.
void KeepScreen(CEditorSession& s, const std::string& name) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Lets pending paint events run first, so the picture shows the state after the last action.
    UiTest::ProcessEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        std::filesystem::create_directories(s.OutputFolder());
        // Window 0 stands for the whole screen, so open dialogs are in the picture too.
        screen->grabWindow(0).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
    }
}

class SessionPhotoStitch : public EditorSessionTest {
protected:
    // A 300 x 200 picture: a grey gradient from left to right, a red disc, a blue bar and a
    // yellow square.
    void ImportPicture() {
        QImage picture(300, 200, QImage::Format_RGB32);
        for (int x = 0; x < 300; ++x)
            for (int y = 0; y < 200; ++y) {
                // The multiplication comes first, since 200 / 300 alone is 0 in whole numbers. The
                // grey runs from 30 at x = 0 to 229 at x = 299.
                const int g = 30 + x * 200 / 300;
                picture.setPixel(x, y, qRgb(g, g, g));
            }
        QPainter painter(&picture);
        // Without a pen the shapes get no outline, which would add a further colour to the
        // picture.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 40));
        painter.drawEllipse(QPoint(80, 70), 45, 40);
        painter.setBrush(QColor(30, 60, 190));
        painter.drawRect(170, 120, 100, 40);
        painter.setBrush(QColor(240, 220, 30));
        painter.drawRect(200, 20, 60, 60);
        // Ends the painting before the picture is handed on; otherwise the painter would stay
        // active on it until the function returns.
        painter.end();
        filesteps::ImportPicture(S(), picture, "shapes.png");
        ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    }
    // The mask page and the threshold or placement page passed with Next; then the parameter
    // dialog to the action.
    void RunThroughPages(UINT command, const std::function<void(CWnd&)>& parameters) {
        // Each handler is set before the click or command that opens its dialog, so the nesting
        // runs from the first page inwards while the clicks follow from the outside in. The
        // handlers hold references to this call's arguments and are valid only while it runs.
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& secondPage) {
                S().OnNextDialog([&](CWnd& dialog) { parameters(dialog); });
                S().ClickControl(secondPage, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(command);
    }
    // A control that the dialog doesn't have counts as disabled, so a true result also proves that
    // it exists.
    static bool Enabled(CWnd& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
    // Collects the thread of each stitch segment; a thread used in several blocks counts once. A
    // null object, one of another class or one without stitches gives an empty set, which the
    // callers' checks on the size reject.
    std::set<UINT> ColoursOf(CEmbObj* object) {
        std::set<UINT> colours;
        auto* one = dynamic_cast<CEmbOne*>(object);
        if (!one)
            return colours;
        const CSew* sew = one->GetSew();
        for (int i = 0; sew && i < sew->GetSize(); ++i)
            colours.insert(sew->GetAt(i).GetColor());
        return colours;
    }
    // Null if the pane is of another class, so the test asserts the result before using it.
    CStitchSimulatorDlg* Simulator() { return dynamic_cast<CStitchSimulatorDlg*>(S().Frame()->GetSimulatorPane()); }
};

TEST_F(SessionPhotoStitch, OneThreadLinesWithAToneCandidateAreDrawnPlayedAndUndone) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    // The results start at values that the checks below refuse, so a dialog that never opened, or
    // a handler that returned early, can't pass unnoticed. The handlers fill them while the
    // dialogs are open, and the checks follow once the step is over.
    int dirtyAfterChange = 0, dirtyAfterRefresh = -1, chosenCell = -1;
    bool refreshEnabledAfterChange = false, refreshEnabledAfterRefresh = true, candidateShown = false;
    int tone1 = -1, tone2 = -1;
    S().Step("Photo stitch 1, one colour: pitch, tone, refresh, a candidate, OK", [&] {
        RunThroughPages(kOneColour, [&](CWnd& dialog) {
            auto* params = dynamic_cast<CSketchMonoParamsDlg*>(&dialog);
            if (!S().Check(params != nullptr, "the pages lead to no one-colour dialog"))
                return;
            S().TypeIntoControl(dialog, CSketchParamsBase::kPitch, "4.0");
            // The first tone's slider a step to the right.
            auto* tone = static_cast<CSliderCtrl*>(dialog.GetDlgItem(CSketchParamsBase::kTone1));
            if (S().Check(tone != nullptr, "the dialog has no tone slider"))
                S().MoveSlider(dialog, CSketchParamsBase::kTone1, tone->GetPos() + 1);
            // The bits and the button are read twice, before and after Refresh: a change must set
            // the bits and enable the button, and Refresh must clear and disable them again.
            dirtyAfterChange = params->GetDirtyBits();
            refreshEnabledAfterChange = Enabled(dialog, CSketchParamsBase::kRefresh);
            S().ClickControl(dialog, CSketchParamsBase::kRefresh);
            dirtyAfterRefresh = params->GetDirtyBits();
            refreshEnabledAfterRefresh = Enabled(dialog, CSketchParamsBase::kRefresh);
            KeepScreen(S(), "photo-stitch-one-colour");
            // Set before the click on the candidates button below, which opens this dialog. The
            // chosen cell is read before OK closes it.
            S().OnNextDialog([&](CWnd& candidates) {
                auto* cells = dynamic_cast<CSketchCandidatesDlg*>(&candidates);
                if (!S().Check(cells != nullptr, "the button shows no candidates"))
                    return;
                candidateShown = true;
                // Row 1, column 0: the current first tone, the second two lower.
                S().ClickControlAt(candidates, 1158, CPoint(20, 20));
                chosenCell = cells->GetSelected();
                KeepScreen(S(), "photo-stitch-candidates");
                S().ClickControl(candidates, IDOK);
            });
            S().ClickControl(dialog, CSketchParamsBase::kCandidates);
            // Read after the candidate was accepted and before this dialog's own OK, so they show
            // that the choice reached the parameter dialog.
            tone1 = params->m_nTone1, tone2 = params->m_nTone2;
            S().ClickControl(dialog, IDOK);
        });
    });
    // The mask looks at the four lowest bits only, and all four must be set: 31 would pass, 7
    // would not.
    EXPECT_EQ(dirtyAfterChange & 15, 15) << "pitch and tone: resample, directions, tone and colours";
    EXPECT_TRUE(refreshEnabledAfterChange);
    EXPECT_EQ(dirtyAfterRefresh, 0);
    EXPECT_FALSE(refreshEnabledAfterRefresh);
    EXPECT_TRUE(candidateShown);
    // The cells are numbered row by row, three to a row: row 1, column 0 is 1 * 3 + 0 = 3.
    EXPECT_EQ(chosenCell, 3);
    EXPECT_EQ(tone1, 6);
    EXPECT_EQ(tone2, 3);
    EXPECT_EQ(view->m_ImageWizard.m_nPhotoTone1, 6);
    // The pitch is kept in tenths: the typed 4.0 becomes 40.
    EXPECT_EQ(view->m_RotateLineParam.pitch, 40);
    EXPECT_EQ(view->m_RotateLineParam.useBackground, 1) << "the one-colour run puts the flag back";
    KeepScreen(S(), "photo-stitch-one-colour-drawn");
    ASSERT_EQ(S().ObjectCount(), 1);
    auto* object = dynamic_cast<CEmbOne*>(S().Object(0));
    ASSERT_NE(object, nullptr);
    const std::set<UINT> colours = ColoursOf(object);
    // Stops here unless there is exactly one colour, since reading the first element of an empty
    // set is undefined.
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_EQ(*colours.begin(), UINT(view->m_ImageWizard.m_nSingleThreadId));
    EXPECT_EQ(view->m_Image.GetDisplayMode(), 4) << "the picture is hidden";
    EXPECT_EQ(view->m_ImageWizard.m_bDarkestFirst, 0);
    const CRect placed = view->m_Image.GetPlacedRect();
    // The picture is hidden by now, so pixels near the thread's colour within its rectangle come
    // from the stitches.
    EXPECT_GT(S().CountPixels(placed, S().ThreadColor(*colours.begin()), 40), 200) << "the lines are drawn";
    ASSERT_NE(Simulator(), nullptr);
    S().Step("show the Stitch Simulator and play to the end", [&] {
        S().ShowPane(Simulator());
        S().ClickControl(*Simulator(), CStitchSimulatorDlg::IDC_PLAY);
        S().ClickControl(*Simulator(), CStitchSimulatorDlg::IDC_TO_END);
    });
    // Needed beside the next check, which two zeros would also satisfy.
    EXPECT_GT(Simulator()->GetTotalStitches(), 100);
    EXPECT_EQ(Simulator()->GetStitch(), Simulator()->GetTotalStitches());
    S().Step("stop the simulator, undo", [&] {
        S().ClickControl(*Simulator(), CStitchSimulatorDlg::IDC_STOP);
        S().Command(kUndo);
    });
    // One undo must take back the whole run of the wizard.
    EXPECT_EQ(S().ObjectCount(), 0);
    EXPECT_EQ(S().FailureCount(), 0);
}

TEST_F(SessionPhotoStitch, ColoursChosenFromThePictureThenTwoThreadsTakenOutGiveAtMostSixColours) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    // As in the first test, the flags start opposite to the expected values: OK in the thread list
    // must be disabled until a thread has been moved.
    int listBefore = 0, listAfter = 0, usableInList = 0;
    bool okBeforeMove = true, okAfterMove = false;
    S().Step("Photo stitch 1, colours: six colours, the thread list, jump reduction, OK", [&] {
        RunThroughPages(kFourColours, [&](CWnd& dialog) {
            auto* params = dynamic_cast<CSketchParamsDlg*>(&dialog);
            if (!S().Check(params != nullptr, "the pages lead to no colour dialog"))
                return;
            S().TypeIntoControl(dialog, CSketchParamsDlg::kCount, "6");
            S().ClickControl(dialog, CSketchParamsBase::kRefresh);
            // Read after Refresh, when the typed count of six has taken effect on the list.
            listBefore = params->GetListCount();
            // Off: the list is edited by hand.
            S().ClickControl(dialog, CSketchParamsDlg::kAutoColour);
            S().OnNextDialog([&](CWnd& edit) {
                auto* list = dynamic_cast<CSketchEditListDlg*>(&edit);
                if (!S().Check(list != nullptr, "the button shows no thread list"))
                    return;
                usableInList = int(list->UsableRows().size());
                okBeforeMove = Enabled(edit, IDOK);
                // The first two threads of the usable list: a click, a click with Ctrl.
                for (int row : {0, 1}) {
                    CRect item;
                    list->Usable().GetItemRect(row, &item, LVIR_BOUNDS);
                    // A plain click selects its row alone; Ctrl adds the second row to it. Without
                    // Ctrl only one thread would be selected and moved, leaving five in place of
                    // four.
                    S().Click(&list->Usable(), item.CenterPoint(), UiTest::Button::Left, row == 0 ? 0 : MK_CONTROL);
                }
                S().Check(list->Usable().GetSelectedCount() == 2, "the clicks did not select two threads");
                S().ClickControl(edit, CSketchEditListDlg::kRemove);
                okAfterMove = Enabled(edit, IDOK);
                KeepScreen(S(), "photo-stitch-thread-list");
                S().ClickControl(edit, IDOK);
            });
            S().ClickControl(dialog, CSketchParamsDlg::kEditList);
            // Read once the thread list has been accepted: six threads less the two moved out are
            // four.
            listAfter = params->GetListCount();
            S().ClickControl(dialog, CSketchParamsBase::kJumps);
            KeepScreen(S(), "photo-stitch-colours");
            S().ClickControl(dialog, IDOK);
        });
    });
    EXPECT_EQ(listBefore, 6);
    EXPECT_EQ(usableInList, 6);
    EXPECT_FALSE(okBeforeMove);
    EXPECT_TRUE(okAfterMove);
    EXPECT_EQ(listAfter, 4);
    EXPECT_EQ(view->m_RotateLineParam.reduceJumps, 1);
    EXPECT_EQ(view->m_ImageWizard.m_nLineMode, 1);
    ASSERT_EQ(S().ObjectCount(), 1);
    const std::set<UINT> colours = ColoursOf(S().Object(0));
    // The lower bound refuses the empty set that ColoursOf gives for an object without stitches;
    // the upper one is the count typed at the start.
    EXPECT_GE(colours.size(), 1u);
    EXPECT_LE(colours.size(), 6u);
    EXPECT_EQ(S().FailureCount(), 0);
}

// A plasma in four colours at the dialog's first values (4.5 lines a millimetre, 2.0 mm, angle 0),
// fitted to the page: a machine sews it with a few hundred trims, every stitch on the page.
TEST_F(SessionPhotoStitch, APlasmaInFourColoursIsSewnWithAFewHundredTrimsOnThePage) {
    QImage picture(500, 400, QImage::Format_RGB32);
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 500; ++x) {
            // The sum of three waves, two across the picture and one in rings about its centre,
            // gives smooth values between -3 and 3 with no flat areas or hard edges.
            const double v = std::sin(x * 0.031) + std::sin(y * 0.023 + x * 0.011) +
                             std::sin(std::hypot(x - 250.0, y - 200.0) * 0.045);
            // Turns a sine of -1 to 1 into 0 to 255. The phases lie about a third of a turn apart,
            // so the three channels peak in different places and the picture runs through many
            // hues.
            const auto channel = [&](double phase) { return int(std::lround(127.5 + 127.5 * std::sin(v * 1.7 + phase))); };
            picture.setPixel(x, y, qRgb(channel(0.0), channel(2.1), channel(4.2)));
        }
    filesteps::ImportPicture(S(), picture, "plasma.png");
    ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    // Stays empty if the second page is not the placement page; the assertion below then stops the
    // test before the extent is compared with it.
    CRect page(0, 0, 0, 0);
    S().Step("Line drawing, four colours: fitted to the page, OK", [&] {
        // The pages are driven here and not by RunThroughPages, which passes the second page with
        // OK alone: this test must read the page rectangle and click Fit first.
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placement) {
                if (auto* fit = dynamic_cast<CSketchConfMaskDlg*>(&placement))
                    page = fit->m_rcPage;
                S().ClickControl(placement, CSketchConfMaskDlg::kFit);
                S().OnNextDialog([&](CWnd& dialog) {
                    S().Check(dynamic_cast<CBlindColParamsDlg*>(&dialog) != nullptr, "no four-colour hatch dialog");
                    S().ClickControl(dialog, IDOK);
                });
                S().ClickControl(placement, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kHatchFour);
    });
    ASSERT_GE(S().ObjectCount(), 1);
    S().Settle();
    KeepScreen(S(), "line-drawing-plasma");
    // The Thread Colours pane shows the chart that holds the four threads.
    auto* pane = dynamic_cast<CTabColor*>(S().Frame()->GetColorPane());
    ASSERT_NE(pane, nullptr);
    auto* charts = static_cast<CComboBox*>(pane->GetDlgItem(CTabColor::IDC_CHART_COMBO));
    EXPECT_GE(charts->GetCurSel(), 0) << "the chart that holds the result's threads";
    EXPECT_EQ(pane->DesignColorIds().size(), 4u);
    const CSew sewn = filesteps::DesignStitches(S());
    // A feed longer than 1 mm is cut.
    int trims = 0, stitches = 0;
    // Stitches are in tenths of a millimetre, so the limit of 10.0 is 1 mm. A feed by (6, 9) is
    // 10.8 long and counts as a trim; one by (6, 8) is exactly 10.0 and doesn't.
    for (int i = 0; i < sewn.GetSize(); ++i) {
        const CSewSeg seg = sewn.GetAt(i);
        if (seg.GetType() == SewSegFeed) {
            const CPoint a = seg.GetStartPoint(), b = seg.GetEndPoint();
            if (std::hypot(double(a.x - b.x), double(a.y - b.y)) > 10.0)
                ++trims;
        } else {
            // Counts the points of the sewn segments, while feeds count only towards the trims.
            stitches += seg.GetPoints().GetSize();
        }
    }
    // Keeps the limit on trims meaningful, as a design with hardly any stitches would meet it too.
    EXPECT_GT(stitches, 5000);
    EXPECT_LE(trims, 400);
    CRect extent;
    sewn.GetMinRect(&extent, FALSE);
    ASSERT_FALSE(page.IsRectEmpty());
    CRect inside = page;
    // Takes 10 units, 1 mm, off each side: a page 1000 wide leaves 980. Stitches exactly on this
    // inner edge still pass.
    inside.DeflateRect(10, 10);
    EXPECT_GE(extent.left, inside.left);
    EXPECT_GE(extent.top, inside.top);
    EXPECT_LE(extent.right, inside.right);
    EXPECT_LE(extent.bottom, inside.bottom);
    EXPECT_EQ(S().FailureCount(), 0);
}

// Photo stitch in colours, fitted to the page: every stitch lies on the page less its margin.
TEST_F(SessionPhotoStitch, AFittedPictureIsSewnOnThePage) {
    ImportPicture();
    CRect page(0, 0, 0, 0);
    S().Step("Photo stitch 1, colours: fitted to the page, OK", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placement) {
                if (auto* fit = dynamic_cast<CSketchConfMaskDlg*>(&placement))
                    page = fit->m_rcPage;
                // Fit must come before the page's OK, and the handler for the parameter dialog is
                // set between the two because OK opens that dialog.
                S().ClickControl(placement, CSketchConfMaskDlg::kFit);
                S().OnNextDialog([&](CWnd& dialog) {
                    S().Check(dynamic_cast<CSketchParamsDlg*>(&dialog) != nullptr, "no colour dialog");
                    S().ClickControl(dialog, IDOK);
                });
                S().ClickControl(placement, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kFourColours);
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    CRect extent;
    filesteps::DesignStitches(S()).GetMinRect(&extent, FALSE);
    ASSERT_FALSE(page.IsRectEmpty());
    // The same 1 mm margin as in the plasma test. The last check on the size wants the design to
    // be less than 40 units, 4 mm, narrower than this inner rectangle, so a small design in the
    // middle of the page fails.
    CRect inside = page;
    inside.DeflateRect(10, 10);
    EXPECT_GE(extent.left, inside.left);
    EXPECT_GE(extent.top, inside.top);
    EXPECT_LE(extent.right, inside.right);
    EXPECT_LE(extent.bottom, inside.bottom);
    // It fills the page across its width.
    EXPECT_GT(extent.Width(), inside.Width() - 40);
    EXPECT_EQ(S().FailureCount(), 0);
}

TEST_F(SessionPhotoStitch, HatchInOneThreadAndInFourWithBackAndTheDesignSavedAndOpenedAgain) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    // This run leaves one object in the design; the four-colour run then adds its own, which is
    // why that one is read at index 1.
    S().Step("Photo stitch 2, one colour: OK", [&] {
        RunThroughPages(kHatchOne, [&](CWnd& dialog) {
            S().Check(dynamic_cast<CBlindMonoParamsDlg*>(&dialog) != nullptr, "no one-colour hatch dialog");
            KeepScreen(S(), "photo-stitch-hatch-one");
            S().ClickControl(dialog, IDOK);
        });
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    EXPECT_EQ(ColoursOf(S().Object(0)).size(), 1u);
    bool backToPlacement = false;
    int angle = -1;
    UINT threads[4] = {};
    S().Step("Photo stitch 2, four colours: Back, Next, CMYK, the dial dragged, OK", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placement) {
                S().OnNextDialog([&](CWnd& first) {
                    // Back opens the placement page a second time, so its handler is set before
                    // the click on Back. Five dialogs follow one another: mask, placement,
                    // parameters, placement again, parameters again.
                    S().OnNextDialog([&](CWnd& again) {
                        backToPlacement = dynamic_cast<CSketchConfMaskDlg*>(&again) != nullptr;
                        S().OnNextDialog([&](CWnd& dialog) {
                            auto* hatch = dynamic_cast<CBlindColParamsDlg*>(&dialog);
                            if (!S().Check(hatch != nullptr, "no four-colour hatch dialog"))
                                return;
                            sessions::ChooseLine(S(), dialog, CBlindColParamsDlg::kMode, 1);
                            CDegreeControl& dial = hatch->Dial();
                            CRect area;
                            dial.GetClientRect(&area);
                            const CPoint middle = area.CenterPoint();
                            // Drags from the right of the middle to above it, as y grows downwards
                            // on the screen. That is a quarter turn, near 90 degrees; the checks
                            // accept anything between 45 and 135 so that they don't depend on
                            // single pixels.
                            S().Drag(&dial, middle + CSize(area.Width() / 3, 0), middle + CSize(0, -area.Height() / 3));
                            angle = hatch->m_nAngle;
                            KeepScreen(S(), "photo-stitch-hatch-four");
                            S().ClickControl(dialog, IDOK);
                            // Taken from the view after OK, unlike the angle, which is read from
                            // the dialog while it is open. Comparing that angle with the view's
                            // value later shows that OK passed the settings on.
                            for (int k = 0; k < 4; ++k)
                                threads[k] = view->m_HatchParams.threads[k];
                        });
                        S().ClickControl(again, IDOK);
                    });
                    S().ClickControl(first, CBlindParamsBase::kBack);
                });
                S().ClickControl(placement, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kHatchFour);
    });
    EXPECT_TRUE(backToPlacement) << "Back from the parameter dialog shows the placement page";
    EXPECT_GT(angle, 45);
    EXPECT_LT(angle, 135);
    EXPECT_EQ(view->m_HatchParams.angle, angle);
    KeepScreen(S(), "photo-stitch-hatch-drawn");
    ASSERT_EQ(S().ObjectCount(), 2);
    const std::set<UINT> four = ColoursOf(S().Object(1));
    // The size and the membership checks work together: the object has four colours, and each
    // thread of the settings is among them.
    EXPECT_EQ(four.size(), 4u);
    for (UINT thread : threads)
        EXPECT_EQ(four.count(thread), 1u) << thread;
    // Taken before the save, because the new design below replaces the one on screen.
    const CSew before = filesteps::DesignStitches(S());
    const std::string path = S().DocumentsFolder() + "/hatch.pes";
    S().Step("save in the native format, a new design, open it again", [&] {
        filesteps::SaveAsThroughDialog(S(), 0, path);
        // The new design comes between saving and opening, so the two objects counted afterwards
        // must come from the file and not from the design that was still open.
        S().Command(filesteps::kNewCommand);
        filesteps::OpenThroughDialog(S(), path);
    });
    ASSERT_EQ(S().ObjectCount(), 2);
    const CSew after = filesteps::DesignStitches(S());
    // The reopened design is compared by stitch count, by colour blocks and by the hatch's set of
    // threads, so a file that lost or merged colours fails even if its stitches are complete.
    EXPECT_EQ(after.GetStitchCount(), before.GetStitchCount());
    EXPECT_EQ(filesteps::ColorBlocks(after), filesteps::ColorBlocks(before));
    EXPECT_EQ(ColoursOf(S().Object(1)), four);
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace photostitch
