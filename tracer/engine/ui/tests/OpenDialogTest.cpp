// The tracing program's open dialog as a real window over a folder of an outline file written
// by our writer, pictures, damaged and newer outline files, a named pipe and a sub-folder: each
// selected through the window harness, the preview area's pixels and text checked, the check box
// switched, and OK giving the path.
#include "tracer/engine/ui/OFileDialog.h"
#include "tracer/engine/top/tests/TopFixture.h"

#include "platform/imaging/ImagingControl.h"
#include "platform/ui/commondialogs/CommonDialog.h"
#include "platform/ui/controls/ListCtrl.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <string>

using Traceforge::COFileDialog;

namespace {

// Each test gets a fresh folder of sample files and its own program, whose colour database the
// dialogs are given. The helpers act on the dialog as a user would, by clicking and typing, and
// then let the pending events run, so that the dialog's state can be checked as soon as they
// return.
class TraceOpenDialog : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("forgeres.dll");
        ASSERT_NE(m_library, nullptr);
        // The dialog loads its texts through the resource handle and takes the panel's template
        // from it, so this must come before a dialog is constructed.
        AfxSetResourceHandle(m_library);
        ASSERT_TRUE(m_dir.isValid());
        m_before = QDir::currentPath();
        program.colours.SetDefaultColorNames();
        program.colours.AddNewChart("Mine");
        MakeFolder();
    }
    void TearDown() override {
        // The working folder is put back before m_dir, whose destructor removes the sample folder,
        // goes away.
        QDir::setCurrent(m_before);
        UiTest::ProcessEvents();
        // The handle is moved off the library before the library is freed, so that no later
        // resource lookup uses it.
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    std::string Path(const char* name) const { return QDir(m_dir.path()).filePath(name).toStdString(); }
    void Write(const char* name, const std::string& bytes) {
        QFile file(QString::fromStdString(Path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    // A design of one large filled area and a line, on a sheet of the given size.
    void WriteDesign(const char* name, int width, int height, bool foreignColour) {
        // The design is written from a program of its own, so writing it leaves the fixture's
        // colours as they are.
        TopProgram p;
        p.colours.SetDefaultColorNames();
        p.colours.AddNewChart("Mine");
        CPageGeometry page;
        CTraceProgress progress(p);
        COthc model(p, page, progress);
        AreaItem* area = model.NewAreaItem();
        // A square of 1000 units, or 50 millimetres, about the centre at 12000, 12000. It lies
        // well inside the 130 by 180 sheet, which spans 10700 to 13300 across.
        area->points = std::make_unique<ItemPoints>(
            ItemPoints{{11500.0f, 11500.0f}, {12500.0f, 11500.0f}, {12500.0f, 12500.0f}, {11500.0f, 12500.0f}});
        CGeocore::NormaliseAreaFrame(area);
        area->regionColour = 0;
        model.CurrentStep().AppendEntry(0, 0, area, nullptr, STATE_NONE, nullptr);
        SysenvRecord sys;
        sys.sheetWidth = width;
        sys.sheetHeight = height;
        ASSERT_EQ(OpenDesignFileForWrite(model, Path(name).c_str(), 18), 1);
        ASSERT_EQ(WriteDesignObjects(model, sys, p.colours), 1);
        if (foreignColour) {
            // A thread of a chart this program does not hold: the full read registers it.
            QFile file(QString::fromStdString(Path(name)));
            ASSERT_TRUE(file.open(QIODevice::Append));
            // The line is added after the writer has finished. It gives the check on GetNextID its
            // meaning: reading against the program's own database would register this colour
            // there.
            file.write("@COLOR 5 X77 12345 0 Sea_Green Far_Away *\r\n");
        }
    }
    void MakeFolder() {
        WriteDesign("design.vtm", 130, 180, true);
        // 220 by 220 is in neither sheet table, so this file can be read but has no sheet to draw.
        WriteDesign("wide.vtm", 220, 220, false);
        Write("damaged.vtm", "@VERSION 90000\n@UNIT 11\n@COOD 2 0 0 24000 24000\n@TILE 750 10001000 1\n"
                             "@TILELINE 1001 2 0 0 1025 0\n");
        Write("future.vtm", "@VERSION 95000\n@UNIT 11\n@COOD 2 0 0 24000 24000\n");
        // Wider than the limit of 1024, so it has to be shrunk; the second picture is narrower
        // than 64 and has to be enlarged.
        QImage big(2000, 500, QImage::Format_RGB32);
        big.fill(QColor(200, 30, 30));
        ASSERT_TRUE(big.save(QString::fromStdString(Path("big.png"))));
        QImage small(40, 100, QImage::Format_RGB32);
        small.fill(QColor(30, 30, 200));
        ASSERT_TRUE(small.save(QString::fromStdString(Path("small.png"))));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("sub"));
        // The pipe has the outline extension, so the name alone would send it to the design
        // reader. Nobody writes to it, and opening it for reading would wait without end.
        ASSERT_EQ(::mkfifo(Path("pipe.vtm").c_str(), 0600), 0);
    }

    // The file list, the name box and the OK button belong to the parent window, the preview
    // controls to the dialog itself. Null until the dialog has a window, which is what the tests
    // wait on.
    static CWnd* Host(CFileDialog& dialog) { return dialog.m_hWnd ? dialog.GetParent() : nullptr; }
    static bool Select(CFileDialog& dialog, const char* name) {
        auto* list = static_cast<CListCtrl*>(Host(dialog)->GetDlgItem(lst1));
        for (int i = 0; i < list->GetItemCount(); ++i) {
            if (list->GetItemText(i, 0) == CString(name)) {
                CRect r;
                list->GetItemRect(i, &r, LVIR_LABEL);
                // Clicks just inside the label. The events are then run so that the change of name
                // has been handled before the caller checks the preview.
                UiTest::Click(list, CPoint(r.left + 4, r.CenterPoint().y));
                UiTest::ProcessEvents();
                return true;
            }
        }
        // Records the failure without stopping here; the false result lets the caller's
        // ASSERT_TRUE end the test body.
        ADD_FAILURE() << "no row " << name;
        return false;
    }
    static void TypeName(CFileDialog& dialog, const char* text) {
        CWnd* box = Host(dialog)->GetDlgItem(cmb13);
        // The box is cleared first, or the typed text would join the name left by an earlier
        // selection.
        box->SetWindowText("");
        box->SetFocus();
        UiTest::Type(box, text);
        UiTest::ProcessEvents();
    }
    static void ClickCheck(COFileDialog& dialog) {
        UiTest::Click(dialog.GetDlgItem(COFileDialog::kPreviewCheckId), CPoint(3, 3));
        UiTest::ProcessEvents();
    }
    // The preview area's pixels, painted now.
    static QImage Area(COFileDialog& dialog) {
        CWnd* area = dialog.GetDlgItem(COFileDialog::kPreviewAreaId);
        // Invalidating and updating forces a paint at once, so the grabbed pixels reflect the
        // dialog's current state.
        area->Invalidate();
        area->UpdateWindow();
        UiTest::ProcessEvents();
        return UiTest::Grab(area);
    }
    static int Count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    }

    HINSTANCE m_library = nullptr;
    QTemporaryDir m_dir;
    QString m_before;
    TopProgram program;
    CPageGeometry page;
    // Built from program, so it has to be declared after it: members are initialised in the order
    // of declaration.
    CTraceProgress progress{program};
};

} // namespace

