// The object block and the sewing-order block: their forms as golden bytes, what a read links back,
// and the damaged blocks a reader refuses or repairs. Objects of the test's own classes, whose
// records are one word, keep the golden bytes to the block's own framing.
#include "BlockTestClasses.h"
#include "NativeFileSupport.h"

#include "editor/model/document/ObjectBlock.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include "testsupport/ArchiveBytes.h"

#include <functional>

namespace {

using namespace nativefile;

// Tries the three test classes in turn and gives 0xFFFF for any other object or a null pointer, so
// an object of the wrong class shows up as a wrong id in a comparison instead of crashing the
// test.
WORD IdOf(CObject* object) {
    if (auto* shape = dynamic_cast<CBlockShape*>(object))
        return shape->m_Id;
    if (auto* text = dynamic_cast<CBlockPathText*>(object))
        return text->m_Id;
    if (auto* text = dynamic_cast<CBlockText*>(object))
        return text->m_Id;
    return 0xFFFF;
}

// Keeps the list's order and its repeats, so comparing the result checks count, order and class
// together.
std::vector<WORD> IdsOf(const CObList& list) {
    std::vector<WORD> ids;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ids.push_back(IdOf(list.GetNext(pos)));
    return ids;
}

// The cast to T is unchecked: a caller must already know what the list holds, or ask for CObject
// and use dynamic_cast on the items. The pointers are borrowed and the list stays as it was.
template <class T> std::vector<T*> ItemsOf(const CObList& list) {
    std::vector<T*> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(static_cast<T*>(list.GetNext(pos)));
    return items;
}

// Lists that own what they hold, as the document's do.
struct OwnedLists {
    CObList objects, groups, nameDrop;
    // The name-drop list repeats pointers that belong to the object list, so it is emptied without
    // deleting; deleting through it would free a text twice. Groups go before the objects, while
    // the members they name still exist.
    ~OwnedLists() {
        nameDrop.RemoveAll();
        while (!groups.IsEmpty())
            delete groups.RemoveHead();
        while (!objects.IsEmpty())
            delete objects.RemoveHead();
    }
};

// The design of the golden block: 0 a marked shape, 1 a text on shape 4, 2 a shape with holes 3
// (mirrored across) and 5 (mirrored upside down); group 0 holds objects 0 and 1 and group 1,
// which holds object 4; the name-drop list names the text twice.
struct GoldenDesign {
    // An object's index in the list equals its index in shapes, and its id is 10 plus that index,
    // except for the text, which takes place 1 with id 20. The links below can therefore be read
    // straight off as the indexes in the golden bytes.
    GoldenDesign() {
        for (int i = 0; i < 6; ++i)
            if (i == 1)
                objects.AddTail(text = new CBlockPathText(20));
            else
                objects.AddTail(shapes[i] = new CBlockShape(WORD(10 + i)));
        shapes[0]->SetMarker(TRUE);
        shapes[3]->SetHMirror(TRUE);
        shapes[5]->SetVMirror(TRUE);
        shapes[4]->SetFittedText(text);
        CObList holes;
        holes.AddTail(shapes[3]);
        holes.AddTail(shapes[5]);
        shapes[2]->SetDoughnut(holes);
        // The outer group is added first and so has group index 0; the inner one has index 1,
        // which is the number the outer group's sub-group entry must carry.
        auto* outer = new CGroupObject;
        auto* inner = new CGroupObject;
        groups.AddTail(outer);
        groups.AddTail(inner);
        CObList members, subGroups, none;
        members.AddTail(shapes[0]);
        members.AddTail(text);
        subGroups.AddTail(inner);
        outer->SetMembers(members, subGroups);
        CObList innerMembers;
        innerMembers.AddTail(shapes[4]);
        inner->SetMembers(innerMembers, none);
        // The same text is added twice on purpose: the name-drop list keeps duplicates, and both
        // entries must come out as references to the object already written.
        nameDrop.AddTail(text);
        nameDrop.AddTail(text);
    }
    ~GoldenDesign() {
        while (!groups.IsEmpty())
            delete groups.RemoveHead();
        while (!objects.IsEmpty())
            delete objects.RemoveHead();
    }
    CObList objects, groups, nameDrop;
    // Slot 1 stays null because the text has that place in the object list; code that walks the
    // indexes must use text there.
    CBlockShape* shapes[6] = {};
    CBlockPathText* text = nullptr;
};

// Writes what an archive stores at the first appearance of a class: the new-class tag 0xFFFF, a
// schema number of 0, the length of the name and the name without a terminator. The builder is
// returned so that the object's own record can be chained on.
ByteBuilder& ClassRecord(ByteBuilder& b, std::string_view name) {
    return b.U16(0xFFFF).U16(0).U16(int(name.size())).Raw(name);
}

// The golden block, written from the block's layout: indexes count from 1 over classes and
// objects in order of first appearance.
Bytes GoldenBlockBytes() {
    ByteBuilder b;
    b.U16(6);
    ClassRecord(b, "CBlockShape").U16(10); // class 1, object 2
    ClassRecord(b, "CBlockPathText").U16(20); // class 3, object 4
    // A class seen before is written as 0x8000 plus its index, so 0x8001 is CBlockShape again.
    // These four take no new class index, which is why the next free index is 9.
    for (int id : {12, 13, 14, 15})
        b.U16(0x8001).U16(id); // objects 5 to 8
    // Link arrays use positions in the object list counted from 0, not the archive's indexes: the
    // text is 1 here although the archive knows it as object 4.
    b.U16(2).U16(1).U16(4);                 // text 1 on path 4
    // The first 4 is the array's count, the second the record's own length, which counts itself,
    // the owner and the two holes.
    b.U16(4).U16(4).U16(2).U16(3).U16(5);   // the doughnut record 4, 2, 3, 5
    b.U16(1).U16(0);                        // marked
    b.U16(1).U16(3).U16(1).U16(5);          // mirrored across, upside down
    b.U16(2);
    ClassRecord(b, "CGroupObject");         // class 9, group 10: a class tag and nothing else
    b.U16(0x8009);                          // group 11
    // Eight words for both groups in turn, each as member count, members, sub-group count,
    // sub-groups. Group 0 is 2, 0, 1, 1, 1: objects 0 and 1, then sub-group 1. Group 1 is 1, 4, 0:
    // object 4 and no sub-group.
    b.U16(8).U16(2).U16(0).U16(1).U16(1).U16(1).U16(1).U16(4).U16(0);
    // Unlike the link arrays, these entries are archive references: 4 is the text's archive index,
    // so nothing of its record is repeated.
    b.U16(2).U16(4).U16(4);                 // the name-drop list: the text twice by reference
    return b.bytes;
}

Bytes StoreBlock(const CObList& objects, const CObList& groups, const CObList& nameDrop,
                 const CObjectBlockOptions& options) {
    return testsupport::Stored(
        [&](CArchive& ar) { WriteObjectBlock(ar, objects, groups, nameDrop, options); });
}

// Reads the block; the warnings in *warnings; what was left unread in *rest.
void LoadBlock(const Bytes& bytes, OwnedLists& into, const CObjectBlockOptions& options, int* warnings,
               size_t* rest = nullptr) {
    // The warnings go straight to the caller's variable, so callers set it to 0 first. If the read
    // throws, *rest keeps its old value.
    const size_t left = testsupport::Loaded(
        bytes, [&](CArchive& ar) { ReadObjectBlock(ar, into.objects, into.groups, into.nameDrop, options, warnings); });
    if (rest)
        *rest = left;
}

// Default options switch on groups, marks, mirrors and the name drop. The comparison is byte for
// byte, so a change in the order of the parts or in the numbering of classes fails here.
TEST(ObjectBlock, GoldenBlockWithEveryPart) {
    GoldenDesign design;
    EXPECT_EQ(StoreBlock(design.objects, design.groups, design.nameDrop, CObjectBlockOptions()), GoldenBlockBytes());
}

TEST(ObjectBlock, GoldenBlockReadsBackLinked) {
    OwnedLists read;
    int warnings = 0;
    // Starts at a value other than the expected 0, so the check below proves that LoadBlock really
    // set it.
    size_t rest = 99;
    LoadBlock(GoldenBlockBytes(), read, CObjectBlockOptions(), &warnings, &rest);
    EXPECT_EQ(rest, 0u);
    EXPECT_EQ(warnings, 0);
    // Stops the test if a count, place or id is off; the fixed indexes into objects below rely on
    // there being six.
    ASSERT_EQ(IdsOf(read.objects), (std::vector<WORD>{10, 20, 12, 13, 14, 15}));
    const auto objects = ItemsOf<CEmbObj>(read.objects);
    auto* text = dynamic_cast<CBlockPathText*>(objects[1]);
    auto* carrier = static_cast<CEmbPath*>(objects[4]);
    ASSERT_NE(text, nullptr);
    // The file holds one pair, 1 and 4, yet the link must be found from both ends: the text knows
    // its path and the path knows its text. The text's layout count must then be exactly 1.
    EXPECT_EQ(text->m_pPath, carrier);
    EXPECT_EQ(carrier->GetFittedText(), static_cast<CFittedText*>(text));
    EXPECT_EQ(text->m_Layouts, 1);
    CObList holes;
    static_cast<CEmbPath*>(objects[2])->GetDoughnutHoles(holes);
    EXPECT_EQ(ItemsOf<CEmbObj>(holes), (std::vector<CEmbObj*>{objects[3], objects[5]}));
    // A hole also knows its owner, although the record is stored once, from the owner's side.
    EXPECT_EQ(static_cast<CEmbPath*>(objects[5])->GetDoughnutOwner(), objects[2]);
    std::vector<int> marks, horizontal, vertical;
    for (int i = 0; i < 6; ++i) {
        marks.push_back(objects[size_t(i)]->GetMarker());
        horizontal.push_back(objects[size_t(i)]->GetHMirror());
        vertical.push_back(objects[size_t(i)]->GetVMirror());
    }
    EXPECT_EQ(marks, (std::vector<int>{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(horizontal, (std::vector<int>{0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(vertical, (std::vector<int>{0, 0, 0, 0, 0, 1}));
    const auto groups = ItemsOf<CGroupObject>(read.groups);
    ASSERT_EQ(groups.size(), 2u);
    CObList *members = nullptr, *subGroups = nullptr;
    groups[0]->GetMemberLists(&members, &subGroups);
    EXPECT_EQ(ItemsOf<CEmbObj>(*members), (std::vector<CEmbObj*>{objects[0], objects[1]}));
    EXPECT_EQ(ItemsOf<CGroupObject>(*subGroups), std::vector<CGroupObject*>{groups[1]});
    // Parent and group pointers are not in the block; the read derives them from the member and
    // sub-group lists.
    EXPECT_EQ(groups[1]->GetParentGroup(), groups[0]);
    EXPECT_EQ(objects[4]->GetGroup(), groups[1]);
    EXPECT_EQ(ItemsOf<CEmbObj>(read.nameDrop), (std::vector<CEmbObj*>{objects[1], objects[1]}));
}

// Parts that are switched off leave out even their counts, while parts that are on write a count
// of 0. That gives three words for objects and links and two for the groups, 10 bytes.
TEST(ObjectBlock, EmptyDesignWritesAnEmptyGroupBlock) {
    CObList none;
    CObjectBlockOptions groupsOnly;
    groupsOnly.marks = groupsOnly.mirrors = groupsOnly.nameDrop = FALSE;
    // Objects, text links and doughnut links, then the four zero bytes of the group block.
    EXPECT_EQ(StoreBlock(none, none, none, groupsOnly), Bytes(10, 0));
}

// Without its path in the list, the text is replaced in the object list by a CBlockText, whose id
// 120 is the old 20 plus 100. The name-drop list still names the original, which the archive has
// not met yet, so it gets a whole class record instead of a reference.
TEST(ObjectBlock, TextWhosePathStaysBehindIsWrittenFreeAndInFullInTheNameDropList) {
    CBlockPathText text(20);
    CObList objects, groups;
    objects.AddTail(&text);
    CObList nameDrop;
    nameDrop.AddTail(&text);
    CObjectBlockOptions options;
    options.groups = options.marks = options.mirrors = FALSE;
    ByteBuilder expected;
    expected.U16(1);
    ClassRecord(expected, "CBlockText").U16(120);
    expected.U16(0).U16(0).U16(1);
    ClassRecord(expected, "CBlockPathText").U16(20);
    EXPECT_EQ(StoreBlock(objects, groups, nameDrop, options), expected.bytes);

    // Read back, the name-drop text that belongs to no design is left out.
    OwnedLists read;
    int warnings = 0;
    LoadBlock(expected.bytes, read, options, &warnings);
    EXPECT_EQ(IdsOf(read.objects), std::vector<WORD>{120});
    EXPECT_TRUE(read.nameDrop.IsEmpty());
}

// Checks the preparation step alone. Positions are those in the shorter list: the text is 0, shape
// 2 is 1 and shape 5 is 2.
TEST(ObjectBlock, MakeArchiveObjectListKeepsEveryObjectInItsPlace) {
    GoldenDesign design;
    // The text's path left out of the list: the text is replaced, the doughnut keeps the holes found.
    CObList partial;
    // The cast gives both branches a common type, since the text and the shapes are of different
    // classes.
    for (int i : {1, 2, 5})
        partial.AddTail(i == 1 ? static_cast<CObject*>(design.text) : design.shapes[i]);
    CObList out;
    CWordArray textLinks, doughnutLinks, marked, horizontal, vertical;
    // Owns the replacement for the text while out merely points at it, so it must live for as long
    // as out is used.
    std::vector<std::unique_ptr<CEmbObj>> temporaries;
    MakeArchiveObjectList(partial, 0, out, textLinks, doughnutLinks, TRUE, marked, TRUE, horizontal, vertical,
                          temporaries);
    EXPECT_EQ(IdsOf(out), (std::vector<WORD>{120, 12, 15}));
    EXPECT_EQ(temporaries.size(), 1u);
    EXPECT_EQ(textLinks.GetSize(), 0);
    ASSERT_EQ(doughnutLinks.GetSize(), 3);
    // Hole 3 is not in the list and drops out of the record, which shrinks from 4 to 3: its
    // length, the owner at 1 and the remaining hole at 2.
    EXPECT_EQ(std::vector<WORD>(doughnutLinks.GetData(), doughnutLinks.GetData() + 3), (std::vector<WORD>{3, 1, 2}));
    EXPECT_EQ(vertical.GetSize(), 1);
    EXPECT_EQ(vertical[0], 2);
    // The second argument is 0 in the call above; 3 is refused by an exception, not by an empty
    // result.
    EXPECT_THROW(MakeArchiveObjectList(partial, 3, out, textLinks, doughnutLinks, TRUE, marked, TRUE, horizontal,
                                       vertical, temporaries),
                 CNotSupportedException);
}

// The second constructor argument is the number of parts, which sets how many elements a read
// expects, because the block itself stores no count.
TEST(SewOrderBlock, ElementsWithAndWithoutThreadCuts) {
    CBlockShape a(1, 2), b(2, 1), stray(3, 1);
    CObList objects;
    objects.AddTail(&a);
    objects.AddTail(&b);
    CSewOrderList order;
    const auto add = [&](CEmbObj* object, int part, int cut) {
        CSewOrderElement element(object, part);
        element.m_bThreadCut = cut;
        order.AddTail(element);
    };
    add(&b, 0, 0);
    add(&stray, 0, 1); // not in the list: left out
    add(&a, 1, 1);
    add(&a, 1, 0); // the same part twice: both written
    const Bytes withCuts = testsupport::Stored([&](CArchive& ar) { WriteSewOrderBlock(ar, objects, order, TRUE); });
    // Three words per element: object index, part, cut. The first triple is b as 1, 0, 0, then
    // come a's 0, 1, 1 and 0, 1, 0. Without cuts the third word of each is simply absent, so
    // reader and writer must agree on the form.
    EXPECT_EQ(withCuts, ByteBuilder().U32(1).U32(0).U32(0).U32(0).U32(1).U32(1).U32(0).U32(1).U32(0).bytes);
    const Bytes without = testsupport::Stored([&](CArchive& ar) { WriteSewOrderBlock(ar, objects, order, FALSE); });
    EXPECT_EQ(without, ByteBuilder().U32(1).U32(0).U32(0).U32(1).U32(0).U32(1).bytes);

    // a has two parts and b one: three elements are read.
    CSewOrderList read;
    int result = 0;
    // Version 90 has the cut words; the version 60 blocks of the next test have two words per
    // element.
    testsupport::Loaded(withCuts, [&](CArchive& ar) { result = ReadSewOrderBlock(ar, objects, read, 90); });
    EXPECT_EQ(result, 1);
    std::vector<std::tuple<CEmbObj*, int, int>> got;
    for (POSITION pos = read.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = read.GetNext(pos);
        got.emplace_back(e.m_pObject, e.m_nPart, e.m_bThreadCut);
    }
    // The repeated part is accepted and a's part 0 is never asked for: the read counts elements
    // and checks each one, but does not require that the parts are all covered.
    EXPECT_EQ(got, (std::vector<std::tuple<CEmbObj*, int, int>>{{&b, 0, 0}, {&a, 1, 1}, {&a, 1, 0}}));
}

// A refused element gives the result 0 and leaves the elements before it in the list. In version
// 56 the pairs 0, 0 and 0, 1 become three elements, with part 2 put in right after part 0.
TEST(SewOrderBlock, OldFilesGainThePathsSecondRegionAndBadElementsRefuse) {
    struct Case {
        const char* what;
        int version;
        Bytes bytes;
        int result;
        std::vector<std::pair<int, int>> elements; // object index, part
    };
    // One path of two parts in the file's version.
    const Case cases[] = {
        {"a \"0056\" path's parts 0 and 1 read as 0, 2, 1", 56, ByteBuilder().U32(0).U32(0).U32(0).U32(1).bytes, 1,
         {{0, 0}, {0, 2}, {0, 1}}},
        {"\"0060\" adds nothing", 60, ByteBuilder().U32(0).U32(0).U32(0).U32(1).bytes, 1, {{0, 0}, {0, 1}}},
        {"an index past the objects", 60, ByteBuilder().U32(0).U32(1).U32(1).U32(0).bytes, 0, {{0, 1}}},
        {"a part the object does not have", 90, ByteBuilder().U32(0).U32(0).U32(1).U32(0).U32(7).U32(1).bytes, 0,
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBlockShape path(1, 2);
        CObList objects;
        objects.AddTail(&path);
        CSewOrderList read;
        // Starts at -1, which is neither of the two results, so a read that set nothing would fail
        // the check.
        int result = -1;
        testsupport::Loaded(c.bytes, [&](CArchive& ar) { result = ReadSewOrderBlock(ar, objects, read, c.version); });
        EXPECT_EQ(result, c.result);
        std::vector<std::pair<int, int>> got;
        for (POSITION pos = read.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = read.GetNext(pos);
            got.emplace_back(e.m_pObject == &path ? 0 : -1, e.m_nPart);
        }
        EXPECT_EQ(got, c.elements);
    }
    // Elements promised by the objects but not in the file: the archive says the file ended.
    CBlockShape path(1, 2);
    CObList objects;
    objects.AddTail(&path);
    CSewOrderList read;
    // Two parts call for two elements and just one pair is there. Unlike a bad element, a short
    // file throws, and even the complete first element is not left in the list.
    EXPECT_THROW(testsupport::Loaded(ByteBuilder().U32(0).U32(0).bytes,
                                     [&](CArchive& ar) { ReadSewOrderBlock(ar, objects, read, 60); }),
                 CArchiveException);
    EXPECT_TRUE(read.IsEmpty());
}

// A block of n shapes (ids 10 ...) followed by the given link and flag arrays and group block.
struct DamagedBlock {
    // As it stands this builds a valid block of three shapes without links or groups; a test
    // changes just the part it wants damaged. It has no name-drop part, so it must be read with
    // WithoutNameDrop.
    int shapes = 3;
    std::vector<int> textLinks, doughnutLinks, marked, horizontal, vertical;
    int groups = 0;
    std::vector<int> memberships;
    Bytes Build() const {
        ByteBuilder b;
        b.U16(shapes);
        for (int i = 0; i < shapes; ++i) {
            if (i == 0)
                ClassRecord(b, "CBlockShape");
            else
                b.U16(0x8001);
            b.U16(10 + i);
        }
        // The order is that of the file: text links, doughnut links, marks, mirrored across,
        // mirrored upside down. The values are written unchecked, so that impossible indexes can
        // get in.
        for (const auto* list : {&textLinks, &doughnutLinks, &marked, &horizontal, &vertical}) {
            b.U16(int(list->size()));
            for (int v : *list)
                b.U16(v);
        }
        b.U16(groups);
        // The shapes' class has index 1 and the shapes 2 to shapes + 1, so the group class is
        // shapes + 2: with three shapes a second group is tagged 0x8005. This holds for at least
        // one shape.
        for (int g = 0; g < groups; ++g) {
            if (g == 0)
                ClassRecord(b, "CGroupObject");
            else
                b.U16(0x8000 | (shapes + 2));
        }
        b.U16(int(memberships.size()));
        for (int v : memberships)
            b.U16(v);
        return b.bytes;
    }
};

// Used with DamagedBlock, which ends after the memberships. The block does not say which parts it
// has, so with the name drop left on the reader would look for a count that is not there.
CObjectBlockOptions WithoutNameDrop() {
    CObjectBlockOptions options;
    options.nameDrop = FALSE;
    return options;
}

TEST(ObjectBlock, IndexesThatNameNoObjectRefuseTheBlockAndLeaveNothing) {
    struct Case {
        const char* what;
        DamagedBlock block;
    };
    // Each case starts from a fresh, valid block, so the refusal can come from nothing but the one
    // change.
    const auto block = [](auto change) {
        DamagedBlock b;
        change(b);
        return b;
    };
    // With three objects the valid indexes are 0 to 2. A text link is a pair of text and path, so
    // 0, 1 fails because object 0 is a shape. A doughnut record starts with its own length: 4, 0,
    // 1 promises four words where three exist, and 3, 0, 2, 3, 1, 2 gives hole 2 to both 0 and 1.
    const Case cases[] = {
        {"a text link past the objects", block([](DamagedBlock& b) { b.textLinks = {0, 3}; })},
        {"a text link naming a shape as the text", block([](DamagedBlock& b) { b.textLinks = {0, 1}; })},
        {"a text link without its path", block([](DamagedBlock& b) { b.textLinks = {0}; })},
        {"a doughnut record of length 0", block([](DamagedBlock& b) { b.doughnutLinks = {0, 1}; })},
        {"a doughnut record running past its array", block([](DamagedBlock& b) { b.doughnutLinks = {4, 0, 1}; })},
        {"a doughnut owner that is its own hole", block([](DamagedBlock& b) { b.doughnutLinks = {3, 0, 0}; })},
        {"a hole of two doughnuts", block([](DamagedBlock& b) { b.doughnutLinks = {3, 0, 2, 3, 1, 2}; })},
        {"a doughnut hole past the objects", block([](DamagedBlock& b) { b.doughnutLinks = {3, 0, 9}; })},
        {"a mark past the objects", block([](DamagedBlock& b) { b.marked = {3}; })},
        {"a mirror past the objects", block([](DamagedBlock& b) { b.vertical = {7}; })},
        {"a member past the objects", block([](DamagedBlock& b) {
             b.groups = 1;
             b.memberships = {1, 5, 0};
         })},
        {"a sub-group past the groups", block([](DamagedBlock& b) {
             b.groups = 1;
             b.memberships = {1, 0, 1, 4};
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnedLists read;
        int warnings = 0;
        // The objects are read before the links, so they already exist when a bad index turns up;
        // the lists must still come back empty, or a caller would be left with half a design.
        EXPECT_THROW(LoadBlock(c.block.Build(), read, WithoutNameDrop(), &warnings), CArchiveException);
        EXPECT_TRUE(read.objects.IsEmpty());
        EXPECT_TRUE(read.groups.IsEmpty());
    }
}

TEST(ObjectBlock, RecordsOfTheWrongKindRefuseTheBlock) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    ByteBuilder groupInObjects;
    ClassRecord(groupInObjects.U16(1), "CGroupObject");
    ByteBuilder shapeInGroups;
    // Six zero counts for the objects, the two link arrays, the marks and the two mirror arrays,
    // then a group count of 1.
    shapeInGroups.U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(1);
    ClassRecord(shapeInGroups, "CBlockShape").U16(10);
    ByteBuilder twice;
    // The second entry is the bare reference 2, the archive index of the shape just written. Taken
    // as it is, one object would be in the list twice and be deleted twice.
    ClassRecord(twice.U16(2), "CBlockShape").U16(10).U16(2);
    ByteBuilder empty;
    // A tag of 0 is the archive's null pointer.
    empty.U16(1).U16(0);
    ByteBuilder shapeNamed;
    // Seven zero counts pass over the links, marks, mirrors and groups, so the one wrong thing is
    // the name-drop entry, a reference to the shape.
    ClassRecord(shapeNamed.U16(1), "CBlockShape").U16(10).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(0).U16(1).U16(2);
    ByteBuilder unknown;
    ClassRecord(unknown.U16(1), "CNoSuchClass").U16(10);
    ByteBuilder longCount;
    // A count word of 0xFFFF announces a 32-bit count. It promises a hundred million objects with
    // no bytes behind it and must end in the same exception as the other cases.
    longCount.U16(0xFFFF).U32(100000000);
    const Case cases[] = {
        {"a group in the object list", groupInObjects.bytes},
        {"a shape in the group list", shapeInGroups.bytes},
        {"the same object twice in the object list", twice.bytes},
        {"an empty record in the object list", empty.bytes},
        {"a shape in the name-drop list", shapeNamed.bytes},
        {"a class the program does not have", unknown.bytes},
        {"more objects than bytes", longCount.bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnedLists read;
        int warnings = 0;
        EXPECT_THROW(LoadBlock(c.bytes, read, CObjectBlockOptions(), &warnings), CArchiveException);
        EXPECT_TRUE(read.objects.IsEmpty());
        EXPECT_TRUE(read.groups.IsEmpty());
        EXPECT_TRUE(read.nameDrop.IsEmpty());
    }
}

// Groups that contradict each other cost the design its groups, not its objects: the read succeeds
// with a warning. An index past the objects or groups, by contrast, refuses the whole block in the
// test above.
TEST(ObjectBlock, MembershipsThatDoNotFitDropTheGroupsAndSaySo) {
    struct Case {
        const char* what;
        int groups;
        std::vector<int> memberships;
        size_t groupsKept;
        bool warned;
    };
    // In the first case group 0 is 1, 0, 1, 1 (object 0, sub-group 1) and group 1 is 1, 2, 0
    // (object 2). In the second, group 1 claims 9 members with one word left, and the sound group
    // 0 goes too. An empty group is left out alone and without a warning.
    const Case cases[] = {
        {"fits", 2, {1, 0, 1, 1, 1, 2, 0}, 2, false},
        {"a member count running past the end", 2, {1, 0, 1, 1, 9, 2}, 0, true},
        {"a sub-group count missing", 1, {2, 0, 1}, 0, true},
        {"an object in two groups", 2, {1, 0, 0, 1, 0, 0}, 0, true},
        {"two groups inside each other", 2, {1, 0, 1, 1, 1, 1, 1, 0}, 0, true},
        {"a group inside itself", 1, {1, 0, 1, 0}, 0, true},
        {"an empty group is no group", 2, {1, 0, 0, 0, 0}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DamagedBlock block;
        block.groups = c.groups;
        block.memberships = c.memberships;
        OwnedLists read;
        int warnings = 0;
        LoadBlock(block.Build(), read, WithoutNameDrop(), &warnings);
        EXPECT_EQ(read.objects.GetCount(), 3);
        EXPECT_EQ(size_t(read.groups.GetCount()), c.groupsKept);
        // The warnings are a set of bits, so just the one for dropped groups is tested.
        EXPECT_EQ((warnings & kReadWarningGroupsDropped) != 0, c.warned);
        for (CEmbObj* object : ItemsOf<CEmbObj>(read.objects)) {
            // Once the groups are gone, no object may still point at one, as that pointer would
            // lead to freed memory.
            if (!c.groupsKept) {
                EXPECT_EQ(object->GetGroup(), nullptr);
            }
        }
    }
}

TEST(ObjectBlock, EveryTruncationOfTheGoldenBlockIsRefusedCleanly) {
    const Bytes golden = GoldenBlockBytes();
    // Runs from no bytes at all to one byte short of the whole. The block ends with a name-drop
    // entry that its count promises, so even the longest cut is incomplete; a cut inside a word or
    // a class name is covered as well.
    for (size_t length = 0; length < golden.size(); ++length) {
        SCOPED_TRACE(length);
        OwnedLists read;
        int warnings = 0;
        EXPECT_THROW(LoadBlock(Bytes(golden.begin(), golden.begin() + std::ptrdiff_t(length)), read,
                               CObjectBlockOptions(), &warnings),
                     CArchiveException);
        EXPECT_TRUE(read.objects.IsEmpty());
        EXPECT_TRUE(read.groups.IsEmpty());
        EXPECT_TRUE(read.nameDrop.IsEmpty());
    }
}

} // namespace

// A text on a circle in a design file: the path it lies along comes back linked both ways and the
// letters where they were; copied without its circle the text is written as an ordinary text.
namespace pathtextblock {

struct CircleWithText {
    CircleWithText() {
        design.fonts.m_Shapes[{1, 'O'}] = lettertest::ShapeO();
        CLetterList letters;
        for (int i = 0; i < 3; ++i)
            letters.push_back(lettertest::FontLetter(1, 'O', 100, lettertest::ShapeO()));
        CEmbNText source(design.services, std::move(letters), CLineStarts{}, 0, 0, 10, 100, 0, FALSE, 0, 0, FALSE,
                         FALSE, 1, 1);
        // The circle is handed to the text, and SetFittedText then sets the link from the other
        // side. Both are in place before the layout is calculated.
        circle = new CEmbCirc(design.services, CRect(0, 0, 1000, 1000), CircleEllipse);
        text = new CEmbAText(source, 1, 0, 0, FALSE, circle);
        circle->SetFittedText(text);
        text->RecalcLayout();
    }
    // The text goes first, while the circle it lies on still exists; both go before the design
    // member whose services they were made with.
    ~CircleWithText() {
        delete text;
        delete circle;
    }
    Bytes Store(const CObList& objects) const {
        const CDesignServices services = design.services;
        return testsupport::Stored([&](CArchive& ar) {
            // The services are attached to the archive before the block is written, and Load does
            // the same before reading, so that the texts' records find them there.
            CDesignServices::Of(ar) = services;
            CObList none;
            WriteObjectBlock(ar, objects, none, none, Options());
        });
    }
    void Load(const Bytes& bytes, OwnedLists& into) const {
        const CDesignServices services = design.services;
        int warnings = 0;
        testsupport::Loaded(bytes, [&](CArchive& ar) {
            CDesignServices::Of(ar) = services;
            ReadObjectBlock(ar, into.objects, into.groups, into.nameDrop, Options(), &warnings);
        });
    }
    // The name drop stays on, so an empty list is written and read. Store and Load share these
    // options because nothing in the bytes tells which parts are present.
    static CObjectBlockOptions Options() {
        CObjectBlockOptions options;
        options.groups = options.marks = options.mirrors = FALSE;
        return options;
    }
    lettertest::Design design;
    CEmbCirc* circle = nullptr;
    CEmbAText* text = nullptr;
};

TEST(ObjectBlock, ATextOnACircleReadsBackOnItsCircle) {
    CircleWithText design;
    CObList objects;
    objects.AddTail(design.circle);
    objects.AddTail(design.text);
    // Declared after design and therefore destroyed before it, while the services the read objects
    // were given still exist.
    OwnedLists read;
    design.Load(design.Store(objects), read);
    // Taken as plain CObject because the classes are what is being tested; the casts below then
    // check them.
    const auto items = ItemsOf<CObject>(read.objects);
    ASSERT_EQ(items.size(), 2u);
    auto* circle = dynamic_cast<CEmbCirc*>(items[0]);
    auto* text = dynamic_cast<CEmbAText*>(items[1]);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetPath(), circle);
    EXPECT_EQ(circle->GetFittedText(), static_cast<CFittedText*>(text));
    // Place and angle are compared with those of the text that was stored, so a read that lost the
    // circle or laid the letters out differently fails here.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(text->GetLetter(i)->m_LayoutX, design.text->GetLetter(i)->m_LayoutX) << i;
        EXPECT_FLOAT_EQ(text->GetLetter(i)->m_LayoutAngle, design.text->GetLetter(i)->m_LayoutAngle) << i;
    }
    // OwnedLists deletes from the head, so the circle goes before its text, the reverse of the
    // order in CircleWithText. The circle's link to the text is taken off first.
    circle->SetFittedText(nullptr);
}

// The circle stays in the design but is not in the list being stored, which is what makes the
// writer replace the text. The letters survive the change, and the base point is the corner of the
// circle's rectangle at 1000, 1000.
TEST(ObjectBlock, ATextCopiedWithoutItsCircleIsWrittenAsAnOrdinaryText) {
    CircleWithText design;
    CObList objects;
    objects.AddTail(design.text);
    OwnedLists read;
    design.Load(design.Store(objects), read);
    ASSERT_EQ(read.objects.GetCount(), 1);
    auto* text = dynamic_cast<CEmbNText*>(read.objects.GetHead());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLetterCount(), 3);
    EXPECT_EQ(text->GetBasePoint(), CPoint(1000, 1000));
}

} // namespace pathtextblock
