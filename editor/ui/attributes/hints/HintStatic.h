// CHintStatic: the pane's hint window (item 4005). It paints the hint figure the pane last built
// in its own paint, so the picture stays when the window alone is repainted; the button face
// until the pane has built one.
#pragma once

#include "editor/ui/attributes/hints/HintFigure.h"

#include "platform/ui/controls/Static.h"

class CHintStatic : public CStatic {
    DECLARE_DYNAMIC(CHintStatic)
public:
    CHintStatic() = default;
    // The figure and font to paint; both stay the caller's and outlive the window's painting.
    void SetFigure(const HintFigure* figure, CFont* font) {
        m_pFigure = figure;
        m_pFont = font;
    }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()

private:
    const HintFigure* m_pFigure = nullptr;
    CFont* m_pFont = nullptr;
};
