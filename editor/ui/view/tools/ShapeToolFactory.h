// The drawing tools of rectangles, circles and arcs and special shapes: the registry builds these
// in place of the plain tool.
#pragma once

#include <memory>

class CEmbTool;
class CToolRegistry;

// The tool of the number, registered; null for a number that is not one of these.
std::unique_ptr<CEmbTool> MakeShapeTool(CToolRegistry& registry, int toolId);

// What the main frame's galleries choose before the tool becomes current: plain (0) or rounded (1)
// rectangles, the circle tool's kind, the special shape's preset. Nothing without the tool.
void SetRectToolKind(const CToolRegistry& registry, int kind);
void SetCircleToolKind(const CToolRegistry& registry, int kind);
void SetSpecialToolShape(const CToolRegistry& registry, int shape);
