#include "TestClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::Append;
using testsupport::AppendText;
using testsupport::operator+;

std::vector<BYTE> Bytes(std::initializer_list<int> list) { return testsupport::ByteList(list); }

// A pair whose two members are one leaf, a second leaf, the pair again and a null.
std::vector<BYTE> GraphBytes() {
    std::vector<BYTE> v = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}); // new class, schema 0, length 9
    AppendText(v, "CTestPair");                                         // class 1, object 2
    Append(v, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00}));
    AppendText(v, "CTestLeaf");                           // class 3, object 4
    Append(v, Bytes({0x07, 0x00, 0x00, 0x00}));           // leaf value 7
    Append(v, Bytes({0x04, 0x00}));                       // second member: object 4 again
    Append(v, Bytes({0x03, 0x80, 0x09, 0x00, 0x00, 0x00})); // class 3 again, object 5, value 9
    Append(v, Bytes({0x02, 0x00}));                       // the pair again
    Append(v, Bytes({0x00, 0x00}));                       // null
    return v;
}

// A memory file holding the bytes, positioned at the start.
std::unique_ptr<CMemFile> FileWith(const std::vector<BYTE>& bytes) {
    auto file = std::make_unique<CMemFile>();
    testsupport::Fill(*file, bytes);
    return file;
}

} // namespace

TEST(ArchiveObjects, GraphIsWrittenWithClassAndObjectBackReferences) {
    CTestPair pair;
    pair.m_a = pair.m_b = new CTestLeaf(7);
    CTestLeaf second(9);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << &pair << &second << &pair << static_cast<CObject*>(nullptr);
        ar.Close();
    }
    EXPECT_EQ(FileBytes(file), GraphBytes());
}

TEST(ArchiveObjects, GraphReadsBackWithSharedObjects) {
    auto file = FileWith(GraphBytes());
    CArchive ar(file.get(), CArchive::load);
    CTestPair* pair = nullptr;
    CTestLeaf* second = nullptr;
    CObject* again = nullptr;
    CObject* null = reinterpret_cast<CObject*>(1);
    ar >> pair;
    std::unique_ptr<CTestPair> ownPair(pair);
    ar >> second;
    std::unique_ptr<CTestLeaf> ownSecond(second);
    ar >> again >> null;

    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_a, pair->m_b);
    EXPECT_EQ(pair->m_a->m_value, 7);
    EXPECT_EQ(second->m_value, 9);
    EXPECT_EQ(again, pair);
    EXPECT_EQ(null, nullptr);
    EXPECT_TRUE(ar.IsBufferEmpty());
}

TEST(ArchiveObjects, ObjectListAndArrayForms) {
    CTestLeaf a(1), b(2);
    CObList list;
    list.AddTail(&a);
    list.AddTail(&b);
    list.AddTail(&a);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
    }
    std::vector<BYTE> expected = Bytes({0x03, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
    AppendText(expected, "CTestLeaf");
    Append(expected, Bytes({1, 0, 0, 0, 0x01, 0x80, 2, 0, 0, 0, 0x02, 0x00}));
    EXPECT_EQ(FileBytes(file), expected);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObArray array;
    array.Serialize(ar);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_EQ(array[0], array[2]);
    EXPECT_EQ(static_cast<CTestLeaf*>(array[1])->m_value, 2);
    delete array[0];
    delete array[1];
}

// Tags of class and object back-references around the 0x7FFF escape. Indexes are reached by
// mapping placeholder objects first, on both sides.
struct EscapeCase {
    DWORD objectIndex;               // index the written object takes (its class takes one less)
    std::vector<BYTE> objectRefTag;  // how a second reference to the object is written
    std::vector<BYTE> classRefTag;   // how a second object of the class names its class
};

// Named by its index, so that the registered test names stay the same from run to run (the
// default printer would show the bytes of the vectors' pointers).
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << "object index " << c.objectIndex; }

