#include "editor/sessions/tests/SessionSupport.h"

#include "editor/services/FrameIds.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/messages/Keys.h"

#include <cmath>
#include <initializer_list>
#include <string>

void EditorSessionTest::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    m_pSession = std::make_unique<CEditorSession>(std::string(test->test_suite_name()) + "." + test->name());
    m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    ASSERT_TRUE(m_pSession->Start());
}

void EditorSessionTest::TearDown() {
    m_pSession.reset();
}

namespace {

void ClickThenDoubleClick(CEditorSession& s, std::initializer_list<CPoint> points) {
    for (const CPoint& point : points)
        s.ClickAt(point);
    s.DoubleClickAt(*(points.end() - 1));
}

} // namespace

namespace sessions {

void DrawEveryKind(CEditorSession& s) {
    s.Step("draw a rectangle", [&] {
        s.ChooseGalleryItem(FrameIds::ShapeGallery, 0);
        s.DragOnView(CPoint(300, 300), CPoint(700, 600));
    });
    s.Step("draw a circle", [&] {
        s.ChooseGalleryItem(FrameIds::ShapeGallery, 1);
        s.DragOnView(CPoint(800, 300), CPoint(1200, 700));
    });
    s.Step("draw a special shape", [&] {
        s.ChooseGalleryItem(FrameIds::SpecialShapeGallery, 0);
        s.DragOnView(CPoint(1300, 300), CPoint(1700, 700));
    });
    s.Step("draw a curve", [&] {
        s.ChooseGalleryItem(FrameIds::CurveGallery, 0);
        ClickThenDoubleClick(s, {CPoint(300, 900), CPoint(700, 900), CPoint(700, 1200), CPoint(300, 1200)});
    });
    s.Step("draw a freehand curve", [&] {
        s.ChooseGalleryItem(FrameIds::CurveGallery, 3);
        s.PressAt(CPoint(800, 900));
        for (int i = 1; i <= 12; ++i)
            s.MoveTo(CPoint(800 + 30 * i, 900 + int(150.0 * std::sin(i / 2.0))), MK_LBUTTON);
        s.ReleaseAt(CPoint(1160, 900 + int(150.0 * std::sin(6.0))));
    });
    s.Step("punch a run", [&] {
        s.ChooseGalleryItem(FrameIds::PunchGallery, 3);
        ClickThenDoubleClick(s, {CPoint(1300, 900), CPoint(1700, 1000), CPoint(1400, 1200)});
    });
    s.Step("place a text", [&] {
        s.ChooseGalleryItem(FrameIds::TextGallery, 0);
        s.ClickAt(CPoint(1000, 1500));
        s.TypeToFocus("Hello");
        s.KeyToFocus(VK_RETURN);
    });
    s.Step("select everything", [&] { s.Command(ID_EDIT_SELECT_ALL); });
}

} // namespace sessions
