// CImageLayoutCanvas: the control of a print dialog on which the paper, the image and the design
// box are drawn. It paints itself through the routine its dialog gives it, so that what the
// dialog draws stays on the control whenever the control repaints.
#pragma once

#include "platform/ui/controls/Static.h"

#include <functional>

class CDC;

class CImageLayoutCanvas : public CStatic {
public:
    CImageLayoutCanvas() = default;
    CImageLayoutCanvas(const CImageLayoutCanvas&) = delete;
    CImageLayoutCanvas& operator=(const CImageLayoutCanvas&) = delete;

    // Draws the whole client area onto the context; empty: the control stays blank.
    std::function<void(CDC* dc)> m_Paint;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
