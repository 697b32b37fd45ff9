// The drawing tools of rectangles, circles and arcs and special shapes: the registry builds these
// in place of the plain tool.
#pragma once

#include <memory>

class CEmbTool;
class CToolRegistry;

// The tool of the number, registered; null for a number that is not one of these.
std::unique_ptr<CEmbTool> MakeShapeTool(CToolRegistry& registry, int toolId);
