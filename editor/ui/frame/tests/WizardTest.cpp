// The start-up wizard's set-up and keys, its check box, and the first-run sample folders.
#include "shared/appinfo/SampleFolders.h"
#include "editor/ui/frame/dialogs/SplashDlg.h"
#include "editor/ui/frame/app/TopWizardDlg.h"
#include "editor/ui/controls/TransBmp.h"

#include "platform/ui/messages/Ids.h"
#include "platform/gdi/dc/DC.h"
#include "editor/ui/frame/tests/FrameFixture.h"

#include "platform/os/SettingsStore.h"
#include "platform/ui/app/QtBridge.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/docview/RecentFileList.h"
#include "platform/ui/messages/Keys.h"
#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/UiTest.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QToolTip>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Tests what a user meets when the editor starts: the wizard, the splash and About box, and the
// sample folders of a first run. WizardTest starts the editor with fake parts; the wizard is
// opened modeless, its controls are looked up by id, and each test destroys the windows it made.
// Positions are compared in client coordinates, so two wizards at different places on the screen
// can be set against each other. SampleFoldersTest needs no editor: it builds install and
// Documents folders in a temporary directory and checks both the copied files and the marks left
// in the settings.
class WizardTest : public HoopdeskTest {
protected:
    void SetUp() override {
        HoopdeskTest::SetUp();
        ASSERT_TRUE(Start(FakeParts()));
    }
    // A wizard made modeless, so that the test can look at it.
    std::unique_ptr<CTopWizardDlg> Open(BOOL japanese, CRecentFileList* recentFiles = nullptr) {
        auto wizard = std::make_unique<CTopWizardDlg>(Frame());
        // The edition and the recent files are handed over before Create, so they are there when
        // the window and its controls are made.
        SetUpEditorWizard(*wizard, recentFiles, japanese);
        EXPECT_TRUE(wizard->Create(CTopWizardDlg::IDD, Frame()));
        return wizard;
    }
    // The label's text as the window system lays it out fits the label: its widest word and
    // all its wrapped lines.
    static void ExpectReadsWhole(CWnd* window) {
        QWidget* widget = WidgetOfWindow(window);
        auto* label = qobject_cast<QLabel*>(widget);
        if (!label && widget)
            label = widget->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->minimumSizeHint().width(), label->width()) << label->text().toStdString();
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << label->text().toStdString();
    }
    static CRect Child(CWnd* dialog, int id) {
        CRect rect;
        dialog->GetDlgItem(id)->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
        return rect;
    }
};

