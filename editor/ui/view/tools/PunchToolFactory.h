// The punch tool in the registry, and what the main frame sets on it.
#pragma once

#include <memory>

class CEmbTool;
class IToolView;
class CToolRegistry;

// The punch tool for its number, registered; null for any other number.
std::unique_ptr<CEmbTool> MakePunchTool(CToolRegistry& registry, int toolId);

// The ribbon's punch mode (0 to 4) reaches the tool; the view is the active one (may be null).
void SetPunchToolMode(const CToolRegistry& registry, int mode, IToolView* view);
