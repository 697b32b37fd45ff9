// Auto punch in the running editor: a picture of coloured discs and a drawn line on a pale plate
// taken in; the mask page's free outline traced around the plate and edited by the mouse and the
// Delete key; the analysis shown, re-run with more noise reduction, a region left out by a click
// and a colour crossed out; the drawn line thinned to a centre line; OK gives filled outline
// objects and zig-zag lines in one group, drawn, simulated and taken back by one undo; Back from
// the settings dialog returns to the placement page.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/attributes/colours/TabColor.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/image/autopunch/APunchDialogs.h"
#include "editor/ui/image/mask/SketchConfMaskDlg.h"
#include "editor/ui/image/mask/SketchMaskDlg.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/ui/view/HoopdeskView.h"
#include "makerlibs/segmentor/Segmentor.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/testing/UiTest.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace autopunchsession {

constexpr UINT kAutoPunch = 8411;
constexpr UINT kUndo = 57643;

// Pale, yet a clear step from the white around it: the channels differ by 5, 15 and 65, a Distance
// of about 67.
const QColor kPlate(250, 240, 190);

// Saves the whole screen, dialogs included, as a PNG in the session's output folder. It returns at
// once on platforms other than xcb, so no check may depend on these pictures.
void KeepScreen(CEditorSession& s, const std::string& name) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Pending paints are carried out first, or the picture would show the state before the last
    // step.
    UiTest::ProcessEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        std::filesystem::create_directories(s.OutputFolder());
        screen->grabWindow(0).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
    }
}

// The straight-line distance in RGB space. The painted red (220, 30, 30) and green (30, 160, 60)
// differ by 190, 130 and 30, which gives about 232; the limits used in the tests lie well below
// that.
double Distance(COLORREF a, COLORREF b) {
    return std::hypot(std::hypot(double(GetRValue(a)) - GetRValue(b), double(GetGValue(a)) - GetGValue(b)),
                      double(GetBValue(a)) - GetBValue(b));
}

// Picks by nearness because a listed colour need not equal the painted one. Of equally near items
// the first wins, and an empty list gives -1.
int NearestItem(CAPunchColorList& list, COLORREF colour) {
    int best = -1;
    for (int i = 0; i < list.GetColorCount(); ++i)
        if (best < 0 || Distance(list.GetColor(i), colour) < Distance(list.GetColor(best), colour))
            best = i;
    return best;
}

// The area inside a closed outline object, its holes taken out.
double OutlineArea(const CPolylineBufI& line) {
    // The shoelace sum over the corners, the modulo joining the last to the first. For the square
    // (0,0), (10,0), (10,10), (0,10) the terms are 0, 100, 100 and 0, so the area is 100. The
    // absolute value makes the direction of the outline irrelevant, and an empty outline gives 0.
    double area = 0;
    for (int i = 0; i < line.m_nCount; ++i) {
        const CPoint p = line.m_pBuf[std::size_t(i)], q = line.m_pBuf[std::size_t((i + 1) % line.m_nCount)];
        area += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::fabs(area) / 2;
}

// In each region the first polygon is the outer edge and the later ones are holes: an outer area
// of 100 with a hole of 25 counts 75. The absolute value is taken per polygon, so the sign comes
// from the position in the list and not from the direction of drawing. Each line carries both its
// ends, so no wrap to the first corner is needed.
double RegionsArea(const CGTRegions& regions) {
    double total = 0;
    for (const CGTRegion& region : regions.m_regions)
        for (std::size_t k = 0; k < region.m_polygons.size(); ++k) {
            double area = 0;
            for (const CGTLine& line : region.m_polygons[k].m_lines)
                area += double(line.m_fStartX) * line.m_fEndY - double(line.m_fEndX) * line.m_fStartY;
            total += (k == 0 ? 1 : -1) * std::fabs(area) / 2;
        }
    return total;
}

// The longest needle step inside the stitches of a design, along either axis: a machine's stitch
// record holds at most 12.1 mm each way.
double LongestStitch(const CSew& sew) {
    double longest = 0;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        // Only steps inside stitch segments count; other segment types, and the step from one
        // segment to the next, are passed over.
        if (seg.GetType() != SewSegStitch)
            continue;
        const CPoints points = seg.GetPoints();
        for (int k = 1; k < points.GetSize(); ++k) {
            CPoint a, b;
            points.GetAt(k - 1, &a);
            points.GetAt(k, &b);
            // The axes are measured separately, as the limit applies to each: a step of (100, 100)
            // counts as 100, not as its diagonal of 141. A design without stitch segments gives 0.
            longest = std::max({longest, std::fabs(double(b.x - a.x)), std::fabs(double(b.y - a.y))});
        }
    }
    return longest;
}

