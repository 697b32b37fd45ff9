// What the stitch simulator pane reaches of the editing view, the main frame and the
// application: the view's off-screen picture and its mapping, its scrolling and invalidation, its
// selection and its set-up of the play list; the frame's tools and status text; the thread colours
// and realistic values; the profile. The program answers it over the real view and frame
// (editor/ui/frame/program/); the tests answer it over a picture of their own.
#pragma once

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

#include <memory>

class CColData;
class CDC;
class CObList;

class ISimulatorHost {
public:
    ISimulatorHost() = default;
    virtual ~ISimulatorHost() = default;
    ISimulatorHost(const ISimulatorHost&) = delete;
    ISimulatorHost& operator=(const ISimulatorHost&) = delete;

    // ---- the editing view
    // Whether there is a view to play into (the frame's active view).
    virtual BOOL HasView() = 0;
    // The view's off-screen picture, with the view's mapping of design units; null without one.
    virtual CDC* GetPictureDC() = 0;
    // A device context on the view's window, not yet prepared; null without a window.
    virtual std::unique_ptr<CDC> GetClientDC() = 0;
    // Gives a device context the view's mapping of design units.
    virtual void PrepareDC(CDC* dc) = 0;
    // The view's client rectangle in device pixels.
    virtual CRect GetClientRect() = 0;
    virtual void LogicalToDeviceRect(CRect& rect) = 0;
    virtual void LogicalToDevicePoint(CPoint& point) = 0;
    virtual void DeviceToLogicalPoint(CPoint& point) = 0;
    // Scrolls so that the design point lies at the client centre.
    virtual void ScrollToCenter(CPoint designPoint) = 0;
    // Invalidates the whole view, with or without erasing.
    virtual void InvalidateView(BOOL erase) = 0;
    // The next paint rebuilds the view's picture.
    virtual void MarkPictureStale() = 0;
    // The view's display mode (2 the realistic look).
    virtual int GetDisplayMode() = 0;
    // A drawing drag, the split mode, a stamp tool or an open text or monogram input.
    virtual BOOL IsViewBusy() = 0;
    // The view fills the play list for the design or the selection (interactive: with messages).
    virtual BOOL SetUpSimulation(BOOL interactive) = 0;
    // The view's selection emptied and refilled with the objects.
    virtual void RestoreSelection(const CObList& objects) = 0;
    virtual void FocusView() = 0;
    // The document's work sheet is turned by 90 degrees.
    virtual BOOL IsSheetRotated() = 0;

    // ---- the application's thread colours and realistic values
    virtual CColData* GetColData() = 0;
    virtual void GetRealisticValues(int& lineWidth, int& contrast, int& brightness) = 0;

    // ---- the main frame
    virtual void SwitchToPanTool() = 0;
    virtual void SwitchToSelectTool() = 0;
    virtual void RefreshSewingOrder() = 0;
    // The status bar's information text.
    virtual void SetStatusText(const CString& text) = 0;

    // ---- the profile, section "Hoopdesk"
    virtual int GetProfileInt(LPCTSTR key, int defaultValue) = 0;
    virtual void WriteProfileInt(LPCTSTR key, int value) = 0;

    // ---- time given to stitches run over outside the view (the playback's pace)
    virtual void Wait(int milliseconds) = 0;
};
