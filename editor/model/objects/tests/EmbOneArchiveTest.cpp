#include "ObjectsSupport.h"

#include "platform/core/base/Exceptions.h"

#include <memory>
#include <vector>

namespace {

struct StoredSeg {
    int type;
    int color; // as the record holds it
    std::vector<CPoint> points;
};

class StitchArchiveTest : public HostTest {
protected:
    StitchArchiveTest() { host.m_Threads = {20, 30, 40}; }

    // The record of a stitch list: the count, then each segment (the first with its class).
    static Record& Stitches(Record& r, const std::vector<StoredSeg>& segments) {
        r.W(int(segments.size()));
        for (size_t i = 0; i < segments.size(); ++i) {
            if (i == 0)
                r.Ws({0xFFFF, 0, 7}).Raw(Bytes{'C', 'S', 'e', 'w', 'S', 'e', 'g'});
            else
                r.W(0x8001);
            r.Ws({segments[i].type, segments[i].color, int(segments[i].points.size())});
            for (const CPoint& p : segments[i].points)
                r.Ws({p.x, p.y});
        }
        return r;
    }

    // An object record: extent (0, 0)-(30, 0); a run, a feed and a run; two colour words.
    static Bytes HandBuilt(int storedColor1, int storedColor2) {
        Record r;
        r.Base(CRect(1, 2, 3, 4), CRect(1, 2, 3, 4)).W(1).Ws({0, 0, 30, 0, 0, 0, 0, 0});
        Stitches(r, {{0, storedColor1, {{0, 0}, {10, 0}}},
                     {1, storedColor1, {{10, 0}, {20, 0}}},
                     {0, storedColor1, {{20, 0}, {30, 0}}}});
        return r.W(2).I(storedColor1 << 16).I(2 | (storedColor2 << 16)).bytes();
    }