// Paints and imports the disc picture, and converts points of a preview or of the picture into
// points of the window that receives the mouse input.
class SessionAutoPunch : public EditorSessionTest {
protected:
    // 400 x 300: a pale plate with a notch in its top edge on white; on it a red, a green and a
    // blue disc and a black drawn line.
    QImage PaintPicture() {
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(255, 255, 255));
        QPainter painter(&picture);
        // Without a pen a rectangle covers exactly its width and height, so the plate fills
        // columns 20 to 379 and rows 20 to 279. Smoothing stays off, which keeps blended colours
        // out of this picture.
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPlate);
        painter.drawRect(20, 20, 360, 260);
        // The notch is white painted over the plate's top edge, from x 180 to 220 and down to y
        // 50. The test looks for its two lower corners around the point (200, 50), so both places
        // have to change together.
        painter.setBrush(QColor(255, 255, 255));
        painter.drawRect(180, 20, 40, 30);
        painter.setBrush(QColor(220, 30, 30));
        painter.drawEllipse(QPoint(100, 110), 45, 45);
        painter.setBrush(QColor(30, 160, 60));
        painter.drawEllipse(QPoint(270, 110), 40, 40);
        painter.setBrush(QColor(40, 60, 200));
        painter.drawEllipse(QPoint(130, 220), 40, 40);
        // A pen 9 wide makes the line an area of its own, which the analysis can find and the
        // thinning dialog can reduce to a centre line.
        painter.setPen(QPen(QColor(0, 0, 0), 9));
        painter.drawLine(230, 205, 350, 250);
        // Painting ends before the image is returned, so no painter is still active on it when it
        // leaves the function.
        painter.end();
        return picture;
    }
    void ImportPicture() {
        filesteps::ImportPicture(S(), PaintPicture(), "discs.png");
        ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    }
    // The steps send the mouse to the page, while outline points are given in the preview's
    // coordinates, so each point is moved from the child window's origin to the page's.
    static CPoint OnPage(CWnd& page, CWnd* child, CPoint point) {
        child->MapWindowPoints(&page, &point, 1);
        return point;
    }
    // The frame point of a point of the picture (rows from the top) on a page's picture, which
    // shows the working rectangle.
    CPoint FramePoint(const AutoPunch::CZoomedFrame& view, const CSegmentor& engine, double x, double y) {
        // The point is made relative to the working rectangle and scaled to the place the fitted
        // raster takes in the frame; the added half aims at the middle of a pixel. With a working
        // rectangle 400 wide from 0 and a fitted one 200 wide from 10, x = 60 gives 10 - 1 +
        // 30.25, cut to 39.
        const CRect work = S().View()->m_ImageArea.work;
        const CRect fitted = AutoPunch::FitRaster(view.Area(), engine.GetOutputSize());
        return CPoint(int(fitted.left - 1 + (x - work.left + 0.5) / work.Width() * fitted.Width()),
                      int(fitted.top - 1 + (y - work.top + 0.5) / work.Height() * fitted.Height()));
    }
};

