// The reader: round trips through every format, the old versions' defaults and conversions,
// and damaged or hostile files refused with an empty model.
#include "tracer/engine/file/tests/OutlineFixture.h"

#include <cmath>

namespace {

// Between them these formats reach every branch of AdjustRegionKindForFormat: 1 ends at kind 2, 2
// at kind 3, 6 at kind 4, 7 to 9 at kind 5, 10 at kind 8, and the later ones at kind 9.
const int kFormats[] = {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 21};

// The version decides which fields the reader expects in the records that follow, so each
// hand-written record must match the number given here. Against VersionThresholdOfFormat, 20000
// passes the threshold of format 2 (19999) but not that of format 4 (35000), while 90000 passes
// the thresholds of all the listed formats.
std::string Header(int version) {
    return "@VERSION " + std::to_string(version) + "\n@UNIT 11\n@COOD 2 0 0 24000 24000\n\n";
}

} // namespace

TEST_F(OutlineTest, OwnFormatReadsBackToTheSameNetwork) {
    // The area is built before the tree because the file holds the items in that order. A read
    // then gives out the same ids, which the byte comparison at the end depends on.
    BuildArea();
    BuildTree();
    // Only one of the three lines gets this kind, so the count of 1 further down shows that the
    // attribute came back, and on one line alone.
    a->lineSew.kind = TRACE_LINE_TRIPLE;
    // b has three points and so two segments, 0 and 1. The sewing starts a quarter of the way
    // along the last one, which checks a start that is neither the first segment nor a whole
    // point.
    b->startSegment = 1;
    b->startFraction = 0.25f;
    area->regionSew.directionAngle = 30;
    area->regionSew.motif1Use = 0;
    const std::string first = Path("first.vtm"), second = Path("second.vtm");
    ASSERT_EQ(Save(first, 18), 1);
    ASSERT_EQ(Load(first), 1);
    EXPECT_EQ(lastVersion, 90000);
    // One area and three lines. The hole is reached through its parent and is not an entry of the
    // step, and the count is not eight because the read replaces what the model held.
    EXPECT_EQ(LiveItems(), 4);
    // The junction at a's end holds a, b and c again, with their colours and attributes.
    std::vector<LineItem*> lines = VisibleLines();
    ASSERT_EQ(lines.size(), 3u);
    int triples = 0, linked = 0;
    for (LineItem* l : lines) {
        triples += l->lineSew.kind == TRACE_LINE_TRIPLE;
        // A line counts once if at least one of these three links is set, so a total of 3 means
        // that none of the lines came back loose from the junction.
        linked += l->startPrev != nullptr || l->startNext != nullptr || l->endNext != nullptr;
        EXPECT_EQ(l->colour, black);
    }
    EXPECT_EQ(triples, 1);
    EXPECT_EQ(linked, 3);
    ASSERT_EQ(Save(second, 18), 1);
    // The whole files are compared byte for byte, which also covers the fields that no check above
    // names, such as the sewing start, the stamp and the hole.
    EXPECT_EQ(Bytes(first), Bytes(second));
}

TEST_F(OutlineTest, EveryFormatReadsBackAndWritesTheSameFileAgain) {
    BuildArea();
    BuildTree();
    const std::string original = Path("original.vtm");
    ASSERT_EQ(Save(original, 18), 1);
    for (int format : kFormats) {
        // Each pass starts again from the format 18 file. Without this the model would still hold
        // what the previous, perhaps poorer, format had kept, and the losses would add up from
        // pass to pass.
        ASSERT_EQ(Load(original), 1);
        const std::string first = Path("a" + std::to_string(format) + ".vtm");
        const std::string second = Path("b" + std::to_string(format) + ".vtm");
        const std::string third = Path("c" + std::to_string(format) + ".vtm");
        ASSERT_EQ(Save(first, format), 1) << format;
        ASSERT_EQ(Load(first), 1) << format;
        EXPECT_EQ(lastVersion, OutlineVersionForFormat(format, 0));
        EXPECT_GE(VisibleLines().size(), 2u) << format;
        ASSERT_EQ(Save(second, format), 1) << format;
        // Below format 7 colours travel as basic colour numbers, which a user chart's threads
        // are not: their first read settles them.
        if (format >= 7)
            EXPECT_EQ(Text(first), Text(second)) << format;
        // The second file was written from a model already read in this format, so whatever the
        // format drops or converts is settled by now. From here on a read and a write must change
        // nothing, for the formats below 7 as well.
        ASSERT_EQ(Load(second), 1) << format;
        ASSERT_EQ(Save(third, format), 1) << format;
        EXPECT_EQ(Text(second), Text(third)) << format;
    }
}

