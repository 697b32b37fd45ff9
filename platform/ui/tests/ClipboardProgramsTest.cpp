// Two programs and the desktop's clipboard, under a real X server (scripts/with-xvfb): the sample
// started twice, one copying and one pasting, and this test reading the first one's data as a
// third program.
#include "platform/core/memory/GlobalMemory.h"
#include "platform/ui/clipboard/Clipboard.h"
#include "platform/ui/testing/UiTest.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace {

std::string ClipboardBytes(UINT format) {
    auto* block = static_cast<HGLOBAL>(GetClipboardData(format));
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    std::string copy = bytes ? std::string(bytes, GlobalSize(block)) : std::string();
    GlobalUnlock(block);
    return copy;
}

// The first line the program prints, within the time.
QByteArray FirstLine(QProcess& program, int milliseconds) {
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!out.contains('\n') && clock.elapsed() < milliseconds) {
        program.waitForReadyRead(100);
        out += program.readAllStandardOutput();
    }
    return out.left(out.indexOf('\n'));
}

class ClipboardBetweenPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server: run through scripts/with-xvfb";
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        for (QProcess* program : {&m_copier, &m_paster}) {
            program->setProcessEnvironment(environment);
            program->setProgram(QStringLiteral(UI_SAMPLE));
        }
    }
    void TearDown() override {
        for (QProcess* program : {&m_copier, &m_paster})
            if (program->state() != QProcess::NotRunning) {
                program->kill();
                program->waitForFinished(5000);
            }
    }

    QTemporaryDir m_config;
    QProcess m_copier;
    QProcess m_paster;
};

TEST_F(ClipboardBetweenPrograms, RegisteredFormatAndTextGoFromOneSampleToAnother) {
    m_copier.setArguments({QStringLiteral("--copy-sketch")});
    m_copier.start();
    ASSERT_TRUE(m_copier.waitForStarted(10000));
    ASSERT_EQ(FirstLine(m_copier, 30000), QByteArray("copied"));

    // A third program sees the format offered and the text in its code page.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("Sketch Points")));
    EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("3 stitches, 800\xD7" "600", 19) + '\0');
    EXPECT_TRUE(CloseClipboard());

    m_paster.setArguments({QStringLiteral("--paste-sketch")});
    m_paster.start();
    ASSERT_TRUE(m_paster.waitForFinished(30000));
    EXPECT_EQ(m_paster.exitCode(), 0) << m_paster.readAllStandardError().constData();
    EXPECT_EQ(m_paster.readAllStandardOutput().trimmed(), QByteArray("pasted 3: 10,20 30,40 50,60"));

    // Taken over by another program, the copier's data is gone and it ends by itself.
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(m_copier.waitForFinished(15000));
    EXPECT_EQ(m_copier.exitCode(), 0) << m_copier.readAllStandardError().constData();
}

// Started twice with one copy allowed, the second start finds the first, asks it forward and ends;
// the first keeps running.
TEST_F(ClipboardBetweenPrograms, TheSampleStartedTwiceLeavesTheFirstCopyRunning) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    for (QProcess* program : {&m_copier, &m_paster}) {
        QProcessEnvironment environment = program->processEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program->setProcessEnvironment(environment);
    }
    m_copier.setArguments({QStringLiteral("--alone"), QStringLiteral("FillsmithClass"), QStringLiteral("--copy-sketch")});
    m_copier.start();
    ASSERT_TRUE(m_copier.waitForStarted(10000));
    ASSERT_EQ(FirstLine(m_copier, 30000), QByteArray("copied"));

    m_paster.setArguments({QStringLiteral("--alone"), QStringLiteral("FillsmithClass"), QStringLiteral("--paste-sketch")});
    m_paster.start();
    ASSERT_TRUE(m_paster.waitForFinished(30000));
    EXPECT_EQ(m_paster.readAllStandardOutput().trimmed(), QByteArray("another copy runs"));
    EXPECT_EQ(m_copier.state(), QProcess::Running);
}

} // namespace
