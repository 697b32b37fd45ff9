#include "editor/sessions/tests/SessionSupport.h"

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