// The area's corner lies on the origin, where a small rounding error would turn a coordinate
// negative.
TEST_F(OutlineTest, ZeroPointsOfOldFormatsReadBackAsZero) {
    AreaItem* corner = Area({{0.0f, 0.0f}, {300.0f, 0.0f}, {300.0f, 200.0f}, {0.0f, 200.0f}});
    Add({corner});
    const std::string path = Path("zero.vtm");
    ASSERT_EQ(Save(path, 10), 1);
    // Whole numbers in the old formats: their readers read integers.
    EXPECT_EQ(Text(path).find("0.000000 0.000000"), std::string::npos);
    ASSERT_EQ(Load(path), 1);
    ASSERT_EQ(LiveItems(), 1);
    const AreaItem* read = AsArea(model.CurrentStep().Entry(0).item);
    ASSERT_TRUE(read && read->points);
    for (const CFPoint& p : *read->points) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_GE(p.y, 0.0f);
    }
    // The outline must also begin at the same corner as before, not merely contain it.
    EXPECT_EQ((*read->points)[0].x, 0.0f);
    EXPECT_EQ((*read->points)[0].y, 0.0f);
}

TEST_F(OutlineTest, BrokenRecordsReadAsUnbrokenAndUnknownRecordsAreSkipped) {
    BuildTree();
    const std::string path = Path("plain.vtm");
    ASSERT_EQ(Save(path, 18), 1);
    std::string text = Text(path);
    // Every blank after the header may become a break; an unknown record goes between two.
    std::string broken;
    // Counts only the blanks past offset 60, because the tests to its left in the condition fail
    // first for all other characters. The third, sixth, ninth and so on become breaks.
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 60 && text[i] == ' ' && (++n % 3) == 0)
            broken += " \\ comment ignored\n";
        else
            broken += text[i];
    }
    // The inner search finds the first @BRANCH and the outer one starts a character later, so this
    // is the start of the second. The name holds no blank, so the breaks put in above cannot have
    // split it.
    const size_t second = broken.find("@BRANCH", broken.find("@BRANCH") + 1);
    broken.insert(second, "@FUTURE 1 2 3.5 words here\n");
    const std::string other = Path("broken.vtm");
    Put(other, broken);
    ASSERT_EQ(Load(other), 1);
    const std::string again = Path("again.vtm");
    ASSERT_EQ(Save(again, 18), 1);
    // The file written again must equal the text from before the breaks and the unknown record
    // went in, so neither has left a trace in the model.
    EXPECT_EQ(Text(again), text);
}

TEST_F(OutlineTest, Version20000ReadsBasicColourNumbersAndTheStandardSheet) {
    // Basic colour 5 is colour id 5 (ConvToSewID), thread 4 of the model.
    const std::string path = Path("v2.vtm");
    // Version 20000 has only the sewing fields of formats 1 and 2, so the region's part is 13
    // numbers, from the kind to the tile direction: 2 45 45 40 30 0 -1 75 75 0 0 0 0. The line's
    // own attributes and the four points follow.
    Put(path, Header(20000) + "@SYSENV 130 180 19 7 5 5.000000 0 0 200 0\n"
                              "@AREA 10001000 -1 -1 -1 -1 0 0 -9900 -9900 1.000000 1.000000 -9900 -9900 -9800 -9800 4 -1"
                              " 2 45 45 40 30 0 -1 75 75 0 0 0 0 1 0 2 20 0 4 0 0 100 0 100 100 0 100\n");
    SysenvRecord sys;
    ASSERT_EQ(Load(path, &sys), 1);
    // The record goes straight from the sheet 130 180 to the page colour 19, with no custom sides
    // between them, so 200 by 200 is what the reader supplies by itself.
    EXPECT_EQ(sys.customWidth, 200.0f);
    EXPECT_EQ(sys.customHeight, 200.0f);
    EXPECT_EQ(sys.customSheet, 0);
    EXPECT_EQ(sys.pageColorIndex, 19);
    ASSERT_EQ(LiveItems(), 1);
    const AreaItem* read = AsArea(model.CurrentStep().Entry(0).item);
    ASSERT_TRUE(read);
    // The record holds 4: the file's number is one below the one ConvToSewID takes, and the item's
    // colour is one below the id it returns.
    EXPECT_EQ(read->regionColour, int(program.colours.ConvToSewID(5)) - 1);
    EXPECT_EQ(read->lineColour, -1);
    // Base points of versions up to 56000 sit at the frame's centre.
    EXPECT_EQ(read->regionSew.cCircleCenterX, 150);
    // The file keeps frame coordinates less 10000, so the frame from -9900 to -9800 runs from 100
    // to 200 and its middle is 150. The centre fields belong to format 10, above 56000, and are
    // therefore not in this record.
    EXPECT_EQ(read->regionSew.radialCenterY, 150);
}

