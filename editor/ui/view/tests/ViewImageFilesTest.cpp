// The background picture in and out: taken in from a file, the clipboard, the scanner and the face
// montage, centred, shown and selected; refused with its message and the old picture kept; saved
// through the export dialog with its name rules and folders; the question before an unsaved
// picture is replaced; the display slider; and the update rules of these commands.
#include "editor/ui/view/tests/EditStepFixture.h"

#include "shared/image/EmbImage.h"
#include "photolines/bitmap/BitmapEx.h"

#include "platform/core/memory/GlobalMemory.h"
#include "platform/gdi/objects/GdiTypes.h"
#include "platform/imaging/ImagingControl.h"
#include "platform/imaging/ScannerSource.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/messages/CmdUI.h"
#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Messages.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

class ImageFilesCmdUI : public CCmdUI {
public:
    explicit ImageFilesCmdUI(UINT id) { m_nID = id; }
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};

// A scanner that hands over a picture, or refuses as a cancelled scan does.
class ImageFilesScanner : public CScannerSource {
public:
    BOOL IsAvailable() const override { return TRUE; }
    int SelectSource() override {
        ++selects;
        return 0;
    }
    int Acquire(QImage& picture, short& xRes, short& yRes) override {
        ++scans;
        if (cancel)
            return CImagingControl::kUnsupported;
        picture = QImage(300, 200, QImage::Format_RGB32);
        picture.fill(qRgb(10, 200, 30));
        xRes = yRes = 100;
        return 0;
    }
    BOOL cancel = FALSE;
    int selects = 0;
    int scans = 0;
};

// A picture of the size at 100 dpi as a packed DIB in a global block, the caller's.
HGLOBAL ImageFilesDib(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(qRgb(200, 40, 40));
    CImagingControl control;
    if (control.SetPicture(picture, 100, 100) != CImagingControl::kOk)
        return nullptr;
    return control.GetDIB();
}

// A header that promises rows the block does not hold.
HGLOBAL ImageFilesDamagedDib() {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = 100;
    header.biHeight = 100;
    header.biPlanes = 1;
    header.biBitCount = 24;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(header) + 16);
    std::memcpy(GlobalLock(block), &header, sizeof(header));
    GlobalUnlock(block);
    return block;
}

void ImageFilesToClipboard(HGLOBAL dib) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (dib && !SetClipboardData(CF_DIB, dib))
        GlobalFree(dib);
    CloseClipboard();
}

std::string ImageFileStart(const CString& path) {
    QFile file(QString::fromUtf8(path.GetString()));
    return file.open(QIODevice::ReadOnly) ? file.read(2).toStdString() : std::string();
}

class ViewImageFiles : public EditStepFixture {
protected:
    QTemporaryDir dir;
    ImageFilesScanner scanner;

