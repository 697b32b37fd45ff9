// The editor as bench/startup times it (see StartupWatch.h): the main paint it waits for is the
// first paint of the editing view. The start-up wizard stays away, as after a first start.
#include "bench/frame/StartupWatch.h"

#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/frame/program/EditorAssembly.h"

#include "platform/ui/docview/View.h"
#include "platform/ui/windows/FrameWnd.h"

namespace {

bool IsEditingView(CWinApp& app, CWnd* painted) {
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view && painted == view;
}

class CStartupApp : public CTimedStart<CHoopdeskApp> {
public:
    CStartupApp() : CTimedStart<CHoopdeskApp>(IsEditingView, AssembleEditor()) {}
    void OnTopWizard() override {}
};

} // namespace

int main(int argc, char** argv) {
    CStartupApp app;
    return AfxWinMain(argc, argv);
}
