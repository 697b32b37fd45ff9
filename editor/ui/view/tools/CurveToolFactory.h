// The curve tool as the registry builds it and as the main frame's curve gallery reaches it.
#pragma once

#include <memory>

class CEmbTool;
class CToolRegistry;

// The curve tool for its number, registered; null for any other number.
std::unique_ptr<CEmbTool> MakeCurveTool(CToolRegistry& registry, int toolId);
// The gallery's drawing mode (0 to 3) for the next clicks; nothing without the tool.
void SetCurveToolMode(const CToolRegistry& registry, int mode);
