// The tools with a class of their own; the drawing tools of shapes, punched figures and curves
// come from their own factories.
#include "editor/ui/view/tools/ToolFactory.h"

#include "editor/ui/view/tools/CurveToolFactory.h"
#include "editor/ui/view/tools/EmbTool.h"
#include "editor/ui/view/tools/EntryExitTool.h"
#include "editor/ui/view/tools/LayoutCopyTool.h"
#include "editor/ui/view/tools/PanTool.h"
#include "editor/ui/view/tools/PointEditTool.h"
#include "editor/ui/view/tools/PunchToolFactory.h"
#include "editor/ui/view/tools/RulerTool.h"
#include "editor/ui/view/tools/SelectTool.h"
#include "editor/ui/view/tools/ShapeToolFactory.h"
#include "editor/ui/view/tools/SplitTool.h"
#include "editor/ui/view/tools/StampTool.h"
#include "editor/ui/view/tools/TextTool.h"
#include "editor/ui/view/tools/ZoomInTool.h"
#include "editor/ui/view/tools/ZoomOutTool.h"

// Picks the class that handles a tool number and gives the new tool to the caller, who owns it
// through the returned pointer. The numbers listed in the switch are settled here; any other goes
// to the shape, curve and punch factories in turn until one of them returns a tool.
std::unique_ptr<CEmbTool> MakeOwnTool(CToolRegistry& registry, int toolId) {
    switch (toolId) {
    case TOOL_SELECT: return std::make_unique<CSelectTool>(registry, toolId);
    // Both numbers build the same class, so the toolId passed on is what tells the two uses apart.
    case TOOL_POINT_EDIT:
    case TOOL_POINT_EDIT_FROM_SELECT: return std::make_unique<CSelpntTool>(registry, toolId);
    case TOOL_ZOOM_IN: return std::make_unique<CZoomInTool>(registry, toolId);
    case TOOL_ZOOM_OUT: return std::make_unique<CZoomOutTool>(registry, toolId);
    case TOOL_TEXT: return std::make_unique<CTextTool>(registry, toolId);
    case TOOL_SMALL_TEXT: return std::make_unique<CSmallTextTool>(registry, toolId);
    case TOOL_MONOGRAM: return std::make_unique<CMonogramTextTool>(registry, toolId);
    case TOOL_PAN: return std::make_unique<CPanTool>(registry, toolId);
    case TOOL_STAMP_SET: return std::make_unique<CStpSetTool>(registry, toolId);
    case TOOL_STAMP_EDIT: return std::make_unique<CStpEditTool>(registry, toolId);
    case TOOL_RULER: return std::make_unique<CRulerTool>(registry, toolId);
    case TOOL_ENTRY_EXIT: return std::make_unique<CEEpntTool>(registry, toolId);
    case TOOL_SPLIT: return std::make_unique<CSplitTool>(registry, toolId);
    case TOOL_LAYOUT_COPY: return std::make_unique<CLayoutCopyTool>(registry, toolId);
    default:
        // A null result passes the number on to the next factory. For a number that only the curve
        // factory builds, shape is null, curve is returned and MakePunchTool is not called.
        if (std::unique_ptr<CEmbTool> shape = MakeShapeTool(registry, toolId))
            return shape;
        if (std::unique_ptr<CEmbTool> curve = MakeCurveTool(registry, toolId))
            return curve;
        // The last answer is returned untested, so a null from here becomes the caller's null.
        return MakePunchTool(registry, toolId);
    }
}