TEST_F(WizardTest, GeometryOfTheButtonsAndWhatStandsBelowThem) {
    for (BOOL japanese : {FALSE, TRUE}) {
        std::unique_ptr<CTopWizardDlg> wizard = Open(japanese);
        CRect window;
        wizard->GetWindowRect(&window);
        wizard->ScreenToClient(&window);
        const int c = (window.left + window.right) / 2;
        const CRect first = Child(wizard.get(), 9255);
        // Four buttons of 104 at steps of 114 take 3 * 114 + 104 = 446 pixels, with gaps of 10
        // between them. Half of that is 223, so the row is centred in the window.
        EXPECT_EQ(first.left, c - 223);
        EXPECT_EQ(first.Width(), 104);
        EXPECT_EQ(first.Height(), 104);
        for (int i = 1; i < 4; ++i) {
            const CRect button = Child(wizard.get(), 9255 + i);
            EXPECT_EQ(button.left, first.left + 114 * i);
            EXPECT_EQ(button.top, first.top);
            EXPECT_EQ(button.Size(), first.Size());
        }
        // Each button's name below it, its tooltip the same text.
        for (int i = 0; i < 4; ++i) {
            const CRect button = Child(wizard.get(), 9255 + i);
            const CRect name = Child(wizard.get(), 9270 + i);
            EXPECT_EQ(name.top, button.bottom + 4);
            EXPECT_EQ(name.CenterPoint().x, button.CenterPoint().x);
            CString text;
            wizard->GetDlgItem(9270 + i)->GetWindowText(text);
            EXPECT_EQ(text, AfxLoadString(9255 + i));
            EXPECT_FALSE(text.IsEmpty());
            ExpectReadsWhole(wizard->GetDlgItem(9270 + i));
        }
        // A longer name may wrap to more lines than its neighbours, so the caption is measured
        // from the lowest of the four names.
        int namesBottom = 0;
        for (int i = 0; i < 4; ++i)
            namesBottom = std::max(namesBottom, int(Child(wizard.get(), 9270 + i).bottom));
        const CRect caption = Child(wizard.get(), 9259);
        EXPECT_EQ(caption.top, namesBottom + 15);
        const CRect list = Child(wizard.get(), 9261);
        // The list ends with the third button. Open then starts 10 pixels further on, at
        // first.left + 3 * 114, and with its width of 104 it stands exactly under the fourth
        // button.
        EXPECT_EQ(list.right, Child(wizard.get(), 9257).right);
        const CRect open = Child(wizard.get(), 9262);
        EXPECT_EQ(open.left, list.right + 10);
        EXPECT_EQ(open.Width(), 104);
        const CRect cancel = Child(wizard.get(), IDCANCEL);
        EXPECT_EQ(cancel.left, c - cancel.Width() / 2);
        const CRect title = Child(wizard.get(), 9260);
        EXPECT_EQ(title.left, c - title.Width() / 2);
        wizard->DestroyWindow();
    }
    // The Japanese edition's row and title stand 8 pixels lower, its Cancel 10 more.
    std::unique_ptr<CTopWizardDlg> english = Open(FALSE);
    std::unique_ptr<CTopWizardDlg> japanese = Open(TRUE);
    EXPECT_EQ(Child(japanese.get(), 9255).top, Child(english.get(), 9255).top + 8);
    EXPECT_EQ(Child(japanese.get(), 9260).top, Child(english.get(), 9260).top + 8);
    // 18 is the row's 8 pixels and the 10 of Cancel itself. The caption and button positions
    // printed on failure help to tell which of the two moved.
    EXPECT_EQ(Child(japanese.get(), IDCANCEL).top, Child(english.get(), IDCANCEL).top + 18)
        << Child(japanese.get(), 9259).top << " " << Child(english.get(), 9259).top << " "
        << Child(japanese.get(), 9255).bottom << " " << Child(english.get(), 9255).bottom;
    english->DestroyWindow();
    japanese->DestroyWindow();
}

TEST_F(WizardTest, EnterInAnEmptyListDoesNothing) {
    std::unique_ptr<CTopWizardDlg> wizard = Open(FALSE);
    CWnd* list = wizard->GetDlgItem(9261);
    EXPECT_FALSE(wizard->GetDlgItem(9262)->IsWindowEnabled());
    MSG msg{};
    msg.hwnd = list->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    // TRUE means the message was dealt with here, so Enter does not go on to the dialog's default
    // button and close the wizard.
    EXPECT_TRUE(wizard->PreTranslateMessage(&msg));
    EXPECT_TRUE(::IsWindow(wizard->m_hWnd));
    EXPECT_EQ(wizard->m_nChoice, CTopWizardDlg::ChoiceNone);
    wizard->DestroyWindow();
}

