// The shape drawing tools.
#include "editor/tools/ShapeToolFactory.h"

#include "editor/tools/CircleTool.h"
#include "editor/tools/RectTool.h"
#include "editor/tools/SpecialShapeTool.h"

// The registry and the number go on unchanged to the chosen class, and the caller owns the result.
// A further shape tool needs its own case here.
std::unique_ptr<CEmbTool> MakeShapeTool(CToolRegistry& registry, int toolId) {
    switch (toolId) {
    case TOOL_RECT: return std::make_unique<CRectTool>(registry, toolId);
    case TOOL_CIRCLE: return std::make_unique<CCircleTool>(registry, toolId);
    case TOOL_SPECIAL_SHAPE: return std::make_unique<CSpecialShapeTool>(registry, toolId);
    default: return nullptr;
    }
}