// The dialogs are driven by nested handlers, each registered before the click that opens its
// dialog: mask page, placement page, settings, thinning. The handlers mostly just record values,
// and the expectations follow once the whole step is over and the dialogs are closed. A new dialog
// in the chain needs its handler registered inside the one before it.
TEST_F(SessionAutoPunch, ThePictureBecomesGroupedOutlineObjectsAndZigzagLinesThroughThePages) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    CHoopdeskDoc* document = S().Document();
    int tracedPoints = 0, afterInsert = 0, afterDelete = 0, threeLeft = 0;
    float movedX = 0, startX = 0;
    CFPoints traced;
    // Each flag starts with the value its expectation rejects, so a handler that never ran or left
    // early cannot pass unnoticed.
    bool firstAnalysis = false, applyEnabled = false, applyAfter = true, thinOkBefore = true;
    int regionsBefore = 0, regionsAfterNoise = 0, regionsAfterMarks = 0, centreLines = 0, lineColours = 0;
    S().Step("Auto punch: the free outline traced and edited, the analysis marked and thinned, OK", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            auto* mask = dynamic_cast<CSketchMaskDlg*>(&maskPage);
            if (!S().Check(mask != nullptr, "auto punch shows no mask page"))
                return;
            CWnd* list = maskPage.GetDlgItem(CSketchMaskDlg::kShapeList);
            CRect listArea;
            list->GetClientRect(&listArea);
            // A sixth of the list's height is taken as one row, and the click goes to the middle
            // of the second: in a list 120 high a row is 20 and the click lands at y 30.
            const int row = listArea.Height() / 6;
            S().ClickControlAt(maskPage, CSketchMaskDlg::kShapeList, CPoint(10, row + row / 2));
            S().ClickControl(maskPage, CSketchMaskDlg::kAutoOutline);
            // A copy, because the edits below change the page's outline while the checks at the
            // end need it as it was traced.
            traced.Copy(mask->m_FreeOutline);
            tracedPoints = int(mask->m_FreeOutline.GetSize());
            KeepScreen(S(), "auto-punch-outline");
            std::vector<CPoint> points = mask->FreeOutlineInPreview();
            // Eight is the least for this plate: four corners of the rectangle and four of the
            // notch. The later steps index into the points, so a shorter outline ends the handler
            // here.
            if (!S().Check(points.size() >= 8, "the traced outline has " + std::to_string(points.size()) + " points"))
                return;
            // The corner nearest the picture's top left dragged in a little.
            std::size_t corner = 0;
            // The smallest x + y marks the corner nearest the top left.
            for (std::size_t i = 0; i < points.size(); ++i)
                if (points[i].x + points[i].y < points[corner].x + points[corner].y)
                    corner = i;
            // The preview points run parallel to m_FreeOutline, so the same index finds the stored
            // corner before and after the drag.
            startX = mask->m_FreeOutline[INT_PTR(corner)].x;
            S().Drag(&maskPage, OnPage(maskPage, mask->Preview(), points[corner]),
                     OnPage(maskPage, mask->Preview(), points[corner] + CSize(4, 3)));
            movedX = mask->m_FreeOutline[INT_PTR(corner)].x;
            // A point inserted on the longest edge at its middle.
            points = mask->FreeOutlineInPreview();
            std::size_t longest = 0;
            // Edge i runs from point i to the next, and the modulo makes the last edge close the
            // outline.
            auto length = [&](std::size_t i) {
                const CPoint a = points[i], b = points[(i + 1) % points.size()];
                return std::hypot(double(a.x - b.x), double(a.y - b.y));
            };
            for (std::size_t i = 0; i < points.size(); ++i)
                if (length(i) > length(longest))
                    longest = i;
            const CPoint a = points[longest], b = points[(longest + 1) % points.size()];
            // A click on an edge, away from its ends, inserts one point there. The preview points
            // gathered before it no longer match the outline by index, so they are read again
            // before the next search.
            S().Click(&maskPage, OnPage(maskPage, mask->Preview(), CPoint((a.x + b.x) / 2, (a.y + b.y) / 2)));
            afterInsert = int(mask->m_FreeOutline.GetSize());
            // The notch's two lower corners selected (the second with Shift) and deleted.
            points = mask->FreeOutlineInPreview();
            std::vector<std::size_t> notch;
            const CPoint top = mask->PictureToPreview(CPoint(200, 50));
            // The limits are in preview pixels, 3 in height and under 30 to either side of the
            // notch's middle, because the traced corners need not fall exactly on the painted
            // ones.
            for (std::size_t i = 0; i < points.size(); ++i)
                if (std::abs(points[i].y - top.y) <= 3 && std::abs(points[i].x - top.x) < 30)
                    notch.push_back(i);
            if (!S().Check(notch.size() == 2, "the notch has " + std::to_string(notch.size()) + " lower corners"))
                return;
            S().Click(&maskPage, OnPage(maskPage, mask->Preview(), points[notch[0]]));
            S().Click(&maskPage, OnPage(maskPage, mask->Preview(), points[notch[1]]), UiTest::Button::Left, MK_SHIFT);
            S().Key(&maskPage, VK_DELETE);
            afterDelete = int(mask->m_FreeOutline.GetSize());
            KeepScreen(S(), "auto-punch-outline-edited");
            S().OnNextDialog([&](CWnd& placementPage) {
                if (!S().Check(dynamic_cast<CSketchConfMaskDlg*>(&placementPage) != nullptr, "no placement page"))
                    return;
                S().OnNextDialog([&](CWnd& dialog) {
                    auto* setup = dynamic_cast<CAPunchSetupAPunchDlg*>(&dialog);
                    if (!S().Check(setup != nullptr, "no auto punch settings dialog"))
                        return;
                    CSegmentor& engine = *setup->m_pEngine;
                    // The analysis runs on the dialog's first paint. Without handling the pending
                    // events here, the engine would still have no outlines and the region count
                    // would be worthless.
                    UiTest::ProcessEvents();
                    firstAnalysis = setup->m_bFirstPaint == 0 && engine.HasOutlines();
                    regionsBefore = engine.RegionCount();
                    KeepScreen(S(), "auto-punch-first-analysis");
                    // The changed slider enables Apply, and applying disables it again; the state
                    // is read once on each side of the click.
                    S().Key(dialog.GetDlgItem(CAPunchSetupAPunchDlg::kNoise), VK_RIGHT);
                    applyEnabled = dialog.GetDlgItem(CAPunchSetupAPunchDlg::kApply)->IsWindowEnabled() != FALSE;
                    S().ClickControl(dialog, CAPunchSetupAPunchDlg::kApply);
                    applyAfter = dialog.GetDlgItem(CAPunchSetupAPunchDlg::kApply)->IsWindowEnabled() != FALSE;
                    regionsAfterNoise = engine.RegionCount();
                    // The plate is clicked at picture point (60, 270): below the blue disc, which
                    // ends at y 260, and above the plate's lower edge at 280, so no other shape is
                    // hit.
                    CAPunchSegImageDlg& page = *setup->Sheet()->m_pSegPage;
                    // The plate clicked: left out; the green colour crossed.
                    S().ClickControlAt(page, CAPunchSegImageDlg::kFrame, FramePoint(page.m_View, engine, 60, 270));
                    const int green = NearestItem(page.m_RegionList, RGB(30, 160, 60));
                    CRect item;
                    page.m_RegionList.GetItemRect(green, &item);
                    S().ClickControlAt(page, CAPunchSegImageDlg::kRegionList, item.CenterPoint());
                    // Read anew, since the marks change what the engine hands out. The red and
                    // blue discs and the drawn line have to remain.
                    CGTRegions kept;
                    engine.GetRegions(&kept, 0);
                    regionsAfterMarks = kept.Count();
                    S().OnNextDialog([&](CWnd& thinning) {
                        auto* thin = dynamic_cast<CAPunchThinningDlg*>(&thinning);
                        if (!S().Check(thin != nullptr, "no thinning dialog"))
                            return;
                        // Nothing is picked yet, so OK has to be disabled; the click that follows
                        // gives it something to thin.
                        thinOkBefore = thinning.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
                        // The line runs from (230, 205) to (350, 250), so its middle is (290,
                        // 227.5) and the click falls well inside its width of 9.
                        S().ClickControlAt(thinning, CAPunchSegImageDlg::kFrame, FramePoint(thin->m_View, engine, 290, 227));
                        KeepScreen(S(), "auto-punch-thinning");
                        S().ClickControl(thinning, IDOK);
                    });
                    S().ClickControl(page, CAPunchSegImageDlg::kThinning);
                    // Read after the thinning dialog is closed with OK, when the engine holds the
                    // lines the user accepted.
                    CGTThinLines thin;
                    engine.GetThinLines(&thin);
                    centreLines = thin.Count();
                    lineColours = page.m_LineList.GetColorCount();
                    KeepScreen(S(), "auto-punch-centre-lines");
                    S().ClickControl(dialog, IDOK);
                });
                S().ClickControl(placementPage, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kAutoPunch);
    });
    EXPECT_GE(tracedPoints, 8) << "the automatic outline follows the plate with its notch";
    for (int i = 0; i < traced.GetSize(); ++i) {
        EXPECT_GT(traced[i].x, 20.0f);
        EXPECT_LT(traced[i].x, 980.0f);
    }
    EXPECT_GT(movedX, startX) << "the dragged corner moved in";
    EXPECT_EQ(afterInsert, tracedPoints + 1);
    EXPECT_EQ(afterDelete, afterInsert - 2);
    EXPECT_TRUE(firstAnalysis) << "the first paint runs the first analysis";
    EXPECT_TRUE(applyEnabled);
    EXPECT_FALSE(applyAfter);
    EXPECT_GT(regionsBefore, 0);
    // Noise reduction may merge small regions or find none to merge, so an equal count is accepted
    // as well.
    EXPECT_LE(regionsAfterNoise, regionsBefore);
    // One press of the right arrow key on the noise slider leads to level 2, and the view's wizard
    // settings still hold it after the dialogs are closed.
    EXPECT_EQ(view->m_ImageWizard.m_nNoiseLevel, 2);
    EXPECT_GE(regionsAfterMarks, 3) << "red, blue and the line are left after the plate and green";
    EXPECT_FALSE(thinOkBefore);
    EXPECT_GE(centreLines, 1);
    EXPECT_EQ(lineColours, 1);
    (void)threeLeft;

    // The objects: filled outlines for the red and blue discs, zig-zag lines for the drawn line,
    // nothing green, all of it in one group.
    int filled = 0, zigzag = 0, greenObjects = 0, redObjects = 0;
    CRect redBox;
    for (int i = 0; i < S().ObjectCount(); ++i) {
        // Objects that are not paths take no part in the counts.
        auto* path = dynamic_cast<CEmbPath*>(S().Object(i));
        if (!path)
            continue;
        if (!path->IsOpen() && path->GetRegionSew()) {
            ++filled;
            const COLORREF colour = S().ThreadColor(path->GetRegionColor());
            // The painted red and green are about 232 apart, more than twice the limit of 80, so
            // no thread can count as both.
            if (Distance(colour, RGB(30, 160, 60)) < 80)
                ++greenObjects;
            if (Distance(colour, RGB(220, 30, 30)) < 80) {
                ++redObjects;
                redBox = *path->GetShapeRect();
            }
        }
        if (path->IsOpen() && path->GetLineSew() && path->GetLineKind() == LINE_ZIGZAG)
            ++zigzag;
    }
    EXPECT_GE(filled, 2);
    EXPECT_EQ(greenObjects, 0);
    EXPECT_EQ(redObjects, 1);
    EXPECT_GE(zigzag, 1);
    // Nested groups are in the same list and have a parent; counting those without one shows that
    // everything hangs under a single group.
    int topGroups = 0;
    for (POSITION pos = document->GetGroupList().GetHeadPosition(); pos;)
        if (!static_cast<CGroupObject*>(document->GetGroupList().GetNext(pos))->GetParentGroup())
            ++topGroups;
    EXPECT_EQ(topGroups, 1);
    // This also gives the pixel count below its meaning: with the imported picture hidden, red in
    // the box does not come from the picture's own disc.
    EXPECT_EQ(view->m_Image.GetDisplayMode(), CEmbImage::kHidden);
    // The view has to finish redrawing before its pixels are counted.
    S().Settle();
    EXPECT_GT(S().CountPixels(redBox, RGB(220, 30, 30), 90), 0) << "the red disc's object is drawn";
    KeepScreen(S(), "auto-punch-objects");

    auto* simulator = dynamic_cast<CStitchSimulatorDlg*>(S().Frame()->GetSimulatorPane());
    ASSERT_NE(simulator, nullptr);
    // The pane is brought to the front first, since its buttons are clicked as a user would click
    // them.
    S().Step("simulate the new objects", [&] {
        S().ShowPane(simulator);
        S().ClickControl(*simulator, CStitchSimulatorDlg::IDC_PLAY);
        S().ClickControl(*simulator, CStitchSimulatorDlg::IDC_TO_END);
    });
    EXPECT_GT(simulator->GetTotalStitches(), 0);
    S().Step("stop the simulator", [&] { S().ClickControl(*simulator, CStitchSimulatorDlg::IDC_STOP); });
    // A single undo command must leave no object at all, so the import has to be one undo step,
    // its group included.
    S().Step("one undo takes them all back", [&] { S().Command(kUndo); });
    EXPECT_EQ(S().ObjectCount(), 0);

    bool placementAgain = false;
    S().Step("Auto punch again: Back from the settings dialog returns to the placement page", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placementPage) {
                S().OnNextDialog([&](CWnd& dialog) {
                    S().Check(dynamic_cast<CAPunchSetupAPunchDlg*>(&dialog) != nullptr, "no settings dialog");
                    // Back leads to a further dialog, so its handler is registered before the Back
                    // click. Cancelling there ends the whole chain, which is why no object may
                    // exist afterwards.
                    S().OnNextDialog([&](CWnd& again) {
                        placementAgain = dynamic_cast<CSketchConfMaskDlg*>(&again) != nullptr;
                        S().ClickControl(again, IDCANCEL);
                    });
                    S().ClickControl(dialog, CAPunchSetupAPunchDlg::kBack);
                });
                S().ClickControl(placementPage, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kAutoPunch);
    });
    EXPECT_TRUE(placementAgain);
    EXPECT_EQ(S().ObjectCount(), 0);
    EXPECT_EQ(S().FailureCount(), 0);
}