class ArchiveIndexEscapes : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ArchiveIndexEscapes, BackReferencesUseTheEscapeFrom0x7FFF) {
    const EscapeCase& c = GetParam();
    const DWORD placeholders = c.objectIndex - 2; // indexes 1 .. objectIndex - 2
    std::vector<char> dummy(placeholders);
    CTestLeaf first(1), second(2);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (DWORD i = 0; i < placeholders; ++i)
            ar.MapObject(reinterpret_cast<const CObject*>(&dummy[i]));
        ar << &first << &first << &second;
    }
    std::vector<BYTE> bytes = FileBytes(file);
    // new class record (6 + 9 bytes) and the value come first
    std::vector<BYTE> expected = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
    AppendText(expected, "CTestLeaf");
    Append(expected, Bytes({1, 0, 0, 0}));
    Append(expected, c.objectRefTag);
    Append(expected, c.classRefTag);
    Append(expected, Bytes({2, 0, 0, 0}));
    EXPECT_EQ(bytes, expected);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    for (DWORD i = 0; i < placeholders; ++i)
        ar.MapObject(nullptr);
    CTestLeaf *a = nullptr, *again = nullptr, *b = nullptr;
    ar >> a;
    std::unique_ptr<CTestLeaf> ownA(a);
    ar >> again >> b;
    std::unique_ptr<CTestLeaf> ownB(b);
    EXPECT_EQ(a, again);
    EXPECT_EQ(b->m_value, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveIndexEscapes,
    ::testing::Values(
        EscapeCase{3, Bytes({0x03, 0x00}), Bytes({0x02, 0x80})},
        EscapeCase{0x7FFE, Bytes({0xFE, 0x7F}), Bytes({0xFD, 0xFF})},
        EscapeCase{0x7FFF, Bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00}), Bytes({0xFE, 0xFF})},
        EscapeCase{0x8000, Bytes({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00}),
                   Bytes({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80})},
        EscapeCase{0x12345, Bytes({0xFF, 0x7F, 0x45, 0x23, 0x01, 0x00}),
                   Bytes({0xFF, 0x7F, 0x44, 0x23, 0x01, 0x80})}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) {
        return "ObjectIndex" + std::to_string(info.param.objectIndex);
    });

struct CountCase {
    DWORD_PTR count;
    std::vector<BYTE> bytes;
};

TEST(ArchiveCounts, CountFormEscapesAt0xFFFF) {
    const CountCase cases[] = {
        {0, Bytes({0x00, 0x00})},
        {0xFFFE, Bytes({0xFE, 0xFF})},
        {0xFFFF, Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00})},
        {0x10000, Bytes({0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
    };
    for (const CountCase& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.WriteCount(c.count);
        }
        EXPECT_EQ(FileBytes(file), c.bytes) << c.count;
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        EXPECT_EQ(ar.ReadCount(), c.count);
    }
}

TEST(ArchivePrimitives, LittleEndianWidths) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << BYTE(0x12) << WORD(0x3456) << DWORD(0x789ABCDE) << short(-2) << int(-3) << 1.5f << true
           << (long long)(-4) << 2.0;
    }
    std::vector<BYTE> expected = Bytes({0x12, 0x56, 0x34, 0xDE, 0xBC, 0x9A, 0x78, 0xFE, 0xFF, 0xFD, 0xFF, 0xFF,
                                        0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x01, 0xFC, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                        0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x40});
    EXPECT_EQ(FileBytes(file), expected);

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    BYTE b;
    WORD w;
    DWORD d;
    short s;
    int i;
    float f;
    bool flag;
    long long ll;
    double dbl;
    ar >> b >> w >> d >> s >> i >> f >> flag >> ll >> dbl;
    EXPECT_EQ(b, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(d, 0x789ABCDEu);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(flag);
    EXPECT_EQ(ll, -4);
    EXPECT_EQ(dbl, 2.0);
    EXPECT_THROW(ar >> b, CArchiveException);
}

