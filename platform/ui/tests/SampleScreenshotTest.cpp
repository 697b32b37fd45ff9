// The sample under a real X server: UiSample started on an X server of its own and Qt's X11
// platform (scripts/with-xvfb) takes a picture of its frame (--screenshot), and the picture shows
// what the layer painted where it belongs: the ribbon's tab row at the top, the captions of the
// docked panes at the right and at the bottom, the sketch's paper in between and the status bar
// along the bottom edge. The picture stays beside the test's output (SCREENSHOT_PNG) for a person
// to look at.
#include "platform/ui/looks/VisualManager.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <initializer_list>
#include <iostream>
#include <string>

namespace {

// The frame as the sample places it for its picture.
constexpr int kShotWidth = 1024;
constexpr int kShotHeight = 720;

COLORREF PixelAt(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return RGB(BYTE(qRed(p)), BYTE(qGreen(p)), BYTE(qBlue(p)));
}

// The first place along a line of the picture (from `from`, one pixel each step) where at least
// `run` pixels in a row have one of the colours; -1 when there is none within `steps`.
int FindRun(const QImage& image, QPoint from, QPoint step, int steps, int run,
            std::initializer_list<COLORREF> colours) {
    int inRow = 0;
    for (int i = 0; i < steps; ++i) {
        const QPoint at = from + step * i;
        if (!image.rect().contains(at))
            break;
        const COLORREF pixel = PixelAt(image, at.x(), at.y());
        bool match = false;
        for (COLORREF colour : colours)
            match = match || pixel == colour;
        inRow = match ? inRow + 1 : 0;
        if (inRow == run)
            return i - run + 1;
    }
    return -1;
}

class SampleScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        // The server picks a free display itself (-displayfd): a fixed number, or the first one
        // free when looked at, meets the server of another test run on the machine.
        if (QStandardPaths::findExecutable("Xvfb").isEmpty())
            GTEST_SKIP() << "Xvfb is not installed (scripts/bootstrap installs it)";
        ASSERT_TRUE(m_home.isValid());
    }

    // Runs the sample for its picture; the picture, or a null image.
    QImage TakePicture() {
        const QString png = QStringLiteral(SCREENSHOT_PNG);
        QDir().mkpath(QFileInfo(png).absolutePath());
        QFile::remove(png);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Settings and the runtime folder of the run's own: the sample starts with its first layout.
        environment.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
        QDir(m_home.path()).mkpath("runtime");
        QFile::setPermissions(m_home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        environment.insert("XDG_RUNTIME_DIR", m_home.path() + "/runtime");
        QProcess sample;
        sample.setProcessEnvironment(environment);
        sample.setProcessChannelMode(QProcess::MergedChannels);
        sample.start(QStringLiteral(WITH_XVFB), {QStringLiteral(UI_SAMPLE), "--screenshot", png});
        if (!sample.waitForFinished(90000)) {
            sample.kill();
            sample.waitForFinished(5000);
            ADD_FAILURE() << "the sample did not end within 90 s";
        }
        const QByteArray output = sample.readAll();
        EXPECT_EQ(sample.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sample.exitCode(), 0) << output.toStdString();
        std::cout << "The sample's picture: " << png.toStdString() << std::endl;
        return QImage(png);
    }

    QTemporaryDir m_home;
};

} // namespace

TEST_F(SampleScreenshot, TheRibbonFrameShowsItsBarsAndPanesUnderX11) {
    const QImage picture = TakePicture();
    ASSERT_FALSE(picture.isNull());
    ASSERT_EQ(picture.size(), QSize(kShotWidth, kShotHeight));

    // The sample's look.
    CMFCVisualManagerOffice2007::SetStyle(CMFCVisualManagerOffice2007::Office2007_LunaBlue);
    CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
    const AFX_LOOK_COLORS& look = CMFCVisualManager::GetInstance()->GetColors();
    const auto caption = {look.paneCaptionActive, look.paneCaptionInactive};

    // At the top the caption row with the title, then the tab row with the active category's
    // tab, then the category's panels.
    EXPECT_EQ(PixelAt(picture, kShotWidth - 40, 2), look.captionRow);
    const int category = FindRun(picture, QPoint(kShotWidth - 40, 0), QPoint(0, 1), 150, 20, {look.categoryFill});
    ASSERT_GE(category, 30) << "no category below a tab row at the top";
    EXPECT_LE(category, 90);
    EXPECT_EQ(PixelAt(picture, kShotWidth - 40, category - 4), look.tabRow);
    EXPECT_GE(FindRun(picture, QPoint(0, category - 3), QPoint(1, 0), kShotWidth / 2, 30, {look.tabActive}), 0)
        << "no active tab in the tab row";

    // The right pane's caption at the right edge, below the ribbon; none in the view beside it.
    const int rightCaption =
        FindRun(picture, QPoint(kShotWidth - 60, 100), QPoint(0, 1), kShotHeight / 2 - 100, 8, caption);
    ASSERT_GE(rightCaption, 0) << "no pane caption at the right edge";
    const int captionY = 100 + rightCaption + 2;
    EXPECT_EQ(FindRun(picture, QPoint(kShotWidth / 3, captionY), QPoint(1, 0), 40, 8, caption), -1);

    // The bottom pane's caption, above the status bar at the left.
    const int bottomCaption =
        FindRun(picture, QPoint(100, kShotHeight - 30), QPoint(0, -1), kShotHeight / 2 - 30, 8, caption);
    EXPECT_GE(bottomCaption, 0) << "no pane caption at the bottom";

    // The sketch's paper between them.
    EXPECT_GE(FindRun(picture, QPoint(200, kShotHeight / 2 - 30), QPoint(1, 0), 200, 4, {RGB(255, 255, 250)}), 0);

    // The status bar along the bottom edge, its extended part at the right.
    EXPECT_EQ(PixelAt(picture, 3, kShotHeight - 3), look.statusFill);
    EXPECT_EQ(PixelAt(picture, kShotWidth - 3, kShotHeight - 3), look.statusExtendedFill);
}