TEST_F(OutlineTest, Version70000TurnsTheSheetsItStoredTurned) {
    const std::string path = Path("v11.vtm");
    Put(path, Header(70000) + "@SYSENV 180 130 200 200 0 19 7 5 5.000000 0 0 200 0\n");
    SysenvRecord sys;
    ASSERT_EQ(Load(path, &sys), 1);
    // The file gives 180 by 130, wider than high. The reader swaps the sides and records the turn
    // in a flag, which this version's record does not carry.
    EXPECT_EQ(sys.sheetWidth, 130);
    EXPECT_EQ(sys.sheetHeight, 180);
    EXPECT_EQ(sys.sheetRotated, 1);
    // Multi-sheet pages of those versions set their flag.
    Put(path, Header(70000) + "@SYSENV 300 200 200 200 0 19 7 5 5.000000 0 0 200 0\n");
    // Load assigns the whole settings record, so nothing of the turned sheet read above lingers in
    // sys. The flag checked next has to follow from the size 300 by 200.
    ASSERT_EQ(Load(path, &sys), 1);
    EXPECT_EQ(sys.multiSheet, 1);
}

TEST_F(OutlineTest, DamagedFilesAreRefusedWithAnEmptyModel) {
    BuildTree();
    const std::string ok = Path("ok.vtm");
    ASSERT_EQ(Save(ok, 18), 1);
    // Some cases keep this text up to its first @BRANCH and put one altered record after it, so
    // that everything before the damage is as the writer made it.
    const std::string good = Text(ok);
    // The scaled cases hold small points that grow too large only when the scale is applied: in
    // the area case, points 100 apart at a scale of 50000 end up 5,000,000 apart, which cannot fit
    // within plus or minus kOutlineCoordLimit.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"pattern point 1025", Header(90000) + "@TILE 750 10001000 1\n@TILELINE 1001 2 0 0 1025 0\n"},
        {"piece outside its pattern", Header(90000) + "@TILE 750 10001000 1\n@TILELINE 1002 1 0 0\n"},
        {"huge point count", Header(90000) + "@MOTIF 500 0 2000000000 1 1\n"},
        {"motif index far out", Header(90000) + "@MOTIF 500 2000000000 1 1 1\n"},
        {"colour index outside the table",
         good.substr(0, good.find("@BRANCH")) + "@BRANCH 10001000 -1 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 1.0 1.0"
                                                " 0 0 1 1 0 0.0 7 1 0 2 20 0 0 0 0 2 0.0 0.0 1.0 1.0\n"},
        {"sewing start beyond the points",
         good.substr(0, good.find("@BRANCH")) + "@BRANCH 10001000 -1 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 1.0 1.0"
                                                " 0 0 1 1 5 0.0 -1 1 0 2 20 0 0 0 0 2 0.0 0.0 1.0 1.0\n"},
        {"link kind 4",
         good.substr(0, good.find("@BRANCH")) + "@BRANCH 10001000 -1 -1 -1 -1 -1 -1 -1 -1 4 0 0 0 1.0 1.0"
                                                " 0 0 1 1 0 0.0 -1 1 0 2 20 0 0 0 0 2 0.0 0.0 1.0 1.0\n"},
        {"not a number for a real", Header(90000) + "@SYSENV 0 130 180 0 200 200 0 19 7 5 nan 0 0 200 0\n"},
        // Scales that carry the points beyond the file's coordinates: written again, no reader takes them.
        {"tree scaled beyond the coordinates",
         Header(10000) + "@TREE 10004000 -1 -1 -1 -1 -9005.0 1.0 0 0 250 0 0 0 250 0 -1 0\n"
                         "@BNODE 4001 -1 0 0 1 0 2 20 0 0 1 4002 0 0\n"
                         "@BNODE 4002 4001 250 0 1 0 2 20 0 2 0 0 250 0 0\n"},
        {"line scaled beyond the coordinates",
         Header(91000) + "@BRANCH 10001000 -1 -1 -1 -1 -1 -1 -1 -1 0 0 0 0 90000.0 1.0 0 0 10 10 0 0.0 -1 1 0 2 20"
                         " 0 0 0 0 2 0.0 0.0 100.0 10.0\n"},
        {"seed point at the int limit",
         Header(10000) + "@AREA 10001000 -1 -1 -1 -1 0 0 2147483647 0 1.0 1.0 0 0 100 100 19 15 0 45 45 40 30 0 1 0"
                         " 2 20 0 3 0 0 100 0 100 100\n"},
        // Each line of the tree fits, but the tree's lines are merged where two meet: the merged
        // line's points would be written 1,499,985 from its frame.
        {"tree merged beyond the coordinates",
         Header(50000) + "@TREE 10004000 -1 -1 -1 -1 1.5 1.0 -900000 0 900000 0 -900000 0 900000 0 -1 0\n"
                         "@BNODE 4001 -1 0 0 1 0 2 20 0 0 1 4002 0 0\n"
                         "@BNODE 4002 4001 0 0 1 0 2 20 0 2 0 0 10 0 1 4003 0 0\n"
                         "@BNODE 4003 4002 0 0 1 0 2 20 0 2 10 0 600000 0 1 4004 0 0\n"
                         "@BNODE 4004 4003 0 0 1 0 2 20 0 2 600000 0 1000000 0 0\n"},
        {"area scaled beyond the coordinates",
         Header(10000) + "@AREA 10001000 -1 -1 -1 -1 0 0 0 0 50000.0 1.0 0 0 100 100 19 15 0 45 45 40 30 0 1 0"
                         " 2 20 0 3 0 0 100 0 100 100\n"},
    };
    for (const Case& c : cases) {
        // The model is filled before each damaged file. Otherwise the checks for an empty model
        // would pass even if a refused read left the old design standing.
        ASSERT_EQ(Load(ok), 1);
        ASSERT_GT(LiveItems(), 0);
        const std::string path = Path("bad.vtm");
        Put(path, c.bytes);
        EXPECT_EQ(Load(path), 0) << c.what;
        EXPECT_EQ(LiveItems(), 0) << c.what;
        // Ids are checked apart from the step because an item can hold one without being an entry
        // there, as a sub-area does.
        EXPECT_EQ(IdsInUse(), 0) << c.what;
        EXPECT_EQ(model.m_colors.GetSize(), 0) << c.what;
    }
}

