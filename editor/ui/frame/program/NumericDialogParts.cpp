// The document's numeric size, rotate and offset dialogs over the active editing view, with the
// angle dial of the attribute panels in the rotate dialog.
#include "editor/ui/frame/program/EditorAssembly.h"

#include "editor/ui/attributes/panels/DegreeControl.h"
#include "editor/ui/frame/app/HoopdeskApp.h"
#include "editor/ui/view/HoopdeskView.h"
#include "editor/ui/view/HoopdeskViewNumericHost.h"

#include "platform/ui/windows/Styles.h"
#include "platform/ui/windows/Wnd.h"

#include <memory>

namespace {

class CProgramNumericHost : public CViewNumericDialogHost {
public:
    using CViewNumericDialogHost::CViewNumericDialogHost;

    CWnd* CreateAngleDial(CWnd* parent, const CRect& square, UINT id) override {
        m_pDial = std::make_unique<CDegreeControl>();
        if (!m_pDial->Create(nullptr, "DegreeControl", WS_CHILD | WS_VISIBLE, square, parent, id)) {
            m_pDial.reset();
            return nullptr;
        }
        return m_pDial.get();
    }
    void SetDialAngle(CWnd* dial, int degrees) override {
        if (dial == m_pDial.get() && m_pDial && !m_pDial->m_bNotifying)
            m_pDial->SetAngle(degrees);
    }
    int GetDialAngle(CWnd* dial) override { return dial == m_pDial.get() && m_pDial ? m_pDial->GetAngle() : 0; }

private:
    std::unique_ptr<CDegreeControl> m_pDial;
};

CHoopdeskView* ProgramNumericView() {
    auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
    return app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
}

CPoint ProgramNumericOrigin(CWnd* parent) {
    CRect window(0, 0, 0, 0);
    if (parent && parent->GetSafeHwnd())
        parent->GetWindowRect(&window);
    return window.TopLeft();
}

} // namespace

void AddNumericDialogs(CEditorParts& parts) {
    parts.runNumericSizeDialog = [](CWnd* parent, CNumericSizeAnswer& answer) {
        CHoopdeskView* view = ProgramNumericView();
        if (!view)
            return FALSE;
        CProgramNumericHost host(*view, ProgramNumericOrigin(parent));
        return host.RunNumericSizeDialog(parent, answer);
    };
    parts.runNumericRotateDialog = [](CWnd* parent, int& angle) {
        CHoopdeskView* view = ProgramNumericView();
        if (!view)
            return FALSE;
        CProgramNumericHost host(*view, ProgramNumericOrigin(parent));
        return host.RunNumericRotateDialog(parent, angle);
    };
    parts.runOffsetDialog = [](CWnd* parent, COffsetDialogValues& values) {
        CHoopdeskView* view = ProgramNumericView();
        if (!view)
            return FALSE;
        CProgramNumericHost host(*view, ProgramNumericOrigin(parent));
        return host.RunOffsetDialog(parent, values);
    };
}
