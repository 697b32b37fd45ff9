// CPreviewDC: the context the print preview hands to the view's printing hooks. Its attribute
// context is the printer's, so everything the hooks measure (GetDeviceCaps, text extents,
// DPtoLP) is the printer's; its output is a picture of the page on the screen, reached through
// the printer's mapping scaled down by the preview's ratio and moved to where the printable
// area lies on the paper.
#pragma once

#include "platform/gdi/dc/DC.h"

class CPreviewDC : public CDC {
    DECLARE_DYNAMIC(CPreviewDC)
public:
    CPreviewDC();
    ~CPreviewDC() override;

    // Screen pixels per printer pixel (num / den), and where the printer's device origin (the
    // printable area's top left corner) lies on the output, in the output's pixels.
    void SetScaleRatio(int num, int den);
    void SetTopLeftOffset(CPoint offset);
    // The output's mapping again from the attribute context's (after the output changed).
    void MirrorMappingMode();

    using CDC::SelectClipRgn;
    using CDC::SetViewportExt;
    using CDC::SetViewportOrg;
    using CDC::SetWindowExt;

    void SetAttribDC(HDC handle) override;
    void SetOutputDC(HDC handle) override;

    int SetMapMode(int mode) override;
    CPoint SetViewportOrg(int x, int y) override;
    CPoint OffsetViewportOrg(int dx, int dy) override;
    CSize SetViewportExt(int cx, int cy) override;
    CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) override;
    // A region in the printer's pixels, scaled onto the output.
    int SelectClipRgn(CRgn* region) override;

private:
    int m_num = 1;
    int m_den = 1;
    CPoint m_offset;
};
