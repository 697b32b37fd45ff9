// The face montage's settings as its panel saves them (Hoopdesk's section "face"): one line per
// key read by the face-profile target; and the archive forms of its layout and panel.
#include "fuzz/writers/Seeds.h"

#include "editor/ui/dialogs/montage/EmbedFont.h"
#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/dialogs/montage/PartsHost.h"
#include "editor/ui/dialogs/montage/PtPanel.h"
#include "editor/ui/dialogs/montage/PtProfile.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <map>
#include <string>

namespace {

// A host with no application behind it: reads return the default or empty text, and what is
// written is kept in values for the seed to pick up.
class CSeedHost : public IPartsHost {
public:
    int LanguageId() const override { return 1033; }
    IFacePanel* FindPanel(const std::function<bool(IFacePanel&)>&) override { return nullptr; }
    // The host takes over the panel and keeps none, so it deletes it at once. A caller must not
    // use the panel after this call.
    void AddPanel(IFacePanel* panel) override { delete panel; }
    CString ReadProfileText(LPCTSTR, LPCTSTR) override { return CString(); }
    int ReadProfileNumber(LPCTSTR, LPCTSTR, int defaultValue) override { return defaultValue; }
    // Entries are stored by key alone, without the section, so the same key in two sections would
    // overwrite itself. A null value becomes empty text.
    void WriteProfileText(LPCTSTR, LPCTSTR key, LPCTSTR value) override { values[key] = value ? value : ""; }
    const CFaceFonts& FaceFonts() const override { return fonts; }
    CMontageSettings& MontageSettings() override { return settings; }
    int BackgroundColorIndex() override { return 7; }

    std::map<std::string, std::string> values;
    CFaceFonts fonts;
    CMontageSettings settings;
};

// Runs the given writer on a storing archive and returns what it wrote. The archive is closed
// before the length is taken, so its buffered bytes are counted.
template <class Write> SeedBytes Archived(Write&& write) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    SeedBytes bytes(size_t(file.GetLength()));
    // Writing leaves the position at the end of the file, so it goes back to the start before
    // reading.
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

} // namespace

SeedList FaceProfileSeeds() {
    CSeedHost host;
    // The braces zero the whole layout, so parts not set below keep empty rectangles.
    FaceLayout layout{};
    layout.m_partNo = DefaultPartNumbers(1033);
    layout.m_partRect[0] = RECT{80, 60, 320, 360};
    layout.m_partRect[5] = RECT{210, 165, 275, 205};
    layout.m_partRect[12] = RECT{306, 44, 366, 104};
    layout.SaveProfile(host);
    WriteProfileColor(host, "face", "BkColor", 0xF0E1FF);
    std::string text;
    // The order of the keys fixes the order of the lines. A key that was never written still adds
    // an empty line, so the text has five lines in any case.
    for (const char* key : {"PartNo", "BkColor", "PartRgn0", "PartRgn5", "PartRgn12"})
        text += host.values[key] + "\n";
    return {{"saved", TextBytes(text)}};
}

SeedList FaceArchiveSeeds() {
    FaceLayout layout{};
    layout.m_faceType = 2;
    layout.m_partNo = DefaultPartNumbers(1041);
    layout.m_partRect[0] = RECT{80, 60, 320, 360};
    layout.m_partRect[4] = RECT{130, 165, 195, 205};
    layout.m_extra = {1, 2, 3, 0};
    // The same bytes serve both layout seeds, which differ only in the first leading byte (0 file,
    // 1 memory). The second byte tells a layout (0) from a panel (1).
    const SeedBytes layoutBytes = Archived([&](CArchive& ar) { layout.Serialize(ar); });
    CPtPanel panel;
    // Assigning through the base class replaces only the attributes; the rest of the panel stays
    // as its constructor left it.
    static_cast<PtAttributes&>(panel) = PtAttributes::Defaults(0);
    panel.ROPMode = 9;
    const SeedBytes panelBytes = Archived([&](CArchive& ar) { panel.Serialize(ar); });
    return {{"layout-file", Compose({0, 0}, layoutBytes)},
            {"layout-memory", Compose({1, 0}, layoutBytes)},
            {"panel-memory", Compose({1, 1}, panelBytes)}};
}
