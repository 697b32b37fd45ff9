// The sewing-order pane as the program makes it: its host answers over the main frame's active
// editing view, its document, the frame and the application.
#pragma once

#include <memory>

class CDockablePane;
class CFilmDialog;
class ISewAttrSelection;

std::unique_ptr<CDockablePane> MakeProgramSewingOrderPane();
// The sewing-attribute pane's seam onto the sewing-order pane's selected parts.
std::shared_ptr<ISewAttrSelection> MakeSewingOrderSewAttrSelection();
// The main frame's sewing-order pane while its window exists; null otherwise.
CFilmDialog* FrameSewingOrderPane();
