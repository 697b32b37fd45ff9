/*
 * Takes the framework's arrays and lists through growth, insertion, removal, bad positions,
 * archiving and moving, and compares what they hold afterwards. A test changes its containers step
 * by step, so a later expectation depends on the calls before it. The archive tests store into a
 * memory file, let the storing archive go out of scope, rewind the file and load into fresh
 * containers in the order of storing. The move tests compare addresses and positions to show that
 * the storage itself changes hands.
 */
#include "TestClasses.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

TEST(CArrayBehaviour, GrowInsertRemove) {
    CArray<int, int> a;
    a.SetSize(3, 16);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a[0] + a[1] + a[2], 0); // new elements are zeroed
    a[1] = 5;
    EXPECT_EQ(a.Add(7), 3);
    // Two nines go in front of 0, 5, 0, 7, which moves the 5 from index 1 to index 3.
    a.InsertAt(0, 9, 2);
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[0], 9);
    EXPECT_EQ(a[3], 5);
    a.RemoveAt(0, 2);
    EXPECT_EQ(a.GetUpperBound(), 3);
    a.InsertAt(6, 4); // past the end: grows with zeros first
    EXPECT_EQ(a.GetSize(), 7);
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(a[6], 4);
    // Index 8 lies one past the next free index 7, so the array grows by two elements, to nine.
    a.SetAtGrow(8, 1);
    EXPECT_EQ(a.GetSize(), 9);

    CArray<int, int> b;
    b.Copy(a);
    // Append returns the index of the first element added, which is the old size.
    EXPECT_EQ(b.Append(a), 9);
    EXPECT_EQ(b.GetSize(), 18);
    // Source and target are one array here, so the number to copy has to be fixed before the array
    // grows.
    b.Append(b);
    EXPECT_EQ(b.GetSize(), 36);
}

TEST(CArrayBehaviour, AddingAnElementOfTheSameArrayIsSafe) {
    CArray<CString, const CString&> a;
    a.Add(CString("first"));
    // The argument refers into the array's own storage. When an Add has to move that storage, the
    // value must still be read correctly.
    for (int i = 0; i < 100; ++i)
        a.Add(a[0]);
    a.SetAtGrow(200, a[0]);
    a.InsertAt(0, a[1], 3);
    // SetAtGrow put the string at index 200, and the three elements inserted at the front shift it
    // to 203.
    EXPECT_EQ(a[200 + 3], "first");
    EXPECT_EQ(a[0], "first");
}

TEST(CArrayBehaviour, BadIndexesRaiseInvalidArgument) {
    CArray<int, int> a;
    a.SetSize(2);
    EXPECT_THROW(a[2], CInvalidArgException);
    EXPECT_THROW(a.GetAt(-1), CInvalidArgException);
    // SetAt does not grow the array, unlike SetAtGrow.
    EXPECT_THROW(a.SetAt(5, 1), CInvalidArgException);
    EXPECT_THROW(a.ElementAt(2), CInvalidArgException);
    // Index 1 is valid, but two elements from there would reach index 2, past the end.
    EXPECT_THROW(a.RemoveAt(1, 2), CInvalidArgException);
    EXPECT_THROW(a.RemoveAt(-1), CInvalidArgException);
    EXPECT_THROW(a.InsertAt(-1, 0), CInvalidArgException);
    EXPECT_THROW(a.SetSize(-1), CInvalidArgException);
    EXPECT_EQ(a.GetSize(), 2);
}

