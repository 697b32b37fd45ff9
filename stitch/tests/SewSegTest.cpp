#include "StitchSupport.h"

#include "stitch/model/Sew.h"

#include "platform/core/base/Exceptions.h"

#include <iterator>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

class SewSegArchive : public ::testing::Test {
protected:
    // Archives on the medium carrying the form the test sets.
    ArchiveBytes IO(Medium medium) const { return WithForms(medium, form); }
    CSewSeg::SerialForm form;
};

} // namespace

TEST(SewSeg, DefaultsAndSharingUntilTheFirstChange) {
    const CSewSeg fresh;
    EXPECT_EQ(fresh.GetType(), SewSegStitch);
    EXPECT_EQ(fresh.GetColor(), 20u);
    EXPECT_EQ(fresh.GetCut(), 1);
    EXPECT_EQ(fresh.GetPoints().GetSize(), 0);

    CSewSeg original = Seg(SewSegStitch, 5, {{0, 0}, {1, 1}});
    CSewSeg copy(original), assigned;
    assigned = original;
    EXPECT_EQ(copy.GetRep(), original.GetRep());
    EXPECT_EQ(assigned.GetRep(), original.GetRep());

    using Change = void (*)(CSewSeg&);
    const Change changes[] = {
        [](CSewSeg& s) { s.SetColor(9); },
        [](CSewSeg& s) { s.SetType(SewSegFeed); },
        [](CSewSeg& s) { s.SetCut(0); },
        [](CSewSeg& s) { s.SetPoints(Pts({{7, 7}})); },
    };
    for (Change change : changes) {
        CSewSeg changed(original);
        change(changed);
        EXPECT_NE(changed.GetRep(), original.GetRep());
        EXPECT_EQ(original.GetType(), SewSegStitch);
        EXPECT_EQ(original.GetColor(), 5u);
        EXPECT_EQ(original.GetCut(), 1);
        EXPECT_EQ(original.GetPoints(), Pts({{0, 0}, {1, 1}}));
    }
}

