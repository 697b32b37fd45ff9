// Cross stitch in the running editor: a picture of flat-coloured shapes imported and taken through
// the mask and placement pages to the conversion dialog (the colour count applied, a region
// clicked off, a colour crossed out, a cell size typed and waited for), the cell editor (cells
// painted, a line drawn, a colour picked, four cross passes), Back to the conversion dialog and
// on again, then one stitch object of crosses and the line, drawn, played, undone, redone, saved
// and opened again; the other two cross stitch kinds as far as their conversion dialog.
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/mainframe/MainFrame.h"
#include "editor/ui/image/cross/APunchCrossConvDlg.h"
#include "editor/ui/image/cross/APunchCrossEditDlg.h"
#include "editor/ui/image/mask/SketchConfMaskDlg.h"
#include "editor/model/objects/stitchdata/EmbOne.h"
#include "editor/ui/print/simulator/StitchSimulatorDlg.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/messages/Messages.h"
#include "platform/ui/testing/UiTest.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

#include <filesystem>
#include <set>
#include <string>

namespace crossstitch {

// Command ids of the three cross stitch kinds. The long test drives 8421 through everything; the
// short one pairs 8423 with wizard type 8 and 8422 with type 9, so ids and type numbers run in
// opposite directions.
constexpr UINT kCross10 = 8421, kCross9 = 8422, kCross8 = 8423;
constexpr UINT kUndo = 57643, kRedo = 57644;

// Saves the whole screen as a PNG in the output folder, but only on the xcb platform; elsewhere it
// returns at once, so no expectation may rest on the picture. The result of save is not looked at
// either.
void KeepScreen(CEditorSession& s, const std::string& name) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // Pending paints are handled before the grab, or the picture could show the dialog as it was
    // before the last click.
    UiTest::ProcessEvents();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        std::filesystem::create_directories(s.OutputFolder());
        screen->grabWindow(0).save(QString::fromStdString(s.OutputFolder() + "/" + name + ".png"));
    }
}

