// The tools that have their own class: the registry builds these in place of the plain tool.
#pragma once

#include <memory>

class CEmbTool;
class CToolRegistry;

// The tool of the number, registered; null for a number without a class of its own.
std::unique_ptr<CEmbTool> MakeOwnTool(CToolRegistry& registry, int toolId);