TEST(ArchiveStrings, NarrowLengthPrefixes) {
    struct Case {
        int length;
        std::vector<BYTE> prefix;
    };
    const Case cases[] = {
        {0, Bytes({0x00})},
        {254, Bytes({0xFE})},
        {255, Bytes({0xFF, 0xFF, 0x00})},
        {65533, Bytes({0xFF, 0xFD, 0xFF})},
        {65534, Bytes({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        CString text(std::string(size_t(c.length), 'x'));
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << text;
        }
        std::vector<BYTE> bytes = FileBytes(file);
        ASSERT_EQ(bytes.size(), c.prefix.size() + size_t(c.length)) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;

        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        CString back;
        ar >> back;
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(ArchiveStrings, WideFormAndConversionBetweenForms) {
    CStringW wide(u"A\u00E9\u20AC");
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << wide << CStringW(std::u16string(300, u'w'));
        ar << CString("Caf\xE9");
    }
    std::vector<BYTE> bytes = FileBytes(file);
    std::vector<BYTE> head = Bytes({0xFF, 0xFE, 0xFF, 0x03, 'A', 0x00, 0xE9, 0x00, 0xAC, 0x20,
                                    0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01});
    ASSERT_GE(bytes.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes.begin()));

    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CString narrow;
    CStringW longWide, widened;
    ar >> narrow >> longWide >> widened;
    EXPECT_EQ(narrow, CString("A\xE9\x80")); // the euro sign is 0x80 in Windows-1252
    EXPECT_EQ(longWide.GetLength(), 300);
    EXPECT_EQ(widened, CStringW(u"Caf\u00E9"));
}

TEST(ArchiveHostile, TruncatedAtEveryByteRaisesEndOfFile) {
    const std::vector<BYTE> full = GraphBytes();
    for (size_t cut = 0; cut < full.size(); ++cut) {
        std::vector<BYTE> part(full.begin(), full.begin() + std::ptrdiff_t(cut));
        auto file = FileWith(part);
        CArchive ar(file.get(), CArchive::load);
        std::unique_ptr<CTestPair> pair;
        std::unique_ptr<CTestLeaf> second;
        try {
            CTestPair* p = nullptr;
            ar >> p;
            pair.reset(p);
            CTestLeaf* s = nullptr;
            ar >> s;
            second.reset(s);
            CObject* again = nullptr;
            CObject* null = nullptr;
            ar >> again >> null;
            ADD_FAILURE() << "no exception at cut " << cut;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << cut;
        }
    }
}

TEST(ArchiveHostile, BadRecordsRaiseTheirCause) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int cause;
    };
    std::vector<BYTE> unknown = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x08, 0x00});
    AppendText(unknown, "CNowhere");
    std::vector<BYTE> schema = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x0C, 0x00});
    AppendText(schema, "CTestSchema3");
    std::vector<BYTE> longName = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x40, 0x00});
    longName.resize(longName.size() + 64, 'A');
    std::vector<BYTE> abstract = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0x00});
    AppendText(abstract, "CObject");
    // A class made by name that has no archive form: writers never name one.
    std::vector<BYTE> dynamic = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0C, 0x00});
    AppendText(dynamic, "CTestDynamic");
    std::vector<BYTE> classAsObject = GraphBytes();
    classAsObject.resize(15);                      // up to the pair's first member
    Append(classAsObject, Bytes({0x01, 0x00}));    // object reference to index 1, which is a class
    std::vector<BYTE> wrongKind = GraphBytes();
    wrongKind.resize(15);
    Append(wrongKind, Bytes({0x01, 0x80}));        // a CTestPair where a leaf is expected

    const Case cases[] = {
        {"unknown class", unknown, CArchiveException::badClass},
        {"schema mismatch", schema, CArchiveException::badSchema},
        {"class name too long", longName, CArchiveException::badClass},
        {"class that cannot be created", abstract, CArchiveException::badClass},
        {"class without an archive form", dynamic, CArchiveException::badClass},
        {"dangling object reference", Bytes({0x05, 0x00}), CArchiveException::badIndex},
        {"dangling class reference", Bytes({0x05, 0x80}), CArchiveException::badIndex},
        {"dangling big reference", Bytes({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}), CArchiveException::badIndex},
        {"object reference to a class", classAsObject, CArchiveException::badIndex},
        {"object of the wrong class", wrongKind, CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        auto file = FileWith(c.bytes);
        CArchive ar(file.get(), CArchive::load);
        try {
            CTestPair* p = nullptr;
            ar >> p;
            delete p;
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, c.cause) << c.what;
        }
    }
}

// An untyped load can only make the classes that archives hold.
TEST(ArchiveHostile, UntypedLoadRefusesClassesWithoutArchiveForm) {
    std::vector<BYTE> bytes = Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x0C, 0x00});
    AppendText(bytes, "CTestDynamic");
    auto file = FileWith(bytes);
    CArchive ar(file.get(), CArchive::load);
    CObject* object = nullptr;
    const int made = CTestDynamic::s_made;
    EXPECT_THROW(ar >> object, CArchiveException);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(CTestDynamic::s_made, made);
}

