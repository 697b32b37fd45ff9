/*
 * Checks CPoints as a value that packs each point into two signed 16-bit numbers and whose copies
 * must stay independent once either side changes. Most tests build lists from literal points, run
 * an operation and compare the outcome with a freshly built list, while the longer ones compare
 * with a recomputed box or with a plain vector kept in step. The archive tests go through byte
 * vectors or a memory file, so the stored form is pinned down as well as the round trip. The same
 * properties are also tried with bad indexes, cut-off input, empty lists and several threads
 * copying one list.
 */
#include "geometry/Points.h"

#include "testsupport/ArchiveBytes.h"
#include "testsupport/Figures.h"

#include "platform/core/collections/Array.h"
#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <thread>
#include <utility>
#include <vector>

namespace {

using testsupport::LoadBytes;
using testsupport::operator+;
using testsupport::StoreBytes;

CPoints MakePoints(std::initializer_list<CPoint> pts) { return testsupport::Pts(pts); }
CPoint At(const CPoints& list, int i) { return testsupport::PointAt(list, i); }

} // namespace

TEST(Points, CopySharesUntilEitherSideChanges) {
    CPoints original = MakePoints({{1, 2}, {3, 4}});
    CPoints copy(original);
    EXPECT_EQ(copy, original);

    // The source of the copy changes first here; further down the assigned list changes instead,
    // so both directions of independence are covered.
    original.SetAt(0, 9, 9);
    original.Add(5, 6);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(At(copy, 0), CPoint(1, 2));
    EXPECT_EQ(At(original, 0), CPoint(9, 9));
    EXPECT_EQ(copy == original, 0);

    CPoints assigned;
    assigned = copy;
    assigned.RemoveAt(0);
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(At(assigned, 0), CPoint(3, 4));
}

TEST(Points, EveryChangingOperationDetachesFirst) {
    using Change = void (*)(CPoints&);
    // The lambdas capture nothing, which lets them convert to plain function pointers. The list
    // they run on needs at least two points, since SetAt and RemoveAt use index 1.
    const Change changes[] = {
        [](CPoints& l) { l.Add(CPoint(7, 7)); },
        [](CPoints& l) { l.SetAt(1, CPoint(7, 7)); },
        [](CPoints& l) { l.InsertAt(0, CPoint(7, 7)); },
        [](CPoints& l) { l.RemoveAt(1); },
        [](CPoints& l) { l.SetSize(5); },
        [](CPoints& l) { l.RemoveAll(); },
        [](CPoints& l) {
            const CPoint points[] = {{7, 7}};
            l.SetPoints(points, 1);
        },
    };
    for (Change change : changes) {
        const CPoints original = MakePoints({{1, 1}, {2, 2}});
        CPoints copy = original;
        change(copy);
        EXPECT_EQ(original, MakePoints({{1, 1}, {2, 2}}));
    }
}

