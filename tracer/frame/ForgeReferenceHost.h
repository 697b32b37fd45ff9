// The tracing program's answers to the reference window (shared/reference): in the figure
// stages (5 to 7) the view's figures on the design page in model units, the "Sysenv" profile
// section, and the frame's message 0x4423 that ends the window.
#pragma once

#include "shared/reference/ReferenceHost.h"

class CFrameWnd;
class CTraceforgeView;

class CForgeReferenceHost : public IReferenceHost {
public:
    explicit CForgeReferenceHost(CFrameWnd& frame) : m_frame(frame) {}

    CView* HostView() const override;
    BOOL GetObjectsBoundRect(CRect& bounds) const override;
    CRect GetPageRect() const override;
    COLORREF GetPageBackColor() const override;
    COLORREF GetHoopColor() const override;
    void DrawPage(CDC* dc, const CRect& windowArea) override;
    void DrawDesign(CDC* dc) override;
    CPoint DeviceToLogicalPoint(CPoint device) const override;
    int GetMinimumZoom() const override;
    CSize GetFitSize() const override;
    void SetFitSize(CSize size) override;
    void ScrollToCenter(CPoint logical) override;
    HCURSOR GetHandleCursor(int code) const override;
    CString ProfileSection() const override;
    void RequestClose() override;
    void SetStatusText(const CString& text) override;
    // The second pane: the picture the figures are traced from.
    BOOL HasPicturePane() const override { return TRUE; }
    CString GetPaneTitle(int pane) const override;
    CSize GetPanePictureSize() const override;
    void DrawPanePicture(CDC* dc, const CRect& target) override;

private:
    CTraceforgeView* View() const;

    CFrameWnd& m_frame;
    CSize m_fitSize{0, 0};
};
