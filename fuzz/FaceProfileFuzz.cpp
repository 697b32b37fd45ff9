// The face montage's settings as the profile (a settings file the user can edit) keeps them: the
// colour, rectangle and number-list texts and the face layout read from them. Each line of the
// input is one key's value; whatever the values, the part numbers end within their kinds' ranges,
// and the profile the montage writes of its layout reads back as the same layout.
#include "fuzz/support/FuzzCheck.h"

#include "editor/ui/dialogs/montage/EmbedFont.h"
#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/dialogs/montage/PartsHost.h"
#include "editor/ui/dialogs/montage/PtProfile.h"

#include "platform/core/base/Rect.h"

#include <cstdint>
#include <map>
#include <string>

namespace {

class CFuzzHost : public IPartsHost {
public:
    int LanguageId() const override { return language; }
    IFacePanel* FindPanel(const std::function<bool(IFacePanel&)>&) override { return nullptr; }
    void AddPanel(IFacePanel* panel) override { delete panel; }
    CString ReadProfileText(LPCTSTR, LPCTSTR key) override {
        auto it = values.find(key);
        return it == values.end() ? CString() : CString(it->second.c_str());
    }
    int ReadProfileNumber(LPCTSTR, LPCTSTR, int defaultValue) override { return defaultValue; }
    void WriteProfileText(LPCTSTR, LPCTSTR key, LPCTSTR value) override { values[key] = value ? value : ""; }
    const CFaceFonts& FaceFonts() const override { return fonts; }
    CMontageSettings& MontageSettings() override { return settings; }
    int BackgroundColorIndex() override { return 7; }

    int language = 1033;
    std::map<std::string, std::string> values;
    CFaceFonts fonts;
    CMontageSettings settings;
};

} // namespace

int FuzzFaceProfile(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CFuzzHost host;
    host.language = size % 2 ? 1041 : 1033;
    const char* keys[] = {"PartNo", "BkColor", "PartRgn0", "PartRgn5", "PartRgn12"};
    size_t start = 0;
    for (const char* key : keys) {
        const size_t end = std::min(text.find('\n', start), text.size());
        host.values[key] = text.substr(start, end - start);
        start = end < text.size() ? end + 1 : end;
    }
    int numbers[13];
    FUZZ_CHECK(ParseCommaInts(text, numbers, int(size % 5), 13) <= text.size());
    ReadProfileColor(host, "face", "BkColor", 0);
    RECT rect{};
    ReadProfileRect(host, "face", "PartRgn0", rect);
    FaceLayout layout;
    layout.LoadProfile(host);
    for (int k = 0; k < FaceCatalogue::kKinds; ++k) {
        const FaceCatalogue::FacePartKind& kind = FaceCatalogue::Kind(k);
        FUZZ_CHECK(layout.m_partNo[size_t(k)] >= kind.lowest && layout.m_partNo[size_t(k)] <= kind.highest);
    }
    layout.SaveProfile(host);
    const std::map<std::string, std::string> saved = host.values;
    FaceLayout again;
    again.LoadProfile(host);
    FUZZ_CHECK(again.m_partNo == layout.m_partNo);
    for (size_t k = 0; k < layout.m_partRect.size(); ++k)
        FUZZ_CHECK(CRect(again.m_partRect[k]) == CRect(layout.m_partRect[k]));
    again.SaveProfile(host);
    FUZZ_CHECK(host.values == saved);
    return 0;
}