    void SetUp() override {
        EditStepFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        ImageFilesToClipboard(nullptr);
    }
    void TearDown() override {
        ImageFilesToClipboard(nullptr);
        EditStepFixture::TearDown();
    }
    CString Dir() const { return CString(dir.path().toUtf8().constData()); }
    void Command(UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
    BOOL Enabled(UINT id) {
        ImageFilesCmdUI ui(id);
        ui.DoUpdate(view, FALSE);
        return ui.enabled;
    }
    // A picture file of the size at 100 dpi in the test's folder.
    CString PictureFile(const char* name, int width, int height) {
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(qRgb(30, 60, 90));
        picture.setDotsPerMeterX(3937);
        picture.setDotsPerMeterY(3937);
        const CString path = Dir() + "/" + name;
        EXPECT_TRUE(picture.save(QString::fromUtf8(path.GetString()), "BMP"));
        return path;
    }
    // The import dialog answers OK with the file, chosen in the test's folder.
    void ChooseFile(const CString& path) {
        frame.imageOpenOk = TRUE;
        frame.imageOpenAnswer.path = path;
        frame.imageOpenAnswer.folder = Dir();
        frame.imageOpenAnswer.preview = FALSE;
        frame.imageOpenAnswer.filterIndex = 2;
    }
    // The export dialog answers OK with the name and the file type.
    void SaveAs(const CString& path, int filterIndex) {
        frame.imageSaveOk = TRUE;
        frame.imageSaveAnswer.path = path;
        frame.imageSaveAnswer.filterIndex = filterIndex;
    }
    CPoint PlacedCentre() const {
        const CRect placed = view->m_Image.GetPlacedRect();
        return CPoint((placed.left + placed.right) / 2, (placed.top + placed.bottom) / 2);
    }
    CPoint PageCentre() const {
        const CRect page = doc->m_WrkSheet.GetSheetRect();
        return CPoint((page.left + page.right) / 2, (page.top + page.bottom) / 2);
    }
    // Every new picture comes in centred, fully shown and selected, with the document modified.
    void ExpectNewPicture() {
        EXPECT_FALSE(view->m_Image.IsEmpty());
        EXPECT_LE(std::abs(PlacedCentre().x - PageCentre().x), 1);
        EXPECT_LE(std::abs(PlacedCentre().y - PageCentre().y), 1);
        EXPECT_EQ(view->m_Image.GetDisplayMode(), 0);
        EXPECT_TRUE(view->IsBackgroundImageSelected());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(frame.Called("SetImageModeSlider 4"));
    }
    void PastePicture(int width = 120, int height = 80) {
        ImageFilesToClipboard(ImageFilesDib(width, height));
        Command(5203);
    }
};

TEST_F(ViewImageFiles, ImportTakesTheFileInAndRemembersTheDialogsChoices) {
    frame.installFolder = Dir();
    const CString path = PictureFile("first.bmp", 200, 100);
    ChooseFile(path);
    doc->m_bNoImagePath = 1;
    Command(5200);
    // No folder stored: the install folder's clip art folder, which does not exist, so the
    // dialog opens in the current directory; the default is stored at once.
    EXPECT_EQ(frame.imageOpenAsked.folder, CString(std::filesystem::current_path().string().c_str()));
    EXPECT_TRUE(frame.imageOpenAsked.preview);
    EXPECT_EQ(frame.imageOpenAsked.filterIndex, 1);
    ExpectNewPicture();
    EXPECT_EQ(view->m_Image.GetPath(), path);
    EXPECT_EQ(doc->m_bNoImagePath, 0);
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(frame.textProfile[frame.Key("ImageInputDirectory")], Dir());
    EXPECT_EQ(frame.profile[frame.Key("ImageInputPreview")], 0);
    EXPECT_EQ(frame.profile[frame.Key("ImageInputFilterIndex")], 2);

    // A stored folder that exists is where the dialog opens next time.
    frame.textWrites.clear();
    Command(5200);
    EXPECT_EQ(frame.imageOpenAsked.folder, Dir());
    EXPECT_EQ(frame.textWrites.count(frame.Key("ImageInputDirectory")), 0u) << "unchanged: not written";
}

TEST_F(ViewImageFiles, AnImportThatFailsKeepsTheOldPictureAndSaysSo) {
    const CString good = PictureFile("good.bmp", 200, 100);
    ChooseFile(good);
    Command(5200);
    ASSERT_FALSE(view->m_Image.IsEmpty());
    const CRect placed = view->m_Image.GetPlacedRect();

    struct Case {
        const char* what;
        CString path;
        std::vector<UINT> messages; // a cause the reader knows comes as a second line
    };
    QFile damaged(dir.path() + "/damaged.bmp");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("BM\x10\0\0\0garbage", 14);
    damaged.close();
    for (const Case& c : {Case{"damaged", Dir() + "/damaged.bmp", {3000, 3004}},
                          Case{"missing", Dir() + "/none.bmp", {3000}}, Case{"a folder", Dir(), {3000}}}) {
        frame.Forget();
        ChooseFile(c.path);
        Command(5200);
        EXPECT_EQ(frame.messages, c.messages) << c.what;
        EXPECT_EQ(view->m_Image.GetPath(), good) << c.what;
        EXPECT_EQ(view->m_Image.GetPlacedRect(), placed) << c.what;
    }
    // Cancel in the dialog does nothing at all.
    frame.Forget();
    frame.imageOpenOk = FALSE;
    Command(5200);
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(view->m_Image.GetPath(), good);
}

TEST_F(ViewImageFiles, PasteTakesTheClipboardsPictureWithoutAPath) {
    EXPECT_FALSE(Enabled(5203)) << "nothing on the clipboard";
    ImageFilesToClipboard(ImageFilesDib(120, 80));
    EXPECT_TRUE(Enabled(5203));
    view->Tools().m_bCurveDrawing = TRUE;
    EXPECT_FALSE(Enabled(5203)) << "not while a curve is drawn";
    view->Tools().m_bCurveDrawing = FALSE;
    // The wizards' outline and settings changed meanwhile go back to their first values.
    view->m_ImageArea.outline.RemoveAll();
    view->m_ImageArea.kind = 3;
    view->m_ImageWizard.m_nColorCount = 4;
    Command(5203);
    ExpectNewPicture();
    EXPECT_TRUE(view->m_Image.GetPath().IsEmpty());
    ASSERT_EQ(view->m_ImageArea.outline.GetSize(), 4);
    EXPECT_EQ(view->m_ImageArea.outline[2].x, 995.0f);
    EXPECT_EQ(view->m_ImageArea.outline[0].y, 5.0f);
    EXPECT_EQ(view->m_ImageArea.kind, 0);
    EXPECT_EQ(view->m_ImageWizard.m_nColorCount, 10);
}

TEST_F(ViewImageFiles, APasteOfNothingSaysNothingAndOfDamagedDataSaysSo) {
    const CString good = PictureFile("good.bmp", 200, 100);
    ChooseFile(good);
    Command(5200);
    frame.Forget();
    Command(5203);
    EXPECT_TRUE(frame.messages.empty());
    EXPECT_EQ(view->m_Image.GetPath(), good);

    ImageFilesToClipboard(ImageFilesDamagedDib());
    Command(5203);
    EXPECT_EQ(frame.messages, std::vector<UINT>{3000});
    EXPECT_EQ(view->m_Image.GetPath(), good);
    EXPECT_FALSE(view->m_Image.IsEmpty());
}

TEST_F(ViewImageFiles, AnUnsavedPictureIsAskedAboutBeforeTheNextOneReplacesIt) {
    PastePicture();
    ASSERT_TRUE(view->m_Image.GetPath().IsEmpty());
    const CString next = PictureFile("next.bmp", 200, 100);
    ChooseFile(next);

    // Cancel: the pasted picture stays and nothing is imported.
    frame.Forget();
    Command(5200);
    EXPECT_TRUE(frame.Called("AskYesNoCancel 5218"));
    EXPECT_TRUE(view->m_Image.GetPath().IsEmpty());
    EXPECT_FALSE(view->m_Image.IsEmpty());

    // Yes, then Cancel in the save dialog: stopped too.
    frame.yesNoCancelAnswers = {IDYES};
    frame.imageSaveOk = FALSE;
    Command(5200);
    EXPECT_TRUE(frame.Called("RunImageSaveDialog"));
    EXPECT_TRUE(view->m_Image.GetPath().IsEmpty());

    // Yes and a save: the pasted picture is written, then the import goes on.
    const CString saved = Dir() + "/pasted.bmp";
    frame.yesNoCancelAnswers = {IDYES};
    SaveAs(saved, 1);
    Command(5200);
    EXPECT_EQ(ImageFileStart(saved), "BM");
    EXPECT_EQ(view->m_Image.GetPath(), next);

    // A picture that came from a file is replaced without a question; No lets a pasted one go.
    frame.Forget();
    PastePicture();
    EXPECT_FALSE(frame.Called("AskYesNoCancel 5218"));
    frame.yesNoCancelAnswers = {IDNO};
    Command(5200);
    EXPECT_TRUE(frame.Called("AskYesNoCancel 5218"));
    EXPECT_EQ(view->m_Image.GetPath(), next);
}

TEST_F(ViewImageFiles, ExportCutsAndAddsTheExtensionOfTheChosenType) {
    PastePicture();
    struct Case {
        const char* typed;
        int filterIndex;
        const char* written;
        const char* start;
    };
    for (const Case& c : {Case{"a.JPG", 1, "a.bmp", "BM"}, Case{"b.png", 2, "b.png.jpg", "\xff\xd8"},
                          Case{"c", 1, "c.bmp", "BM"}, Case{"d.bmp", 2, "d.jpg", "\xff\xd8"}}) {
        SaveAs(Dir() + "/" + c.typed, c.filterIndex);
        Command(5204);
        const CString written = Dir() + "/" + c.written;
        EXPECT_EQ(ImageFileStart(written), std::string(c.start)) << c.typed;
        EXPECT_EQ(view->m_Image.GetPath(), written) << c.typed;
        EXPECT_EQ(frame.profile[frame.Key("ImageOutputFilterIndex")], c.filterIndex);
    }
    EXPECT_EQ(frame.textProfile[frame.Key("ImageOutputDirectory")], Dir());
}

TEST_F(ViewImageFiles, ExportRefusesNamesTooLongAndReportsAFailedWrite) {
    PastePicture();
    frame.documentsFolder = Dir();
    // No folder stored: the documents folder, stored at once.
    frame.imageSaveOk = FALSE;
    EXPECT_EQ(view->SaveBackgroundImageAs(), 2);
    EXPECT_EQ(frame.textProfile[frame.Key("ImageOutputDirectory")], Dir());
    EXPECT_EQ(frame.imageSaveAsked.folder, Dir());

    const CString folder = Dir() + "/";
    const auto named = [&](int length, const char* ending) {
        CString path = folder;
        while (path.GetLength() < length - int(std::strlen(ending)))
            path += "n";
        return path + ending;
    };
    // 258 characters ending in .bmp: cut to 254 and written as 258.
    const CString fits = named(258, ".bmp");
    SaveAs(fits, 1);
    EXPECT_EQ(view->SaveBackgroundImageAs(), 1);
    EXPECT_EQ(ImageFileStart(fits), "BM");
    frame.Forget();
    for (const CString& tooLong : {named(260, ".bmp"), named(257, ".png")}) {
        SaveAs(tooLong, 1);
        EXPECT_EQ(view->SaveBackgroundImageAs(), 4);
    }
    EXPECT_EQ(frame.messages, (std::vector<UINT>{8849, 8849}));
    EXPECT_EQ(view->m_Image.GetPath(), fits);

    // A folder that does not exist: the write fails and the old path stays.
    frame.Forget();
    SaveAs(Dir() + "/missing/x.bmp", 1);
    EXPECT_EQ(view->SaveBackgroundImageAs(), 4);
    EXPECT_EQ(frame.messages, std::vector<UINT>{8850});
    EXPECT_EQ(view->m_Image.GetPath(), fits);
}

TEST_F(ViewImageFiles, WithoutAScannerTheScannerCommandsSaySoAndChangeNothing) {
    PastePicture();
    frame.Forget();
    Command(5201);
    Command(5206);
    EXPECT_EQ(frame.messages, (std::vector<UINT>{5219, 5219}));
    EXPECT_FALSE(frame.Called("AskYesNoCancel 5218")) << "nothing to ask when nothing can come";
    EXPECT_FALSE(view->m_Image.IsEmpty());
}

TEST_F(ViewImageFiles, AScannedPictureComesInLikeAnyOtherAndACancelSaysNothing) {
    view->m_Image.SetScannerSource(&scanner);
    Command(5206);
    EXPECT_EQ(scanner.selects, 1);
    Command(5201);
    ExpectNewPicture();
    EXPECT_TRUE(view->m_Image.GetPath().IsEmpty());
    EXPECT_EQ(view->m_Image.GetControl()->GetBitmapWidth(), 300.0f);

    // A cancelled scan keeps the unsaved picture (after No to the question) and says nothing.
    frame.Forget();
    scanner.cancel = TRUE;
    frame.yesNoCancelAnswers = {IDNO};
    Command(5201);
    EXPECT_EQ(scanner.scans, 2);
    EXPECT_EQ(frame.messages, std::vector<UINT>{5218});
    EXPECT_FALSE(view->m_Image.IsEmpty());
    view->m_Image.SetScannerSource(nullptr);
}

TEST_F(ViewImageFiles, TheMontagesPictureIsTakenInAndFreed) {
    Command(5202);
    EXPECT_TRUE(frame.Called("RunFaceMontage"));
    EXPECT_TRUE(view->m_Image.IsEmpty()) << "no picture made";
    frame.montagePicture = ImageFilesDib(160, 160);
    Command(5202);
    ExpectNewPicture();
    frame.Forget();
    frame.montagePicture = ImageFilesDamagedDib();
    frame.yesNoCancelAnswers = {IDNO};
    Command(5202);
    EXPECT_EQ(frame.messages, (std::vector<UINT>{5218, 8850}));
}

TEST_F(ViewImageFiles, TheSliderSetsTheModeAndAShownPictureMarksTheDocument) {
    PastePicture();
    struct Step {
        int position;
        int mode;
        BOOL modified;
    };
    // From mode 0: to 3, then hidden (4), then back from hidden without a mark, then the same
    // position again while shown, which marks it all the same.
    for (const Step& s : {Step{1, 3, TRUE}, Step{0, 4, TRUE}, Step{4, 0, FALSE}, Step{4, 0, TRUE}}) {
        doc->SetModifiedFlag(FALSE);
        frame.imageSlider = s.position;
        Command(5225);
        EXPECT_EQ(view->m_Image.GetDisplayMode(), s.mode) << s.position;
        EXPECT_EQ(doc->IsModified(), s.modified) << s.position;
        EXPECT_EQ(frame.imageSlider, 4 - s.mode);
    }
}

TEST_F(ViewImageFiles, TheInCommandsNeedAnIdleViewAndTheOutCommandsAPicture) {
    const UINT idle[] = {5200, 5201, 5202, 5206, 8968};
    const UINT present[] = {5204, 8969};
    for (const UINT id : idle)
        EXPECT_TRUE(Enabled(id)) << id;
    for (const UINT id : present)
        EXPECT_FALSE(Enabled(id)) << id;
    PastePicture();
    for (const UINT id : present)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(5225));
    view->Tools().m_bPunching = TRUE;
    for (const UINT id : idle)
        EXPECT_FALSE(Enabled(id)) << id;
    for (const UINT id : present)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(5225)) << "the display commands stay";
    view->Tools().m_bPunching = FALSE;
}

