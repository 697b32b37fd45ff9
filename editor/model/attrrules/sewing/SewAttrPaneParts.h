// What the sewing-attribute pane reaches besides the selection (ISewAttrSelection): its attribute
// view with the two root panels, the world around it (the frame, the document, the profile, the
// resource library, the folders) and its own window (the apply timer, painting, the focus).
#pragma once

#include "editor/model/attrrules/sewing/SewAttrDefaults.h"
#include "editor/model/attrrules/sewing/SewAttrFields.h"
#include "editor/model/attrrules/sewing/SewAttrPaneCodes.h"
#include "editor/model/attrrules/sewing/SewAttrSelection.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/patterns/TilePat.h"

#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"

class CWnd;

// The attribute view (CSewAttrView) and its line and region roots, through the calls the pane
// makes of them: each value pushed with the address of its defined flag and pulled back, the
// kinds, the layout, the unit and mode switches.
class ISewAttrPanels {
public:
    virtual ~ISewAttrPanels() = default;
    // A length or density as shown, any other number, the patterns.
    virtual void PushMeasure(SewAttrField field, float display, int* defined) = 0;
    virtual void PushNumber(SewAttrField field, int value, int* defined) = 0;
    // The two region motifs' use switches go to their panel together.
    virtual void PushMotifUses(int use1, int* defined1, int use2, int* defined2) = 0;
    virtual void PushTilePat(SewAttrField field, const CTilePat& pattern, int* defined) = 0;
    virtual void PushFeatherPat(SewAttrField field, const CFeatherPat& pattern, int* defined) = 0;
    virtual void PushGradPat(const CGradPat& gradation, int* defined) = 0;
    // The line root's and the region root's pane codes, then the view's layout.
    virtual void SetLineKind(int lineCode) = 0;
    virtual void SetRegionKind(int regionCode) = 0;
    virtual void UpdateLayout() = 0;
    // The values as the panels hold them: measures as shown. The undersew switches answer for the
    // target's class.
    virtual float PullMeasure(SewAttrField field) = 0;
    virtual int PullNumber(SewAttrField field, int target) = 0;
    virtual CTilePat PullTilePat(SewAttrField field) = 0;
    virtual CFeatherPat PullFeatherPat(SewAttrField field) = 0;
    virtual CGradPat PullGradPat() = 0;
    // The roots' data exchange towards the values; FALSE when a panel refuses its input.
    virtual BOOL ExchangeData() = 0;
    virtual void SetInchUnit(BOOL inch) = 0;
    virtual void SetExpertMode(BOOL expert) = 0;
    // The region root's follow-ups of the direction type and gradation panels.
    virtual void UpdateFillEnabling() = 0;
    virtual void OnGradationChanged() = 0;
    // The direction type panel set back to a type, its defined flag untouched.
    virtual void SetDirectionType(int type) = 0;
    // The view's window: whether it exists, its redrawing, its scroll position.
    virtual CWnd* GetWindow() = 0;
    virtual void SetRedraw(BOOL redraw) = 0;
    virtual void RedrawNow() = 0;
    virtual int GetScrollPosition() = 0;
    virtual void SetScrollPosition(int position) = 0;

protected:
    ISewAttrPanels() = default;
    ISewAttrPanels(const ISewAttrPanels&) = default;
    ISewAttrPanels& operator=(const ISewAttrPanels&) = default;
};

// The frame, the active document and view, the profile and the resources.
class ISewAttrPaneHost {
public:
    virtual ~ISewAttrPaneHost() = default;
    // The active document's defaults; null without a document.
    virtual ISewAttrDefaults* GetDefaults() = 0;
    // The editing view's selection and the sewing-order window's; null while either is missing.
    virtual ISewAttrSelection* GetViewSelection() = 0;
    virtual ISewAttrSelection* GetWindowSelection() = 0;
    virtual SewAttrContextFlags GetContextFlags() = 0;
    // The editing view's unit: 0 millimetres, else inches.
    virtual int GetViewUnit() = 0;
    virtual int GetLanguageID() = 0;
    // The editing view's remembered sharp-corner kind of new zigzag lines.
    virtual void SetViewSharpCornerType(int type) = 0;
    // Invalidates the editing view (all of it for a null rectangle), with referenceWindow also the
    // reference window.
    virtual void InvalidateView(BOOL referenceWindow, const RECT* rect) = 0;
    virtual void UpdateRegionSewControlsFromSelection(BOOL off) = 0;
    virtual void SetFocusToView() = 0;
    // Before a chosen set is loaded: the view's selection cleared, the contextual ribbon updated,
    // the attribute panes refreshed, the view invalidated.
    virtual void ClearSelectionAndRefresh() = 0;
    // The background colour of the docking panes in the frame's visual style.
    virtual COLORREF GetPaneBackColor() = 0;
    // A message box with an OK button showing the string.
    virtual void ShowMessage(UINT stringId) = 0;
    virtual CString LoadString(UINT id) = 0;
    virtual int GetProfileInt(LPCTSTR section, LPCTSTR entry, int defaultValue) = 0;
    virtual void WriteProfileInt(LPCTSTR section, LPCTSTR entry, int value) = 0;
    virtual CString GetProfileString(LPCTSTR section, LPCTSTR entry) = 0;
    virtual void WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) = 0;
    // Where the installed default set lies ("Settings" below it) and the user's sets.
    virtual CString GetInstallFolder() = 0;
    virtual CString GetUserDataFolder() = 0;

protected:
    ISewAttrPaneHost() = default;
    ISewAttrPaneHost(const ISewAttrPaneHost&) = default;
    ISewAttrPaneHost& operator=(const ISewAttrPaneHost&) = default;
};

// The pane's own window: its apply timer, its painting and the keyboard focus.
class ISewAttrPaneWindow {
public:
    virtual ~ISewAttrPaneWindow() = default;
    // Starts (or restarts) a timer; the id it runs under.
    virtual UINT_PTR StartTimer(UINT_PTR id, UINT milliseconds) = 0;
    virtual void StopTimer(UINT_PTR id) = 0;
    // Repaints the pane at once (its hint area).
    virtual void RepaintNow() = 0;
    // Invalidates the pane with erasing.
    virtual void InvalidatePane() = 0;
    // Whether the window with the keyboard focus is the pane or lies inside it.
    virtual BOOL HasFocusInside() = 0;

protected:
    ISewAttrPaneWindow() = default;
    ISewAttrPaneWindow(const ISewAttrPaneWindow&) = default;
    ISewAttrPaneWindow& operator=(const ISewAttrPaneWindow&) = default;
};
