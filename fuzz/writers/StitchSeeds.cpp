// Seeds of the stitch model: stitch lists and segments, sewing figures, patterns and what is kept
// beside the stitches, in the main format versions and on both media.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/StitchLayout.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/StitchSettings.h"

#include "stitch/patterns/FeatherPat.h"
#include "stitch/patterns/GradPat.h"
#include "stitch/model/Mask.h"
#include "stitch/model/Sew.h"
#include "stitch/model/SewFig.h"
#include "stitch/patterns/StampInfo.h"

#include <initializer_list>

namespace {

using namespace StitchLayout;

// Sets the coordinates alone. Curve flags and control points are left as CAnchorPoint constructs
// them, and a caller that wants a curve sets them afterwards, as SewFiguresSeeds does.
CAnchorPoints Anchors(std::initializer_list<CPoint> list) {
    CAnchorPoints anchors;
    for (CPoint p : list) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        anchors.Add(a);
    }
    return anchors;
}

// Anything but memory counts as a file, which keeps seed names apart when the same record is
// stored on both media.
std::string Suffix(Medium medium) { return medium == Medium::Memory ? "-memory" : "-file"; }

// The index counts from 0 and must lie within the thread list; this file uses the first two
// entries.
UINT ThreadId(int index) { return stitchsettings::ThreadList()[index].GetID(); }

} // namespace

// Stores a list of four joined segments, and one segment on its own, for each version. Three
// versions on file and one in memory, with two records each, make eight seeds.
SeedList StitchListsSeeds() {
    CSew sew;
    sew.Add(CSewSeg(SewSegStitch, ThreadId(0), Points({{0, 0}, {30, 0}, {30, 30}}), 1));
    sew.Add(CSewSeg(SewSegFeed, ThreadId(0), Points({{30, 30}, {200, 10}}), 1));
    sew.Add(CSewSeg(SewSegSatin12, ThreadId(1), Points({{200, 10}, {200, 40}, {210, 10}, {210, 40}}), 1));
    // A bare number in place of a thread id from the list, so the list also holds a colour that
    // was not looked up there.
    sew.Add(CSewSeg(SewSegStitch, 97, Points({{210, 40}, {-50, 60}}), 1)); // a cutwork needle

    SeedList seeds;
    const std::pair<SewSegFormatVersion, const char*> versions[] = {
        {SewSegVersionThreadList, "threads"}, {SewSegVersionBasic, "basic"}, {SewSegVersionColorID, "ids"}};
    for (const auto& [version, name] : versions) {
        for (Medium medium : {Medium::DesignFile, Medium::Memory}) {
            if (medium == Medium::Memory && version != SewSegVersionThreadList)
                continue; // memory files always name threads
            // The settings steer what StoreRecord writes, so they are switched before either
            // record of this pass is stored.
            stitchsettings::Apply(version, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
            // The version is copied under its own name because a structured binding can't be
            // captured by reference before C++20. The order of the four choices is the input's
            // layout and must match what the target reads.
            const auto choices = [&, version = version](ListRecord record, RecordForm form) {
                return std::vector<int>{int(record), int(form), int(medium), int(version)};
            };
            seeds.push_back({std::string("list-") + name + Suffix(medium),
                             Compose(choices(ListRecord::Sew, RecordForm::Own),
                                     StoreRecord(medium, RecordForm::Own, sew).value())});
            // Entry 2 is the satin segment, whose points jump from side to side, and it uses the
            // second thread.
            CSewSeg seg = sew.GetAt(2);
            seeds.push_back({std::string("segment-record-") + name + Suffix(medium),
                             Compose(choices(ListRecord::SewSeg, RecordForm::Object),
                                     StoreRecord(medium, RecordForm::Object, seg).value())});
        }
    }
    // Without this the colour id version of the last pass would stay in force for later writers.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    return seeds;
}

// Builds a run, a block and a feed that join end to end, then stores the whole figure and its
// block separately. Two versions on file and one in memory make six seeds.
SeedList SewFiguresSeeds() {
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, Anchors({{0, 0}, {50, 0}, {50, 50}}), ThreadId(0)));
    CAnchorPoints side1 = Anchors({{50, 50}, {150, 50}, {250, 80}});
    // The middle anchor of this side gets both control points, so the flags for both are set with
    // them; the outer two anchors stay plain.
    side1[1].m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    side1[1].m_ctrl1 = CCtrlPnt(120, 30);
    side1[1].m_ctrl2 = CCtrlPnt(180, 70);
    // The sides have three and two anchors on purpose of form: the record has to carry a separate
    // count for each.
    figure.Add(CSewFigSeg(SewFigBlock12, side1, Anchors({{50, 90}, {250, 120}}), ThreadId(1)));
    figure.Add(CSewFigSeg(SewFigFeed, Anchors({{250, 120}, {0, 300}}), ThreadId(1)));

    SeedList seeds;
    const std::pair<SewFigSegFormatVersion, const char*> versions[] = {{SewFigVersionAnchors, "anchors"},
                                                                       {SewFigVersionBasic, "points"}};
    for (const auto& [version, name] : versions) {
        for (Medium medium : {Medium::DesignFile, Medium::Memory}) {
            if (medium == Medium::Memory && version != SewFigVersionAnchors)
                continue; // memory files always carry anchors
            stitchsettings::Apply(SewSegVersionThreadList, version, TileVersionSized, StampVersionMirrors);
            const auto choices = [&, version = version](FigureRecord record, RecordForm form) {
                return std::vector<int>{int(record), int(form), int(medium), int(version)};
            };
            seeds.push_back({std::string("figure-") + name + Suffix(medium),
                             Compose(choices(FigureRecord::SewFig, RecordForm::Object),
                                     StoreRecord(medium, RecordForm::Object, figure).value())});
            // Segment 1 is the block, the one with two sides and a curve, so the single record
            // shows more than the run or the feed would.
            seeds.push_back({std::string("segment-") + name + Suffix(medium),
                             Compose(choices(FigureRecord::SewFigSeg, RecordForm::Own),
                                     StoreRecord(medium, RecordForm::Own, figure.GetAt(1)).value())});
        }
    }
    // The last pass stores the basic points version, so the anchors version is put back here.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    return seeds;
}

