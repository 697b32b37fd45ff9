// CWizardPreviewArea: a static of a wizard page that its page draws: the page's paint routine
// gets the area's context and client rectangle. Being a static without notification, it lets the
// mouse through to the page, which handles it in its own coordinates.
#pragma once

#include "platform/core/base/Rect.h"
#include "platform/ui/windows/Wnd.h"

#include <functional>

class CDC;

class CWizardPreviewArea : public CWnd {
public:
    std::function<void(CDC* dc, const CRect& client)> paint;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