    Bytes Stored(CEmbOne& one, Medium medium) {
        return Store(medium, [&](CArchive& ar) { one.Serialize(ar); });
    }
    void LoadInto(CEmbOne& one, const Bytes& bytes, Medium medium) {
        Load(medium, bytes, [&](CArchive& ar) { one.Serialize(ar); });
    }
};

TEST_F(StitchArchiveTest, HandBuiltRecordsOfNewAndOldFiles) {
    const struct {
        const char* name;
        Medium medium;
        int version;
        int language;
        UINT color1, color2;
    } cases[] = {
        {"newer file: thread list indexes", Medium::Disk, 92, 0, 30, 40},
        {"memory file: thread list indexes whatever the version", Medium::Memory, 40, 0, 30, 40},
        {"version 40: basic colour numbers", Medium::Disk, 40, 0, 1001, 1002},
        {"version 10: basic colour numbers", Medium::Disk, 10, 1041, 1008, 1009},
        {"version 40, Japanese: numbers go through the basic colours first", Medium::Disk, 40, 1041, 1008, 1009},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.m_nLoadVersion = c.version;
        host.m_nLanguage = c.language;
        CEmbOne one;
        LoadInto(one, HandBuilt(1, 2), c.medium);
        // The run before the feed is part 0; the list starts part 1 at segment 2 and gives every
        // segment of a part the part's colour.
        const std::string c1 = std::to_string(c.color1), c2 = std::to_string(c.color2);
        EXPECT_EQ(Describe(one), c1 + ":(0,0 10,0) | " + c2 + ":(20,0 30,0)");
        EXPECT_EQ(one.GetColorList(), (CColorList{{0, c.color1}, {1, c.color2}}));
        EXPECT_EQ(one.GetScalable(), 1);
        EXPECT_EQ(*one.GetShapeRect(), CRect(0, 0, 30, 0));
        EXPECT_EQ(one.GetPointCount(), 4);
    }
}

TEST_F(StitchArchiveTest, RoundTripsKeepTheColourPartsAndDropFeeds) {
    const struct {
        const char* name;
        Medium medium;
        int version;
        int language;
        UINT red, blue; // the colours 20 and 30 after the trip
    } cases[] = {
        {"memory file", Medium::Memory, 92, 0, 20, 30},
        {"newer file", Medium::Disk, 92, 0, 20, 30},
        {"version 40", Medium::Disk, 40, 0, 1027, 1037},
        {"version 40, Japanese", Medium::Disk, 40, 1041, 1034, 1044},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.m_nSaveVersion = host.m_nLoadVersion = c.version;
        host.m_nLanguage = c.language;
        CEmbOne one = StitchObject(design,
                                   DataOf(SewOf({Seg(20, {{0, 0}, {10, 0}, {20, 0}}),
                                                 Seg(20, {{20, 0}, {30, 0}}), Seg(30, {{30, 0}, {30, 10}})})),
                                   0, Indexes({0, 1, 2}));
        ASSERT_TRUE(one.InsertFeedSegment(2, CPoint(5, 5)));
        one.Move(5, 5);

        CEmbOne loaded;
        LoadInto(loaded, Stored(one, c.medium), c.medium);
        const std::string r = std::to_string(c.red), b = std::to_string(c.blue);
        EXPECT_EQ(Describe(loaded),
                  r + ":(0,0 10,0) " + r + ":(5,5 20,0) | " + r + ":(20,0 30,0) | " + b + ":(30,0 30,10)");
        EXPECT_EQ(loaded.GetColorList(), (CColorList{{0, c.red}, {2, c.red}, {3, c.blue}}));
        EXPECT_EQ(loaded.GetScalable(), 0);
        EXPECT_TRUE(*loaded.GetTransform() == *one.GetTransform());
        EXPECT_EQ(*loaded.GetShapeRect(), CRect(5, 5, 35, 15));
        // Storing leaves the object as it was.
        EXPECT_EQ(one.GetColorList(), (CColorList{{0, 20}, {3, 20}, {4, 30}}));
    }
}

TEST_F(StitchArchiveTest, ColoursOutsideTheThreadList) {
    // "Not defined" goes as an index past the list and comes back as itself.
    CEmbOne undefined = StitchObject(design, DataOf(SewOf({Seg(103, {{0, 0}, {10, 0}})})), 1);
    CEmbOne loaded;
    LoadInto(loaded, Stored(undefined, Medium::Memory), Medium::Memory);
    EXPECT_EQ(Describe(loaded), "103:(0,0 10,0)");

    // Any other colour would be lost: the segments refuse to be stored.
    CEmbOne unknown = StitchObject(design, DataOf(SewOf({Seg(50, {{0, 0}, {10, 0}})})), 1);
    EXPECT_THROW(Stored(unknown, Medium::Memory), CArchiveException);
}

TEST_F(StitchArchiveTest, DamagedRecordsAreRefusedAndLeaveTheObjectAsItWas) {
    const Bytes good = HandBuilt(1, 2);
    CEmbOne target = StitchObject(design, DataOf(SewOf({Seg(40, {{1, 1}, {2, 2}})})), 0);
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        const Bytes cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(LoadInto(target, cut, Medium::Disk), CArchiveException);
        ASSERT_EQ(Describe(target), "40:(1,1 2,2)");
        ASSERT_EQ(target.GetScalable(), 0);
        ASSERT_EQ(*target.GetShapeRect(), CRect(1, 1, 2, 2));
    }

    Record noColors;
    noColors.Base(CRect(), CRect()).W(1).Ws({0, 0, 10, 0, 0, 0, 0, 0});
    Stitches(noColors, {{0, 0, {{0, 0}, {10, 0}}}}).W(0);
    EXPECT_THROW(LoadInto(target, noColors.bytes(), Medium::Disk), CArchiveException);
    EXPECT_EQ(Describe(target), "40:(1,1 2,2)");

    // Starts past the stitches or out of order break nothing: the parts follow the colour changes,
    // taking the list's colours in turn.
    Record wild;
    wild.Base(CRect(), CRect()).W(1).Ws({0, 0, 30, 0, 0, 0, 0, 0});
    Stitches(wild, {{0, 0, {{0, 0}, {10, 0}}}, {0, 1, {{10, 0}, {20, 0}}}, {0, 1, {{20, 0}, {30, 0}}}});
    wild.W(3).I(9).I(0 | (2 << 16)).I(0xFFFF | (1 << 16));
    CEmbOne loaded;
    LoadInto(loaded, wild.bytes(), Medium::Disk);
    EXPECT_EQ(Describe(loaded), "20:(0,0 10,0) | 40:(10,0 20,0) 40:(20,0 30,0)");
}