SeedList PatternsSeeds() {
    // Only a reference into the shared table; the piece, the tile and the table stored below are
    // copies of their own. The first pattern needs at least two pieces, since piece 1 is taken.
    const CTilePat& pattern = stitchsettings::PatternTable()[0];
    CPatData piece = pattern[1];
    CTilePat tile = pattern;
    CTilePatArray table = stitchsettings::PatternTable();
    // The stamp is given the address of the local tile, which is declared earlier and so outlives
    // it.
    CStampInfo stamp(&tile, 300, -200, 400, 250, 30);
    stamp.m_bHMirror = TRUE;
    CMask mask(-100, 200, 300, 250, 10, 20, 30, 40);
    CGradPat gradation;
    gradation.SetTypicalPattern(7);
    CFeatherPat feather(5);
    CFeatherPatArray feathers;
    CFeatherPat first(1);
    feathers.Add(first);
    feathers.Add(feather);

    SeedList seeds;
    // One row per pass. Tile and stamp versions change together, so the older forms of both are
    // covered by a single row.
    struct Version {
        TileFormatVersion tile;
        StampFormatVersion stamp;
        Medium medium;
        const char* name;
    };
    const Version versions[] = {{TileVersionSized, StampVersionMirrors, Medium::DesignFile, "-file"},
                                {TileVersionLinesOnly, StampVersionPlain, Medium::DesignFile, "-old-file"},
                                {TileVersionSized, StampVersionMirrors, Medium::Memory, "-memory"}};
    for (const Version& v : versions) {
        stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, v.tile, v.stamp);
        // A generic lambda, since the records have unrelated types. It reads the current row for
        // the medium and the choices, so these can't drift from the settings applied just above.
        auto add = [&](const char* name, PatternRecord record, RecordForm form, auto& object) {
            const SeedBytes bytes = StoreRecord(v.medium, form, object).value();
            seeds.push_back({std::string(name) + v.name,
                             Compose({int(record), int(form), int(v.medium), int(v.tile), int(v.stamp)}, bytes)});
        };
        add("patdata", PatternRecord::PatData, RecordForm::Own, piece);
        add("tile-record", PatternRecord::TilePat, RecordForm::Object, tile);
        add("tile-table", PatternRecord::TilePatTable, RecordForm::Own, table);
        add("stamp", PatternRecord::StampInfo, RecordForm::Own, stamp);
        // Just the first row passes this test, which keeps these four from being stored again
        // under other names. Three passes of four records plus these give 16 seeds.
        if (v.medium == Medium::DesignFile && v.tile == TileVersionSized) {
            // Forms the versions and media do not change.
            add("mask-record", PatternRecord::Mask, RecordForm::Object, mask);
            add("gradation", PatternRecord::GradPat, RecordForm::Own, gradation);
            add("feather", PatternRecord::FeatherPat, RecordForm::Own, feather);
            add("feather-table", PatternRecord::FeatherPatTable, RecordForm::Own, feathers);
        }
    }
    // The last row already uses these versions; the call keeps the end state the same if rows are
    // added or reordered.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    return seeds;
}
