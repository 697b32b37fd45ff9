// What the sewing-order pane reaches of the editor: the active design, the editing view's
// selection, highlight, order override, repaint and undo steps, the main frame's panes and status
// text, the thread colours and the profile. The program answers it over the real frame and view
// (editor/ui/frame/program/SewingOrderParts.cpp), finding them anew at every call.
#pragma once

#include "editor/model/services/SewOrderElement.h"

#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/strings/String.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>
#include <vector>

class CAge;
class CColData;
class CEmbObj;
class CHoopdeskDoc;
class CObject;

class IFilmHost {
public:
    IFilmHost() = default;
    virtual ~IFilmHost() = default;
    IFilmHost(const IFilmHost&) = delete;
    IFilmHost& operator=(const IFilmHost&) = delete;

    // ---- the design
    // The active view's document; null without one.
    virtual CHoopdeskDoc* Document() = 0;
    // The design is being read, or a drawing gesture runs in the view: the strip ignores the mouse.
    virtual BOOL IsBusy() = 0;
    virtual BOOL HasMainWindow() = 0;

    // ---- the editing view
    virtual int GetDisplayMode() = 0;
    virtual BOOL IsDrawingInProgress() = 0;
    // The stitch simulation is active, or a text or monogram input has a text in work.
    virtual BOOL ExcludesStrip() = 0;
    // Empties the view's selection and ends a stamp mode.
    virtual void ClearViewSelection() = 0;
    // The objects join the view's selection (locked ones are refused), with their linked objects.
    virtual void AddToViewSelection(const std::vector<CEmbObj*>& objects) = 0;
    // Back to the select tool, the selection widened to whole groups, the view focused.
    virtual void FinishViewSelection() = 0;
    // The view flashes the items (stitch copies, outline objects, letters).
    virtual void StartPartHighlight(const std::vector<const CObject*>& items) = 0;
    // The items' frames repainted in the view.
    virtual void InvalidateHighlightedParts(const std::vector<const CObject*>& items) = 0;
    virtual BOOL IsHighlightTimerRunning() = 0;
    // Starts (interval in ms) or stops the view's highlight timer 1; TRUE when it started.
    virtual BOOL StartHighlightTimer(int interval) = 0;
    virtual void StopHighlightTimer() = 0;
    virtual int GetHighlightInterval() = 0;
    virtual void InvalidateView(BOOL referenceWindow) = 0;
    // Design rectangles repainted (through the reference window too), the picture made anew.
    virtual void InvalidateDesignRects(const std::vector<CRect>& rects) = 0;
    // The view's optimisation of entry and exit points uses this order instead of the design's
    // (null: the design's again).
    virtual void SetOrderOverride(CSewOrderList* order) = 0;
    // The optimisation of entry and exit points, its commands done and appended to the step.
    virtual void OptimizeEntryExitPoints(CAge& step) = 0;
    // Pushes an undo step (the optimisation appended when asked); rebuild: the window is made
    // anew from the design afterwards, keeping its frames' state.
    virtual void PushStep(std::unique_ptr<CAge> step, BOOL optimise, BOOL rebuild) = 0;
    virtual void FocusView() = 0;

    // ---- the main frame
    virtual void OnSelectionChanged() = 0;
    virtual void SetStatusText(const CString& text) = 0;
    virtual void ShowColorPane() = 0;

    // ---- the application
    virtual const CColData* GetColData() = 0;
    virtual int GetProfileInt(LPCTSTR key, int defaultValue) = 0;
    virtual void WriteProfileInt(LPCTSTR key, int value) = 0;
    virtual void WriteProfileString(LPCTSTR key, const CString& value) = 0;
};
