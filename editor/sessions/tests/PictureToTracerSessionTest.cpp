// The editor and the tracing program, both real and each in a process of its own, in one user's
// folders: the background picture handed over by Image > "Design Centre" to a tracing program that
// runs (its session's companion, started first) and to one that the editor starts itself (the
// same companion as the installation's "Traceforge"), and an installation without it. The picture
// arrives with its size within 5 s, through the message alone: no program waits for the other's
// clipboard, nor for anything else of the other while it waits.
#include "editor/sessions/EditorSession.h"
#include "editor/sessions/tests/FileSteps.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/view/HoopdeskView.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/testing/CompanionProgram.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace handoffsession {

constexpr UINT kDesignCentre = 8424;
constexpr UINT kPictureToEmbroidery = 5208;
constexpr int kTracingChoice = 1914;
constexpr long long kHandOffMs = 5000;
const char* const kTracerPeer = "DISABLED_BesideTheEditor.ThePictureArrives";

// 300 x 200 pixels: a blue square on a light ground.
QImage Picture() {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(240, 236, 228));
    QPainter painter(&picture);
    painter.fillRect(90, 40, 120, 120, QColor(30, 60, 200));
    painter.end();
    return picture;
}

class PictureToTracerSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession =
            std::make_unique<CEditorSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CEditorSession& S() { return *m_pSession; }

    // The picture taken in as the background, then handed over: by Image > Design Centre, or by
    // the tracing program's choice in Picture to Embroidery's chooser. The time of the step.
    enum class Road { DesignCentre, Chooser };
    long long HandThePictureOver(Road road) {
        filesteps::ImportPicture(S(), Picture(), "square.png");
        EXPECT_FALSE(S().View()->m_Image.IsEmpty());
        const long long at = UiTest::SteadyMilliseconds();
        if (road == Road::DesignCentre) {
            S().Step("Image > Design Centre", [&] { S().Command(kDesignCentre); });
        } else {
            S().OnNextDialog([&](CWnd& chooser) {
                S().ClickControl(chooser, kTracingChoice);
                S().ClickControl(chooser, IDOK);
            });
            S().Step("Picture to Embroidery, the tracing program, OK",
                     [&] { S().Command(kPictureToEmbroidery); });
        }
        S().Check(S().View()->m_Image.GetDisplayMode() == 0, "the picture does not stay shown");
        return at;
    }
    void CheckThePictureArrived(long long handedAt) {
        const std::string picture = S().Folder() + "/tracer-picture";
        S().Check(UiTest::CompanionLine(picture) == "300 200",
                  "the tracing program holds a picture of " + UiTest::CompanionLine(picture));
        const std::string at = UiTest::CompanionLine(picture, 1);
        const long long took = at.empty() ? -1 : std::stoll(at) - handedAt;
        RecordProperty("handOffMilliseconds", std::to_string(took));
        std::printf("the hand-off took %lld ms\n", took);
        S().Check(took >= 0 && took <= kHandOffMs, "the picture took " + std::to_string(took) + " ms");
    }

    std::unique_ptr<CEditorSession> m_pSession;
};

TEST_F(PictureToTracerSession, ThePictureGoesToTheRunningTracingProgram) {
    ASSERT_TRUE(S().Start());
    const UiTest::PeerSession peer =
        UiTest::PeerSessionOf("TraceforgeSessionTests", kTracerPeer, S().Folder());
    UiTest::CompanionProgram tracer;
    ASSERT_TRUE(
        tracer.Start(peer.command.front(), {peer.command.begin() + 1, peer.command.end()}, peer.environment));
    // The tracing program's own start is not the hand-off's.
    ASSERT_TRUE(tracer.WaitForFile(S().Folder() + "/tracer-ready", 120000))
        << "the tracing program is not up";
    const long long handedAt = HandThePictureOver(Road::DesignCentre);
    S().Check(S().Document()->m_hTraceforgeWnd != nullptr,
              "the document does not keep the tracing program's window");
    S().Check(tracer.WaitForExit(60000) == 0, "the tracing program's session failed");
    CheckThePictureArrived(handedAt);
}

// From the chooser, as its tracing choice hands the picture over right after OK.
TEST_F(PictureToTracerSession, ThePictureGoesToATracingProgramTheEditorStarts) {
    const UiTest::SessionInstall install(
        S().Folder(),
        {{"Traceforge", UiTest::PeerSessionOf("TraceforgeSessionTests", kTracerPeer, S().Folder())}});
    ASSERT_FALSE(install.Folder().empty());
    ASSERT_TRUE(S().Start(
        false, {}, {}, [&](CHoopdeskApp& app) { app.m_strProductFolder = install.ProductFolder().c_str(); }));
    const long long handedAt = HandThePictureOver(Road::Chooser);
    S().Check(install.WaitForExit("Traceforge", 60000) == 0, "the tracing program's session failed");
    S().Check(UiTest::CompanionLine(S().Folder() + "/tracer-ready") == "VeldShareImageFromHD",
              "the tracing program was not started for the editor's picture");
    CheckThePictureArrived(handedAt);
}

// The installation's tracing program starts but never makes its window: after the tracing
// program's time the editor says that it does not answer, and keeps the picture shown.
TEST_F(PictureToTracerSession, ATracingProgramThatDoesNotComeIsSaid) {
    const UiTest::SessionInstall install(S().Folder(), {{"Traceforge", {{"/bin/true"}, {}}}});
    ASSERT_FALSE(install.Folder().empty());
    ASSERT_TRUE(S().Start(
        false, {}, {}, [&](CHoopdeskApp& app) { app.m_strProductFolder = install.ProductFolder().c_str(); }));
    S().AnswerMessage(AfxLoadString(753).GetString(), IDOK);
    HandThePictureOver(Road::DesignCentre);
    S().Check(S().TakeMessages().size() == 1,
              "the editor did not say that the tracing program does not answer");
    S().Check(S().Document()->m_hTraceforgeWnd == nullptr, "the document keeps a window of no program");
}

// An installation without the tracing program: the hand-off names the program file it looked for
// and says that it cannot start it, then that the tracing program does not answer; the picture
// stays shown and the document keeps no window.
TEST_F(PictureToTracerSession, AMissingTracingProgramIsNamed) {
    const UiTest::SessionInstall install(S().Folder(), {{"Traceforge", {{"/bin/true"}, {}}}});
    ASSERT_FALSE(install.Folder().empty());
    const std::string program = install.Folder() + "/Traceforge";
    ASSERT_TRUE(std::filesystem::remove(program));
    ASSERT_TRUE(S().Start(
        false, {}, {}, [&](CHoopdeskApp& app) { app.m_strProductFolder = install.ProductFolder().c_str(); }));
    CString cannotStart;
    AfxFormatString1(cannotStart, 754, (program + " is missing").c_str());
    S().AnswerMessage(cannotStart.GetString(), IDOK);
    S().AnswerMessage(AfxLoadString(753).GetString(), IDOK);
    HandThePictureOver(Road::DesignCentre);
    const std::vector<std::string> messages = S().TakeMessages();
    ASSERT_EQ(messages.size(), 2u);
    S().Check(messages[0] == cannotStart.GetString(), "the failed start said: " + messages[0]);
    S().Check(messages[1].find(AfxLoadString(753).GetString()) != std::string::npos,
              "then it said: " + messages[1]);
    S().Check(S().Document()->m_hTraceforgeWnd == nullptr, "the document keeps a window of no program");
}

} // namespace handoffsession