// The object collections do not own their elements, so the objects a load made before a later
// element failed are freed by the collection, and only those: one read before it is not. The
// list also keeps what it held.
TEST(ArchiveHostile, ObjectCollectionsFreeWhatTheyMadeWhenALaterElementFails) {
    for (const char* collection : {"CObList", "CObArray"}) {
        std::vector<BYTE> bytes = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
        AppendText(bytes, "CTestLeaf");                 // class 1, object 2: read first
        Append(bytes, Bytes({5, 0, 0, 0}));
        Append(bytes, testsupport::NewClassTag(collection)); // class 3, object 4
        Append(bytes, Bytes({0x04, 0x00}));             // four elements:
        Append(bytes, Bytes({0x02, 0x00}));             //   the leaf read before
        Append(bytes, Bytes({0x01, 0x80, 7, 0, 0, 0})); //   a new leaf, object 5
        Append(bytes, Bytes({0x05, 0x00}));             //   the new leaf again
        Append(bytes, Bytes({0x01, 0x80, 9, 0}));       //   a leaf cut short

        const int live = CTestLeaf::s_live;
        auto file = FileWith(bytes);
        CArchive ar(file.get(), CArchive::load);
        CTestLeaf* first = nullptr;
        ar >> first;
        const std::unique_ptr<CTestLeaf> ownFirst(first);
        CObject* loaded = nullptr;
        EXPECT_THROW(ar >> loaded, CArchiveException) << collection;
        EXPECT_EQ(CTestLeaf::s_live, live + 1) << collection;
        EXPECT_EQ(first->m_value, 5);
    }

    // A list read on its own whose second element is missing: what it held before stays.
    const int live = CTestLeaf::s_live;
    CTestLeaf kept(1);
    CObList list;
    list.AddTail(&kept);
    std::vector<BYTE> bytes = Bytes({0x02, 0x00});
    Append(bytes, testsupport::NewClassTag("CTestLeaf"));
    Append(bytes, Bytes({3, 0, 0, 0}));
    auto file = FileWith(bytes);
    CArchive ar(file.get(), CArchive::load);
    EXPECT_THROW(list.Serialize(ar), CArchiveException);
    EXPECT_EQ(CTestLeaf::s_live, live + 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), &kept);
}

// A collection read whole inside one that then fails is freed with the elements it made, as
// nothing else owns them; an element it only refers to stays. Found by fuzzing.
TEST(ArchiveHostile, CollectionsInsideAFailedCollectionFreeWhatTheyMade) {
    for (const char* collection : {"CObList", "CObArray"}) {
        std::vector<BYTE> bytes = Bytes({0xFF, 0xFF, 0x00, 0x00, 0x09, 0x00});
        AppendText(bytes, "CTestLeaf");                      // class 1, object 2: read first
        Append(bytes, Bytes({5, 0, 0, 0}));
        Append(bytes, testsupport::NewClassTag(collection)); // class 3, object 4: the outer
        Append(bytes, Bytes({0x02, 0x00}));                  // two elements:
        Append(bytes, Bytes({0x03, 0x80, 0x02, 0x00}));      //   an inner one, object 5, of two:
        Append(bytes, Bytes({0x01, 0x80, 7, 0, 0, 0}));      //     a new leaf, object 6
        Append(bytes, Bytes({0x02, 0x00}));                  //     the leaf read first
        Append(bytes, Bytes({0x01, 0x80, 9, 0}));            //   a leaf cut short

        const int live = CTestLeaf::s_live;
        auto file = FileWith(bytes);
        CArchive ar(file.get(), CArchive::load);
        CTestLeaf* first = nullptr;
        ar >> first;
        const std::unique_ptr<CTestLeaf> ownFirst(first);
        CObject* loaded = nullptr;
        EXPECT_THROW(ar >> loaded, CArchiveException) << collection;
        EXPECT_EQ(CTestLeaf::s_live, live + 1) << collection;
        EXPECT_EQ(first->m_value, 5);
    }
}

// Freeing what a long collection made when its last element fails takes one step per object,
// not a walk of the whole archive per object, which kept a file of 200,000 elements busy for
// many minutes.
TEST(ArchiveHostile, ALongCollectionThatFailsIsFreedObjectByObject) {
    constexpr int kElements = 100000;
    std::vector<BYTE> bytes = testsupport::NewClassTag("CObArray"); // class 1, object 2
    Append(bytes, Bytes({0xFF, 0xFF}));
    testsupport::PutWord(bytes, (kElements + 1) & 0xFFFF);
    testsupport::PutWord(bytes, (kElements + 1) >> 16);
    Append(bytes, testsupport::NewClassTag("CTestLeaf")); // class 3
    Append(bytes, Bytes({1, 0, 0, 0}));
    for (int i = 1; i < kElements; ++i)
        Append(bytes, Bytes({0x03, 0x80, 1, 0, 0, 0}));
    Append(bytes, Bytes({0x03, 0x80, 9})); // cut short

    const int live = CTestLeaf::s_live;
    auto file = FileWith(bytes);
    CArchive ar(file.get(), CArchive::load);
    CObject* loaded = nullptr;
    EXPECT_THROW(ar >> loaded, CArchiveException);
    EXPECT_EQ(CTestLeaf::s_live, live);
}

