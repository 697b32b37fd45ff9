// The machine stitch data's own record (CMorvSew's serial form: its extents, then its stitch list)
// in every segment colour form, on both media, as its own record and as an object record. A record
// read is walked, stores again and reads back the same, and its stitches go through the machine
// stitch codes and back as the card and file writers send them.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/StitchFiles.h"
#include "fuzz/support/StitchSettings.h"

#include "fuzz/layouts/StitchLayout.h"

#include "editor/model/io/stitchfiles/MorvSew.h"

namespace {

using namespace StitchLayout;

// Colours come back the same in the forms that name threads one to one.
bool ColorsKept(Medium medium, SewSegFormatVersion version) {
    return medium == Medium::Memory || (version != SewSegVersionBasic && version != SewSegVersionBasicTwice);
}

bool SameMask(const CMask& a, const CMask& b) {
    return a.Left() == b.Left() && a.Top() == b.Top() && a.Right() == b.Right() && a.Bottom() == b.Bottom() &&
           a.FLeft() == b.FLeft() && a.FTop() == b.FTop() && a.FRight() == b.FRight() &&
           a.FBottom() == b.FBottom();
}

bool SameStitches(const CSew& a, const CSew& b, bool colors) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i) {
        const CSewSeg s = a.GetAt(i), t = b.GetAt(i);
        if (s.GetType() != t.GetType() || !(s.GetPoints() == t.GetPoints()) ||
            (colors && s.GetColor() != t.GetColor()))
            return false;
    }
    return true;
}

} // namespace

int FuzzMachineStitches(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const auto version = stitchsettings::SewSegVersion(input.Byte());
    stitchsettings::Apply(version, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);

    const auto design = ReadRecord<CMorvSew>(medium, form, input.Rest());
    if (!design)
        return 0;
    WalkDesign(*design);

    const auto stored = StoreRecord(medium, form, *design);
    FUZZ_CHECK(stored.has_value());
    const auto back = ReadRecord<CMorvSew>(medium, form, *stored);
    FUZZ_CHECK(back && SameMask(back->m_Mask, design->m_Mask) &&
               SameStitches(back->m_Sew, design->m_Sew, ColorsKept(medium, version)));

    // Through the machine stitch codes: whatever the encoder makes, the decoder reads or refuses
    // within its bytes.
    std::vector<BYTE> codes, colors;
    int units = 0;
    if (design->EncodePecStitches(codes, units, colors, SystemColorDB())) {
        CMorvSew decoded;
        decoded.DecodePecBytes(codes.data(), int(codes.size()), units, colors.data(), int(colors.size()));
    }
    return 0;
}
