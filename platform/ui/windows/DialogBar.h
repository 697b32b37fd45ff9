// CDialogBar: a bar made of the controls of a dialog layout; each control with a command's id
// follows that command's update handler at idle, and sends it to the frame when used.
#pragma once

#include "platform/ui/windows/ControlBar.h"

namespace Res {
struct Dialog;
}

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar() = default;
    ~CDialogBar() override = default;

    // style: CBRS_TOP, CBRS_BOTTOM, CBRS_LEFT or CBRS_RIGHT.
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);
    // The same from a layout the window layer holds itself (its own bars).
    BOOL Create(CWnd* parent, const Res::Dialog& layout, UINT style, UINT id);
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
};