// Holds what both tests share: the import, the walk through the pages, and the conversion of cell
// numbers into points that can be clicked. The point helpers ask the dialog for its current grid
// on each call, so their results hold only until the cell size changes.
class SessionCrossStitch : public EditorSessionTest {
protected:
    // A 300 x 200 picture: a white ground with a red square, a blue disc and a green bar.
    void ImportPicture() {
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(QColor(255, 255, 255));
        QPainter painter(&picture);
        // Without an outline, and with QPainter's antialiasing off by default, each shape has hard
        // edges. The picture then holds exactly four colours: white, red, blue and green.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(210, 20, 30));
        painter.drawRect(20, 20, 90, 90);
        painter.setBrush(QColor(20, 40, 200));
        painter.drawEllipse(QPoint(200, 70), 55, 50);
        painter.setBrush(QColor(20, 160, 40));
        painter.drawRect(30, 140, 240, 40);
        // Painting is ended before the image is handed on, so no painter is still active on it
        // when the import reads it.
        painter.end();
        filesteps::ImportPicture(S(), picture, "shapes.png");
        ASSERT_FALSE(S().View()->m_Image.IsEmpty());
    }
    // The mask page and the placement page passed with Next, then the conversion dialog.
    void RunToConversion(UINT command, const std::function<void(CWnd&)>& conversion) {
        // The handlers are nested because each must be registered before the click that brings up
        // its dialog. They capture by reference, so the whole chain of dialogs has to run before
        // Command returns.
        S().OnNextDialog([&](CWnd& maskPage) {
            S().OnNextDialog([&](CWnd& placement) {
                // The dialog is passed on as a plain CWnd. Its kind is not tested here; both
                // callers do that with a dynamic_cast and report a wrong dialog themselves.
                S().OnNextDialog([&](CWnd& dialog) { conversion(dialog); });
                S().ClickControl(placement, IDOK);
            });
            S().ClickControl(maskPage, IDOK);
        });
        S().Command(command);
    }
    // The conversion has run once the dialog has painted.
    static bool Converted(CAPunchCrossConvDlg& dialog) {
        // Waits on the dialog's own count of segmentations instead of a fixed delay. Callers hand
        // the result to Check, so a conversion that did not start gets its own message.
        return UiTest::WaitFor([&] { return dialog.m_nSegmentations > 0; });
    }
    // A point of a dialog's control as the dialog's own client point.
    static CPoint OnDialog(CWnd& dialog, UINT control, CPoint point) {
        // Clicks are sent to the dialog and not to the control, so the point has to be moved into
        // the dialog's coordinates. It was passed by value and is changed in place here; the
        // control has to exist in the dialog.
        dialog.GetDlgItem(int(control))->MapWindowPoints(&dialog, &point, 1);
        return point;
    }
    // The centre of cell (x, y) of the conversion preview.
    static CPoint ConversionCell(CAPunchCrossConvDlg& dialog, int x, int y) {
        // PreviewGrid gives back the grid's rectangle and, through p, the pixels per cell. With p
        // = 7, cell (2, 2) is clicked at 2 * 7 + 7 / 2 = 17 pixels from the left and top edges of
        // the grid.
        int p = 1;
        const CRect grid = dialog.PreviewGrid(dialog.PreviewArea(), p);
        return OnDialog(dialog, CAPunchCrossConvDlg::kPreview, CPoint(grid.left + x * p + p / 2, grid.top + y * p + p / 2));
    }
    // A point of the editor's grid in cells (fractions allowed).
    static CPoint EditorPoint(CAPunchCrossEditDlg& dialog, double x, double y) {
        // Whole numbers land on the nodes between cells and halves on cell centres. With p = 12,
        // (3, 1) is 36 pixels across and 12 down, while (0.5, 0.5) is the middle of the first
        // cell, 6 and 6. Fractions of a pixel are cut off.
        int p = 1;
        const CRect grid = dialog.GetGridRect(dialog.Area(), p);
        return OnDialog(dialog, CAPunchCrossEditDlg::kArea, CPoint(grid.left + int(x * p), grid.top + int(y * p)));
    }
    // Counts line pieces over the four directions, 0xFFFF being an empty place. A line counts once
    // for each cell it passes, so one from node (0, 1) to node (3, 1) adds 3.
    static int LineCount(const CrossStitchGrid& grid) {
        int count = 0;
        for (const CWordArray* lines : {&grid.vertical, &grid.horizontal, &grid.backslash, &grid.slash})
            for (int i = 0; i < lines->GetSize(); ++i)
                count += (*lines)[i] != 0xFFFF ? 1 : 0;
        return count;
    }
    // Collects the thread colours of stitch segments only, so a colour that occurs just in a feed
    // is not reported. An object that is no CEmbOne, or one without stitches, gives an empty set
    // instead of a failure.
    static std::set<UINT> ColoursOf(CEmbObj* object) {
        std::set<UINT> colours;
        auto* one = dynamic_cast<CEmbOne*>(object);
        const CSew* sew = one ? one->GetSew() : nullptr;
        for (int i = 0; sew && i < sew->GetSize(); ++i)
            if (sew->GetAt(i).GetType() == SewSegStitch)
                colours.insert(sew->GetAt(i).GetColor());
        return colours;
    }
    // Null when the frame's simulator pane is missing or of another type; the test asserts on it
    // before using it.
    CStitchSimulatorDlg* Simulator() { return dynamic_cast<CStitchSimulatorDlg*>(S().Frame()->GetSimulatorPane()); }
};

