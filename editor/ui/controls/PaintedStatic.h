// CPaintedStatic: a static control whose owner draws its contents in the control's own paint, so
// that what it shows is drawn again whenever the control is. The pattern previews, the gradation
// graph, the floral line previews and the thread swatches of the colour tab and list are such
// controls.
#pragma once

#include "platform/ui/controls/Static.h"

#include <functional>

class CDC;

class CPaintedStatic : public CStatic {
    DECLARE_DYNAMIC(CPaintedStatic)
public:
    CPaintedStatic() = default;
    ~CPaintedStatic() override = default;

    // Draws into the paint context of the control's client area.
    std::function<void(CDC* dc)> m_Paint;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
