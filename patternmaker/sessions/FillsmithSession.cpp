/*
 * Runs the real application inside a scripted session. Start creates the application object,
 * passes it the splash choice and gives it to the base class to run; Stop ends that run and then
 * frees the object. Frame, View and Doc ask the application anew on each call and give null before
 * Start and after Stop.
 */
#include "patternmaker/sessions/FillsmithSession.h"

#include "patternmaker/app/FillsmithApp.h"
#include "patternmaker/frame/MainFrame.h"
#include "patternmaker/model/FillsmithDoc.h"
#include "patternmaker/view/FillsmithView.h"

#include "platform/ui/testing/UiTest.h"


CFillsmithSession::CFillsmithSession(std::string name) : UiTest::ProgramSession(std::move(name)) {}

CFillsmithSession::CFillsmithSession(std::string name, const std::string& sharedFolder)
    : UiTest::ProgramSession(std::move(name), sharedFolder) {}

CFillsmithSession::~CFillsmithSession() {
    // Also runs after an explicit Stop, so stopping twice has to stay harmless.
    Stop();
}

bool CFillsmithSession::Start(const std::vector<std::string>& arguments) {
    m_pApp = std::make_unique<CFillsmithApp>();
    m_pApp->m_bShowSplash = m_bShowSplash;
    SetPictureWindow([this]() -> CWnd* { return View(); });
    return ProgramSession::Start(*m_pApp, arguments);
}

void CFillsmithSession::Stop() {
    ProgramSession::Stop();
    // Only now: the base class was handed this object by reference and ends its run first.
    m_pApp.reset();
}

CMainFrame* CFillsmithSession::Frame() const {
    return m_pApp ? m_pApp->Frame() : nullptr;
}

CFillsmithView* CFillsmithSession::View() const {
    return m_pApp ? m_pApp->View() : nullptr;
}

CFillsmithDoc* CFillsmithSession::Doc() const {
    return m_pApp ? m_pApp->Document() : nullptr;
}

std::string CFillsmithSession::DescribeState() {
    std::string text;
    if (CFillsmithDoc* doc = Doc())
        text += std::to_string(doc->m_LineList.GetCount()) + " lines, " + std::to_string(doc->m_AreaList.GetCount()) +
                " areas, document " + doc->GetPathName().GetString();
    if (CFillsmithView* view = View())
        text += ", mode " + std::to_string(view->EditMode()) + ", tool " + std::to_string(view->CurrentToolId());
    return text + "\n";
}