TEST_F(OutlineTest, HostileLinksAreRefused) {
    std::string areaTemplate;
    {
        // One area is saved to borrow the tail of its record, so the cases below can set the links
        // freely without spelling out the long list of sewing fields.
        AreaItem* one = Area({{0.0f, 0.0f}, {10.0f, 0.0f}, {10.0f, 10.0f}});
        Add({one});
        const std::string path = Path("template.vtm");
        ASSERT_EQ(Save(path, 18), 1);
        std::string text = Text(path);
        // The writer breaks long records with a backslash at the line end. The breaks are taken
        // out so that the record can be cut at the next line end.
        for (size_t i; (i = text.find("\\\n")) != std::string::npos;)
            text.erase(i, 2);
        const size_t at = text.find("@AREA");
        std::string record = text.substr(at, text.find('\n', at) - at + 1);
        // Drop "@AREA" and the five numbers.
        std::istringstream in(record);
        std::string w;
        // Six words are skipped: the record's name and its own, next, previous, child and parent
        // numbers. The rest keeps its leading blank, which is why AreaRecord adds none before the
        // template.
        for (int i = 0; i < 6; ++i)
            in >> w;
        std::getline(in, areaTemplate);
        // Reading a path with no file must fail, and the template's area is not meant to outlive
        // the refused read.
        ASSERT_EQ(Load(Path("missing.vtm")), 0);
    }
    // An item's number is its id times 1000, with 10,000,000 added when it is an entry of the
    // design: 10005000 is item 5 in the design, while 7000 is item 7 held only as a sub-area.
    auto AreaRecord = [&](int own, int next, int prev, int child, int parent) {
        return "@AREA " + std::to_string(own) + " " + std::to_string(next) + " " + std::to_string(prev) + " " +
               std::to_string(child) + " " + std::to_string(parent) + areaTemplate + "\n";
    };
    // The template was saved in format 18, whose version is 90000. The header must name the same
    // version, or the reader would expect a different set of fields in the area record.
    const std::string head = Header(90000) + "@SYSENV 0 130 180 0 200 200 0 19 7 5 5.000000 0 0 200 0\n";
    // Writes a line record that is sound apart from its links. The two fixed -1 mean no child and
    // no parent, and kinds is put in as it stands, as four numbers, one for each junction link
    // before it.
    auto branch = [](int own, int next, int prev, int sp, int sn, int ep, int en, const char* kinds) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "@BRANCH %d %d %d -1 -1 %d %d %d %d %s 1.0 1.0 0 0 10 10 0 0.0 -1 1 0 2 20 0 0 0 0 2 0.0 0.0 "
                      "10.0 10.0\n",
                      own, next, prev, sp, sn, ep, en, kinds);
        return std::string(text);
    };
    struct Case {
        const char* what;
        std::string body;
    } cases[] = {
        // A next list running round: 1 -> 2 -> 1.
        {"next cycle", branch(10001000, 2000, 2000, -1, -1, -1, -1, "0 0 0 0") +
                           branch(10002000, 1000, 1000, -1, -1, -1, -1, "0 0 0 0")},
        // A junction link stored on one side only.
        {"one-sided junction", branch(10001000, -1, -1, -1, -1, -1, -1, "0 0 0 0") +
                                   branch(10002000, -1, -1, 10001000, -1, -1, -1, "1 0 0 0") +
                                   branch(10003000, -1, -1, 10001000, -1, -1, -1, "1 0 0 0")},
        // Tree links forming a cycle of two lines.
        {"tree link cycle", branch(10001000, -1, -1, -1, -1, -1, 10002000, "0 0 0 0") +
                                branch(10002000, -1, -1, 10001000, 10001000, -1, -1, "1 1 0 0")},
        // A junction link to an area.
        {"junction to an area", AreaRecord(10005000, -1, -1, -1, -1) + branch(10001000, -1, -1, 10005000, -1, -1, -1, "1 0 0 0")},
        // A sub-area with a sub-area of its own.
        {"deep child list", AreaRecord(7000, -1, -1, 8000, -1) + AreaRecord(8000, -1, -1, -1, 7000) +
                                AreaRecord(10009000, -1, -1, 7000, -1)},
        // An area that is both in the design and another's sub-area.
        {"child at the top", AreaRecord(10007000, -1, -1, -1, -1) + AreaRecord(10009000, -1, -1, 7000, -1)},
    };
    for (const Case& c : cases) {
        const std::string path = Path("hostile.vtm");
        Put(path, head + c.body);
        // The first record of a case can be well formed by itself, and the contradiction shows
        // only against a later one. The refusal must therefore also give up the items already
        // made, which the two counts below check.
        EXPECT_EQ(Load(path), 0) << c.what;
        EXPECT_EQ(LiveItems(), 0) << c.what;
        EXPECT_EQ(IdsInUse(), 0) << c.what;
    }
}

