// The text attribute tab's input dialogs in the program: their host over the main frame and the
// editing view, and the frame's answers to the text tools' seam (the click that starts an input,
// the preview on the view's paint) by way of the tab.
#pragma once

#include "editor/ui/text/input/TextInputHost.h"

#include "platform/core/base/Point.h"
#include "platform/core/base/Types.h"
#include "platform/gdi/objects/GdiTypes.h"

#include <memory>

class CDC;
class CTabTextAttr;

std::unique_ptr<ITextInputHost> MakeTextInputHost();
// The main frame's text attribute tab; null before the frame has made it.
CTabTextAttr* FrameTextAttrTab();
void StartFrameTextInput(CPoint designPoint, int kind, BOOL placement);
void StartFrameMonogramInput(CPoint designPoint);
void DrawFrameTextInputPreview(CDC* dc);
