// The stitch simulator pane as the program makes it: its host answers over the main frame's
// active editing view, the frame and the application.
#pragma once

#include <memory>

class CPaneDialog;
class CStitchSimulatorDlg;

std::unique_ptr<CPaneDialog> MakeProgramSimulatorPane();
// The main frame's simulator pane while its window exists; null otherwise.
CStitchSimulatorDlg* FrameSimulatorPane();
