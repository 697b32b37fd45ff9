// The editing view's background picture dialogs answered with the editor's dialogs: the picture
// open dialog with its preview, and the save dialog of the export.
#pragma once

#include "editor/ui/parts/ViewFrame.h"

class CWnd;

namespace viewimage {

BOOL RunOpenDialog(CWnd* parent, IViewFrame::ImageOpenValues& values);
BOOL RunSaveDialog(CWnd* parent, IViewFrame::ImageSaveValues& values);

} // namespace viewimage
