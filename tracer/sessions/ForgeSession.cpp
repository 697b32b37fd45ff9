/*
 * Runs one application object under a scripted session. Start creates it, hands it the script's
 * settings and passes it to the base class to run; Stop ends the base session first and only then
 * frees the object. The accessors ask the application object on each call, so before Start and
 * after Stop they give null, and the stage is -1.
 */
#include "tracer/sessions/ForgeSession.h"

#include "tracer/app/TraceforgeApp.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/UiTest.h"

CForgeSession::CForgeSession(std::string name) : UiTest::ProgramSession(std::move(name)) {}

CForgeSession::CForgeSession(std::string name, const std::string& sharedFolder)
    : UiTest::ProgramSession(std::move(name), sharedFolder) {}

CForgeSession::~CForgeSession() {
    // Stopped here because m_pApp is destroyed before the base class's destructor runs.
    Stop();
}

bool CForgeSession::Start(const std::vector<std::string>& arguments) {
    m_pApp = std::make_unique<CTraceforgeApp>();
    m_pApp->m_bShowSplash = m_bShowSplash;
    m_pApp->m_strProductFolder = m_strProductFolder.c_str();
    SetPictureWindow([this]() -> CWnd* { return View(); });
    // The answer is queued before the base Start, since the wizard comes up inside that call and
    // nothing after it could cancel it.
    if (arguments.empty() && m_bCancelWizard)
        OnNextDialog([this](CWnd& wizard) { ClickControl(wizard, IDCANCEL); });
    return ProgramSession::Start(*m_pApp, arguments);
}

void CForgeSession::Stop() {
    ProgramSession::Stop();
    m_pApp.reset();
}

CMainFrame* CForgeSession::Frame() const {
    return m_pApp ? m_pApp->Frame() : nullptr;
}

CTraceforgeView* CForgeSession::View() const {
    return m_pApp ? m_pApp->View() : nullptr;
}

CTraceforgeDoc* CForgeSession::Doc() const {
    return m_pApp ? m_pApp->Document() : nullptr;
}

int CForgeSession::Stage() const {
    return m_pApp && m_pApp->ForgeContext() ? m_pApp->ForgeContext()->Values().designStage : -1;
}

void CForgeSession::SaveAsThroughDialog(const std::string& path) {
    AnswerFileDialog(ID_FILE_SAVE_AS, path);
}

std::string CForgeSession::DescribeState() {
    std::string text = "stage " + std::to_string(Stage());
    if (CTraceforgeDoc* doc = Doc())
        text += ", document " + std::string(doc->GetPathName().GetString());
    if (CTraceforgeView* view = View())
        text += ", zoom " + std::to_string(view->Zoom());
    return text + "\n";
}
