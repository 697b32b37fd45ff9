// The settings target's input: the text of a settings file. What the target asks of it, and what
// the seeds write, are these values.
#pragma once

namespace SettingsLayout {

struct Value {
    const char* section;
    const char* entry;
};

constexpr Value kValues[] = {
    {"Hoopdesk", "Units"},
    {"Hoopdesk", "LastFolder"},
    {"Hoopdesk\\BasePane-1930", "Visible"},
    {"Hoopdesk\\BasePane-1930", "Name 100% / \\ \xc3\xa4"},
    {"", "TopLevel"},
};

} // namespace SettingsLayout