// The box the list keeps must be that of its points after every change, on the changed copy,
// while a copy that shared the points keeps its own.
TEST(Points, BoundsFollowEveryChange) {
    struct Box {
        LONG left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Box&) const = default;
    };
    // The check inside fails for a list without points, so each change below has to leave at least
    // one point behind.
    auto bounds = [](const CPoints& list) {
        Box box;
        EXPECT_TRUE(list.GetBounds(&box.left, &box.top, &box.right, &box.bottom));
        return box;
    };
    // Works the box out anew from the points as read back, that is after any wrap to 16 bits. It
    // starts inside out, so the first point sets all four edges; an empty list would give back
    // that inverted box.
    auto counted = [](const CPoints& list) {
        Box box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int i = 0; i < list.GetSize(); ++i) {
            const CPoint p = At(list, i);
            box = Box{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                      std::max(box.bottom, p.y)};
        }
        return box;
    };
    using Change = void (*)(CPoints&);
    const Change changes[] = {
        [](CPoints& l) { l.Add(CPoint(40000, -7)); }, // x wraps to -25536
        [](CPoints& l) { l.SetAt(1, CPoint(-32768, 32767)); },
        [](CPoints& l) { l.InsertAt(0, CPoint(300, 300)); },
        [](CPoints& l) { l.RemoveAt(2); },
        [](CPoints& l) { l.SetSize(5); },
        [](CPoints& l) {
            const CPoint points[] = {{-1, -2}, {-3, -4}};
            l.SetPoints(points, 2);
        },
        [](CPoints& l) {
            const CPoint points[] = {{32767, -32768}};
            l.SetRange(0, points, 1);
        },
        [](CPoints& l) {
            l = l + MakePoints({{-500, 600}});
        },
        [](CPoints& l) {
            CPoints stored = MakePoints({{9, -9}, {-8, 8}});
            LoadBytes(l, StoreBytes(stored));
        },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        const CPoints original = MakePoints({{10, -20}, {-30, 40}, {5, 6}});
        const Box before = bounds(original);
        EXPECT_EQ(before, (Box{-30, -20, 10, 40}));
        CPoints copy = original;
        // Asking for the box before the change matters: a box kept from this moment and not
        // refreshed would show up as a mismatch after the change.
        EXPECT_EQ(bounds(copy), before);
        changes[i](copy);
        EXPECT_EQ(bounds(copy), counted(copy)) << "change " << i;
        EXPECT_EQ(bounds(original), before) << "change " << i;
        CPoints alone = original;
        // This replaces (10, -20), which held the top and right edges, so the box has to shrink
        // from (-30, -20, 10, 40) to (-30, 0, 5, 40). Removing index 2 afterwards moves the right
        // edge from 5 to 0, whereas on the shared copy above the same removal leaves the box as it
        // was.
        alone.SetAt(0, 0, 0); // no longer shared: the change below is made in place
        EXPECT_EQ(bounds(alone), counted(alone));
        changes[i](alone);
        EXPECT_EQ(bounds(alone), counted(alone)) << "change " << i;
    }
    CPoints empty;
    // An empty list has no box: the call returns false and leaves its outputs unwritten, which the
    // 77 shows.
    LONG unset = 77;
    EXPECT_FALSE(empty.GetBounds(&unset, &unset, &unset, &unset));
    EXPECT_EQ(unset, 77);
    CPoints emptied = MakePoints({{1, 1}});
    EXPECT_TRUE(emptied.GetBounds(&unset, &unset, &unset, &unset));
    emptied.RemoveAll();
    EXPECT_FALSE(emptied.GetBounds(&unset, &unset, &unset, &unset));
}

TEST(Points, EqualityComparesStoredSixteenBitValues) {
    const CPoints a = MakePoints({{1, 2}, {-3, 4}});
    EXPECT_EQ(a == MakePoints({{1, 2}, {-3, 4}}), 1);
    EXPECT_EQ(a == MakePoints({{1, 2}}), 0);
    EXPECT_EQ(a == MakePoints({{1, 2}, {-3, 5}}), 0);
    // 65537 is 65536 + 1, so it is stored as 1 and the two lists are equal.
    EXPECT_EQ(MakePoints({{65537, 0}}) == MakePoints({{1, 0}}), 1);
}

TEST(Points, CoordinatesWrapToSixteenBits) {
    CPoints list;
    // 40000 - 65536 = -25536 and -40000 + 65536 = 25536; the second point sits on the limits of
    // the range and must come back unchanged.
    list.Add(40000, -40000);
    list.Add(-32768, 32767);
    int x = 0, y = 0;
    list.GetAt(0, &x, &y);
    EXPECT_EQ(x, -25536);
    EXPECT_EQ(y, 25536);
    EXPECT_EQ(At(list, 1), CPoint(-32768, 32767));
}

TEST(Points, InsertPastTheEndGrowsWithOrigins) {
    CPoints list = MakePoints({{1, 1}});
    list.InsertAt(1, 2, 2);
    // The list holds two points, so inserting at 4 first fills indexes 2 and 3 with (0, 0) and
    // ends with five points.
    list.InsertAt(4, 5, 5);
    list.InsertAt(0, 0, 9);
    EXPECT_EQ(list, MakePoints({{0, 9}, {1, 1}, {2, 2}, {0, 0}, {0, 0}, {5, 5}}));
    // Shrinking and growing again must give (0, 0) at index 2, not the (2, 2) that stood there
    // before the cut.
    list.SetSize(2);
    list.SetSize(3);
    EXPECT_EQ(list, MakePoints({{0, 9}, {1, 1}, {0, 0}}));
}