TEST_F(ViewImageFiles, TheDocumentReadsWritesAndEmptiesThePictureThroughTheView) {
    const CString path = PictureFile("read.bmp", 200, 100);
    IEditingView& editing = *view;
    EXPECT_EQ(editing.LoadPictureFile(Dir() + "/none.bmp"), 1);
    EXPECT_EQ(editing.LoadPictureFile(path), 0);
    EXPECT_EQ(editing.GetPicturePath(), path);
    editing.SetPictureTransform(CAffineTrans(1, 0, 0, 1, 300, 400));
    editing.SetPictureDisplayMode(2);
    CAffineTrans trans;
    editing.GetPictureTransform(trans);
    EXPECT_EQ(view->m_Image.GetPlacedRect().TopLeft(), CPoint(300, 400));
    EXPECT_EQ(editing.GetPictureDisplayMode(), 2);
    frame.Forget();
    editing.OnPictureRead();
    EXPECT_TRUE(frame.Called("SetImageModeSlider 2"));
    EXPECT_TRUE(editing.QuerySavePicture()) << "a picture from a file is not asked about";

    view->SetToolCurve();
    view->OnToolChanged();
    ASSERT_NE(view->m_pSnakes, nullptr);
    editing.ClearBackgroundImage();
    EXPECT_TRUE(view->m_Image.IsEmpty());
    EXPECT_EQ(view->m_pSnakes, nullptr);
    EXPECT_EQ(editing.GetPictureDisplayMode(), 4);
    view->SetToolSelect();
    view->OnToolChanged();
}

