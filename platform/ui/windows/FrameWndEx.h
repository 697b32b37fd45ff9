// CFrameWndEx: the frame of the feature pack's programs. What it adds (docking panes, the
// ribbon) comes with those; here it is the frame itself.
#pragma once

#include "platform/ui/windows/FrameWnd.h"

class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNCREATE(CFrameWndEx)
public:
    CFrameWndEx() = default;
    ~CFrameWndEx() override = default;
};