TEST_F(OutlineTest, EveryTruncationOfSmallFilesIsRefusedOrReadCleanly) {
    BuildArea();
    BuildTree();
    for (int format : {1, 10, 18}) {
        const std::string path = Path("full.vtm");
        ASSERT_EQ(Save(path, format), 1);
        const std::string bytes = Bytes(path);
        const std::string cut = Path("cut.vtm");
        // Starts with the empty file and goes on in steps of 7 bytes, so the cuts fall within
        // names, numbers and line ends alike. The full length is never among them.
        for (size_t n = 0; n < bytes.size(); n += 7) {
            Put(cut, bytes.substr(0, n));
            const int r = Load(cut);
            // A cut between two records can leave a shorter file that is still sound, so success
            // is allowed. Only a refused read has to leave nothing behind.
            if (!r) {
                EXPECT_EQ(LiveItems(), 0) << format << " " << n;
                EXPECT_EQ(IdsInUse(), 0) << format << " " << n;
            }
        }
        // Shows that the cut files have not spoiled later reads, and also refills the model, since
        // the next format saves whatever it holds at that point.
        ASSERT_EQ(Load(path), 1);
    }
}

TEST_F(OutlineTest, ImportAddsTheLinesAsOneStepAndSkipsTheAreas) {
    BuildTree();
    BuildArea();
    const std::string path = Path("import.vtm");
    ASSERT_EQ(Save(path, 18), 1);
    const int before = LiveItems();
    // Taken before the import, so that the three new lines can be shown to make a single step to
    // undo rather than one each.
    const int steps = model.StepsBack();
    int version = 0;
    ASSERT_EQ(ImportDesignFile(path.c_str(), model, version, program.colours), 1);
    // Unlike a read, an import keeps what is there: four items become seven, as the file's three
    // lines are added and its area is left out.
    EXPECT_EQ(LiveItems(), before + 3);
    EXPECT_EQ(model.StepsBack(), steps + 1);
}