// The wizards' picture: at the placed size when the picture is placed smaller, never larger, and
// with unequal scales the larger taken to 1; the placement itself stays as it was.
TEST_F(ViewImageFiles, TheWizardsPictureIsMadeSmallerOnly) {
    ImageFilesToClipboard(ImageFilesDib(1000, 500));
    Command(5203);
    ASSERT_FALSE(view->m_Image.IsEmpty());
    const int w = int(view->m_Image.GetControl()->GetBitmapWidth()), h = int(view->m_Image.GetControl()->GetBitmapHeight());
    auto wizardSize = [&] {
        CBitmapEx picture;
        EXPECT_TRUE(picture.SetHDIB(view->GetWizardPictureDIB()));
        return CSize(picture.GetWidth(), picture.GetHeight());
    };
    EXPECT_EQ(wizardSize(), CSize(w, h)) << "placed larger than its pixels: not enlarged";
    const CAffineTrans placement = view->m_Image.GetTransform();
    const CRect placed = view->m_Image.GetPlacedRect();
    const CPoint centre = placed.CenterPoint();
    view->m_Image.ScaleAbout(float(centre.x), float(centre.y), 0.1f, 0.1f);
    const CRect small = view->m_Image.GetPlacedRect();
    ASSERT_LT(small.Width(), placed.Width());
    const CSize reduced = wizardSize();
    // The placement's own scale, as the view's copies take it.
    EXPECT_NEAR(reduced.cx, w * small.Width() / placed.Width(), 1);
    EXPECT_NEAR(reduced.cy, h * small.Height() / placed.Height(), 1);
    EXPECT_EQ(view->m_Image.GetPlacedRect(), small) << "the placement is restored after the copy";
    view->m_Image.SetTransform(placement);
    view->m_Image.ScaleAbout(float(centre.x), float(centre.y), 1.0f, 0.5f);
    EXPECT_EQ(wizardSize(), CSize(w, h / 2)) << "the larger scale taken to 1";
    view->m_Image.SetTransform(placement);
}

} // namespace