// The greyed Open says why: no recent designs at all, or none chosen yet; a chosen one frees it
// and it needs no tip then.
TEST_F(WizardTest, TheGreyedOpenSaysWhy) {
    CRecentFileList recent(0, "Recent Designs", "Design%d", 4);
    struct Case {
        const char* state;
        CRecentFileList* files;
        BOOL choose;
        // The id of the string the tip shows; 0 stands for no tip and an enabled button.
        UINT tip;
    };
    const Case cases[] = {
        {"no recent designs", nullptr, FALSE, 9873},
        {"a recent design not chosen", &recent, FALSE, 9872},
        {"a recent design chosen", &recent, TRUE, 0},
    };
    // The table above holds a pointer to the list, so its cases see a file added now. The test
    // does not create the file; its path is enough for an entry.
    recent.Add((fs::temp_directory_path() / "rose.pes").string().c_str());
    for (const Case& c : cases) {
        std::unique_ptr<CTopWizardDlg> wizard = Open(FALSE, c.files);
        CWnd* open = wizard->GetDlgItem(9262);
        if (c.choose) {
            auto* list = static_cast<CListBox*>(wizard->GetDlgItem(9261));
            ASSERT_EQ(list->GetCount(), 1) << c.state;
            CRect item;
            list->GetItemRect(0, &item);
            // A selection set by code sends no notification, so the item is clicked to let the
            // dialog hear of the choice and enable Open.
            UiTest::Click(list, item.CenterPoint());
        }
        EXPECT_EQ(open->IsWindowEnabled() != FALSE, c.tip == 0) << c.state;
        EXPECT_EQ(wizard->GetOpenTip(), c.tip) << c.state;
        if (c.tip) {
            wizard->ShowWindow(SW_SHOW);
            UiTest::RestOn(wizard.get(), open);
            EXPECT_TRUE(UiTest::TipShows(AfxLoadString(c.tip))) << c.state << ": the tip shows \"" << UiTest::ShownTip() << "\"";
            // Qt keeps one tip for the whole application; left open, its text could be taken for
            // the tip of the next case.
            QToolTip::hideText();
        }
        wizard->DestroyWindow();
    }
}

TEST_F(WizardTest, AClearedCheckBoxWithCancelTurnsTheWizardOff) {
    std::unique_ptr<CTopWizardDlg> wizard = Open(FALSE);
    EXPECT_EQ(wizard->IsDlgButtonChecked(9263), UINT(BST_CHECKED));
    wizard->CheckDlgButton(9263, BST_UNCHECKED);
    // Called directly on the modeless wizard. The setting must be stored although the user leaves
    // without a choice, and the second start further down must then read it back.
    wizard->OnCancel();
    EXPECT_EQ(ProfileInt("Hoopdesk", "ShowTopWizard"), 0);
    wizard->DestroyWindow();
    Stop();
    ASSERT_TRUE(Start(FakeParts()));
    EXPECT_EQ(App().m_nWizards, 0);
}

TEST(SkinDialog, OnlyPureRedIsSeeThrough) {
    QImage picture(4, 1, QImage::Format_RGB32);
    // The outer two pixels are exactly red, the inner two are one step away from it in a single
    // channel: red 254 in one, blue 1 in the other.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(254, 0, 0));
    picture.setPixel(2, 0, qRgb(255, 0, 1));
    picture.setPixel(3, 0, qRgb(255, 0, 0));
    const std::vector<CRect> rows = CSkinDialog::OpaqueRows(picture);
    ASSERT_EQ(rows.size(), 1u);
    // The two opaque neighbours become one rectangle whose right and bottom edges lie just past
    // the last pixel: columns 1 and 2 of row 0.
    EXPECT_EQ(rows[0], CRect(1, 0, 3, 1));
}

