// The tools with a class of their own.
#include "editor/tools/ToolFactory.h"

#include "editor/tools/EmbTool.h"
#include "editor/tools/SelectTool.h"

std::unique_ptr<CEmbTool> MakeOwnTool(CToolRegistry& registry, int toolId) {
    switch (toolId) {
    case TOOL_SELECT: return std::make_unique<CSelectTool>(registry, toolId);
    default: return nullptr;
    }
}