// Collections nest as deep as the archive allows and no deeper: a file of a million arrays, each
// holding the next, ran the reader out of stack. Found by fuzzing.
TEST(ArchiveHostile, ObjectRecordsNestNoDeeperThanTheLimit) {
    auto nested = [](int depth) {
        std::vector<BYTE> bytes = testsupport::NewClassTag("CObArray");
        for (int i = 1; i < depth; ++i)
            Append(bytes, Bytes({0x01, 0x00, 0x01, 0x80})); // one element: an array of class 1
        Append(bytes, Bytes({0x00, 0x00}));                 // the innermost is empty
        return bytes;
    };
    {
        auto file = FileWith(nested(CArchive::kMaxObjectDepth));
        CArchive ar(file.get(), CArchive::load);
        CObArray* outer = nullptr;
        ar >> outer;
        int depth = 0;
        for (CObArray* a = outer; a;) {
            ++depth;
            CObArray* next = a->IsEmpty() ? nullptr : static_cast<CObArray*>(a->GetAt(0));
            delete a;
            a = next;
        }
        EXPECT_EQ(depth, CArchive::kMaxObjectDepth);
    }
    auto file = FileWith(nested(CArchive::kMaxObjectDepth + 1));
    CArchive ar(file.get(), CArchive::load);
    CObArray* outer = nullptr;
    EXPECT_THROW(ar >> outer, CArchiveException);
}

TEST(ArchiveHostile, HugeCountsFailBeforeAllocating) {
    // A word array claiming four billion elements in a file of ten bytes.
    auto file = FileWith(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4}));
    CArchive ar(file.get(), CArchive::load);
    CWordArray words;
    EXPECT_THROW(words.Serialize(ar), CArchiveException);

    auto strings = FileWith(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}));
    CArchive ar2(strings.get(), CArchive::load);
    CString s;
    EXPECT_THROW(ar2 >> s, CArchiveException);
}

TEST(ArchiveFile, LoadingGivesBackTheBytesReadAhead) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << DWORD(1) << DWORD(2) << DWORD(3);
    }
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        DWORD first = 0;
        ar >> first;
        ar.Close();
    }
    EXPECT_EQ(file.GetPosition(), 4u);
}

TEST(ArchiveFile, MemoryFileKindIsVisibleThroughTheArchive) {
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    EXPECT_TRUE(ar.GetFile()->IsKindOf(RUNTIME_CLASS(CMemFile)));
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
}

TEST(ArchiveFile, NoFlushOnDeleteLeavesTheBufferedBytesUnwritten) {
    const struct {
        UINT mode;
        ULONGLONG written;
    } cases[] = {{CArchive::store, 4}, {CArchive::store | CArchive::bNoFlushOnDelete, 0}};
    for (const auto& c : cases) {
        CMemFile file;
        {
            CArchive ar(&file, c.mode);
            ar << DWORD(7);
        }
        EXPECT_EQ(file.GetLength(), c.written) << c.mode;
    }
    // Closed by its owner, the archive writes everything either way.
    CMemFile file;
    CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
    ar << DWORD(7);
    ar.Close();
    EXPECT_EQ(file.GetLength(), 4u);
}

// Bytes given to a closed archive would never reach the file: that is an error, not a silent loss.
TEST(ArchiveFile, ReadingOrWritingAfterCloseIsAnError) {
    CMemFile file;
    CArchive store(&file, CArchive::store);
    store << WORD(1);
    store.Close();
    for (const auto& write : std::initializer_list<std::function<void()>>{
             [&] { store << DWORD(2); }, [&] { store.Write("x", 1); }, [&] { store << CString("text"); },
             [&] { store.WriteObject(nullptr); }}) {
        try {
            write();
            ADD_FAILURE() << "written after Close";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::genericException);
        }
    }
    EXPECT_EQ(FileBytes(file), Bytes({1, 0}));

    file.SeekToBegin();
    CArchive load(&file, CArchive::load);
    load.Abort();
    WORD w = 0;
    EXPECT_THROW(load >> w, CArchiveException);
}

