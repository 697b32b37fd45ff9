#include "fontmaker/sessions/GlyphSession.h"

#include "fontmaker/app/GlyphwrightApp.h"
#include "fontmaker/frame/MainFrame.h"
#include "fontmaker/model/GlyphwrightDoc.h"
#include "fontmaker/view/GlyphwrightView.h"

#include "platform/ui/testing/UiTest.h"


CGlyphSession::CGlyphSession(std::string name) : UiTest::ProgramSession(std::move(name)) {}

CGlyphSession::CGlyphSession(std::string name, const std::string& sharedFolder)
    : UiTest::ProgramSession(std::move(name), sharedFolder) {}

CGlyphSession::~CGlyphSession() {
    Stop();
}

bool CGlyphSession::Start(const std::vector<std::string>& arguments) {
    m_pApp = std::make_unique<CGlyphwrightApp>();
    m_pApp->m_bShowSplash = m_bShowSplash;
    SetPictureWindow([this]() -> CWnd* { return View(); });
    return ProgramSession::Start(*m_pApp, arguments);
}

void CGlyphSession::Stop() {
    ProgramSession::Stop();
    m_pApp.reset();
}

CMainFrame* CGlyphSession::Frame() const {
    return m_pApp ? m_pApp->Frame() : nullptr;
}

CGlyphwrightView* CGlyphSession::View() const {
    return m_pApp ? m_pApp->View() : nullptr;
}

CGlyphwrightDoc* CGlyphSession::Doc() const {
    return m_pApp ? m_pApp->Document() : nullptr;
}

std::string CGlyphSession::DescribeState() {
    std::string text;
    if (CGlyphwrightDoc* doc = Doc())
        text += "letter " + std::to_string(doc->GetCurrentCode()) + ", document " + doc->GetPathName().GetString();
    if (CGlyphwrightView* view = View())
        text += ", zoom " + std::to_string(view->ZoomX()) + " x " + std::to_string(view->ZoomY());
    return text + "\n";
}