// The see-through parts follow the picture as the background paints it, stretched over the
// client area: no pure red shows inside the window's shape, and the shape reaches the window's
// edges where the picture does, also when the window is larger than its picture.
TEST_F(WizardTest, TheShapeIsThatOfThePictureAsPainted) {
    // The first pass keeps the size the wizard was created with; the second adds 60 by 40 pixels,
    // so that picture and shape have to be stretched alike.
    for (const CSize grown : {CSize(0, 0), CSize(60, 40)}) {
        std::unique_ptr<CTopWizardDlg> wizard = Open(FALSE);
        ASSERT_NE(wizard->m_hSkin, nullptr);
        CRect window;
        wizard->GetWindowRect(&window);
        wizard->MoveWindow(window.left, window.top, window.Width() + grown.cx, window.Height() + grown.cy);
        wizard->ShowWindow(SW_SHOW);
        UiTest::ProcessEvents();
        QWidget* widget = WidgetOfWindow(wizard.get());
        ASSERT_NE(widget, nullptr);
        const QRegion shape = widget->mask();
        ASSERT_FALSE(shape.isEmpty());
        CRect client;
        wizard->GetClientRect(&client);
        // A mask made from the unstretched picture would end short of the right and bottom edges
        // on the second pass.
        EXPECT_EQ(shape.boundingRect(), QRect(0, 0, client.Width(), client.Height()))
            << "window " << client.Width() << " x " << client.Height() << ", picture " << wizard->m_nSkinWidth
            << " x " << wizard->m_nSkinHeight;
        // In RGB32 each pixel reads as fully opaque, as qRgb's value is, so the comparison below
        // is decided by the colour alone.
        const QImage painted = UiTest::Grab(wizard.get()).convertToFormat(QImage::Format_RGB32);
        // Red inside the shape would show the mask colour on the screen. The count outside must be
        // above 0, which rules out a shape that is merely the whole rectangle.
        int redInside = 0, outside = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x) {
                if (!shape.contains(QPoint(x, y)))
                    ++outside;
                else if (painted.pixel(x, y) == qRgb(255, 0, 0))
                    ++redInside;
            }
        EXPECT_EQ(redInside, 0);
        EXPECT_GT(outside, 0) << "the picture's see-through corners are not see-through";
        wizard->DestroyWindow();
    }
}

// ---- sample folders ----

class SampleFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // The settings folder is shared by the whole process, so the old one is kept for TearDown
        // and the marks of these tests go into the temporary directory.
        m_previous = SettingsStore::Folder();
        SettingsStore::SetFolder(Dir() + "/settings");
        // Only the path is set here. The samples folder comes into being when a test first writes
        // into it, which lets one test begin with no source at all.
        m_samples = Dir() + "/install/Samples";
        m_documents = Dir() + "/Documents";
        fs::create_directories(m_documents);
    }
    void TearDown() override { SettingsStore::SetFolder(m_previous); }
    std::string Dir() const { return m_dir.path().toStdString(); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream(path) << text;
    }
    static std::string Read(const std::string& path) {
        // A file that cannot be opened reads as empty text, so a match with the expected text also
        // shows that the file exists.
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir m_dir;
    std::string m_previous;
    std::string m_samples;
    std::string m_documents;
};

TEST_F(SampleFoldersTest, AFirstRunCopiesAndMarksTheSetOnceForEachEdition) {
    Write(m_samples + "/Veldora NEXT/Flowers/rose.phx", "rose");
    Write(m_samples + "/Lumesta.9/Flowers/tulip.phx", "tulip");
    const CEdition& standard = Editions::Choose(1033, FALSE);
    const CEdition& partner = Editions::Choose(1033, TRUE);
    SettingsStore standardKey(standard.registryKey, "");
    SettingsStore partnerKey(partner.registryKey, "");
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Main, standard, m_samples, m_documents, standardKey));
    EXPECT_EQ(Read(m_documents + "/Veldora NEXT/Flowers/rose.phx"), "rose");
    EXPECT_EQ(standardKey.GetInt("", "InitMyDoc"), 1);
    // The user deletes the samples: they are not copied again.
    fs::remove_all(m_documents + "/Veldora NEXT");
    // Returns true although nothing is copied: the mark of 1 already stands, and a set that was
    // given before counts as done.
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Main, standard, m_samples, m_documents, standardKey));
    EXPECT_FALSE(fs::exists(m_documents + "/Veldora NEXT"));
    // The partner brand copies its own set and keeps its bit under its own key.
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Main, partner, m_samples, m_documents, partnerKey));
    EXPECT_EQ(Read(m_documents + "/Lumesta.9/Flowers/tulip.phx"), "tulip");
    // The partner's bit is 2 and its key holds just that bit; in a key shared by both editions the
    // value would be 1 + 2 = 3.
    EXPECT_EQ(partnerKey.GetInt("", "InitMyDoc"), 2);
    EXPECT_EQ(standardKey.GetInt("", "InitMyDoc"), 1);
}

