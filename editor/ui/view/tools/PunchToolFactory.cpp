// The punch tool in the registry.
#include "editor/ui/view/tools/PunchToolFactory.h"

#include "editor/ui/view/tools/PunchTool.h"

// Builds the punch tool for its own number and passes mode changes to the registered one; a mode
// change does nothing when the registry yields no such tool.
std::unique_ptr<CEmbTool> MakePunchTool(CToolRegistry& registry, int toolId) {
    if (toolId != TOOL_PUNCH)
        return nullptr;
    return std::make_unique<CPunchTool>(registry, toolId);
}

void SetPunchToolMode(const CToolRegistry& registry, int mode, IToolView* view) {
    if (auto* tool = dynamic_cast<CPunchTool*>(CEmbTool::FindTool(registry, TOOL_PUNCH)))
        tool->SetMode(mode, view);
}
