// The shape drawing tools.
#include "editor/ui/view/tools/ShapeToolFactory.h"

#include "editor/ui/view/tools/CircleTool.h"
#include "editor/ui/view/tools/RectTool.h"
#include "editor/ui/view/tools/SpecialShapeTool.h"

// Builds the three shape drawing tools by number and passes the galleries' choice on to them. Each
// setter looks its tool up in the registry and writes the choice straight into it, so the value
// stays there for the drags that follow. A missing tool, or one of another class, fails the cast
// and the call does nothing.
std::unique_ptr<CEmbTool> MakeShapeTool(CToolRegistry& registry, int toolId) {
    switch (toolId) {
    case TOOL_RECT: return std::make_unique<CRectTool>(registry, toolId);
    case TOOL_CIRCLE: return std::make_unique<CCircleTool>(registry, toolId);
    case TOOL_SPECIAL_SHAPE: return std::make_unique<CSpecialShapeTool>(registry, toolId);
    default: return nullptr;
    }
}

void SetRectToolKind(const CToolRegistry& registry, int kind) {
    if (auto* tool = dynamic_cast<CRectTool*>(CEmbTool::FindTool(registry, TOOL_RECT)))
        tool->m_bRounded = kind != 0;
}

void SetCircleToolKind(const CToolRegistry& registry, int kind) {
    if (auto* tool = dynamic_cast<CCircleTool*>(CEmbTool::FindTool(registry, TOOL_CIRCLE)))
        tool->m_nKind = kind;
}

void SetSpecialToolShape(const CToolRegistry& registry, int shape) {
    if (auto* tool = dynamic_cast<CSpecialShapeTool*>(CEmbTool::FindTool(registry, TOOL_SPECIAL_SHAPE)))
        tool->SetShape(shape);
}
