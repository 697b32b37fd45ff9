// How an object comes to the services of its design: given when it is made, kept by its copies,
// changed when it joins another design, and taken from the archive it is read from, so that
// designs loaded side by side, on one thread or two, never use each other's.
#include "ObjectsSupport.h"

#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/services/WindowlessServices.h"

#include <thread>

namespace {

// Two designs whose thread lists hold the same two threads in the opposite order.
class DesignServicesTest : public HostTest {
protected:
    DesignServicesTest() {
        host.m_Threads = {20, 30};
        other.m_Threads = {30, 20};
    }

    // Two parts, threads 20 and 30.
    CEmbOne TwoColours(const CDesignServices& services) {
        return StitchObject(services,
                            DataOf(SewOf({Seg(20, {{0, 0}, {10, 0}}), Seg(30, {{10, 0}, {20, 5}})})), 1);
    }
    static std::vector<UINT> Colours(const CEmbOne& one) {
        std::vector<UINT> colours;
        for (const CColorPart& part : one.GetColorList())
            colours.push_back(part.m_nColor);
        return colours;
    }
    static void ExpectDesign(const CEmbObj& object, FakeHost& fake) {
        EXPECT_EQ(object.GetServices().pDocument, &fake);
        EXPECT_EQ(object.GetServices().pView, &fake);
        EXPECT_EQ(object.GetServices().pApplication, &fake);
    }

    FakeHost other;
};

TEST_F(DesignServicesTest, CopiesClonesAndOutlinesMadeFromAnObjectKeepItsDesign) {
    CPoints points;
    for (const CPoint& p : {CPoint(0, 0), CPoint(50, 0), CPoint(50, 50)})
        points.Add(p);
    CEmbLine line(design, CRect(0, 0, 50, 50), points, FALSE);
    ExpectDesign(line, host);
    ExpectDesign(*line.Clone(), host);
    ExpectDesign(CEmbLine(points, line), host);
    const CEmbOne one = TwoColours(design);
    ExpectDesign(CEmbOne(one), host);
    CEmbObj assigned(other.Services());
    assigned = line;
    ExpectDesign(assigned, host);
}

TEST_F(DesignServicesTest, AnObjectJoiningAnotherDesignWorksInThatDesign) {
    CEmbOne one = TwoColours(design);
    one.SetServices(other.Services());
    other.m_SewOrder.AddTail(CSewOrderElement(&one, 1));
    CWordArray parts;
    one.GetPartsInSewOrder(parts);
    ASSERT_EQ(parts.GetSize(), 1);
    EXPECT_EQ(parts[0], 1);
    CDWordArray all = Indexes({0, 1, 2, 3});
    one.DeleteStitchPoints(all);
    EXPECT_EQ(other.m_nBeeps, 1);
    EXPECT_EQ(host.m_nBeeps, 0);
}

// The clipboard's case: an object copied out of one design and pasted into another is written and
// read in the terms of the archive's design, and the object read belongs to the design it was
// read into. The thread-list indexes tell the designs apart.
TEST_F(DesignServicesTest, ObjectsAreWrittenAndReadInTheTermsOfTheArchivesDesign) {
    CEmbOne one = TwoColours(design);
    for (Medium medium : {Medium::Memory, Medium::Disk}) {
        const Bytes ours = StoreArchive(medium, design, [&](CArchive& ar) { ar << &one; });
        const Bytes theirs = StoreArchive(medium, other.Services(), [&](CArchive& ar) { ar << &one; });
        EXPECT_NE(ours, theirs);

        // Our indexes read in the other design name its threads; theirs name the same threads.
        for (const auto& [bytes, colours] :
             {std::pair{ours, std::vector<UINT>{30, 20}}, std::pair{theirs, std::vector<UINT>{20, 30}}}) {
            CEmbOne* read = nullptr;
            LoadArchive(medium, other.Services(), bytes, [&](CArchive& ar) { ar >> read; });
            const std::unique_ptr<CEmbOne> loaded(read);
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(Colours(*loaded), colours) << int(medium);
            ExpectDesign(*loaded, other);
        }
    }
}

TEST_F(DesignServicesTest, AnArchiveWithoutADesignIsReadInTheObjectsOwn) {
    CEmbOne one = TwoColours(design);
    const Bytes bytes =
        StoreArchive(Medium::Disk, CDesignServices{}, [&](CArchive& ar) { one.Serialize(ar); });
    EXPECT_EQ(bytes, Store(Medium::Disk, [&](CArchive& ar) { one.Serialize(ar); }));
    CEmbOne target = TwoColours(other.Services());
    LoadArchive(Medium::Disk, CDesignServices{}, bytes, [&](CArchive& ar) { target.Serialize(ar); });
    EXPECT_EQ(Colours(target), (std::vector<UINT>{30, 20}));
    ExpectDesign(target, other);
}

TEST_F(DesignServicesTest, WithoutAnyDesignAnObjectIsNotReadAndStaysAsItWas) {
    CEmbOne one = TwoColours(design);
    const Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { one.Serialize(ar); });
    CEmbOne loaded;
    EXPECT_THROW(
        LoadArchive(Medium::Memory, CDesignServices{}, bytes, [&](CArchive& ar) { loaded.Serialize(ar); }),
        CNotSupportedException);
    EXPECT_EQ(loaded.GetPartCount(93), 0);
    EXPECT_TRUE(loaded.GetServices().IsEmpty());
    // Without a view, the parts that need one say so; the others work.
    CEmbOne windowless = TwoColours(CDesignServices{&host, nullptr, &host});
    EXPECT_THROW(windowless.HitTestPoint(CPoint(0, 0)), CNotSupportedException);
    EXPECT_EQ(windowless.GetPartCount(93), 2);
}