TEST(Points, BadIndexRaisesAndLeavesTheListAlone) {
    CPoints list = MakePoints({{1, 1}});
    CPoint p;
    EXPECT_THROW(list.GetAt(1, &p), CInvalidArgException);
    EXPECT_THROW(list.GetAt(-1, &p), CInvalidArgException);
    EXPECT_THROW(list.SetAt(1, 0, 0), CInvalidArgException);
    EXPECT_THROW(list.RemoveAt(1), CInvalidArgException);
    EXPECT_THROW(list.InsertAt(-1, 0, 0), CInvalidArgException);
    EXPECT_THROW(list.SetSize(-1), CInvalidArgException);
    const CPoint points[] = {{2, 2}};
    EXPECT_THROW(list.SetPoints(points, -1), CInvalidArgException);
    // A null pointer is refused when the count is 1, but accepted with a count of 0, as the bulk
    // fill test relies on.
    EXPECT_THROW(list.SetPoints(nullptr, 1), CInvalidArgException);
    // One comparison at the end is enough: had any of the refused calls changed the list, it would
    // show here.
    EXPECT_EQ(list, MakePoints({{1, 1}}));
}

TEST(Points, BulkFillReplacesThePointsPackedAsAddPacksThem) {
    CPoints list = MakePoints({{1, 1}, {2, 2}, {3, 3}});
    const CPoint points[] = {{40000, -40000}, {-32768, 32767}};
    list.SetPoints(points, 2);
    EXPECT_EQ(list, MakePoints({{40000, -40000}, {-32768, 32767}}));
    ASSERT_EQ(list.GetSize(), 2);
    // The comparison above wraps both sides alike, so it can't tell which values were stored; the
    // packed words can.
    EXPECT_EQ(list.GetPacked()[0], CPoints::Pack(-25536, 25536));
    EXPECT_EQ(list.GetPacked()[1], CPoints::Pack(-32768, 32767));
    list.SetPoints(nullptr, 0);
    EXPECT_EQ(list.GetSize(), 0);
}

