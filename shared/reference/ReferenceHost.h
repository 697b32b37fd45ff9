// What the reference window (ReferenceWindow.h) asks of the program that shows it: the view
// whose visible area it frames, the design that view shows (in the view's logical units), the
// zoom and scroll it may set, and where its settings and its closing go. The editor answers with
// its editing view and design, the tracing program with its view's figures on the design page.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

class CDC;
class CView;

class IReferenceHost {
public:
    virtual ~IReferenceHost() = default;

    // The view whose visible area the window frames; null while there is none (nothing shown).
    virtual CView* HostView() const = 0;
    // The union of the design's objects, in the view's logical units; FALSE when it has none.
    virtual BOOL GetObjectsBoundRect(CRect& bounds) const = 0;
    // The page the design lies on, in the same units.
    virtual CRect GetPageRect() const = 0;
    // The backgrounds of the page view and of the objects view.
    virtual COLORREF GetPageBackColor() const = 0;
    virtual COLORREF GetHoopColor() const = 0;
    // The page (and its hoop) into dc, whose mapping shows the rectangle (logical units).
    virtual void DrawPage(CDC* dc, const CRect& windowArea) = 0;
    // The design's objects into dc under the window's mapping.
    virtual void DrawDesign(CDC* dc) = 0;

    // The host view's client point in logical units.
    virtual CPoint DeviceToLogicalPoint(CPoint device) const = 0;
    // The smallest visible extent the view offers, in logical units.
    virtual int GetMinimumZoom() const = 0;
    // The visible extent in logical units; setting it zooms the view.
    virtual CSize GetFitSize() const = 0;
    virtual void SetFitSize(CSize size) = 0;
    // Scrolls the view so that the logical point lies in its centre.
    virtual void ScrollToCenter(CPoint logical) = 0;
    // The cursor over the frame's border (1) and corners (2 to 9); null: the arrow.
    virtual HCURSOR GetHandleCursor(int code) const = 0;

    // The profile section of "RefWndShow", "RefWndRect" and "RefWndObjectView".
    virtual CString ProfileSection() const = 0;
    // The user closed the window: the frame ends it later (never from inside its own handler).
    virtual void RequestClose() = 0;
    // A tooltip's prompt for the status bar.
    virtual void SetStatusText(const CString& text) = 0;

    // A host may show a second pane behind a tab beside the design: the picture the design is
    // made from. Without it the window shows the design alone.
    virtual BOOL HasPicturePane() const { return FALSE; }
    // The tabs' texts (0 the design, 1 the picture).
    virtual CString GetPaneTitle(int) const { return CString(); }
    // The picture's size in pixels, empty while there is none, and the picture drawn into the
    // rectangle of dc (pixels).
    virtual CSize GetPanePictureSize() const { return CSize(0, 0); }
    virtual void DrawPanePicture(CDC*, const CRect&) {}

protected:
    IReferenceHost() = default;
    IReferenceHost(const IReferenceHost&) = default;
    IReferenceHost& operator=(const IReferenceHost&) = default;
};
