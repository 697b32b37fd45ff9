// The parts of the editor that have landed, handed to the application. A subsystem that lands
// adds its line here: its document and view classes, its panes, its ribbon element classes.
#include "editor/frame/program/LandedParts.h"

#include "editor/text/FontServices.h"

CEditorParts LandedEditorParts() {
    CEditorParts parts;
    parts.makeFontServices = [](const CString& installFolder, const CString& userDataFolder) -> std::unique_ptr<IFontServices> {
        return std::make_unique<CFontServices>(installFolder, userDataFolder);
    };
    return parts;
}