TEST_F(SampleFoldersTest, TheUsersOwnFilesAreKept) {
    Write(m_samples + "/Veldora NEXT/rose.phx", "installed");
    Write(m_samples + "/Veldora NEXT/tulip.phx", "installed");
    // This file is already there with other content while tulip.phx is not, so the copy has to
    // decide file by file, not by folder.
    Write(m_documents + "/Veldora NEXT/rose.phx", "mine");
    const CEdition& standard = Editions::Choose(1033, FALSE);
    SettingsStore key(standard.registryKey, "");
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Main, standard, m_samples, m_documents, key));
    EXPECT_EQ(Read(m_documents + "/Veldora NEXT/rose.phx"), "mine");
    EXPECT_EQ(Read(m_documents + "/Veldora NEXT/tulip.phx"), "installed");
}

TEST_F(SampleFoldersTest, AMissingSourceSetsNothingAndIsTriedAgain) {
    const CEdition& standard = Editions::Choose(1033, FALSE);
    SettingsStore key(standard.registryKey, "");
    EXPECT_FALSE(SampleFolders::CopySet(SampleFolders::Set::Main, standard, m_samples, m_documents, key));
    // nullopt means the value was never written, which differs from a stored 0. A failed copy
    // leaves no mark, and that is what lets the next call try again.
    EXPECT_EQ(key.GetInt("", "InitMyDoc"), std::nullopt);
    Write(m_samples + "/Veldora NEXT/rose.phx", "rose");
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Main, standard, m_samples, m_documents, key));
    EXPECT_EQ(key.GetInt("", "InitMyDoc"), 1);
}

TEST_F(SampleFoldersTest, CutworkSetsIntoAnExistingFolderOrAsAWhole) {
    const CEdition& standard = Editions::Choose(1033, FALSE);
    SettingsStore key(standard.registryKey, "");
    Write(m_samples + "/Veldora NEXT CW/Sample/cut.phx", "cut");
    Write(m_samples + "/Veldora NEXT CW/Tutorial/step.phx", "step");
    Write(m_samples + "/Veldora NEXT CW/readme.txt", "read me");
    // No destination yet: the whole set's folder becomes it.
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Cutwork, standard, m_samples, m_documents, key));
    EXPECT_EQ(Read(m_documents + "/Veldora NEXT/readme.txt"), "read me");
    EXPECT_EQ(Read(m_documents + "/Veldora NEXT/Tutorial/step.phx"), "step");
    EXPECT_EQ(key.GetInt("", "InitMyDocCW2"), 1);
    // An existing destination gets only the sample and tutorial folders.
    const CEdition& partner = Editions::Choose(1033, TRUE);
    SettingsStore partnerKey(partner.registryKey, "");
    Write(m_samples + "/Lumesta.9 CW/Sample/cut.phx", "cut");
    Write(m_samples + "/Lumesta.9 CW/Tutorial/step.phx", "step");
    Write(m_samples + "/Lumesta.9 CW/readme.txt", "read me");
    // An empty folder already counts as an existing destination. In the source readme.txt lies
    // beside the two folders, so its absence afterwards shows that the set was not copied as a
    // whole.
    fs::create_directories(m_documents + "/Lumesta.9");
    EXPECT_TRUE(SampleFolders::CopySet(SampleFolders::Set::Cutwork, partner, m_samples, m_documents, partnerKey));
    EXPECT_TRUE(fs::exists(m_documents + "/Lumesta.9/Sample/cut.phx"));
    EXPECT_FALSE(fs::exists(m_documents + "/Lumesta.9/readme.txt"));
    EXPECT_EQ(partnerKey.GetInt("", "InitMyDocCW2"), 2);
}

} // namespace

namespace {

// The splash and the About box take their size from the program's picture; the splash shows as
// it is made, since the frame's pause is spent with it on the screen.
TEST_F(WizardTest, SplashAndAboutBoxAreAsLargeAsThePicture) {
    CSplashDlg splash(EditorSplash, nullptr);
    ASSERT_TRUE(splash.Create(EditorSplash.templateId, nullptr));
    EXPECT_TRUE(splash.IsWindowVisible());
    CRect rect;
    splash.GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(480, 300));
    EXPECT_EQ(splash.m_nTimerId, UINT_PTR(CSplashDlg::TimerId));
    splash.DestroyWindow();

