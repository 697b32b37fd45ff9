#include "tracer/sessions/ForgeSession.h"

#include "tracer/app/TraceforgeApp.h"
#include "tracer/document/TraceforgeDoc.h"
#include "tracer/frame/MainFrame.h"
#include "tracer/view/TraceforgeView.h"

#include "platform/ui/messages/Ids.h"
#include "platform/ui/testing/UiTest.h"

#include <filesystem>

namespace {

constexpr int kNameBox = 1148;

} // namespace

CForgeSession::CForgeSession(std::string name) : UiTest::ProgramSession(std::move(name)) {}

CForgeSession::CForgeSession(std::string name, const std::string& sharedFolder)
    : UiTest::ProgramSession(std::move(name), sharedFolder) {}

CForgeSession::~CForgeSession() {
    Stop();
}

bool CForgeSession::Start(const std::vector<std::string>& arguments) {
    m_pApp = std::make_unique<CTraceforgeApp>();
    SetPictureWindow([this]() -> CWnd* { return View(); });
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

void CForgeSession::OpenThroughDialog(UINT command, const std::string& path) {
    OnNextDialog([this, path](CWnd& dialog) {
        CWnd* name = dialog.GetDlgItem(kNameBox);
        if (!Check(name != nullptr, "the open dialog has no name box"))
            return;
        name->SetWindowText("");
        name->SetFocus();
        UiTest::Type(name, path.c_str());
        UiTest::ProcessEvents();
        ClickControl(dialog, IDOK);
    });
    Command(command);
}

void CForgeSession::SaveAsThroughDialog(const std::string& path) {
    OpenThroughDialog(ID_FILE_SAVE_AS, path);
}

bool CForgeSession::WaitUntil(const std::string& what, const std::function<bool()>& condition, int milliseconds) {
    const bool held = UiTest::WaitFor(condition, milliseconds);
    Check(held, what + " (not within " + std::to_string(milliseconds) + " ms)");
    return held;
}

std::string CForgeSession::ProgramBeside(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The tests lie in the build's bin folder beside the programs.
    return (self.parent_path() / name).string();
}

std::string CForgeSession::DescribeState() {
    std::string text = "stage " + std::to_string(Stage());
    if (CTraceforgeDoc* doc = Doc())
        text += ", document " + std::string(doc->GetPathName().GetString());
    if (CTraceforgeView* view = View())
        text += ", zoom " + std::to_string(view->Zoom());
    return text + "\n";
}