TEST_F(TraceOpenDialog, PicturesAndOutlineFilesArePreviewedAndOkGivesThePath) {
    COFileDialog dialog(1, program, page, progress, program.colours);
    // The dialog's structure holds a pointer into this string, which therefore has to live until
    // DoModal returns.
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    const UINT coloursBefore = program.colours.GetNextID();
    bool ran = false;
    // DoModal blocks, so the steps are scheduled beforehand and run inside its message loop. A
    // failed ASSERT leaves just this lambda, and ran shows afterwards that the dialog did appear.
    UiTest::After(50, [&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
        ran = true;
        // The outline file: drawn, a white sheet with the area's colour on it.
        ASSERT_TRUE(Select(dialog, "design.vtm"));
        EXPECT_EQ(dialog.m_nPreviewType, COFileDialog::PREVIEW_DESIGN);
        EXPECT_EQ(dialog.m_bPreviewReady, 1);
        EXPECT_TRUE(dialog.m_strMessage.IsEmpty());
        EXPECT_EQ(dialog.m_sysenv.sheetWidth, 130);
        QImage shown = Area(dialog);
        // More than a tenth of the pixels must be white, which the grey panel colour alone would
        // not give.
        EXPECT_GT(Count(shown, qRgb(255, 255, 255)), shown.width() * shown.height() / 10);
        // The same file again is not read again; the check box off and on reads it again.
        const int reads = dialog.m_nReads;
        ASSERT_TRUE(Select(dialog, "design.vtm"));
        EXPECT_EQ(dialog.m_nReads, reads);
        ClickCheck(dialog);
        EXPECT_EQ(dialog.m_bPreview, 0);
        shown = Area(dialog);
        EXPECT_EQ(Count(shown, qRgb(255, 255, 255)), 0) << "switched off, the area is empty";
        ClickCheck(dialog);
        EXPECT_EQ(dialog.m_bPreview, 1);
        // Switching off reads nothing and switching on clears the remembered path, so the two
        // clicks add one read.
        EXPECT_EQ(dialog.m_nReads, reads + 1);
        // Pictures fitted into the sizes the program takes.
        ASSERT_TRUE(Select(dialog, "big.png"));
        CPoint size;
        EXPECT_EQ(dialog.m_nPreviewType, COFileDialog::PREVIEW_PICTURE);
        ASSERT_EQ(dialog.m_preview.GetImageSize(size), 1);
        // The width of 2000 comes down to 1024, and the height follows: 500 * 1024 / 2000 = 256.
        EXPECT_EQ(size, CPoint(1024, 256));
        shown = Area(dialog);
        EXPECT_GT(Count(shown, qRgb(200, 30, 30)), 100);
        ASSERT_TRUE(Select(dialog, "small.png"));
        ASSERT_EQ(dialog.m_preview.GetImageSize(size), 1);
        // The width of 40 is raised to 64, and the height follows: 100 * 64 / 40 = 160.
        EXPECT_EQ(size, CPoint(64, 160));
        // A damaged file of a known version, a file of a newer one.
        ASSERT_TRUE(Select(dialog, "damaged.vtm"));
        EXPECT_STREQ(dialog.m_strMessage.GetString(), AfxLoadString(1300).GetString());
        ASSERT_TRUE(Select(dialog, "future.vtm"));
        EXPECT_STREQ(dialog.m_strMessage.GetString(), AfxLoadString(1301).GetString());
        // The designs read earlier must not remain in the model after the newer file is refused.
        EXPECT_EQ(dialog.m_preview.Model().CurrentStep().GetCount(), 0);
        // A sheet the program does not know: read, but nothing drawn.
        ASSERT_TRUE(Select(dialog, "wide.vtm"));
        // The read succeeded, so there is no message; the area stays blank because
        // PreviewSheetRect returns false.
        EXPECT_TRUE(dialog.m_strMessage.IsEmpty());
        shown = Area(dialog);
        EXPECT_EQ(Count(shown, qRgb(255, 255, 255)), 0);
        // A named pipe and a pattern show an empty area; the pipe is not read.
        const int before = dialog.m_nReads;
        TypeName(dialog, "pipe.vtm");
        EXPECT_EQ(dialog.m_bPreviewReady, 0);
        EXPECT_EQ(dialog.m_nReads, before);
        // The path is remembered although the file was not read.
        EXPECT_EQ(std::string(dialog.m_strLastPath.GetString()), Path("pipe.vtm"));
        TypeName(dialog, "*.vtm");
        EXPECT_EQ(dialog.m_bPreviewReady, 0);
        TypeName(dialog, "de?ign.vtm");
        EXPECT_EQ(dialog.m_bPreviewReady, 0);
        EXPECT_EQ(std::string(dialog.m_strLastPath.GetString()), Path("de?ign.vtm"));
        shown = Area(dialog);
        EXPECT_EQ(Count(shown, qRgb(255, 255, 255)), 0);
        // The check box sits centred under the area.
        CRect area, check;
        dialog.GetDlgItem(COFileDialog::kPreviewAreaId)->GetWindowRect(&area);
        dialog.GetDlgItem(COFileDialog::kPreviewCheckId)->GetWindowRect(&check);
        EXPECT_EQ(check.top, area.bottom + 5);
        // The sums are twice the centres, which avoids halves. Halving an odd remainder in OnSize
        // can put them 1 apart.
        EXPECT_LE(std::abs((check.left + check.right) - (area.left + area.right)), 1);
        // OK with the outline file.
        ASSERT_TRUE(Select(dialog, "design.vtm"));
        // OK is sent to the parent window and ends DoModal, so it has to be the last step.
        Host(dialog)->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_TRUE(ran);
    EXPECT_EQ(std::string(dialog.GetPathName().GetString()), Path("design.vtm"));
    EXPECT_EQ(program.colours.GetNextID(), coloursBefore) << "previews change none of the program's colours";
}

TEST_F(TraceOpenDialog, TheOpenCommandsKindShowsNoPicturesAndDrawsDesignsAsFigures) {
    COFileDialog dialog(0, program, page, progress, program.colours);
    const std::string folder = m_dir.path().toStdString();
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    CString okText, title;
    bool ran = false;
    UiTest::After(50, [&] {
        ASSERT_TRUE(UiTest::WaitFor([&] { return Host(dialog) && Host(dialog)->IsWindowVisible(); }));
        ran = true;
        // The texts are fetched while the window exists and compared after the dialog has closed.
        Host(dialog)->GetDlgItemText(IDOK, okText);
        Host(dialog)->GetWindowText(title);
        // A picture named in kind 0 shows the message.
        TypeName(dialog, "big.png");
        EXPECT_EQ(dialog.m_nPreviewType, COFileDialog::PREVIEW_NONE);
        EXPECT_STREQ(dialog.m_strMessage.GetString(), AfxLoadString(1300).GetString());
        ASSERT_TRUE(Select(dialog, "design.vtm"));
        // The grab is needed for its paint, not its pixels: the display mode is set while the
        // design is drawn.
        Area(dialog);
        EXPECT_EQ(dialog.m_preview.Model().GetDisplayMode(), DISPLAY_FIGURE);
        Host(dialog)->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(ran);
    EXPECT_STREQ(okText.GetString(), AfxLoadString(1220).GetString());
    EXPECT_STREQ(title.GetString(), AfxLoadString(508).GetString());
}

TEST(FitPicture, SidesAreBroughtIntoTheProgramsRange) {
    struct Case {
        // The first two cases shrink, the next two enlarge, and the last two are already in range
        // and must come back unchanged, 1024 being still allowed.
        int w, h, outW, outH;
    } cases[] = {{2000, 500, 1024, 256}, {500, 2000, 256, 1024}, {40, 100, 64, 160},
                 {100, 40, 160, 64},     {300, 200, 300, 200},   {1024, 1024, 1024, 1024}};
    for (const Case& c : cases) {
        CImagingControl control;
        QImage image(c.w, c.h, QImage::Format_RGB32);
        image.fill(QColor(10, 20, 30));
        const QString path = QDir::temp().filePath(QString("fit-%1-%2.png").arg(c.w).arg(c.h));
        ASSERT_TRUE(image.save(path));
        ASSERT_EQ(control.Load(CString(path.toUtf8().constData())), 0);
        EXPECT_EQ(FitPictureSize(control), 1);
        EXPECT_EQ(int(control.GetBitmapWidth()), c.outW) << c.w << "x" << c.h;
        EXPECT_EQ(int(control.GetBitmapHeight()), c.outH) << c.w << "x" << c.h;
        QFile::remove(path);
    }
    CImagingControl empty;
    // With nothing loaded the colour count is 0, so the function returns 0 before it looks at a
    // size.
    EXPECT_EQ(FitPictureSize(empty), 0);
}

TEST(PreviewSheet, KnownSheetsOnly) {
    SysenvRecord s;
    CRect r;
    ASSERT_TRUE(PreviewSheetRect(s, r));
    // Fresh settings describe an unrotated single sheet of 130 by 180.
    EXPECT_EQ(r, CRect(12000 - 1300, 12000 - 1800, 12000 + 1300, 12000 + 1800));
    s.sheetRotated = 1;
    ASSERT_TRUE(PreviewSheetRect(s, r));
    // Rotation swaps the sides, so the width is now 180 * 20 = 3600.
    EXPECT_EQ(r.Width(), 3600);
    s.sheetWidth = s.sheetHeight = 220;
    EXPECT_FALSE(PreviewSheetRect(s, r));
    // The size of 220 that was refused as a standard sheet is accepted as a custom one, since
    // custom sides need just lie between 100 and 1000.
    s.customSheet = 1;
    s.customWidth = 220.0f;
    s.customHeight = 1000.0f;
    EXPECT_TRUE(PreviewSheetRect(s, r));
    s.customHeight = 1001.0f;
    EXPECT_FALSE(PreviewSheetRect(s, r));
    SysenvRecord multi;
    multi.multiSheet = 1;
    multi.sheetWidth = 130;
    multi.sheetHeight = 50;
    multi.sheetRotated = 1;
    ASSERT_TRUE(PreviewSheetRect(multi, r));
    // 130 by 50 keeps its orientation although rotation is set: 130 * 20 = 2600, where a turned
    // sheet would give 1000.
    EXPECT_EQ(r.Width(), 2600) << "never turned";
}
