// The face montage's archive forms: the parts panel's attributes and the face layout (which the
// montage panel and object write as theirs). Input: a medium byte, a record byte (0 layout,
// 1 panel), then the archive. A record read whole keeps its part numbers within their kinds'
// ranges and is written and read back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"

#include "editor/ui/dialogs/montage/FaceLayout.h"
#include "editor/ui/dialogs/montage/PtPanel.h"

#include <cstdint>
#include <cstring>

namespace {

bool SameLayout(const FaceLayout& a, const FaceLayout& b) {
    return a.m_reserved1 == b.m_reserved1 && a.m_faceType == b.m_faceType && a.m_reserved2 == b.m_reserved2 &&
           std::memcmp(a.m_partRect.data(), b.m_partRect.data(), sizeof(a.m_partRect)) == 0 &&
           a.m_partNo == b.m_partNo && a.m_extra == b.m_extra;
}

void FuzzLayout(Medium medium, std::span<const BYTE> bytes) {
    FaceLayout layout{};
    if (!LoadFrom(medium, bytes, [&](CArchive& ar) { layout.Serialize(ar); }))
        return;
    for (int k = 0; k < FaceCatalogue::kKinds; ++k) {
        const FaceCatalogue::FacePartKind& kind = FaceCatalogue::Kind(k);
        FUZZ_CHECK(layout.m_partNo[size_t(k)] >= kind.lowest && layout.m_partNo[size_t(k)] <= kind.highest);
    }
    const auto stored = StoreOn(medium, [&](CArchive& ar) { layout.Serialize(ar); });
    FUZZ_CHECK(stored && stored->size() == 246);
    FaceLayout again{};
    FUZZ_CHECK(LoadFrom(medium, *stored, [&](CArchive& ar) { again.Serialize(ar); }));
    FUZZ_CHECK(SameLayout(layout, again));
}

void FuzzPanel(Medium medium, std::span<const BYTE> bytes) {
    CPtPanel panel;
    static_cast<PtAttributes&>(panel) = PtAttributes::Defaults(0);
    if (!LoadFrom(medium, bytes, [&](CArchive& ar) { panel.Serialize(ar); }))
        return;
    const auto stored = StoreOn(medium, [&](CArchive& ar) { panel.Serialize(ar); });
    FUZZ_CHECK(stored && stored->size() == 38);
    CPtPanel again;
    static_cast<PtAttributes&>(again) = PtAttributes::Defaults(0);
    FUZZ_CHECK(LoadFrom(medium, *stored, [&](CArchive& ar) { again.Serialize(ar); }));
    FUZZ_CHECK(again.PenColor == panel.PenColor && again.BkColor == panel.BkColor &&
               again.ROPMode == panel.ROPMode && again.PenArrowEnd == panel.PenArrowEnd);
}

} // namespace

int FuzzFaceArchive(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const Medium medium = input.Choice<Medium>(kMediumCount);
    if (input.Byte() % 2 == 0)
        FuzzLayout(medium, input.Rest());
    else
        FuzzPanel(medium, input.Rest());
    return 0;
}
