// The sewing-order pane as the program makes it: its host answers over the main frame's active
// editing view, its document, the frame and the application.
#pragma once

#include <memory>

class CDockablePane;
class CFilmDialog;

std::unique_ptr<CDockablePane> MakeProgramSewingOrderPane();
// The main frame's sewing-order pane while its window exists; null otherwise.
CFilmDialog* FrameSewingOrderPane();