TEST(SewSeg, EntryAndExitByKind) {
    const CPoints six = Pts({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    const struct {
        SewSegType type;
        int entry, exit;
    } cases[] = {{SewSegStitch, 0, 5}, {SewSegFeed, 0, 5},    {SewSegSatin11, 0, 4},
                 {SewSegSatin12, 0, 5}, {SewSegSatin21, 1, 4}, {SewSegSatin22, 1, 5}};
    for (const auto& c : cases) {
        const CSewSeg seg(c.type, 1, six, 1);
        EXPECT_EQ(seg.GetStartPoint(), CPoint(c.entry, c.entry)) << c.type;
        EXPECT_EQ(seg.GetEndPoint(), CPoint(c.exit, c.exit)) << c.type;
    }
    EXPECT_THROW(CSewSeg().GetStartPoint(), CInvalidArgException);
}

// Segments made together with their representation and points, in a room or on their own, hold
// what they were given, and each part lives as long as something refers to it: the copies, the
// point lists taken out and the segments changed afterwards outlive the segment and the room, and a
// segment let go of with parts of its own and parts made apart gives each back where it came from.
TEST(SewSeg, SegmentsMadeTogetherLiveApart) {
    std::vector<CSewSeg> copies;
    std::vector<CPoints> lists;
    std::vector<std::unique_ptr<CSewSeg>> kept;
    // Lengths about the points held in the representation itself, and none.
    const int lengths[] = {0, 1, 2, 13, 14, 15, 200};
    {
        CJointRoom room;
        for (int round = 0; round < 30; ++round) {
            for (const int n : lengths) {
                const CPoints line = Line(n, round);
                std::vector<CPoint> given(static_cast<size_t>(n));
                for (int i = 0; i < n; ++i)
                    line.GetAt(i, &given[size_t(i)]);
                CJointRoom* where = round % 3 == 0 ? nullptr : &room;
                auto seg = CSewSeg::MakeJoint(where, SewSegFeed, UINT(round), given.data(), n, round % 2);
                EXPECT_EQ(seg->GetType(), SewSegFeed);
                EXPECT_EQ(seg->GetColor(), UINT(round));
                EXPECT_EQ(seg->GetCut(), round % 2);
                EXPECT_EQ(seg->GetPoints(), line) << n;
                switch (round % 4) {
                case 0:
                    copies.push_back(*seg);
                    break;
                case 1:
                    lists.push_back(seg->GetPoints());
                    break;
                case 2:
                    seg->SetColor(99); // a representation of its own
                    kept.push_back(std::move(seg));
                    break;
                default:
                    if (n % 2)
                        seg->SetPoints(Line(n, round)); // the same points in a list of its own
                    kept.push_back(std::move(seg));
                    break;
                }
            }
        }
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        const int n = lengths[i % std::size(lengths)], round = int(i / std::size(lengths)) * 4;
        EXPECT_EQ(copies[i].GetPoints(), Line(n, round)) << i;
        EXPECT_EQ(copies[i].GetColor(), UINT(round));
    }
    for (size_t i = 0; i < lists.size(); ++i)
        EXPECT_EQ(lists[i], Line(lengths[i % std::size(lengths)], int(i / std::size(lengths)) * 4 + 1)) << i;
    // Changing what was made together leaves the copies sharing it as they were.
    for (auto& seg : kept) {
        CSewSeg before(*seg);
        CPoints points = seg->GetPoints();
        points.Add(1, 1);
        seg->SetPoints(points);
        EXPECT_EQ(before.GetPoints().GetSize() + 1, seg->GetPoints().GetSize());
    }
    // The last parts go on another thread.
    std::thread([&] { kept.clear(); }).join();
    copies.clear();
    lists.clear();

    DWORD* words = nullptr;
    EXPECT_THROW(CSewSeg::MakeJoint(nullptr, SewSegStitch, 1, -1, 1, &words), CInvalidArgException);
    EXPECT_THROW(CSewSeg::MakeJoint(nullptr, SewSegStitch, 1, nullptr, 2, 1), CInvalidArgException);
}

// A list let go of whole, or emptied, gives the parts of its segments back a block at a time:
// runs of segments from one block of a room, from the next ones, from blocks of their own and
// the joins the list put between them, some still shared by copies or by their point lists, some
// with a representation of their own. What is shared outlives the list (the sanitizers would
// catch a part given back twice or read after it went).
TEST(SewSeg, AListLetGoOfGivesEachPartBackOnce) {
    for (const bool emptied : {false, true}) {
        std::vector<std::pair<CSewSeg, int>> copies;
        std::vector<std::pair<CPoints, int>> lists;
        auto list = std::make_unique<CSew>();
        {
            CJointRoom room;
            for (int i = 0; i < 600; ++i) { // more segments than the room's blocks hold
                const CPoints line = Line(2 + i % 20, i);
                std::vector<CPoint> given(size_t(line.GetSize()));
                for (int k = 0; k < line.GetSize(); ++k)
                    line.GetAt(k, &given[size_t(k)]);
                auto seg = CSewSeg::MakeJoint(i % 7 == 0 ? nullptr : &room, SewSegStitch, 1, given.data(),
                                              line.GetSize(), 1);
                if (i % 5 == 1)
                    copies.emplace_back(*seg, i);
                else if (i % 5 == 2)
                    lists.emplace_back(seg->GetPoints(), i);
                else if (i % 5 == 3)
                    seg->SetColor(2);
                list->Add(std::move(seg));
            }
        }
        if (emptied) {
            list->RemoveAll();
            EXPECT_EQ(list->GetSize(), 0);
        }
        list.reset();
        for (const auto& [copy, i] : copies)
            EXPECT_EQ(copy.GetPoints(), Line(2 + i % 20, i)) << i;
        for (const auto& [points, i] : lists)
            EXPECT_EQ(points, Line(2 + i % 20, i)) << i;
    }
}

TEST(SewSeg, DivideKeepsTheFirst65000PointsAndRepeatsTheJoin) {
    const struct {
        SewSegType type;
        int points;
        int restFirst; // old index the rest starts at; -1 when nothing is divided
    } cases[] = {{SewSegStitch, 65000, -1}, {SewSegStitch, 65001, 64999}, {SewSegFeed, 65001, 64999},
                 {SewSegSatin12, 65001, 64998}, {SewSegSatin21, 65002, 64998}};
    for (const auto& c : cases) {
        CSewSeg seg(c.type, 7, Line(c.points), 0);
        auto rest = seg.Divide();
        if (c.restFirst < 0) {
            EXPECT_EQ(rest, nullptr);
            EXPECT_EQ(seg.GetPoints().GetSize(), c.points);
            continue;
        }
        ASSERT_NE(rest, nullptr);
        EXPECT_EQ(seg.GetPoints(), Line(65000));
        EXPECT_EQ(rest->GetPoints(), Line(c.points - c.restFirst, c.restFirst)) << c.type;
        EXPECT_EQ(rest->GetType(), c.type);
        EXPECT_EQ(rest->GetColor(), 7u);
        EXPECT_EQ(rest->GetCut(), 0);
    }
}

TEST(SewSeg, ContainsNeedleLinesAndSatinColumns) {
    const CSewSeg stitches = Seg(SewSegStitch, 1, {{0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(stitches.Contains(CPoint(5, 1)), 1);
    EXPECT_EQ(stitches.Contains(CPoint(11, 5)), 1);
    EXPECT_EQ(stitches.Contains(CPoint(5, 3)), 0);

    const CSewSeg feed = Seg(SewSegFeed, 1, {{0, 0}, {10, 0}});
    EXPECT_EQ(feed.Contains(CPoint(0, 0)), 0);
    EXPECT_EQ(feed.Contains(CPoint(5, 0)), 0);

    // Five points close with the triangle p2, p4, p4, p3.
    const CSewSeg satin = Seg(SewSegSatin12, 1, {{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 5}});
    EXPECT_EQ(satin.Contains(CPoint(5, 5)), 1);
    EXPECT_EQ(satin.Contains(CPoint(14, 5)), 1);
    EXPECT_EQ(satin.Contains(CPoint(19, 1)), 0);
    EXPECT_EQ(satin.Contains(CPoint(25, 5)), 0);
}

TEST_F(SewSegArchive, RecordIsTypeColourAndPoints) {
    const CEmbThreadColArray threads = ThreadList({300, 301});
    form.m_pEmbThreadColArray = const_cast<CEmbThreadColArray*>(&threads);
    CSewSeg seg = Seg(SewSegSatin21, 301, {{1, -2}, {3, 4}}, 0);
    const Bytes expected = Words({4, 1, 2, 1, -2, 3, 4});
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const ArchiveBytes io = IO(medium);
        EXPECT_EQ(io.StoreObject(seg), expected);
        CSewSeg loaded = Seg(SewSegStitch, 9, {{8, 8}}, 0);
        io.LoadObject(loaded, expected);
        EXPECT_EQ(loaded.GetType(), SewSegSatin21);
        EXPECT_EQ(loaded.GetColor(), 301u);
        EXPECT_EQ(loaded.GetPoints(), seg.GetPoints());
        EXPECT_EQ(loaded.GetCut(), 0); // the cut flag is not stored
        EXPECT_EQ(io.RoundTrip(seg).GetCut(), 1);
    }
}

TEST_F(SewSegArchive, ColourFormByVersionAndMedium) {
    InstalledColors colors;
    ASSERT_TRUE(colors.Loaded());
    const CEmbThreadColArray threads = ThreadList({300, 109, 170});
    form.m_pColData = colors.Get();
    form.m_pEmbThreadColArray = const_cast<CEmbThreadColArray*>(&threads);
    const struct {
        int version;
        Medium medium;
        UINT id;
        WORD stored;
        UINT loaded;
    } cases[] = {
        {3, Medium::Disk, 109, 1, 109},      // thread-list index
        {0, Medium::Disk, 170, 2, 170},      // every other version too
        {4, Medium::Memory, 170, 2, 170},    // memory files always use the thread list
        {1, Medium::Memory, 109, 1, 109},
        {4, Medium::Disk, 300, 300, 300},    // the id itself
        {1, Medium::Disk, 109, 5, 109},      // basic colour 5
        {2, Medium::Disk, 109, 5, 109},
        {1, Medium::Disk, 170, 32, 136},     // second-set colour 70 goes as the first-set 32
        {3, Medium::Disk, 103, 3, 103},      // "not defined" needs no thread: it reads back as itself
    };
    for (const auto& c : cases) {
        form.m_Version = SewSegFormatVersion(c.version);
        const ArchiveBytes io = IO(c.medium);
        CSewSeg seg = Seg(SewSegStitch, c.id, {});
        const Bytes bytes = io.StoreObject(seg);
        ASSERT_EQ(bytes, Words({0, c.stored, 0})) << c.version << " " << c.id;
        CSewSeg loaded;
        io.LoadObject(loaded, bytes);
        EXPECT_EQ(loaded.GetColor(), c.loaded) << c.version << " " << c.id;
    }

    // Second-set numbers written by older programs: version 2 reads them as the first-set
    // colour sewn instead.
    const struct {
        int version;
        WORD stored;
        UINT loaded;
    } older[] = {{1, 70, 170}, {2, 70, 136}, {2, 0xFFFF, 103}};
    for (const auto& c : older) {
        form.m_Version = SewSegFormatVersion(c.version);
        CSewSeg loaded;
        IO(Medium::Disk).LoadObject(loaded, Words({0, c.stored, 0}));
        EXPECT_EQ(loaded.GetColor(), c.loaded) << c.version << " " << c.stored;
    }
}

TEST_F(SewSegArchive, ColoursTheFormCannotCarryAreRefused) {
    const CEmbThreadColArray threads = ThreadList({300});
    form.m_pEmbThreadColArray = const_cast<CEmbThreadColArray*>(&threads);
    CSewSeg missing = Seg(SewSegStitch, 301, {});
    for (Medium medium : {Medium::Memory, Medium::Disk})
        EXPECT_THROW(IO(medium).StoreObject(missing), CArchiveException);

    form.m_Version = SewSegVersionColorID;
    CSewSeg wide = Seg(SewSegStitch, 70000, {});
    EXPECT_THROW(IO(Medium::Disk).StoreObject(wide), CArchiveException);

    // A stored index past the list reads back as "not defined".
    CSewSeg loaded;
    IO(Medium::Memory).LoadObject(loaded, Words({0, 5, 0}));
    EXPECT_EQ(loaded.GetColor(), 103u);

    // Without a database the basic forms fail cleanly.
    form.m_Version = SewSegVersionBasic;
    form.m_pColData = nullptr;
    EXPECT_THROW(IO(Medium::Disk).StoreObject(missing), CArchiveException);
}

TEST_F(SewSegArchive, TruncatedRecordRaisesAndMoreThanTheCountHoldsIsRefused) {
    CSewSeg loaded;
    EXPECT_THROW(IO(Medium::Disk).LoadObject(loaded, Words({0, 0, 2, 1, 1})), CArchiveException);

    form.m_Version = SewSegVersionColorID;
    CSewSeg longest(SewSegStitch, 1, Line(65535), 1), tooLong(SewSegStitch, 1, Line(65536), 1);
    EXPECT_EQ(IO(Medium::Disk).RoundTrip(longest).GetPoints(), Line(65535));
    EXPECT_THROW(IO(Medium::Disk).StoreObject(tooLong), CArchiveException);
}

// The form rides with the archive, not with the process: archives on two threads, one writing
// colour ids and one thread-list indexes, each write their own form in every record while the
// other runs.
TEST(SewSegSerialForm, ArchivesOnTwoThreadsWriteTheirOwnForms) {
    constexpr int kArchives = 40, kRecords = 100;
    const CEmbThreadColArray threads = ThreadList({300, 301});
    struct Run {
        SewSegFormatVersion version;
        int stored; // the colour word of colour 301
        std::vector<Bytes> written;
    } runs[] = {{SewSegVersionColorID, 301, {}}, {SewSegVersionThreadList, 1, {}}};
    std::latch start(2);
    std::vector<std::thread> workers;
    for (Run& run : runs) {
        workers.emplace_back([&threads, &start, &run] {
            const CSewSeg::SerialForm form{run.version, nullptr, const_cast<CEmbThreadColArray*>(&threads)};
            // Each thread its own segment: the share count is not for two threads.
            CSewSeg seg = Seg(SewSegStitch, 301, {{1, 2}});
            start.arrive_and_wait();
            for (int a = 0; a < kArchives; ++a) {
                run.written.push_back(WithForms(Medium::Disk, form).Store([&](CArchive& ar) {
                    for (int r = 0; r < kRecords; ++r)
                        seg.Serialize(ar);
                }));
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (const Run& run : runs) {
        Bytes expected;
        for (int r = 0; r < kRecords; ++r)
            expected = expected + Words({0, run.stored, 1, 1, 2});
        ASSERT_EQ(run.written.size(), size_t(kArchives));
        for (const Bytes& bytes : run.written)
            EXPECT_EQ(bytes, expected) << run.version;
    }
}