// A painted logo fitted to the page, at the first analysis's settings: a red ring, a blue disc
// and the word "LOGO", all smoothed at their edges. Each painted colour becomes one run of objects
// and one colour block, no edge blend or counter is sewn, every stitch lies on the page, and the
// Thread Colours pane takes the result: its swatches, its chart and a new thread for the
// selected regions.
TEST_F(SessionAutoPunch, ALogoGivesOneRunPerColourAndThePaneRecoloursTheResult) {
    QImage picture(500, 300, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    QPainter painter(&picture);
    // Smoothing gives the edges blends between each colour and its surroundings. They are the
    // point of this test: none of them may become a thread or a region of its own.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(210, 30, 40));
    painter.drawEllipse(QPoint(90, 90), 70, 70);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawEllipse(QPoint(90, 90), 35, 35);
    painter.setBrush(QColor(30, 60, 190));
    painter.drawEllipse(QPoint(330, 90), 60, 60);
    QFont font("DejaVu Sans");
    // Set in pixels, so the size of the letters does not depend on the screen's resolution.
    font.setPixelSize(90);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 120, 50));
    painter.drawText(QRect(20, 170, 460, 120), Qt::AlignCenter, "LOGO");
    painter.end();
    filesteps::ImportPicture(S(), picture, "logo.png");
    ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    int coloursFound = 0;
    // Stays empty unless the placement page was reached; the assertion before the margin checks
    // relies on that.
    CRect page(0, 0, 0, 0);
    S().Step("Auto punch: fitted to the page, at the first analysis's settings, OK", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placementPage) {
                if (auto* placement = dynamic_cast<CSketchConfMaskDlg*>(&placementPage))
                    page = placement->m_rcPage;
                S().ClickControl(placementPage, CSketchConfMaskDlg::kFit);
                S().OnNextDialog([&](CWnd& dialog) {
                    auto* setup = dynamic_cast<CAPunchSetupAPunchDlg*>(&dialog);
                    if (!S().Check(setup != nullptr, "no auto punch settings dialog"))
                        return;
                    // Lets the first paint run the analysis, so the colour count is there to be
                    // read.
                    UiTest::ProcessEvents();
                    coloursFound = int(setup->m_nColorCount);
                    KeepScreen(S(), "auto-punch-logo-analysis");
                    S().ClickControl(dialog, IDOK);
                });
                S().ClickControl(placementPage, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kAutoPunch);
    });
    // The filled outlines in sewing order: one run per thread, none white.
    std::vector<UINT> runs;
    int white = 0, filled = 0;
    std::vector<CEmbPath*> regions;
    for (int i = 0; i < S().ObjectCount(); ++i) {
        auto* path = dynamic_cast<CEmbPath*>(S().Object(i));
        if (!path || path->IsOpen() || !path->GetRegionSew())
            continue;
        ++filled;
        regions.push_back(path);
        const UINT thread = path->GetRegionColor();
        // Only a change of thread starts a new run: red, red, blue, green gives three runs, and a
        // later return to red would add a fourth.
        if (runs.empty() || runs.back() != thread)
            runs.push_back(thread);
        if (Distance(S().ThreadColor(thread), RGB(255, 255, 255)) < 60)
            ++white;
    }
    std::vector<UINT> distinct = runs;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // After sorting and removing duplicates the sizes agree only if no thread occurs in two
    // separate runs.
    EXPECT_EQ(runs.size(), distinct.size()) << "a thread comes back after another";
    EXPECT_EQ(distinct.size(), 3u) << "red, blue and green";
    // Three painted colours and the white background make four.
    EXPECT_LE(coloursFound, 4) << "the edge blends leave the colour count";
    EXPECT_EQ(white, 0) << "the counters and the ring's hole are background";
    EXPECT_GE(filled, 6) << "the ring, the disc and the four letters";

    // As the machine takes it: one colour block per painted colour, every stitch on the page
    // less its margin of 1 mm.
    const CSew sewn = filesteps::DesignStitches(S());
    EXPECT_EQ(filesteps::ColorBlocks(sewn).size(), 3u);
    EXPECT_LE(LongestStitch(sewn), 121.0) << "no stitch longer than a machine sews";
    CRect extent;
    sewn.GetMinRect(&extent, FALSE);
    // An empty page rectangle means the placement handler never read it, and the comparisons below
    // would then say nothing.
    ASSERT_FALSE(page.IsRectEmpty());
    CRect inside = page;
    // Design units are tenths of a millimetre, so 10 takes 1 mm off each side.
    inside.DeflateRect(10, 10);
    EXPECT_GE(extent.left, inside.left);
    EXPECT_GE(extent.top, inside.top);
    EXPECT_LE(extent.right, inside.right);
    EXPECT_LE(extent.bottom, inside.bottom);

    auto* pane = dynamic_cast<CTabColor*>(S().Frame()->GetColorPane());
    ASSERT_NE(pane, nullptr);
    S().Step("bring the Thread Colours pane to the front", [&] {
        S().ShowPane(pane);
        S().Settle();
        KeepScreen(S(), "auto-punch-logo-pane");
    });
    EXPECT_FALSE(pane->IsTabDisabled()) << "the pane takes the result";
    EXPECT_TRUE(pane->GetDlgItem(CTabColor::IDC_REGION)->IsWindowEnabled()) << "the region target";
    EXPECT_GE(pane->DesignColorIds().size(), 3u) << "the design's swatches";
    auto* charts = static_cast<CComboBox*>(pane->GetDlgItem(CTabColor::IDC_CHART_COMBO));
    // A combo box with nothing chosen reports -1, so any index from 0 up means that a chart is
    // selected.
    EXPECT_GE(charts->GetCurSel(), 0) << "the chart that holds the result's threads";
    UINT chosen = 0;
    S().Step("pick a thread for the selected regions in the pane", [&] {
        CThreadListCtrl& list = pane->ThreadList();
        if (!S().Check(list.IsWindowEnabled() != FALSE && list.GetThreadItem(5) != nullptr, "no thread to pick"))
            return;
        // Item 5 is the sixth thread, as the list counts from 0. Its whole cell is asked for and
        // clicked in the middle, as a user would do.
        CRect cell;
        list.GetItemRect(5, &cell, LVIR_BOUNDS);
        S().Click(&list, cell.CenterPoint());
    });
    ASSERT_FALSE(regions.empty());
    // The first region sets the measure and the others must match it. The pointers were gathered
    // before the recolouring, so this relies on the objects being changed in place and not
    // replaced.
    chosen = regions.front()->GetRegionColor();
    for (CEmbPath* region : regions)
        EXPECT_EQ(region->GetRegionColor(), chosen) << "every selected region takes the thread";
    EXPECT_EQ(S().FailureCount(), 0);
}

