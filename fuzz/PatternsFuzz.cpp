// Patterns and what is kept beside the stitches: pattern pieces, tile and motif patterns and a
// design's pattern table, stamps, masks, gradation curves and feather rows with their table, in
// every format version and on both media. Each is used as the generators and views use it, and
// stores again to read back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/StitchSettings.h"

#include "fuzz/layouts/StitchLayout.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/model/Mask.h"
#include "stitch/patterns/StampInfo.h"

namespace {

using namespace StitchLayout;

// Stores the object, reads the stored bytes back with the same medium and form, and compares the
// two objects. The stored bytes are never held against the input, so a record may be written
// differently from how it came as long as it reads back equal.
template <class T, class Same> void RoundTrip(Medium medium, RecordForm form, T& object, Same same) {
    const auto stored = StoreRecord(medium, form, object);
    FUZZ_CHECK(stored.has_value());
    const auto back = ReadRecord<T>(medium, form, *stored);
    // An empty result has to fail before the comparison dereferences it.
    FUZZ_CHECK(back && same(*back, object));
}

// Bytes that ReadRecord refuses end the check without a failure. Once an object is read, though,
// storing it and reading it back must both succeed.
template <class T, class Use, class Same>
void CheckPatternRecord(Medium medium, RecordForm form, std::span<const BYTE> bytes, Use use, Same same) {
    const auto object = ReadRecord<T>(medium, form, bytes);
    if (!object)
        return;
    use(*object);
    RoundTrip(medium, form, *object, same);
}

template <class T> bool Equal(const T& a, const T& b) { return a == b; }

// Compares entry by entry, so order counts. The sizes come first because the loop indexes both
// tables by the length of the first.
template <class Table> bool SameTable(const Table& a, const Table& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

// Equality here is that of these eight getters; a difference that none of them shows goes
// unnoticed.
bool SameMask(const CMask& a, const CMask& b) {
    return a.Left() == b.Left() && a.Bottom() == b.Bottom() && a.FWidth() == b.FWidth() && a.FHeight() == b.FHeight() &&
           a.Width() == b.Width() && a.Height() == b.Height() && a.FLeft() == b.FLeft() && a.FTop() == b.FTop();
}

// The positions are not checked, only computed. One array serves all four calls, so each later
// call is handed what the one before left in it.
void UseGradation(const CGradPat& pattern) {
    CArray<float, float> positions;
    pattern.CalculateDivPositionColor1(100.0f, 200.0f, 0.0f, &positions);
    pattern.CalculateDivPositionColor2(100.0f, 200.0f, 0.0f, &positions);
    pattern.CalculateDivPositionColor1(400.0f, 50.5f, 10.0f, &positions);
    pattern.CalculateDivPositionColor2(25.0f, 1000.0f, -3.0f, &positions);
}

void UseStamp(const CStampInfo& stamp) {
    stamp.GetBounds();
    CPoint handles[9];
    stamp.GetHandlePoint(handles);
    stamp.Contains(CPoint(0, 0));
}

// For records with no use of their own to try, which are then only read, stored and compared.
template <class T> void Unused(const T&) {}

} // namespace

int FuzzPatterns(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto record = input.Choice<PatternRecord>(kPatternRecordCount);
    auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const auto tile = stitchsettings::TileVersion(input.Byte());
    const auto stamp = stitchsettings::StampVersion(input.Byte());
    // The tile and stamp versions are passed to no later call, so they have to be set before the
    // switch reads or stores anything.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, tile, stamp);
    const auto bytes = input.Rest();

    // There is no default case: a new kind of record without a case here would return 0 unchecked.
    switch (record) {
    case PatternRecord::PatData:
        CheckPatternRecord<CPatData>(medium, form, bytes, Unused<CPatData>, Equal<CPatData>);
        break;
    case PatternRecord::TilePat:
        CheckPatternRecord<CTilePat>(medium, form, bytes, Unused<CTilePat>, Equal<CTilePat>);
        break;
    case PatternRecord::TilePatTable:
        // Tables have no object records of their own.
        CheckPatternRecord<CTilePatArray>(medium, RecordForm::Own, bytes, Unused<CTilePatArray>,
                                          SameTable<CTilePatArray>);
        break;
    case PatternRecord::StampInfo:
        CheckPatternRecord<CStampInfo>(medium, form, bytes, UseStamp, Equal<CStampInfo>);
        break;
    case PatternRecord::Mask:
        CheckPatternRecord<CMask>(medium, form, bytes, Unused<CMask>, SameMask);
        break;
    case PatternRecord::GradPat:
        CheckPatternRecord<CGradPat>(medium, form, bytes, UseGradation, Equal<CGradPat>);
        break;
    case PatternRecord::FeatherPat:
        // A feather row's record is a word array's.
        CheckPatternRecord<CFeatherPat>(medium, RecordForm::Own, bytes, Unused<CFeatherPat>,
                                        Equal<CFeatherPat>);
        break;
    // The form drawn above is ignored here too, so inputs that differ only in it run the same
    // check.
    case PatternRecord::FeatherPatTable:
        CheckPatternRecord<CFeatherPatArray>(medium, RecordForm::Own, bytes, Unused<CFeatherPatArray>,
                                             SameTable<CFeatherPatArray>);
        break;
    }
    return 0;
}
