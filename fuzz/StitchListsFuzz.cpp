// Stitch lists and their segments in every colour form, on both media. A list read is asked
// what the views and writers ask, and run through the clean-ups that end the readers of other
// machines' files; it stores again and reads back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/StitchSettings.h"

#include "fuzz/layouts/StitchLayout.h"

#include "stitch/model/Sew.h"

namespace {

using namespace StitchLayout;

// Colours come back the same in the forms that name threads one to one.
bool ColorsKept(Medium medium, SewSegFormatVersion version) {
    return medium == Medium::Memory || (version != SewSegVersionBasic && version != SewSegVersionBasicTwice);
}

bool SameSegment(const CSewSeg& a, const CSewSeg& b, bool colors) {
    return a.GetType() == b.GetType() && a.GetPoints() == b.GetPoints() && (!colors || a.GetColor() == b.GetColor());
}

// Segments without points are read as they are; asking one for its ends raises the
// invalid-argument exception, as the segments promise.
template <class Ask> void Asking(Ask ask) {
    try {
        ask();
    } catch (const CInvalidArgException&) {
    }
}

void UseSegment(const CSewSeg& seg) {
    Asking([&] { seg.GetStartPoint(); });
    Asking([&] { seg.GetEndPoint(); });
    seg.Contains(CPoint(10, 10));
    CSewSeg copy(seg);
    while (auto rest = copy.Divide())
        copy = *rest;
}

void UseList(const CSew& sew) {
    sew.GetStitchCount();
    const int colors = sew.GetColorCount();
    for (int n = 0; n <= colors; ++n) {
        int index = 0;
        sew.GetColor(n, &index);
        Asking([&] { sew.GetNthColorStartPoint(n); });
    }
    Asking([&] { sew.GetStartPoint(); });
    Asking([&] { sew.GetEndPoint(); });
    CRect rect;
    sew.GetMinRect(&rect, 0);
    sew.GetMinRect(&rect, 1);
    Asking([&] { sew.ComputeMaskRect(CRect(-1000, -1000, 1000, 1000), 1, &rect); });
    sew.Contains(CPoint(0, 0));
    for (int i = 0; i < sew.GetSize(); ++i)
        UseSegment(sew.GetAt(i));

    using Cleanup = void (CSew::*)();
    for (Cleanup cleanup : {&CSew::AddSpecTransaction, &CSew::AddTFDSpecTransaction, &CSew::AddHusSpecTransaction,
                            &CSew::AddPhcSpecTransaction, &CSew::AddTFDSpecTransaction4, &CSew::SortCutworkSewSeg}) {
        CSew copy(sew);
        Asking([&] { (copy.*cleanup)(); });
        copy.GetStitchCount();
    }
    CSew moved(sew);
    moved.OffsetSewPoints(7, -3);
    moved.RotateSewPoints(30, 5, 5);
}

template <class T, class Same>
void RoundTrip(Medium medium, RecordForm form, const std::unique_ptr<T>& object, Same same) {
    const auto stored = StoreRecord(medium, form, *object);
    FUZZ_CHECK(stored.has_value());
    const auto back = ReadRecord<T>(medium, form, *stored);
    FUZZ_CHECK(back && same(*back, *object));
}

} // namespace

int FuzzStitchLists(const uint8_t* data, size_t size) {
    CFuzzInput input(data, size);
    const auto record = input.Choice<ListRecord>(kListRecordCount);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const auto version = stitchsettings::SewSegVersion(input.Byte());
    stitchsettings::Apply(version, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    const bool colors = ColorsKept(medium, version);

    if (record == ListRecord::SewSeg) {
        const auto seg = ReadRecord<CSewSeg>(medium, form, input.Rest());
        if (!seg)
            return 0;
        UseSegment(*seg);
        RoundTrip(medium, form, seg, [&](const CSewSeg& a, const CSewSeg& b) { return SameSegment(a, b, colors); });
        return 0;
    }

    const auto sew = ReadRecord<CSew>(medium, form, input.Rest());
    if (!sew)
        return 0;
    UseList(*sew);
    RoundTrip(medium, form, sew, [&](const CSew& a, const CSew& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i) {
            if (!SameSegment(a.GetAt(i), b.GetAt(i), colors))
                return false;
        }
        return true;
    });
    return 0;
}