// A photo-like picture made by a fixed formula, OK on the first analysis: every region the
// analysis found becomes an object, the objects cover the picture less its background, and the
// machine sews the threads the page listed, changing thread only between the picture's colours.
TEST_F(SessionAutoPunch, APhotoKeepsEveryAreaAndSewsTheThreadsThePageListed) {
    QImage picture(600, 450, QImage::Format_RGB32);
    for (int y = 0; y < 450; ++y)
        for (int x = 0; x < 600; ++x) {
            // Each channel swings between 18 and 238 in curved bands that cross those of the other
            // channels, which gives soft transitions without any painted edge.
            const double r = 128 + 110 * std::sin(x * 0.013 + 2.0 * std::sin(y * 0.021));
            const double g = 128 + 110 * std::sin(y * 0.017 + 1.5 * std::cos(x * 0.009));
            const double b = 128 + 110 * std::sin((x + y) * 0.011 + std::sin(x * 0.03) * std::cos(y * 0.027));
            // A hash of the position stands in for random grain: unsigned products wrap in a
            // defined way, so the same picture comes out on each run. The remainder, 0 to 20, less
            // 10 gives a grain from -10 to 10.
            const unsigned hash = (unsigned(x) * 73856093u) ^ (unsigned(y) * 19349663u);
            const double grain = double(hash % 21) - 10.0;
            // With the grain the values lie between 8 and 248, so the limits are not reached now;
            // they keep a changed formula from spilling into a neighbouring channel.
            auto channel = [](double v) { return int(std::clamp(v, 0.0, 255.0)); };
            picture.setPixel(x, y, qRgb(channel(r + grain), channel(g + grain), channel(b + grain)));
        }
    filesteps::ImportPicture(S(), picture, "photo.png");
    ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    double analysedArea = 0;
    int listed = 0, segmented = 0;
    std::set<COLORREF> listedColours;
    S().Step("Auto punch: OK on the first analysis", [&] {
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placementPage) {
                S().OnNextDialog([&](CWnd& dialog) {
                    auto* setup = dynamic_cast<CAPunchSetupAPunchDlg*>(&dialog);
                    if (!S().Check(setup != nullptr, "no auto punch settings dialog"))
                        return;
                    UiTest::ProcessEvents();
                    CGTRegions regions;
                    setup->m_pEngine->GetRegions(&regions, 0);
                    // Measured before OK, while the dialog and its engine are still there. The
                    // listed colours are copied out for the same reason.
                    analysedArea = RegionsArea(regions);
                    const CAPunchColorList& list = setup->Sheet()->m_pSegPage->m_RegionList;
                    listed = list.GetColorCount();
                    for (int i = 0; i < listed; ++i)
                        listedColours.insert(list.GetColor(i));
                    segmented = setup->m_pEngine->m_nColorsFound;
                    S().ClickControl(dialog, IDOK);
                });
                S().ClickControl(placementPage, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(kAutoPunch);
    });
    double objectsArea = 0;
    for (int i = 0; i < S().ObjectCount(); ++i) {
        auto* path = dynamic_cast<CEmbPath*>(S().Object(i));
        if (!path || path->IsOpen())
            continue;
        CPolylineBufI outline;
        path->GetOutline(outline);
        // Holes are objects of their own here and are subtracted, which matches how RegionsArea
        // treats the inner polygons of a region.
        objectsArea += (path->IsDoughnutHole() ? -1 : 1) * OutlineArea(outline);
    }
    // Must come first: if the analysis had found nothing and no object were made, the comparison
    // of 0 with 0 would pass.
    ASSERT_GT(analysedArea, 0);
    // The objects' outlines have whole-number corners while the regions' lines have fractions, so
    // the areas agree closely but not exactly. One percent allows a difference of 1000 in an area
    // of 100000.
    EXPECT_NEAR(objectsArea, analysedArea, 0.01 * analysedArea) << "the objects cover what the analysis found";
    const CSew sewn = filesteps::DesignStitches(S());
    const std::vector<UINT> blocks = filesteps::ColorBlocks(sewn);
    // Two of the picture's colours may become one thread; each colour's regions are one block.
    EXPECT_LE(blocks.size(), std::size_t(segmented)) << "one block per colour of the picture at most";
    std::set<COLORREF> sewnColours;
    // Blocks name thread ids and the page lists colours, so each id is turned into its colour
    // before the two are compared.
    for (UINT thread : blocks) {
        sewnColours.insert(S().ThreadColor(thread));
        EXPECT_EQ(listedColours.count(S().ThreadColor(thread)), 1u) << "a thread the page did not list: " << thread;
    }
    // With six colours listed at least five must be sewn; a second missing one fails.
    EXPECT_GE(sewnColours.size() + 1, std::size_t(listed)) << "the background's colour alone may be left out";
    EXPECT_LE(LongestStitch(sewn), 121.0) << "no stitch longer than a machine sews";
    EXPECT_EQ(S().FailureCount(), 0);
}

// White with a blue bar and a red disc, neither touching the border, at 8 and at 16 bits per
// channel: auto punch with its pages as they open makes both, one object each.
TEST_F(SessionAutoPunch, ABarAndADiscBecomeTwoObjectsAtEightAndSixteenBits) {
    // Both depths run through the same session and the same checks, so a difference between them
    // can only come from the picture's format. The trace names the depth in a failure message.
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_RGBX64}) {
        const bool deep = format == QImage::Format_RGBX64;
        SCOPED_TRACE(deep ? "16 bits" : "8 bits");
        QImage picture(400, 300, format);
        picture.fill(QColor(255, 255, 255));
        {
            // The painter lives in a block of its own, so it has finished with the picture before
            // the import reads it.
            QPainter painter(&picture);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(30, 60, 200));
            painter.drawRect(40, 120, 140, 60);
            painter.setBrush(QColor(220, 30, 30));
            painter.drawEllipse(QPoint(290, 150), 60, 60);
        }
        filesteps::ImportPicture(S(), picture, deep ? "bar-disc-16.png" : "bar-disc-8.png");
        ASSERT_FALSE(S().View()->m_Image.IsEmpty());
        int kept = -1;
        S().Step("auto punch through its pages as they open", [&] {
            S().OnNextDialog([&](CWnd& maskPage) {
                S().OnNextDialog([&](CWnd& placementPage) {
                    S().OnNextDialog([&](CWnd& dialog) {
                        auto* setup = dynamic_cast<CAPunchSetupAPunchDlg*>(&dialog);
                        if (!S().Check(setup != nullptr, "no auto punch settings dialog"))
                            return;
                        // The regions exist only after the dialog's first paint has run the
                        // analysis.
                        UiTest::ProcessEvents();
                        CGTRegions regions;
                        setup->m_pEngine->GetRegions(&regions, 0);
                        kept = regions.Count();
                        S().ClickControl(dialog, IDOK);
                    });
                    S().ClickControl(placementPage, IDOK);
                });
                S().ClickControl(maskPage, IDOK);
            });
            S().Command(kAutoPunch);
        });
        EXPECT_EQ(kept, 2) << "the regions the settings page keeps";
        int bar = 0, disc = 0;
        for (int i = 0; i < S().ObjectCount(); ++i) {
            auto* path = dynamic_cast<CEmbPath*>(S().Object(i));
            if (!path || path->IsOpen() || !path->GetRegionSew())
                continue;
            const COLORREF colour = S().ThreadColor(path->GetRegionColor());
            // The two painted colours are about 257 apart, more than twice the limit of 100, so
            // one object can never count as both bar and disc.
            bar += Distance(colour, RGB(30, 60, 200)) < 100 ? 1 : 0;
            disc += Distance(colour, RGB(220, 30, 30)) < 100 ? 1 : 0;
        }
        EXPECT_EQ(bar, 1) << "the bar's objects";
        EXPECT_EQ(disc, 1) << "the disc's objects";
        // Prepared before the command, because a new design makes the editor ask about the changed
        // one. Answering No discards it, so the second round starts without the first round's
        // objects and its counts of one stay meaningful.
        S().AnswerMessage("Save changes", IDNO);
        S().Step("a new design", [&] { S().Command(filesteps::kNewCommand); });
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace autopunchsession
