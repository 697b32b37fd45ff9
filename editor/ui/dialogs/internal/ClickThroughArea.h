// A preview area that does not keep the clicks on it: a left button press goes on to its dialog,
// in the dialog's client coordinates, as it would reach the dialog over a plain picture control.
#pragma once

#include "editor/ui/io/PreviewArea.h"

class CClickThroughArea : public CPreviewArea {
protected:
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
