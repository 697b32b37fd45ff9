// What the pattern maker's tools ask of the view they work in: its window, the mapping between
// client pixels and tile units (IPatternViewMap), the selection and its handles, the status texts,
// and the edit operations that make undo steps. The view implements it; the tools never see the
// view's class.
#pragma once

#include "patternmaker/model/PatternElements.h"

#include "geometry/FPoint.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/base/Types.h"
#include "platform/core/collections/TypedLists.h"
#include "platform/ui/windows/Wnd.h"

class CFillsmithDoc;

namespace fillsmith {

class IToolView : public IPatternViewMap {
public:
    // The view's window (capture, painting, the mapping of screen points).
    virtual CWnd& Window() = 0;
    virtual CFillsmithDoc* GetDocument() const = 0;

    // ---- The selection.
    virtual CObList& Selection() = 0;
    virtual CRect GetSelectionRect() const = 0;
    virtual void AddToSelection(CLine* line) = 0;
    virtual void ClearSelection() = 0;
    virtual void RemoveFromSelection(CLine* line) = 0;
    virtual void SelectInRect(const CRect& device) = 0;
    virtual void InvalidateSelection() = 0;
    virtual int HitTestHandles(CPoint device) = 0;
    virtual float RotateAngleShown() const = 0;
    virtual void SetRotateAngle(float angle) = 0;
    virtual float ComputeRotateAngle(CPoint tile, bool shift) = 0;
    virtual void ShowRotateAngle(float angle) = 0;
    virtual void ShowIdleStatus() = 0;
    // The status bar's text (a string id) until the next change or the idle text.
    virtual void ShowPrompt(UINT text) = 0;
    // A click that changed nothing: a beep, and the status bar says why (a string id).
    virtual void ShowRefusal(UINT why) = 0;

    // ---- Edit operations (one undo step each).
    virtual void AddNewLine(CLine* line) = 0;
    virtual void CopySelectionBy(int dx, int dy) = 0;
    virtual void ScaleSelection(CFPoint centre, double sx, double sy, BOOL reverse) = 0;
    virtual void RotateSelection(float angle, int cx, int cy) = 0;
    virtual void AddPoint(CLine* line, int index, CPoint point) = 0;
    virtual void DeletePoints(CLine* line, const CWordArray& indices) = 0;
    virtual void MoveSelection(bool merge, int dx, int dy) = 0;
    virtual void DeleteSelection() = 0;
    virtual void DeleteLine(CLine* line) = 0;
    virtual void MovePoints(CLine* line, const CWordArray& indices, int dx, int dy, BOOL firstFollows, BOOL lastFollows,
                            bool merge = false) = 0;
    virtual bool MakeArea(int kind, CPoint tile) = 0;
    virtual void ResetArea(CArea* area, int kind, CPoint tile) = 0;
    virtual void ClearArea(CArea* area) = 0;

protected:
    IToolView() = default;
    IToolView(const IToolView&) = default;
    IToolView& operator=(const IToolView&) = default;
};

} // namespace fillsmith
