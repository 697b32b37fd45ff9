// The text placement tools: the text tool (tool 6), the small-text tool (tool 7) and the monogram
// tool (tool 8). A click creates nothing: it gives the text attribute pane's input dialog the
// insertion point and the focus; the dialog makes the text.
#pragma once

#include "editor/ui/view/tools/EmbTool.h"

class CTextTool : public CEmbTool {
public:
    CTextTool(CToolRegistry& registry, int toolId = TOOL_TEXT);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
    void OnMouseMove(IToolView* view, UINT flags, CPoint point) override;

protected:
    // The design point of a click (snapped to the grid when the view snaps; the device point is
    // replaced by the snapped one), after the base button-down and the pane shown.
    CPoint BeginPlacement(IToolView* view, UINT flags, CPoint point);
    // 1 text, 2 small text.
    virtual int TextKind() const { return 1; }
};

class CSmallTextTool : public CTextTool {
public:
    CSmallTextTool(CToolRegistry& registry, int toolId = TOOL_SMALL_TEXT);

protected:
    int TextKind() const override { return 2; }
};

class CMonogramTextTool : public CTextTool {
public:
    CMonogramTextTool(CToolRegistry& registry, int toolId = TOOL_MONOGRAM);

    void OnLButtonDown(IToolView* view, UINT flags, CPoint point) override;
};