TEST_F(OutlineTest, ColoursHeldNowhereAreRegisteredAndThePaletteRebuilt) {
    const std::string path = Path("colour.vtm");
    Put(path, Header(90000) + "@SYSENV 0 130 180 0 200 200 0 19 7 5 5.000000 0 0 200 0\n"
                              "@COLOR 0 X99 255 0 Bright_Red Rayon *\n");
    CColData copy;
    copy.Copy(&program.colours);
    const UINT before = copy.GetNextID();
    SysenvRecord sys;
    int version = 0;
    // Called directly because the fixture's Load would hand over the program's own colours. Here
    // the new thread must be registered in the copy and nowhere else.
    ASSERT_EQ(OpenDesignFile(path.c_str(), model, version, sys, copy), 1);
    EXPECT_EQ(copy.GetNextID(), before + 1);
    EXPECT_EQ(program.colours.GetNextID(), before) << "the program's database is not touched";
}

// Sub-areas of ids from 10000 on would read back as design items under other items' numbers:
// such designs are numbered afresh in the file, sub-areas first.
TEST_F(OutlineTest, DesignsBeyond9999ItemsKeepTheirSubAreas) {
    for (int i = 0; i < 10000; ++i) {
        LineItem* l = Line({{1000.0f + float(i % 100) * 10.0f, 1000.0f + float(i / 100) * 10.0f},
                            {1005.0f + float(i % 100) * 10.0f, 1000.0f + float(i / 100) * 10.0f}});
        Add({l});
    }
    BuildArea();
    // The case depends on this: an id of 10000 times 1000 is 10,000,000, the very amount that
    // marks an entry of the design, so the hole's number would no longer look like a sub-area's.
    ASSERT_GE(hole->id, 10000);
    const std::string path = Path("many.vtm");
    ASSERT_EQ(Save(path, 18), 1);
    ASSERT_EQ(Load(path), 1);
    int areas = 0, withHole = 0, lines = 0;
    for (int i = 0; i < model.CurrentStep().GetCount(); ++i) {
        TraceItem* item = model.CurrentStep().Entry(i).item;
        if (AreaItem* a = AsArea(item)) {
            ++areas;
            // Both directions are checked, since a hole that is found but does not point back to
            // its area would be only half linked.
            withHole += a->child != nullptr && a->child->parent == a;
        } else if (AsLine(item)) {
            ++lines;
        }
    }
    EXPECT_EQ(areas, 1);
    EXPECT_EQ(withHole, 1);
    EXPECT_EQ(lines, 10000);
}

// A tree whose merged lines stay within the coordinates reads, and what is written of it reads back.
TEST_F(OutlineTest, ATreeMergedWithinTheCoordinatesReadsAndWritesBack) {
    const std::string path = Path("tree.vtm"), again = Path("again.vtm");
    // Shaped like the refused tree that was merged beyond the coordinates, but with scale 1.0 and
    // a shorter last line. The merged line runs from 10 to 900000, a length of 899,990 against
    // 1,499,985 there.
    Put(path, Header(50000) + "@TREE 10004000 -1 -1 -1 -1 1.0 1.0 -400000 0 400000 0 -400000 0 400000 0 -1 0\n"
                              "@BNODE 4001 -1 0 0 1 0 2 20 0 0 1 4002 0 0\n"
                              "@BNODE 4002 4001 0 0 1 0 2 20 0 2 0 0 10 0 1 4003 0 0\n"
                              "@BNODE 4003 4002 0 0 1 0 2 20 0 2 10 0 500000 0 1 4004 0 0\n"
                              "@BNODE 4004 4003 0 0 1 0 2 20 0 2 500000 0 900000 0 0\n");
    ASSERT_EQ(Load(path), 1);
    EXPECT_EQ(LiveItems(), 2); // the last two lines merged
    ASSERT_EQ(Save(again, 18), 1);
    EXPECT_EQ(Load(again), 1);
}

