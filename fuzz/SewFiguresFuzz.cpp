// Sewing figures and their segments in every format version, on both media. A figure read gives
// its needle points, ends and joins as the stitch expander asks for them; it stores again and
// reads back: the same in the anchor form, and stable after one pass in the old point form.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/SameAnchors.h"
#include "fuzz/support/StitchSettings.h"

#include "fuzz/layouts/StitchLayout.h"

#include "stitch/model/SewFig.h"

namespace {

using namespace StitchLayout;

template <class Ask> void AskingFigures(Ask ask) {
    try {
        ask();
    } catch (const CInvalidArgException&) {
        // Asking a segment without anchors for its ends.
    }
}

void UseFigureSegment(const CSewFigSeg& seg) {
    seg.GetPoints();
    seg.GetPointsCount();
    AskingFigures([&] { seg.GetStartPoint(); });
    AskingFigures([&] { seg.GetEndPoint(); });
}

void UseFigure(const CSewFig& figure) {
    for (int i = 0; i < figure.GetSize(); ++i)
        UseFigureSegment(figure.GetAt(i));
    CSewFig joined(figure);
    AskingFigures([&] { joined.Append(figure, 1); });
}

bool SameFigureSegment(const CSewFigSeg& a, const CSewFigSeg& b) {
    return a.GetType() == b.GetType() && SameAnchors(a.GetPoints1(), b.GetPoints1()) &&
           SameAnchors(a.GetPoints2(), b.GetPoints2());
}

bool SameFigure(const CSewFig& a, const CSewFig& b) {
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i) {
        if (!SameFigureSegment(a.GetAt(i), b.GetAt(i)))
            return false;
    }
    return true;
}

// Stores and reads back: the same at once in the anchor form; the old form keeps needle points
// only, so there a second pass must change nothing.
template <class T, class Same>
void RoundTripFigures(Medium medium, RecordForm form, T& object, bool anchorForm, Same same) {
    const auto stored = StoreRecord(medium, form, object);
    FUZZ_CHECK(stored.has_value());
    auto back = ReadRecord<T>(medium, form, *stored);
    FUZZ_CHECK(back != nullptr);
    if (anchorForm) {
        FUZZ_CHECK(same(*back, object));
        return;
    }
    const auto again = StoreRecord(medium, form, *back);
    FUZZ_CHECK(again.has_value());
    const auto third = ReadRecord<T>(medium, form, *again);
    FUZZ_CHECK(third != nullptr);
    const auto fourth = StoreRecord(medium, form, *third);
    FUZZ_CHECK(fourth == again);
}

} // namespace

int FuzzSewFigures(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto record = input.Choice<FigureRecord>(kFigureRecordCount);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const auto version = stitchsettings::SewFigVersion(input.Byte());
    stitchsettings::Apply(SewSegVersionThreadList, version, TileVersionSized, StampVersionMirrors);
    const bool anchorForm = medium == Medium::Memory || version == SewFigVersionAnchors;

    if (record == FigureRecord::SewFigSeg) {
        const auto seg = ReadRecord<CSewFigSeg>(medium, form, input.Rest());
        if (!seg)
            return 0;
        UseFigureSegment(*seg);
        RoundTripFigures(medium, form, *seg, anchorForm, SameFigureSegment);
        return 0;
    }
    const auto figure = ReadRecord<CSewFig>(medium, form, input.Rest());
    if (!figure)
        return 0;
    UseFigure(*figure);
    RoundTripFigures(medium, form, *figure, anchorForm, SameFigure);
    return 0;
}
