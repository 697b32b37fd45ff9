// The curve tool's place in the registry.
#include "editor/ui/view/tools/CurveToolFactory.h"

#include "editor/ui/view/tools/CurveTool.h"

// Builds the curve tool only for its own number and later passes a gallery mode to the registered
// instance, doing nothing when none is found.
std::unique_ptr<CEmbTool> MakeCurveTool(CToolRegistry& registry, int toolId) {
    if (toolId != TOOL_CURVE)
        return nullptr;
    return std::make_unique<CCurveTool>(registry, toolId);
}

void SetCurveToolMode(const CToolRegistry& registry, int mode) {
    if (auto* tool = dynamic_cast<CCurveTool*>(CEmbTool::FindTool(registry, TOOL_CURVE)))
        tool->SetMode(mode);
}