// All dialogs run inside one step, each opened from the handler of the one before. The handlers
// copy what they see into the locals below, and the expectations follow once the step is over.
// Clicks and reads depend on their order: a count is taken before the next action changes it.
TEST_F(SessionCrossStitch, ShapesBecomeCrossesAndALineThroughBothDialogsWithBackBetweenThem) {
    ImportPicture();
    CHoopdeskView* view = S().View();
    // The starting values are picked so that a handler that did not run cannot pass by chance:
    // crossedCells starts at -1 where 0 is expected, and pickedColour at -2 against pickedExpected
    // at -1.
    int segmentationsAfterApply = 0, segmentationsOnReturn = -1, colourCount = 0, crossedCells = -1;
    int offAfterClick = 0, columnsAfterWait = 0, cellSizeAfterWait = 0, cellsPainted = 0, linesDrawn = 0;
    int expectedColumns = -1, linesOnReturn = -1, pickedColour = -2, pickedExpected = -1, crossPasses = 0, finalLines = 0;
    CAPunchCrossConvDlg* conversion = nullptr;
    CAPunchCrossEditDlg* editor = nullptr;
    bool pictureShown = false, conversionShown = false, editorShown = false, crossedKept = false, backAgain = false, secondEditor = false;
    WORD paintedColour = 0;
    int smallestTaken = 0;
    CString smallestShown;
    S().Step("Cross stitch: the conversion, the cell editor, Back, again, OK", [&] {
        RunToConversion(kCross10, [&](CWnd& first) {
            conversion = dynamic_cast<CAPunchCrossConvDlg*>(&first);
            if (!S().Check(conversion != nullptr, "the pages lead to no conversion dialog"))
                return;
            conversionShown = true;
            S().Check(Converted(*conversion), "the first paint runs no conversion");
            // A reference, not a copy: the grid, cell states and colour list read further down are
            // those the dialog has rebuilt by then.
            CCrossConvForm& form = conversion->m_Form;
            // Taken before the count is typed, so the difference after Apply covers typing and
            // Apply together. It must be 1, which also shows that typing alone does not segment.
            const int before = conversion->m_nSegmentations;
            S().TypeIntoControl(first, CAPunchCrossConvDlg::kColorCount, "3");
            S().ClickControl(first, CAPunchCrossConvDlg::kApply);
            segmentationsAfterApply = conversion->m_nSegmentations - before;
            colourCount = conversion->m_nColorCount;
            // A new cell size, rebuilt after the wait.
            S().TypeIntoControl(first, CAPunchCrossConvDlg::kCellSize, "3.5");
            // The size is held in tenths of a millimetre, 3.5 becoming 35. The wait's result is
            // not used; if the time runs out, the old size is copied below and the expectation on
            // 35 fails.
            UiTest::WaitFor([&] { return conversion->m_nCellSize == 35; }, 4000);
            cellSizeAfterWait = conversion->m_nCellSize;
            columnsAfterWait = form.m_Grid.columns;
            // The expected columns come from laying out the same work rectangle at size 35, so the
            // test does not depend on how large the picture was placed.
            expectedColumns = CrossGrid::LayOut(conversion->m_rcWork, 35).columns;
            // The smallest size typed is the size taken and shown, and back to 3.5.
            S().TypeIntoControl(first, CAPunchCrossConvDlg::kCellSize, "1.5");
            // Waits for any size other than 35 and not for 15 itself, so a wrong smallest size is
            // recorded and shown by the expectation later.
            UiTest::WaitFor([&] { return conversion->m_nCellSize != 35; }, 4000);
            smallestTaken = conversion->m_nCellSize;
            first.GetDlgItemText(CAPunchCrossConvDlg::kCellSize, smallestShown);
            // The size has to be 35 again before the click on a cell, because the cell's place on
            // the screen follows from it and the view is later expected to have kept 35.
            S().TypeIntoControl(first, CAPunchCrossConvDlg::kCellSize, "3.5");
            UiTest::WaitFor([&] { return conversion->m_nCellSize == 35; }, 4000);
            // A cell of the red square, switched off with its area.
            S().Click(&first, ConversionCell(*conversion, 2, 2));
            // State 0 is a cell switched off. One click is enough for a count above zero, and the
            // exact number is left open because it depends on the area found by the segmentation.
            for (int i = 0; i < form.m_abCellState.GetSize(); ++i)
                offAfterClick += form.m_abCellState[i] == 0 ? 1 : 0;
            // The second colour of the list crossed out.
            CWnd* list = first.GetDlgItem(CAPunchCrossConvDlg::kColorList);
            CRect item;
            // Index 1 is the second line. The rectangle is in the list's own coordinates, which is
            // why the click goes through the control and not through the dialog.
            static_cast<CListBox*>(list)->GetItemRect(1, &item);
            S().ClickControlAt(first, CAPunchCrossConvDlg::kColorList, item.CenterPoint());
            crossedKept = form.m_ColorList.size() > 1 && form.m_ColorList[1].crossed == 1;
            KeepScreen(S(), "cross-stitch-conversion");
            S().OnNextDialog([&](CWnd& second) {
                editor = dynamic_cast<CAPunchCrossEditDlg*>(&second);
                if (!S().Check(editor != nullptr, "Next shows no cell editor"))
                    return;
                editorShown = true;
                // The editor's live grid, so the counts below see each painted cell and drawn line
                // without fetching it again.
                CrossStitchGrid& grid = editor->m_Grid;
                crossedCells = 0;
                // Cells hold colour indices, and 1 is the colour crossed out in the conversion
                // dialog. This has to be counted before any cell is painted, since painting writes
                // indices into the same array.
                for (int i = 0; i < grid.cells.GetSize(); ++i)
                    crossedCells += grid.cells[i] == 1 ? 1 : 0;
                // Three cells in the top row with the cell tool.
                for (int x = 0; x < 3; ++x)
                    S().Click(&second, EditorPoint(*editor, x + 0.5, 0.5));
                paintedColour = WORD(editor->m_nCurColor);
                // The cells are stored row by row, so the three cells clicked in the top row are
                // simply entries 0, 1 and 2.
                for (int x = 0; x < 3; ++x)
                    cellsPainted += grid.cells[x] == paintedColour ? 1 : 0;
                // A line along the top of the second row, node (0, 1) to node (3, 1).
                S().ClickControl(second, CAPunchCrossEditDlg::kLineTool);
                S().Drag(&second, EditorPoint(*editor, 0, 1), EditorPoint(*editor, 3, 1), 12);
                linesDrawn = LineCount(grid);
                // A colour picked from a cell the conversion coloured.
                int px = 0, py = 0;
                // Looks for the first filled cell from the fifth row on, clear of the cells
                // painted above. With 25 columns, entry 110 would be x = 110 % 25 = 10 and y = 110
                // / 25 = 4. If there is none, pickedExpected stays -1.
                for (int i = 0; i < grid.cells.GetSize(); ++i)
                    if (grid.cells[i] != 0xFFFF && i / grid.columns > 3) {
                        px = i % grid.columns, py = i / grid.columns, pickedExpected = grid.cells[i];
                        break;
                    }
                S().ClickControl(second, CAPunchCrossEditDlg::kPick);
                S().Click(&second, EditorPoint(*editor, px + 0.5, py + 0.7));
                pickedColour = editor->m_nCurColor;
                // The next line of the passes' list.
                if (auto* passes = static_cast<CComboBox*>(second.GetDlgItem(CAPunchCrossEditDlg::kCrossPasses)))
                    sessions::ChooseLine(S(), second, CAPunchCrossEditDlg::kCrossPasses, passes->GetCurSel() + 1);
                crossPasses = editor->m_nCrossPasses;
                S().ClickControl(second, CAPunchCrossEditDlg::kShowImage);
                // Both are needed: the flag says the picture is wanted, the bitmap that there is
                // one to draw.
                pictureShown = editor->m_bShowImage == 1 && editor->m_hImageDib != nullptr;
                KeepScreen(S(), "cross-stitch-cell-editor");
                S().OnNextDialog([&](CWnd& again) {
                    auto* back = dynamic_cast<CAPunchCrossConvDlg*>(&again);
                    // Back is expected to show the very same dialog object again, which is how its
                    // count of segmentations and its crossed colour can outlive the trip to the
                    // cell editor.
                    backAgain = back == conversion;
                    if (!S().Check(back != nullptr, "Back shows no conversion dialog"))
                        return;
                    segmentationsOnReturn = back->m_nSegmentations;
                    // The earlier result is tested first, so entry 1 is read only if the list was
                    // already known to have a second colour.
                    crossedKept = crossedKept && back->m_Form.m_ColorList[1].crossed == 1;
                    S().OnNextDialog([&](CWnd& third) {
                        auto* editorAgain = dynamic_cast<CAPunchCrossEditDlg*>(&third);
                        if (!S().Check(editorAgain != nullptr, "OK shows no cell editor"))
                            return;
                        secondEditor = true;
                        linesOnReturn = LineCount(editorAgain->m_Grid);
                        // The line from the first visit is gone, so it is drawn again with the
                        // same drag; without this the finished object would hold crosses only.
                        S().ClickControl(third, CAPunchCrossEditDlg::kLineTool);
                        S().Drag(&third, EditorPoint(*editorAgain, 0, 1), EditorPoint(*editorAgain, 3, 1), 12);
                        finalLines = LineCount(editorAgain->m_Grid);
                        // This OK ends the chain: the wizard closes from the second editor, and
                        // the step returns with the object in the design.
                        S().ClickControl(third, IDOK);
                    });
                    S().ClickControl(again, IDOK);
                });
                S().ClickControl(second, CAPunchCrossEditDlg::kBack);
            });
            S().ClickControl(first, IDOK);
        });
    });
    ASSERT_TRUE(conversionShown);
    EXPECT_EQ(segmentationsAfterApply, 1) << "a new count segments again";
    EXPECT_GE(colourCount, 2);
    EXPECT_LE(colourCount, 3);
    EXPECT_GT(offAfterClick, 0) << "the click switched an area off";
    EXPECT_EQ(cellSizeAfterWait, 35);
    EXPECT_EQ(columnsAfterWait, expectedColumns) << "the grid laid again in the new size";
    ASSERT_TRUE(editorShown);
    EXPECT_EQ(crossedCells, 0) << "the crossed-out colour has no cells";
    EXPECT_EQ(cellsPainted, 3);
    EXPECT_EQ(linesDrawn, 3);
    EXPECT_EQ(pickedColour, pickedExpected);
    EXPECT_EQ(crossPasses, 4);
    EXPECT_TRUE(pictureShown) << "the faded picture under the grid";
    EXPECT_TRUE(backAgain);
    // A running total against a difference: the first paint makes 1, Apply makes 2, so the
    // difference was 1 and the total on return must be 1 + 1 = 2. A cell size change or Back that
    // segmented again would raise it.
    EXPECT_EQ(segmentationsOnReturn, segmentationsAfterApply + 1) << "Back runs no segmentation";
    EXPECT_TRUE(crossedKept);
    ASSERT_TRUE(secondEditor);
    EXPECT_EQ(linesOnReturn, 0) << "the editor starts again from the conversion's cells, no lines";
    EXPECT_EQ(finalLines, 3);
    // The passes were chosen in the first editor and not touched in the second, so 4 here shows
    // that the choice went through Back into the view's wizard settings.
    EXPECT_EQ(view->m_ImageWizard.m_nCrossPasses, 4);
    EXPECT_EQ(view->m_ImageWizard.m_nCrossCellSize, 35);
    EXPECT_EQ(smallestTaken, 15);
    EXPECT_EQ(smallestShown, CString("1.5"));

    ASSERT_EQ(S().ObjectCount(), 1) << "one stitch object";
    auto* object = dynamic_cast<CEmbOne*>(S().Object(0));
    ASSERT_NE(object, nullptr);
    const std::set<UINT> colours = ColoursOf(object);
    EXPECT_GE(colours.size(), 1u);
    EXPECT_EQ(view->m_Image.GetDisplayMode(), 4) << "the picture is hidden";
    // The size check above does not stop the test, so an empty set must not be dereferenced here;
    // it falls back to colour 0.
    UINT some = colours.empty() ? 0 : *colours.begin();
    EXPECT_GT(S().CountPixels(view->m_Image.GetPlacedRect(), S().ThreadColor(some), 40), 50) << "the crosses are drawn";
    KeepScreen(S(), "cross-stitch-drawn");
    ASSERT_NE(Simulator(), nullptr);
    S().Step("the simulator to the end, undo, redo", [&] {
        S().ShowPane(Simulator());
        S().ClickControl(*Simulator(), CStitchSimulatorDlg::IDC_PLAY);
        S().ClickControl(*Simulator(), CStitchSimulatorDlg::IDC_TO_END);
    });
    EXPECT_GT(Simulator()->GetTotalStitches(), 100);
    EXPECT_EQ(Simulator()->GetStitch(), Simulator()->GetTotalStitches());
    S().Step("stop the simulator, undo", [&] {
        S().ClickControl(*Simulator(), CStitchSimulatorDlg::IDC_STOP);
        S().Command(kUndo);
    });
    // Crosses, line and hidden picture came from many clicks, yet a single undo has to remove the
    // whole object.
    EXPECT_EQ(S().ObjectCount(), 0) << "one undo step";
    S().Step("redo", [&] { S().Command(kRedo); });
    ASSERT_EQ(S().ObjectCount(), 1);
    // Copied out before the save, because the design is replaced by a new one before the file is
    // opened.
    const CSew before = filesteps::DesignStitches(S());
    const std::string path = S().DocumentsFolder() + "/cross.pes";
    S().Step("save in the native format, a new design, open it again", [&] {
        filesteps::SaveAsThroughDialog(S(), 0, path);
        S().Command(filesteps::kNewCommand);
        filesteps::OpenThroughDialog(S(), path);
    });
    ASSERT_EQ(S().ObjectCount(), 1);
    const CSew after = filesteps::DesignStitches(S());
    // The comparison is by stitch count and colour blocks; single stitch positions are not
    // compared.
    EXPECT_EQ(after.GetStitchCount(), before.GetStitchCount());
    EXPECT_EQ(filesteps::ColorBlocks(after), filesteps::ColorBlocks(before));
    EXPECT_EQ(S().FailureCount(), 0);
}

