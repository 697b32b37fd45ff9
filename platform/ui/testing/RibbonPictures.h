// The check of a program's ribbon pictures as a user meets them: every element of the ribbon
// (the application menu, each category's panels, their buttons' menus, the hidden elements the
// quick-access toolbar offers, the galleries' items and the tab row's elements) is walked, each
// picture it shows is cut from its strip as the ribbon draws it, and a contact sheet of them is
// written. A fault is an index outside its strip, a picture of one colour (or none), two
// commands that show one picture, a quick-access command without a small picture, or an element
// with neither a label nor a tooltip.
#pragma once

#include "platform/ui/windows/UiTypes.h"

#include <string>
#include <utility>
#include <vector>

class CMFCRibbonBar;

namespace UiTest {

struct RibbonPictureCheck {
    std::vector<std::string> faults;
    int pictures = 0; // pictures looked at
    int elements = 0; // elements looked at
};

// onePicture: pairs of commands that show one picture by design (a menu button and its first
// item). The contact sheet is written to sheetPath (PNG) when it is not empty.
RibbonPictureCheck CheckRibbonPictures(CMFCRibbonBar& bar, const std::string& sheetPath,
                                       const std::vector<std::pair<UINT, UINT>>& onePicture = {});

// The buttons of the tabs whose tips say nothing beyond their names, one fault each: a tip says
// what its command does (and a command that can be greyed, what it needs).
std::vector<std::string> ButtonsWithoutDescription(CMFCRibbonBar& bar);

} // namespace UiTest
