/*
 * Serves settings and panels from the fake's own members, so a test can prepare or inspect them
 * directly. A text written under "section/key" is what both readers look up later.
 */
#include "editor/ui/dialogs/montage/tests/MontageHostFake.h"

#include "platform/core/strings/Numbers.h"

CMontageHostFake::CMontageHostFake(bool installFonts) {
    if (installFonts)
        fonts.InstallAll(FontFolder());
}

CString CMontageHostFake::FontFolder() {
    return CString(SUITE_FACE_FONT_DIR);
}

// Gives the first match in order of adding; the list keeps ownership.
IFacePanel* CMontageHostFake::FindPanel(const std::function<bool(IFacePanel&)>& match) {
    for (const auto& panel : panels)
        if (match(*panel))
            return panel.get();
    return nullptr;
}

CString CMontageHostFake::ReadProfileText(LPCTSTR section, LPCTSTR key) {
    auto it = profile.find(std::string(section) + "/" + key);
    return it == profile.end() ? CString() : CString(it->second.c_str());
}

int CMontageHostFake::ReadProfileNumber(LPCTSTR section, LPCTSTR key, int defaultValue) {
    auto it = profile.find(std::string(section) + "/" + key);
    return it == profile.end() ? defaultValue : LeadingInt(it->second, defaultValue);
}

void CMontageHostFake::WriteProfileText(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
    // A null value is stored as empty text, so the key then exists and does not count as missing.
    profile[std::string(section) + "/" + key] = value ? value : "";
}
