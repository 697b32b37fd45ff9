// The editor's answers to the reference window (shared/reference): the main frame's active
// editing view and the design of its document, the "Hoopdesk" profile section, and the frame's
// message 13321 that ends the window. The main frame that holds the host hands itself in.
#pragma once

#include "shared/reference/ReferenceHost.h"

class IEditingView;
class IEditorFrame;
class IReferenceDesign;

class CEditorReferenceHost : public IReferenceHost {
public:
    explicit CEditorReferenceHost(IEditorFrame& frame) : m_frame(frame) {}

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
    CString ProfileSection() const override { return "Hoopdesk"; }
    void RequestClose() override;
    void SetStatusText(const CString& text) override;

private:
    IEditingView* EditingView() const;
    IReferenceDesign* Design() const;

    IEditorFrame& m_frame;
};