TEST_F(StitchArchiveTest, PartsBeyondAHalfWordOfSegmentsKeepTheirStarts) {
    CSew sew;
    for (int i = 0; i < 70000; ++i)
        sew.InsertAt(i, Seg(20, {{i % 100, 0}, {i % 100 + 1, 1}}));
    sew.InsertAt(sew.GetSize(), Seg(30, {{0, 5}, {9, 5}}));
    CEmbOne one = StitchObject(design, DataOf(sew), 1);
    ASSERT_EQ(one.GetColorList(), (CColorList{{0, 20}, {70000, 30}}));

    // What the undo steps save and give back.
    CSew all;
    one.GetAllStitches(all);
    const CColorList colors = one.GetColorList();
    one.SetSew(all, &colors);
    EXPECT_EQ(one.GetPartCount(0), 2);
    EXPECT_EQ(Describe(*one.GetPartSew(1)), "30:(0,5 9,5)");
    EXPECT_EQ(one.GetPointCount(), 140002);

    // The record's colour list cannot hold the second start.
    EXPECT_THROW(Stored(one, Medium::Memory), CArchiveException);
    EXPECT_EQ(one.GetColorList(), colors);
}

TEST_F(StitchArchiveTest, SegmentsTooLongForTheRecordAreDividedWithoutMovingTheParts) {
    CSewSeg longRun = Seg(20, {});
    CPoints points;
    points.SetSize(65010);
    for (int i = 0; i < points.GetSize(); ++i)
        points.SetAt(i, i % 200, i / 200);
    longRun.SetPoints(points);
    CEmbOne one = StitchObject(design, DataOf(SewOf({longRun, Seg(30, {{0, 400}, {9, 400}})})), 1);

    CEmbOne loaded;
    LoadInto(loaded, Stored(one, Medium::Memory), Medium::Memory);
    EXPECT_EQ(loaded.GetColorList(), (CColorList{{0, 20}, {2, 30}}));
    EXPECT_EQ(Describe(*loaded.GetPartSew(1)), "30:(0,400 9,400)");
    // The divided run repeats the point where it was cut.
    EXPECT_EQ(loaded.GetPointCount(), 65010 + 1 + 2);
}

} // namespace

namespace {

// A design of stitch-data objects stored into one archive: each object writes its stitches as one
// list made for its record and freed after it, so the next object's segments may take the freed
// addresses. CTest runs this group again with the sanitizer's freed-memory quarantine off.
class StitchArchiveAddressReuse : public StitchArchiveTest {};

} // namespace

// Every object is written whole, not as references to the segments of an object before it, and
// the design reads back object by object.
TEST_F(StitchArchiveAddressReuse, ADesignOfSeveralStitchObjectsReadsBack) {
    host.m_nSaveVersion = host.m_nLoadVersion = 92;
    constexpr int kObjects = 12;
    std::vector<std::unique_ptr<CEmbOne>> objects;
    for (int i = 0; i < kObjects; ++i) {
        const UINT color = i % 2 ? 30 : 40;
        const StitchData data =
            DataOf(SewOf({Seg(20, {{i, 0}, {10, i}}), Seg(color, {{10, i}, {20, 5}, {i, 9}})}));
        objects.push_back(std::make_unique<CEmbOne>(design, data.sew, data.mask, 0, Indexes({0, 1})));
    }
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes bytes = Store(medium, [&](CArchive& ar) {
            for (const auto& object : objects)
                ar << object.get();
        });
        Load(medium, bytes, [&](CArchive& ar) {
            for (const auto& object : objects) {
                CEmbOne* read = nullptr;
                ar >> read;
                const std::unique_ptr<CEmbOne> loaded(read);
                ASSERT_NE(loaded, nullptr);
                EXPECT_EQ(Describe(*loaded), Describe(*object)) << int(medium);
                EXPECT_EQ(loaded->GetColorList(), object->GetColorList()) << int(medium);
            }
        });
    }
}