// A tree node of one point that is merged with the node after it: the sewing start it had, at its
// point, is the merged line's end, held as the end of its last segment, which the file takes back.
TEST_F(OutlineTest, AOnePointNodeMergedKeepsItsSewingStartWithinTheLine) {
    const std::string path = Path("tree.vtm"), again = Path("again.vtm");
    Put(path, Header(10000) + "@TREE 10004000 -1 -1 -1 -1 1.0 1.0 0 0 200 0 0 0 200 0 -1 0\n"
                              "@BNODE 4001 -1 0 0 1 0 2 20 0 0 1 4002 0 0\n"
                              "@BNODE 4002 4001 0 0 1 0 2 20 0 1 200 0 0\n"
                              "@BNODE 4002 4001 0 0 1 0 2 20 0 2 0 0 100 0 0\n"
                              "@BNODE 4004 4002 0 0 1 0 2 20 0 2 100 0 100 100 0\n");
    ASSERT_EQ(Load(path), 1);
    for (LineItem* line : VisibleLines()) {
        const int segments = int(line->PointCount()) - 1;
        // A line of three points has segments 0 and 1, so a start at its very end must be held as
        // segment 1, not 2. A line of a single point has no segment, and only 0 is valid for it.
        EXPECT_TRUE(line->startSegment < segments || (segments == 0 && line->startSegment == 0));
    }
    ASSERT_EQ(Save(again, 18), 1);
    EXPECT_EQ(Load(again), 1);
}

// The custom sheet's sides are whole millimetres within what the program takes; one beyond is
// held at the end of that range and written back as read, whatever the file gave.
TEST_F(OutlineTest, CustomSheetSidesAreReadAsWholeMillimetresWithinTheirRange) {
    // The sides are put into the record as text, so values at both ends of the int range reach the
    // reader unchanged. CustomSheetSide then gives 0 for -5 and 1000 for 1500.
    const struct Case {
        const char* sides;
        float width, height;
    } cases[] = {
        {"400 250", 400.0f, 250.0f},
        {"2147483520 2147483647", 1000.0f, 1000.0f},
        {"-5 1500", 0.0f, 1000.0f},
        {"-2147483648 0", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sides);
        const std::string path = Path("sheet.vtm"), again = Path("sheet2.vtm");
        Put(path, Header(90000) + "@SYSENV 0 130 180 0 " + c.sides + " 1 19 7 5 5.000000 0 0 200 0\n");
        SysenvRecord sys;
        ASSERT_EQ(Load(path, &sys), 1);
        EXPECT_EQ(sys.customWidth, c.width);
        EXPECT_EQ(sys.customHeight, c.height);
        // The writer takes the sides as real numbers and truncates them, a different path from the
        // reader's whole numbers. Both must agree at 0 and 1000, or a value held at the limit
        // would shift on the next save.
        ASSERT_EQ(Save(again, 18, sys), 1);
        SysenvRecord back;
        ASSERT_EQ(Load(again, &back), 1);
        EXPECT_EQ(back.customWidth, c.width);
        EXPECT_EQ(back.customHeight, c.height);
    }
    // A setting of the program beyond its range (or none) is written within it.
    SysenvRecord odd;
    // Three thousand million is beyond the int range, where converting a float is undefined, so it
    // has to be compared with the limit before it is converted.
    odd.customWidth = 3.0e9f;
    // A comparison with NaN is false, so the test for a side greater than 0 fails and the side is
    // written as 0.
    odd.customHeight = std::nanf("");
    const std::string path = Path("odd.vtm");
    ASSERT_EQ(Save(path, 18, odd), 1);
    SysenvRecord back;
    ASSERT_EQ(Load(path, &back), 1);
    EXPECT_EQ(back.customWidth, 1000.0f);
    EXPECT_EQ(back.customHeight, 0.0f);
}
