// Seeds of the editor frame's text readers: the update manifest in the form the check reads, the
// version and product files as the build writes them, and the frame's rectangle as it stores it.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/FrameTextsLayout.h"

#include "platform/core/base/RectText.h"

namespace {

Seed Text(const std::string& name, FrameTextsLayout::Reader reader, const std::string& text) {
    return {name, Compose({int(reader)}, TextBytes(text))};
}

} // namespace

SeedList FrameTextsSeeds() {
    using namespace FrameTextsLayout;
    return {
        Text("manifest-newer", UpdateManifest, "[LatestManifest]\r\n1041,9.9.9,jp,setup.exe,notes.pdf\r\n"
                                               "1033,9.1.0,v91,setup.exe,notes.pdf\r\n"),
        Text("manifest-bad-first-line", UpdateManifest, "[LatestManifest] \n1033,9.1.0,v91,setup.exe,notes.pdf\n"),
        Text("version-file", VersionFile, "Version 9.0.2\nHD:Hoopdesk 9.0.2\nTF:Traceforge 9.0.2\n"),
        Text("product-file", ProductFile, "[Kasumi9]\nProductVersion=9.0.2\nDefaultMachine=0\n\n"
                                          "[Veldora9]\nProductVersion=9.0.2\nDefaultMachine=0\n"),
        Text("stored-rect", StoredRect, RectText::Format(CRect(-20, 10, 1000, 730)).Std()),
    };
}
