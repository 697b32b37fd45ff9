// The outline object's archive record in every design-file version and language, and its
// in-memory form of the clipboard, read with the editor's services installed. A record read into
// a shape gives its entry and exit points on the shape's outline; what was read stores in the
// newest layout and reads back to store the same bytes again.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/FuzzObjectHost.h"
#include "fuzz/support/Records.h"

#include "fuzz/layouts/DesignObjectsLayout.h"

#include "editor/objects/EmbPath.h"

namespace {

using namespace DesignObjectsLayout;

constexpr int kJapanese = 1041;

// A square of four anchor segments, three outline segments each, open or closed as the record
// says: positions read from the file are taken along it.
class CFuzzShape : public CEmbPath {
public:
    void MakeOutlinePolyline(CPolylineBufI& polyline, CWordArray& anchorEnds) override {
        const CPoint corners[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
        polyline.AddPoint(corners[0]);
        const int segments = m_bOpen ? 3 : 4;
        for (int k = 0; k < segments; ++k) {
            const CPoint a = corners[k], b = corners[(k + 1) % 4];
            for (int s = 1; s <= 3; ++s)
                polyline.AddPoint(CPoint(a.x + (b.x - a.x) * s / 3, a.y + (b.y - a.y) * s / 3));
            anchorEnds.Add(WORD(polyline.m_nCount - 1));
        }
    }
};

template <class Ask> void Asking(Ask ask) {
    try {
        ask();
    } catch (const CInvalidArgException&) {
        // A position past the shape's anchor segments.
    }
}

void UsePositions(CEmbPath& path) {
    Asking([&] { path.GetLineEntryPoint(); });
    Asking([&] { path.GetLineExitPoint(); });
    Asking([&] { path.GetRegionEntryPoint(); });
    Asking([&] { path.GetRegionExitPoint(); });
    for (int which = 0; which < 4; ++which)
        Asking([&] { path.GetMarkPoint(which); });
    path.GetOutlineLength();
    path.GetOutlinePoint(0.5f);
}

std::unique_ptr<CEmbPath> Read(Medium medium, RecordForm form, std::span<const BYTE> bytes) {
    if (form == RecordForm::Object)
        return ReadRecord<CEmbPath>(medium, form, bytes);
    std::unique_ptr<CEmbPath> shape = std::make_unique<CFuzzShape>();
    if (!LoadFrom(medium, bytes, [&](CArchive& ar) { shape->Serialize(ar); }))
        return nullptr;
    return shape;
}

std::vector<BYTE> Store(Medium medium, RecordForm form, CEmbPath& path) {
    const auto bytes = StoreRecord(medium, form, path);
    FUZZ_CHECK(bytes.has_value());
    return *bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const int version = kVersions[input.Byte() % kVersionCount];
    const int language = input.Byte() % 2 ? kJapanese : 0;
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);

    CFuzzObjectHost host(version, language);
    const auto path = Read(medium, form, input.Rest());
    if (!path)
        return 0;
    if (form == RecordForm::Own)
        UsePositions(*path);

    // Saved in the newest layout (92 keeps the fields only it has), read back and saved again.
    host.SetVersion(version == 92 ? 92 : 93);
    const std::vector<BYTE> stored = Store(medium, form, *path);
    const auto back = Read(medium, form, stored);
    FUZZ_CHECK(back != nullptr);
    FUZZ_CHECK(Store(medium, form, *back) == stored);
    return 0;
}