// Walks the two remaining kinds as far as their first conversion and leaves each by a different
// way: type 8 with Back, type 9 with Cancel. The imported picture is shared by both rounds, while
// the recorded values start afresh in each.
TEST_F(SessionCrossStitch, TheOtherTwoKindsReachTheirConversionDialog) {
    ImportPicture();
    for (const std::pair<UINT, int>& kind : {std::pair<UINT, int>{kCross8, 8}, std::pair<UINT, int>{kCross9, 9}}) {
        const UINT command = kind.first;
        const int type = kind.second;
        int shownType = -1, cells = 0;
        bool placementAgain = false, editorShown = false;
        S().Step("Cross stitch " + std::to_string(type) + " to its conversion dialog, Back or Cancel", [&] {
            RunToConversion(command, [&](CWnd& dialog) {
                auto* conversion = dynamic_cast<CAPunchCrossConvDlg*>(&dialog);
                if (!S().Check(conversion != nullptr, "the pages lead to no conversion dialog"))
                    return;
                S().Check(Converted(*conversion), "the first paint runs no conversion");
                shownType = conversion->m_nWizardType;
                cells = int(conversion->m_Form.m_abCellState.GetSize());
                KeepScreen(S(), "cross-stitch-conversion-" + std::to_string(type));
                if (type == 8) {
                    // Back leaves the driver at once: the placement page, no cell editor.
                    S().OnNextDialog([&](CWnd& page) {
                        // Both casts are made on the one page that Back brings up, so the test
                        // tells the placement page from a cell editor shown by mistake.
                        placementAgain = dynamic_cast<CSketchConfMaskDlg*>(&page) != nullptr;
                        editorShown = dynamic_cast<CAPunchCrossEditDlg*>(&page) != nullptr;
                        // Cancelling the placement page ends the chain that Back reopened, so that
                        // the command can return.
                        S().ClickControl(page, IDCANCEL);
                    });
                    S().ClickControl(dialog, CAPunchCrossConvDlg::kBack);
                } else {
                    S().ClickControl(dialog, IDCANCEL);
                }
            });
        });
        EXPECT_EQ(shownType, type);
        EXPECT_GT(cells, 0);
        // For type 9 no handler for a further page is registered, so the flag keeps its starting
        // value of false.
        EXPECT_EQ(placementAgain, type == 8);
        EXPECT_FALSE(editorShown);
        // This also means the second round begins, like the first, with no objects in the design.
        EXPECT_EQ(S().ObjectCount(), 0) << "cancelled: nothing added";
    }
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace crossstitch