TEST(Points, SetRangeWritesARunOfPointsOnce) {
    const CPoints original = MakePoints({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
    CPoints list = original;
    const CPoint run[] = {{7, -7}, {40000, -40000}};
    list.SetRange(1, run, 2);
    EXPECT_EQ(list, MakePoints({{1, 1}, {7, -7}, {-25536, 25536}, {4, 4}}));
    EXPECT_EQ(original, MakePoints({{1, 1}, {2, 2}, {3, 3}, {4, 4}})); // detached first

    list.SetRange(4, run, 0); // an empty run at the end
    // With four points, (3, 2) would run to index 4, one past the last, and (5, 0) starts beyond
    // the end, which is refused even though it writes nothing.
    for (auto [at, count] : {std::pair{3, 2}, std::pair{-1, 1}, std::pair{0, -1}, std::pair{5, 0}})
        EXPECT_THROW(list.SetRange(at, run, count), CInvalidArgException) << at << " " << count;
    EXPECT_EQ(list, MakePoints({{1, 1}, {7, -7}, {-25536, 25536}, {4, 4}}));
}

TEST(Points, SumHoldsBothListsInOrder) {
    const CPoints a = MakePoints({{1, 1}});
    const CPoints b = MakePoints({{2, 2}, {3, 3}});
    EXPECT_EQ(a + b, MakePoints({{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(a.GetSize(), 1);
}

// Short lists keep their points in the representation itself and longer ones on the heap: every
// changing operation, run on lists whose sizes step across that room, keeps the points a plain
// vector would hold, and copies taken on the way keep theirs.
TEST(Points, ListsGrowingAndShrinkingAcrossTheirOwnRoomKeepEveryPoint) {
    enum Op { Add, Insert, Remove, Resize, Fill, Sum, SelfSum, Clear };
    const Op ops[] = {Add,    Add,  Insert, Add,    Resize, Insert, Remove, Sum, Add,    SelfSum, Remove,
                      Resize, Fill, Insert, Resize, Remove, Clear,  Add,    Sum, Insert, SelfSum, Remove};
    CPoints list;
    std::vector<CPoint> model;
    std::vector<std::pair<CPoints, std::vector<CPoint>>> copies;
    // A fixed seed makes each run draw the same sequence, so a failure can be repeated. The upper
    // half of the state is used because the low bits of such a generator repeat quickly.
    unsigned seed = 7;
    const auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) % n);
    };
    for (int round = 0; round < 12; ++round)
        for (const Op op : ops) {
            // Coordinates run from -1000 to 999 and the cases add at most 24, so nothing wraps and
            // the model can hold plain values.
            const CPoint p(next(2000) - 1000, next(2000) - 1000);
            const int size = int(model.size());
            switch (op) {
            case Add:
                // Adds 0 to 8 points with x counting down: a draw of 3 appends x + 2, x + 1, x.
                for (int k = next(9); k-- > 0;) {
                    list.Add(p.x + k, p.y);
                    model.push_back(CPoint(p.x + k, p.y));
                }
                break;
            case Insert: {
                // The extra one allows an index equal to the size, which inserts at the end; gaps
                // filled with origins are left to another test.
                const int at = next(unsigned(size) + 1);
                list.InsertAt(at, p);
                model.insert(model.begin() + at, p);
                break;
            }
            case Remove:
                // Besides having nothing to remove, an empty list would make the draw divide by
                // zero.
                if (size > 0) {
                    const int at = next(unsigned(size));
                    list.RemoveAt(at);
                    model.erase(model.begin() + at);
                }
                break;
            case Resize: {
                const int n = next(30);
                list.SetSize(n);
                model.resize(size_t(n), CPoint(0, 0));
                break;
            }
            case Fill: {
                std::vector<CPoint> fresh(size_t(next(25)), p);
                for (size_t k = 0; k < fresh.size(); ++k)
                    fresh[k].x += int(k);
                // The draw may be 0, and data() of an empty vector may be null, so this also leans
                // on a null pointer with count 0 being accepted.
                list.SetPoints(fresh.data(), int(fresh.size()));
                model = fresh;
                break;
            }
            case Sum: {
                const CPoints more = MakePoints({p, {p.y, p.x}, {1, 2}});
                list = list + more;
                model.insert(model.end(), {p, CPoint(p.y, p.x), CPoint(1, 2)});
                break;
            }
            case SelfSum:
                // The limit keeps doubling in check: the largest list doubled has 39 points and
                // becomes 78.
                if (size < 40) {
                    list = list + list;
                    // A vector may not insert a range of its own elements into itself, hence the
                    // separate copy.
                    const std::vector<CPoint> again = model;
                    model.insert(model.end(), again.begin(), again.end());
                }
                break;
            case Clear:
                list.RemoveAll();
                model.clear();
                break;
            }
            ASSERT_EQ(list.GetSize(), int(model.size())) << round << " " << op;
            for (int i = 0; i < list.GetSize(); ++i)
                ASSERT_EQ(At(list, i), model[size_t(i)]) << round << " " << op << " at " << i;
            // About one step in four keeps a copy beside the model of that moment; later steps on
            // the list must not reach it.
            if (next(4) == 0)
                copies.emplace_back(list, model);
        }
    for (const auto& [copy, points] : copies) {
        ASSERT_EQ(copy.GetSize(), int(points.size()));
        for (int i = 0; i < copy.GetSize(); ++i)
            EXPECT_EQ(At(copy, i), points[size_t(i)]);
        CPoints again(copy);
        again.Add(5, 5);
        EXPECT_EQ(again.GetSize(), copy.GetSize() + 1);
        EXPECT_TRUE(again != copy);
    }
}

TEST(Points, ArchiveFormIsCountThenSignedPairs) {
    CPoints list = MakePoints({{1, -2}, {-32768, 300}});
    // Numbers take two bytes, low byte first: 300 is 0x012C and is written as 2C 01. Two points
    // thus need 2 + 2 * 4 = 10 bytes.
    const std::vector<BYTE> expected = {0x02, 0x00, 0x01, 0x00, 0xFE, 0xFF, 0x00, 0x80, 0x2C, 0x01};
    EXPECT_EQ(StoreBytes(list), expected);

    // Starting with another point shows that loading replaces the contents rather than appending.
    CPoints loaded = MakePoints({{9, 9}});
    LoadBytes(loaded, expected);
    EXPECT_EQ(loaded, list);
    EXPECT_EQ(StoreBytes(loaded), expected);
}

TEST(Points, LoadingAnEmptyListAndRejectingShortInput) {
    CPoints list = MakePoints({{9, 9}});
    LoadBytes(list, {0x00, 0x00});
    EXPECT_EQ(list.GetSize(), 0);

    CPoints truncated = MakePoints({{9, 9}});
    // The count promises three points but just one follows. The list must keep its old point, so a
    // failed load may not leave a partial result.
    EXPECT_THROW(LoadBytes(truncated, {0x03, 0x00, 0x01, 0x00, 0x02, 0x00}), CArchiveException);
    EXPECT_EQ(truncated, MakePoints({{9, 9}}));
}

TEST(Points, StoringMoreThanTheCountFieldHoldsRaises) {
    CPoints list;
    // The 16-bit count holds at most 65535, so this is the smallest size that can't be stored. The
    // list itself may be that long; storing it is what raises.
    list.SetSize(65536);
    EXPECT_THROW(StoreBytes(list), CArchiveException);
}

TEST(Points, ArraysOfListsArchiveEachListInItsOwnForm) {
    CArray<CPoints, CPoints&> lists;
    CPoints first = MakePoints({{1, 2}}), second;
    lists.Add(first);
    lists.Add(second);
    // The array's count comes first, then each list with its own count; the empty second list adds
    // nothing but its zero count.
    const std::vector<BYTE> expected = {0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(StoreBytes(lists), expected);

    CArray<CPoints, CPoints&> loaded;
    LoadBytes(loaded, expected);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[0], first);
    EXPECT_EQ(loaded[1].GetSize(), 0);
}

TEST(Points, RunsThroughObjectRecords) {
    CPoints list = MakePoints({{4, 5}});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << &list;
        // The storing archive is closed before the file is rewound, so that its buffered bytes
        // have reached the file.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CPoints* loaded = nullptr;
    ar >> loaded;
    // Loading creates the object and leaves it to the caller. It is owned before the assertion,
    // which would leave the test early on failure.
    std::unique_ptr<CPoints> owned(loaded);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, list);
}

// Each thread copies one shared list and changes its own copies: the shared count must stay
// right (a lost update would free the storage early or never).
TEST(Points, CopiesTakenOnSeveralThreadsShareSafely) {
    const CPoints original = MakePoints({{1, 1}, {2, 2}, {3, 3}});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&original, t] {
            for (int i = 0; i < 20000; ++i) {
                CPoints copy = original;
                CPoints second = copy;
                // Odd rounds detach the second copy, even rounds just drop both, so the threads
                // mix releasing shared points with making their own.
                if (i % 2)
                    second.SetAt(0, t, i);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(original, MakePoints({{1, 1}, {2, 2}, {3, 3}}));
}

// A list of point lists whose second element is missing (read untyped, as a fuzzer found it):
// the archive exception, and the point list already read is freed with the list, which does
// not own it (the leak checker of the sanitiser build would report it otherwise).
TEST(Points, CollectionOfPointListsCutShortFreesWhatItRead) {
    for (const char* collection : {"CObList", "CObArray"}) {
        // The count says two elements, but the bytes end after the first, an empty CPoints.
        const std::vector<BYTE> bytes = testsupport::NewClassTag(collection) + testsupport::Words({2}) +
                                        testsupport::NewClassTag("CPoints") + testsupport::Words({0});
        testsupport::Loaded(bytes, [&](CArchive& ar) {
            CObject* object = nullptr;
            EXPECT_THROW(ar >> object, CArchiveException) << collection;
            EXPECT_EQ(object, nullptr);
        });
    }
}

// An empty list never written, one emptied and one loaded empty are the same value to every
// reader, and the first change of any of them affects that list alone.
TEST(Points, EmptyListsAlikeHoweverMade) {
    CPoints fresh;
    CPoints emptied = MakePoints({{1, 1}});
    CPoints shared = emptied;
    emptied.RemoveAll();
    CPoints loaded = MakePoints({{9, 9}});
    LoadBytes(loaded, {0x00, 0x00});
    CPoints none;
    none.SetPoints(nullptr, 0);
    for (CPoints* list : {&fresh, &emptied, &loaded, &none}) {
        EXPECT_EQ(list->GetSize(), 0);
        EXPECT_EQ(*list, fresh);
        // Equality is asked both ways round, so each kind of empty list stands on the left and on
        // the right.
        EXPECT_EQ(fresh, *list);
        EXPECT_EQ(StoreBytes(*list), std::vector<BYTE>({0x00, 0x00}));
        EXPECT_THROW(list->GetAt(0, nullptr, nullptr), CInvalidArgException);
    }
    EXPECT_EQ(shared, MakePoints({{1, 1}}));

    CPoints copy = fresh;
    copy.Add(3, 4);
    // Inserting at 1 into an empty list fills index 0 with (0, 0). The copy taken before has
    // changed on its own, and neither may see the other's points.
    fresh.InsertAt(1, 5, 6);
    EXPECT_EQ(copy, MakePoints({{3, 4}}));
    EXPECT_EQ(fresh, MakePoints({{0, 0}, {5, 6}}));
    EXPECT_EQ(CPoints().GetSize(), 0);
    EXPECT_EQ(CPoints() + copy, copy);
}