// A design without a window (a thumbnail, a benchmark): one design unit per pixel, nothing shown
// or selected, the document still told what happened.
TEST_F(DesignServicesTest, AWindowlessDesignSeesOneUnitPerPixelAndShowsNothing) {
    CColData colours;
    const CWindowlessServices windowless(host, 1041, colours);
    EXPECT_EQ(windowless.Services().pDocument, &host);
    EXPECT_EQ(windowless.Services().Application().GetLanguageID(), 1041);
    EXPECT_EQ(windowless.Services().Application().GetColData(), &colours);
    CEmbOne one = TwoColours(windowless.Services());
    EXPECT_EQ(one.HitTestPoint(CPoint(4, 0)), 0);
    EXPECT_EQ(one.HitTestPoint(CPoint(-6, 0)), -1);
    EXPECT_FALSE(one.DeleteStitchPoints(Indexes({0, 1, 2, 3})));
    EXPECT_EQ(host.m_nPointEditResult, 0);
    EXPECT_EQ(host.m_nBeeps, 0);
}

// Each thread reads the same record again and again into its own design, at the same time as the
// other: every object read has its own design's threads.
TEST_F(DesignServicesTest, DesignsLoadOnTwoThreadsEachWithItsOwnServices) {
    CEmbOne one = TwoColours(design);
    const Bytes bytes = Store(Medium::Memory, [&](CArchive& ar) { ar << &one; });
    constexpr int kRounds = 50;
    auto load = [&bytes](FakeHost* fake, std::vector<std::vector<UINT>>* seen) {
        for (int i = 0; i < kRounds; ++i) {
            CEmbOne* read = nullptr;
            LoadArchive(Medium::Memory, fake->Services(), bytes, [&](CArchive& ar) { ar >> read; });
            const std::unique_ptr<CEmbOne> loaded(read);
            seen->push_back(loaded && loaded->GetServices().pDocument == fake ? Colours(*loaded)
                                                                              : std::vector<UINT>{});
        }
    };
    std::vector<std::vector<UINT>> ours, theirs;
    std::thread first(load, &host, &ours), second(load, &other, &theirs);
    first.join();
    second.join();
    EXPECT_EQ(ours, std::vector<std::vector<UINT>>(kRounds, {20, 30}));
    EXPECT_EQ(theirs, std::vector<std::vector<UINT>>(kRounds, {30, 20}));
}

} // namespace