TEST(CArrayBehaviour, ConcreteArraysSerialiseInTheFrameworkForm) {
    CWordArray words;
    words.Add(1);
    words.Add(0xABCD);
    CDWordArray dwords;
    dwords.Add(0x01020304);
    CByteArray bytes;
    bytes.Add(0xEE);
    CStringArray strings;
    strings.Add("x");
    strings.Add("");
    CArray<CPoint, CPoint> points;
    points.Add(CPoint(1, -1));

    CMemFile file;
    {
        // The inner scope ends the archive, which flushes its buffer into the file before the
        // bytes are compared.
        CArchive ar(&file, CArchive::store);
        words.Serialize(ar);
        dwords.Serialize(ar);
        bytes.Serialize(ar);
        strings.Serialize(ar);
        points.Serialize(ar);
    }
    // Each array is a two-byte count, low byte first, followed by its elements: 2, 0 and then 1, 0
    // and 0xCD, 0xAB for the words. A short string is a length byte and its characters, so the
    // empty one is a single 0. The point takes two four-byte integers, with -1 as four 0xFF bytes.
    const std::vector<BYTE> expected = {2, 0, 1, 0, 0xCD, 0xAB, 1, 0, 4, 3, 2, 1, 1, 0, 0xEE,
                                        2, 0, 1, 'x', 0, 1, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(FileBytes(file), expected);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CWordArray w2;
    CDWordArray d2;
    CByteArray b2;
    CStringArray s2;
    CArray<CPoint, CPoint> p2;
    // The bytes carry no type marks between the arrays, so loading must follow the order of
    // storing.
    w2.Serialize(ar);
    d2.Serialize(ar);
    b2.Serialize(ar);
    s2.Serialize(ar);
    p2.Serialize(ar);
    EXPECT_EQ(w2[1], 0xABCD);
    EXPECT_EQ(d2[0], 0x01020304u);
    EXPECT_EQ(b2[0], 0xEE);
    EXPECT_EQ(s2[0], "x");
    EXPECT_EQ(s2[1], "");
    EXPECT_EQ(p2[0], CPoint(1, -1));
}

TEST(CListBehaviour, PositionsWalkInsertAndRemove) {
    CList<int, int> list;
    POSITION two = list.AddTail(2);
    list.AddHead(1);
    list.AddTail(4);
    // The position of the 2 stays usable while other nodes are added around it.
    list.InsertAfter(two, 3);
    list.InsertBefore(list.GetHeadPosition(), 0);
    std::vector<int> seen;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        seen.push_back(list.GetNext(pos));
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4}));

    std::vector<int> backwards;
    for (POSITION pos = list.GetTailPosition(); pos;)
        backwards.push_back(list.GetPrev(pos));
    EXPECT_EQ(backwards, (std::vector<int>{4, 3, 2, 1, 0}));

    EXPECT_EQ(list.Find(3), list.FindIndex(3));
    // The search begins after the given position, so the only 2 is not found again.
    EXPECT_EQ(list.Find(2, list.Find(2)), nullptr);
    EXPECT_EQ(list.FindIndex(5), nullptr);
    list.RemoveAt(two);
    EXPECT_EQ(list.RemoveHead(), 0);
    EXPECT_EQ(list.RemoveTail(), 4);
    EXPECT_EQ(list.GetCount(), 2);
    // The list holds 1, 3 and is added to itself. The result is 1, 3, 1, 3, so the walk must stop
    // at the old tail.
    list.AddTail(&list);
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list.GetTail(), 3);

    CList<int, int> copy(list);
    list.RemoveAll();
    EXPECT_EQ(copy.GetCount(), 4);
    EXPECT_THROW(list.GetHead(), CInvalidArgException);
    EXPECT_THROW(list.RemoveTail(), CInvalidArgException);
    // GetNext advances the position it is given, so it needs a variable and not a bare nullptr.
    POSITION none = nullptr;
    EXPECT_THROW(list.GetNext(none), CInvalidArgException);
}

TEST(CListBehaviour, ObjectListRoundTrip) {
    CTestLeaf a(1), b(2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(static_cast<CObject*>(nullptr));
    list.AddTail(&b);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObList back;
    back.Serialize(ar);
    ASSERT_EQ(back.GetCount(), 3);
    POSITION pos = back.GetHeadPosition();
    // Loading creates new objects that the list does not delete, so the test takes them over. The
    // stored ones are locals and must not be deleted.
    std::unique_ptr<CObject> first(back.GetNext(pos));
    EXPECT_EQ(back.GetNext(pos), nullptr);
    std::unique_ptr<CObject> third(back.GetNext(pos));
    EXPECT_EQ(static_cast<CTestLeaf*>(third.get())->m_value, 2);
}

// Moving a collection hands its elements over: nothing is copied and the source is left empty, so
// classes holding collections move cheaply when a vector of them grows.
static_assert(std::is_nothrow_move_constructible_v<CArray<CString, const CString&>>);
static_assert(std::is_nothrow_move_assignable_v<CArray<CString, const CString&>>);
// A growing std::vector copies its elements instead of moving them when the move constructor may
// throw and a copy is possible.
static_assert(std::is_nothrow_move_constructible_v<CList<int, int>>);
static_assert(std::is_nothrow_move_constructible_v<CObArray>);
static_assert(std::is_nothrow_move_constructible_v<CStringArray>);

TEST(CArrayBehaviour, MovingHandsTheElementsOver) {
    CArray<int, int> a;
    a.SetSize(1000);
    a[999] = 7;
    const int* data = a.GetData();
    CArray<int, int> moved(std::move(a));
    EXPECT_EQ(moved.GetData(), data);
    EXPECT_EQ(moved.GetSize(), 1000);
    EXPECT_TRUE(a.IsEmpty());

    CArray<int, int> assigned;
    assigned.Add(1);
    // The target already holds an element, which the assignment has to replace.
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetData(), data);
    EXPECT_EQ(assigned[999], 7);
    EXPECT_TRUE(moved.IsEmpty());
    moved.Add(3); // a moved-from array is usable again
    EXPECT_EQ(moved.GetSize(), 1);
}

TEST(CListBehaviour, MovingHandsTheNodesOver) {
    CList<int, int> list;
    for (int i = 0; i < 3; ++i)
        list.AddTail(i);
    const POSITION head = list.GetHeadPosition();
    CList<int, int> moved(std::move(list));
    EXPECT_EQ(moved.GetHeadPosition(), head);
    EXPECT_EQ(moved.GetCount(), 3);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);

    CList<int, int> assigned;
    assigned.AddTail(9);
    assigned = std::move(moved);
    EXPECT_EQ(assigned.GetCount(), 3);
    EXPECT_EQ(assigned.GetTail(), 2);
    EXPECT_TRUE(moved.IsEmpty());
    // The moved-from list must have forgotten its old tail too, or the new node would be linked to
    // one that now belongs to another list.
    list.AddTail(5);
    EXPECT_EQ(list.GetHead(), list.GetTail());
}
