// The small-text tool: the text tool with the small-text kind.
#include "editor/ui/view/tools/TextTool.h"

CSmallTextTool::CSmallTextTool(CToolRegistry& registry, int toolId) : CTextTool(registry, toolId) {}