// The archive knows the objects it wrote by address. A writer that stores temporaries, each freed
// before the next is made, hands the next one the address of the last (always on the stack, and
// from the allocator when freed memory is reused at once): each must still be written whole, not
// as a reference to an object that is gone. Archives open around it, and one closed out of order,
// keep their own records. CTest runs this group again with the sanitizer's freed-memory
// quarantine off.
TEST(ArchiveAddressReuse, TemporariesStoredOneAfterAnotherAreWrittenWhole) {
    constexpr int kCount = 300;
    std::vector<BYTE> expected = testsupport::NewClassTag("CTestLeaf") + Bytes({0, 0, 0, 0});
    for (int i = 1; i < kCount; ++i)
        Append(expected, Bytes({0x01, 0x80, i & 0xFF, i >> 8, 0, 0}));

    for (const bool onStack : {true, false}) {
        CMemFile outerFile, closedFile, file;
        CArchive outer(&outerFile, CArchive::store);
        auto closedFirst = std::make_unique<CArchive>(&closedFile, CArchive::store);
        CArchive ar(&file, CArchive::store);
        closedFirst.reset();
        for (int i = 0; i < kCount; ++i) {
            if (onStack) {
                CTestLeaf leaf(i);
                ar << &leaf;
                outer << &leaf;
            } else {
                const auto leaf = std::make_unique<CTestLeaf>(i);
                ar << leaf.get();
                outer << leaf.get();
            }
        }
        ar.Close();
        outer.Close();
        EXPECT_EQ(FileBytes(file), expected) << (onStack ? "stack" : "heap");
        EXPECT_EQ(FileBytes(outerFile), expected) << (onStack ? "stack" : "heap");

        // Read back the same way: every record makes a new object, which is freed at once.
        file.SeekToBegin();
        CArchive load(&file, CArchive::load);
        for (int i = 0; i < kCount; ++i) {
            bool created = false;
            const std::unique_ptr<CObject> object(load.ReadObject(RUNTIME_CLASS(CTestLeaf), &created));
            ASSERT_TRUE(created) << i;
            EXPECT_EQ(static_cast<CTestLeaf*>(object.get())->m_value, i);
        }
        EXPECT_TRUE(load.IsBufferEmpty());
    }
}

// A reference is taken only to an object that the load made and that still lives: once the
// reader has freed it, a record naming it is refused instead of reaching freed memory.
TEST(ArchiveAddressReuse, AReferenceToAnObjectFreedSinceIsRefused) {
    const std::vector<BYTE> bytes = testsupport::NewClassTag("CTestLeaf") + Bytes({5, 0, 0, 0}) + Bytes({0x02, 0x00});
    for (const bool freed : {false, true}) {
        auto file = FileWith(bytes);
        CArchive ar(file.get(), CArchive::load);
        CTestLeaf* first = nullptr;
        ar >> first;
        std::unique_ptr<CTestLeaf> own(first);
        if (freed)
            own.reset();
        CTestLeaf* again = nullptr;
        try {
            ar >> again;
            EXPECT_FALSE(freed) << "a freed object was handed out";
            EXPECT_EQ(again, first);
        } catch (const CArchiveException& e) {
            EXPECT_TRUE(freed);
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex);
        }
    }
}

namespace {

struct TestForm {
    int version = 3;
};
struct OtherForm {
    int version = 1;
};

} // namespace

// Each archive carries its own context, made with the defaults on first use: one opened inside
// another neither sees nor changes the outer one's.
TEST(ArchiveContext, EachArchiveCarriesItsOwn) {
    CMemFile outerFile, innerFile;
    CArchive outer(&outerFile, CArchive::store);
    outer.Context<TestForm>().version = 7;
    {
        CArchive inner(&innerFile, CArchive::store);
        EXPECT_EQ(inner.Context<TestForm>().version, 3);
        inner.Context<TestForm>().version = 9;
        EXPECT_EQ(inner.Context<OtherForm>().version, 1);
    }
    EXPECT_EQ(outer.Context<TestForm>().version, 7);
    EXPECT_EQ(outer.Context<OtherForm>().version, 1);
    EXPECT_EQ(&outer.Context<TestForm>(), &outer.Context<TestForm>());
}
