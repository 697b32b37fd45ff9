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

// Runs the numeric size, rotate and offset dialogs against the active editing view. Each entry
// that AddNumericDialogs puts into the parts table finds the view, builds a host on the stack from
// that view and the parent's screen position, and returns the result of the host's dialog. The
// host adds to its base only the angle dial, forwarding creation, setting and reading to one dial
// object.
class CProgramNumericHost : public CViewNumericDialogHost {
public:
    using CViewNumericDialogHost::CViewNumericDialogHost;

    CWnd* CreateAngleDial(CWnd* parent, const CRect& square, UINT id) override { return m_Dial.Create(parent, square, id); }
    void SetDialAngle(CWnd* dial, int degrees) override { m_Dial.SetAngle(dial, degrees); }
    int GetDialAngle(CWnd* dial) override { return m_Dial.GetAngle(dial); }

private:
    // Lives inside the host, so it lasts until the Run call that may use it has returned.
    CHostedAngleDial m_Dial;
};

// Null when there is no application of this class or when its editing view is not a CHoopdeskView;
// callers must check before dereferencing.
CHoopdeskView* ProgramNumericView() {
    auto* app = dynamic_cast<CHoopdeskApp*>(AfxGetApp());
    return app ? dynamic_cast<CHoopdeskView*>(app->GetEditingView()) : nullptr;
}

// Top left corner in screen coordinates: a parent window at left 120, top 80 gives (120, 80).
// Without a parent window the zeroed rectangle yields (0, 0).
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
        // Without a view no dialog appears, and answer keeps the caller's values.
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