    CAboutDlg about;
    ASSERT_TRUE(about.Create(CAboutDlg::IDD, Frame()));
    CRect client;
    about.GetClientRect(&client);
    EXPECT_EQ(client.Width(), 480);
    about.GetWindowRect(&rect);
    EXPECT_EQ(rect.Height(), 300 + 180);
    CRect ok;
    about.GetDlgItem(IDOK)->GetWindowRect(&ok);
    about.ScreenToClient(&ok);
    // OK is placed from the bottom right corner of the client area: with a width of 480 its left
    // edge is at 480 - 93 = 387.
    EXPECT_EQ(ok.TopLeft(), CPoint(client.Width() - 93, client.Height() - 28));
    about.DestroyWindow();
}

// The frame's pause for the splash waits for its end asleep: the splash paints, its timer runs,
// and the loop wakes only for them, not over and over asking whether an event came.
TEST_F(WizardTest, ThePauseForTheSplashSleepsUntilItEnds) {
    CSplashDlg splash(EditorSplash, nullptr);
    ASSERT_TRUE(splash.Create(EditorSplash.templateId, nullptr));
    // Events left over from creating the window are handled first, so that they do not count as
    // wakes of the pause.
    UiTest::ProcessEvents();
    int wakes = 0;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const auto counted = [&wakes] { ++wakes; };
    const QMetaObject::Connection awake = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, counted);
    const QMetaObject::Connection blocks = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, counted);
    QElapsedTimer clock;
    clock.start();
    PauseForSplash(300);
    const qint64 paused = clock.elapsed();
    // The handlers refer to the local counter and the dispatcher outlives this test, so they are
    // detached before the counter is gone.
    QObject::disconnect(awake);
    QObject::disconnect(blocks);
    EXPECT_GE(paused, 300);
    // The limit allows about one count every 3 ms over a pause of 300 ms; a loop that keeps
    // polling would go far beyond it.
    EXPECT_LT(wakes, 100) << "the pause asked for events " << wakes << " times";
    splash.DestroyWindow();
}

} // namespace

namespace {

// A 4 x 4 picture with a red corner pixel (the see-through colour) drawn on blue.
TEST(TransBmp, TheMaskColourShowsTheTargetAndALargerRectangleCentresThePicture) {
    CTransBmp picture;
    ASSERT_TRUE(picture.CreateBitmap(4, 4, 1, 32, nullptr));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&picture);
        dc.FillSolidRect(0, 0, 4, 4, RGB(0, 200, 0));
        dc.SetPixel(0, 0, RGB(255, 0, 0));
        dc.SetPixel(3, 3, RGB(255, 0, 0));
        // A bitmap can be selected into only one device context at a time, so the picture is
        // released here before DrawTransparent needs it.
        dc.SelectObject(old);
    }
    EXPECT_EQ(picture.GetWidth(), 4);
    EXPECT_EQ(picture.GetHeight(), 4);
    CBitmap target;
    ASSERT_TRUE(target.CreateBitmap(10, 10, 1, 32, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 10, 10, RGB(0, 0, 255));
    // The picture's 4 pixels are centred in the 10 given: (10 - 4) / 2 = 3, so it covers 3 to 6 in
    // both directions.
    picture.DrawTransparent(&dc, 0, 0, 10, 10, 0, 0, FALSE);
    EXPECT_TRUE(picture.HasMask());
    // Centred at (3, 3), not scaled: its corners show the blue, its inside the green.
    EXPECT_EQ(dc.GetPixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(4, 3), RGB(0, 200, 0));
    // This is the picture's own pixel (3, 3), its second red corner. The two points after it lie
    // just outside the picture, on its left and its right.
    EXPECT_EQ(dc.GetPixel(6, 6), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(2, 3), RGB(0, 0, 255));
    EXPECT_EQ(dc.GetPixel(7, 4), RGB(0, 0, 255));
    dc.SelectObject(old);
}

} // namespace
