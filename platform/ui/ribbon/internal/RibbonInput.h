// What the ribbon must see of the window system's input beyond its own windows: presses outside
// its open pop-ups (which close them) and the mouse leaving its windows. One filter on the
// application while a ribbon bar exists. Internal to the ribbon.
#pragma once

class CMFCRibbonBar;

namespace RibbonInput {
void Attach(CMFCRibbonBar* bar);
void Detach(CMFCRibbonBar* bar);
} // namespace RibbonInput
