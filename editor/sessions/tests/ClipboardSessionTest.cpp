// Copy, cut and paste of design objects through the desktop's clipboard inside one editor, and
// from one running editor to another (each a program of its own, on one X server).
#include "editor/sessions/tests/FileSteps.h"
#include "editor/sessions/tests/SessionSupport.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/objects/base/EmbObj.h"
#include "editor/model/services/FrameIds.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace clipboardsession {

const CRect kRectangle(700, 800, 1300, 1200);
constexpr UINT kUndoCommand = 57643;

// What the objects of the design are, in drawing order: their classes and frames.
std::vector<std::string> Outline(CEditorSession& s) {
    std::vector<std::string> objects;
    for (int i = 0; i < s.ObjectCount(); ++i) {
        CEmbObj* object = s.Object(i);
        const CRect frame = *object->GetShapeRect();
        objects.push_back(std::string(object->GetRuntimeClass()->m_lpszClassName) + " " + std::to_string(frame.left) +
                          "," + std::to_string(frame.top) + " " + std::to_string(frame.Width()) + "x" +
                          std::to_string(frame.Height()));
    }
    return objects;
}

class Session9 : public EditorSessionTest {};

// The drawn rectangle copied and pasted: a second one in its place, selected, with the same
// stitches, and one undo step; cut, it leaves the design and comes back with a paste.
TEST_F(Session9, CopiedCutAndPastedInsideOneEditor) {
    S().Step("choose the rectangle", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag the rectangle", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().ObjectCount(), 1);
    ASSERT_EQ(S().SelectionCount(), 1);
    const std::vector<std::string> one = Outline(S());
    const int stitches = filesteps::DesignStitches(S()).GetStitchCount();
    ASSERT_GT(stitches, 100);

    S().Step("copy", [&] { S().Command(CHoopdeskDoc::ID_EDIT_COPY); });
    S().Step("paste", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    ASSERT_EQ(S().ObjectCount(), 2);
    EXPECT_EQ(Outline(S()), std::vector<std::string>({one[0], one[0]}));
    EXPECT_EQ(S().SelectionCount(), 1);
    EXPECT_EQ(S().Selection()->GetHead(), S().Object(1)) << "the pasted object is not the one selected";
    EXPECT_EQ(filesteps::DesignStitches(S()).GetStitchCount(), 2 * stitches);
    S().Step("a second paste", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    EXPECT_EQ(S().ObjectCount(), 3) << "the clipboard did not keep its objects";
    S().Step("undo both pastes", [&] {
        S().Command(kUndoCommand);
        S().Command(kUndoCommand);
    });
    EXPECT_EQ(Outline(S()), one);

    S().Step("select the rectangle", [&] { S().ClickAt(kRectangle.TopLeft()); });
    ASSERT_EQ(S().SelectionCount(), 1);
    S().Step("cut", [&] { S().Command(CHoopdeskDoc::ID_EDIT_CUT); });
    EXPECT_EQ(S().ObjectCount(), 0);
    S().Step("paste what was cut", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    EXPECT_EQ(Outline(S()), one);
    S().Step("the pasted rectangle is drawn", [&] {
        CRect inside = kRectangle;
        inside.DeflateRect(40, 40);
        S().Check(S().CountPixels(inside, S().ThreadColor(filesteps::ColorBlocks(filesteps::DesignStitches(S())).front())) >
                      200,
                  "the pasted rectangle is not drawn");
    });
    EXPECT_EQ(S().FailureCount(), 0);
}

// The other editor's part of the session below: started by it as a program of its own, it pastes
// what the first editor copied and writes what its design then holds to the file the first one
// named. Skipped when it runs on its own.
constexpr const char* kPeerResult = "HOOPDESK_SESSION9_PEER_RESULT";

TEST_F(Session9, ThePeerPastesWhatTheOtherEditorCopied) {
    const char* result = std::getenv(kPeerResult);
    if (!result || !*result)
        GTEST_SKIP() << "the second editor of the session between two editors";
    S().Step("paste in the second editor", [&] { S().Command(CHoopdeskDoc::ID_EDIT_PASTE); });
    std::ofstream out(result);
    out << S().ObjectCount() << "\n";
    for (const std::string& object : Outline(S()))
        out << object << "\n";
    out << filesteps::DesignStitches(S()).GetStitchCount() << "\n";
}

// A rectangle drawn and copied in one editor, pasted in a second editor running beside it: the
// second design holds the same rectangle with the same stitches. The desktop's clipboard between
// two programs needs a window system: run through scripts/with-xvfb.
TEST_F(Session9, CopiedInOneEditorPastedInAnother) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run through scripts/with-xvfb";
    S().Step("choose the rectangle", [&] { S().ChooseGalleryItem(FrameIds::ShapeGallery, 0); });
    S().Step("drag the rectangle", [&] { S().DragOnView(kRectangle.TopLeft(), kRectangle.BottomRight()); });
    ASSERT_EQ(S().SelectionCount(), 1);
    const std::vector<std::string> one = Outline(S());
    const int stitches = filesteps::DesignStitches(S()).GetStitchCount();
    S().Step("copy", [&] { S().Command(CHoopdeskDoc::ID_EDIT_COPY); });

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString result = folder.filePath(QStringLiteral("pasted.txt"));
    QProcess peer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPeerResult), result);
    peer.setProcessEnvironment(environment);
    peer.setProcessChannelMode(QProcess::ForwardedChannels);
    peer.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=Session9.ThePeerPastesWhatTheOtherEditorCopied")});
    ASSERT_TRUE(peer.waitForStarted(10000));
    // This editor keeps running while the other one pastes: it hands the clipboard's data over.
    S().Step("the second editor pastes", [&] {
        QElapsedTimer clock;
        clock.start();
        while (peer.state() != QProcess::NotRunning && clock.elapsed() < 240000) {
            UiTest::ProcessEvents();
            peer.waitForFinished(20);
        }
        S().Check(peer.state() == QProcess::NotRunning && peer.exitCode() == 0, "the second editor failed or did not end");
    });
    if (peer.state() != QProcess::NotRunning) {
        peer.kill();
        peer.waitForFinished(5000);
    }
    std::ifstream in(result.toStdString());
    int count = -1;
    in >> count;
    std::string line;
    std::getline(in, line);
    std::vector<std::string> pasted;
    for (int i = 0; i < count && std::getline(in, line); ++i)
        pasted.push_back(line);
    int pastedStitches = 0;
    in >> pastedStitches;
    EXPECT_EQ(count, 1) << "the second editor's design after the paste";
    EXPECT_EQ(pasted, one);
    EXPECT_EQ(pastedStitches, stitches);
    EXPECT_EQ(S().FailureCount(), 0);
}

} // namespace clipboardsession
