// The parts of the editor that have landed, handed to the application. A subsystem that lands
// adds its line here: its document and view classes, its panes, its ribbon element classes.
#include "editor/frame/program/LandedParts.h"

CEditorParts LandedEditorParts() {
    CEditorParts parts;
    return parts;
}
