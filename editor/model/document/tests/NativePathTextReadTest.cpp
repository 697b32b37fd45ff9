// The text classes through the native reader: texts laid around a circle in "0080" files come back
// as texts fitted to a circle path, a text on a path whose path the file does not link stands
// free, and a deformed name field takes its fit into the frame again after the read.
#include "NativeFileSupport.h"

#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/shapes/EmbCirc.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace nativefile;
using namespace lettertest;

constexpr UINT kPathTextThread = 120;
constexpr int kPathTextFont = 7;

COneLetter PathTextShape() { return Shape(300, 550, {Stem(320, 360, 320, 580)}); }

ByteBuilder& NewClass(ByteBuilder& b, std::string_view name) {
    return b.U16(0xFFFF).U16(0).U16(int(name.size())).Raw(name);
}

std::vector<CEmbObj*> ObjectsOf(const CObList& list) {
    std::vector<CEmbObj*> objects;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        objects.push_back(static_cast<CEmbObj*>(list.GetNext(pos)));
    return objects;
}

struct PathTextReadFixture : NativeDocFixture {
    PathTextReadFixture() {
        doc.SetDesignServices(withFonts.Services());
        for (WORD code : {WORD('A'), WORD('B')})
            fonts.m_Shapes[{kPathTextFont, code}] = PathTextShape();
    }
    ~PathTextReadFixture() override { doc.DeleteContents(); }

    CLetterList Letters() const {
        CLetterList letters;
        for (WORD code : {WORD('A'), WORD('B')})
            letters.push_back(FontLetter(kPathTextFont, code, 300, PathTextShape(), kPathTextThread));
        return letters;
    }
    std::unique_ptr<CEmbNText> Text(BOOL frame, BOOL frameMode) const {
        auto text = std::make_unique<CEmbNText>(doc.GetDesignServices(), Letters(), CLineStarts{}, 100, 0, 0, 100,
                                                0, FALSE, 0, 0, frame, frameMode, 1, 1);
        text->RecalcLayout();
        return text;
    }
    std::vector<std::pair<CEmbObj*, int>> Order() const {
        std::vector<std::pair<CEmbObj*, int>> order;
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
            order.emplace_back(e.m_pObject, e.m_nPart);
        }
        return order;
    }

    FakeFonts fonts;
    CWindowlessServices withFonts{doc, 1033, colData, &fonts};
};

// A "0080" file made by our writer from an empty design, its object block replaced by one of a
// deformed text without letters (the text record of that version: stamps, no frame data, the
// rate as whole percent) in a group of its own.
Bytes Version80FileWithDeformedText(const Bytes& emptyDesign, int kind) {
    // The empty design's object block: the object list, five word arrays, the group list and the
    // membership array, a count of 0 each; no sewing order follows.
    constexpr size_t kEmptyBlock = 16;
    Bytes bytes(emptyDesign.begin(), emptyDesign.end() - kEmptyBlock);
    ByteBuilder b;
    b.U16(1);
    NewClass(b, "CEmbDText");
    for (int v : {0, 0, 100, 100, 0, 0, 100, 100})
        b.U16(v);
    b.Identity();
    b.U16(0).U16(1).U16(0); // no letters, one line start
    b.F32(12).F32(150).U16(1).U16(0);
    b.U16(0);                     // no stamps
    b.F32(400).F32(600);          // base point
    b.U16(kind).U16(35);          // kind, rate
    b.U16(0).U16(0);              // text-on-path and doughnut links
    b.U16(0).U16(0).U16(0);       // marks and mirrors
    b.U16(1);
    NewClass(b, "CGroupObject");
    b.U16(3).U16(1).U16(0).U16(0); // one member, the text; no sub-groups
    bytes.insert(bytes.end(), b.bytes.begin(), b.bytes.end());
    return bytes;
}

// Kinds 24 and 25 lay the text around a circle: read from "0080" it becomes a circle path and a
// text fitted to it, running against the circle for kind 25, in the deformed text's group. An
// envelope kind stays a deformed text.
TEST_F(PathTextReadFixture, Version80CircleTextsBecomeTextsOnACirclePath) {
    Page(0, 1);
    doc.m_nSaveVersion = 80;
    const std::string empty = folder.Path("empty.pes");
    WriteDesign(empty);
    const Bytes emptyDesign = ReadAll(empty);
    ASSERT_TRUE(std::all_of(emptyDesign.end() - 16, emptyDesign.end(), [](BYTE v) { return v == 0; }));

    struct Case {
        int kind;
        bool converted;
        BOOL reverse;
    };
    for (const Case& c : {Case{24, true, FALSE}, Case{25, true, TRUE}, Case{3, false, FALSE}}) {
        SCOPED_TRACE(c.kind);
        const std::string path = folder.Path("circle" + std::to_string(c.kind) + ".pes");
        WriteAll(path, Version80FileWithDeformedText(emptyDesign, c.kind));
        ASSERT_TRUE(Open(path));
        ASSERT_EQ(doc.m_GroupList.GetCount(), 1);
        auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetHead());
        CObList* members = nullptr;
        CObList* subGroups = nullptr;
        group->GetMemberLists(&members, &subGroups);
        const std::vector<CEmbObj*> objects = ObjectsOf(doc.m_ObjList);
        if (!c.converted) {
            ASSERT_EQ(objects.size(), 1u);
            EXPECT_NE(dynamic_cast<CEmbDText*>(objects[0]), nullptr);
            EXPECT_EQ(ObjectsOf(*members), objects);
            continue;
        }
        ASSERT_EQ(objects.size(), 2u);
        auto* circle = dynamic_cast<CEmbCirc*>(objects[0]);
        auto* text = dynamic_cast<CEmbAText*>(objects[1]);
        ASSERT_NE(circle, nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetPath(), circle);
        EXPECT_EQ(circle->GetFittedText(), static_cast<CFittedText*>(text));
        EXPECT_EQ(text->GetHAlign(), CEmbAText::AlignCentre);
        EXPECT_EQ(text->GetVAlign(), 0);
        EXPECT_EQ(text->GetOrientation(), 0);
        EXPECT_EQ(text->IsReverse(), c.reverse);
        EXPECT_EQ(text->GetOffset(), 0.0f);
        // The text takes the deformed text's place in its group; the circle joins last.
        EXPECT_EQ(ObjectsOf(*members), (std::vector<CEmbObj*>{text, circle}));
        EXPECT_EQ(circle->GetGroup(), group);
        // A text without letters has no parts: the circle's parts close the sewing order.
        const auto order = Order();
        ASSERT_FALSE(order.empty());
        for (const auto& [object, part] : order)
            EXPECT_EQ(object, circle);
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;)
            EXPECT_EQ(doc.m_SewOrderList.GetNext(pos).m_bThreadCut, 1);
    }
}

// With letters, the sewing order shows where the text stood: the circle's parts come first there
// and the text's parts follow under the new text; a group nested in another is searched too.
TEST_F(PathTextReadFixture, CircleConversionPutsTheCircleWhereTheTextWasSewn) {
    auto* before = &AddStitchObject(Row(kPathTextThread, 0, 200, 0));
    auto* deformed = new CEmbDText(*Text(FALSE, FALSE), CEmbDText::kArcUp, 30.0f);
    deformed->RecalcLayout();
    doc.m_ObjList.AddTail(deformed);
    deformed->AppendSewOrderElements(doc.m_SewOrderList);
    auto* after = &AddStitchObject(Row(kPathTextThread, 0, 200, 300));
    auto* outer = new CGroupObject;
    auto* inner = new CGroupObject;
    doc.m_GroupList.AddTail(outer);
    doc.m_GroupList.AddTail(inner);
    {
        CObList innerMembers, none, outerMembers, outerGroups;
        innerMembers.AddTail(deformed);
        innerMembers.AddTail(after);
        inner->SetMembers(innerMembers, none);
        outerMembers.AddTail(before);
        outerGroups.AddTail(inner);
        outer->SetMembers(outerMembers, outerGroups);
    }
    const int textParts = deformed->GetPartCount(93);
    ASSERT_EQ(textParts, 4);

    doc.ConvertCircleTexts(doc.m_ObjList, doc.m_SewOrderList, doc.m_GroupList);

    const std::vector<CEmbObj*> objects = ObjectsOf(doc.m_ObjList);
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], before);
    EXPECT_EQ(objects[1], after);
    auto* circle = dynamic_cast<CEmbCirc*>(objects[2]);
    auto* text = dynamic_cast<CEmbAText*>(objects[3]);
    ASSERT_NE(circle, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLetterCount(), 2);
    EXPECT_EQ(text->GetPath(), circle);

    std::vector<std::pair<CEmbObj*, int>> expected;
    for (int part = 0; part < before->GetPartCount(93); ++part)
        expected.emplace_back(before, part);
    const CSewOrderList& circleParts = *circle->GetSewOrderList();
    ASSERT_FALSE(circleParts.IsEmpty());
    for (POSITION pos = circleParts.GetHeadPosition(); pos;)
        expected.emplace_back(circle, circleParts.GetNext(pos).m_nPart);
    for (int part = 0; part < textParts; ++part)
        expected.emplace_back(text, part);
    for (int part = 0; part < after->GetPartCount(93); ++part)
        expected.emplace_back(after, part);
    EXPECT_EQ(Order(), expected);

    CObList* members = nullptr;
    CObList* subGroups = nullptr;
    outer->GetMemberLists(&members, &subGroups);
    EXPECT_EQ(ObjectsOf(*members), std::vector<CEmbObj*>{before});
    inner->GetMemberLists(&members, &subGroups);
    EXPECT_EQ(ObjectsOf(*members), (std::vector<CEmbObj*>{text, after, circle}));
    EXPECT_EQ(inner->GetParentGroup(), outer);
}

// A file whose text on a path has no link to a path (our writer never leaves one; another
// program's, or a damaged file, may): the text stands free where it was, in the object list and
// the sewing order, and the circle carries no text.
TEST_F(PathTextReadFixture, APathTextWithoutItsLinkIsReadAsAFreeText) {
    Page(0, 1);
    auto* circle = new CEmbCirc(doc.GetDesignServices(), CRect(200, 200, 1400, 1400), CircleArc, 200.0f, 340.0f);
    doc.m_ObjList.AddTail(circle);
    circle->AppendSewOrderElements(doc.m_SewOrderList);
    auto* fitted = new CEmbAText(*Text(FALSE, FALSE), 1, 0, 0, FALSE, circle);
    circle->SetFittedText(fitted);
    fitted->RecalcLayout();
    fitted->SetHMirror(TRUE);
    doc.m_ObjList.AddTail(fitted);
    fitted->AppendSewOrderElements(doc.m_SewOrderList);
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("unlinked.pes");
    WriteDesign(path);
    doc.DeleteContents();

    // The link pair (text 1, path 0), the empty doughnut links and marks, the horizontal list
    // naming the text and the empty vertical list: the pair is cut out.
    const Bytes linked = ByteBuilder{}.U16(2).U16(1).U16(0).U16(0).U16(0).U16(1).U16(1).U16(0).bytes;
    Bytes bytes = ReadAll(path);
    const auto at = std::search(bytes.begin(), bytes.end(), linked.begin(), linked.end());
    ASSERT_NE(at, bytes.end());
    ASSERT_EQ(std::search(at + 1, bytes.end(), linked.begin(), linked.end()), bytes.end());
    const Bytes unlinked = ByteBuilder{}.U16(0).bytes;
    bytes.erase(at, at + 6);
    bytes.insert(at, unlinked.begin(), unlinked.end());
    WriteAll(path, bytes);

    ASSERT_TRUE(Open(path));
    const std::vector<CEmbObj*> objects = ObjectsOf(doc.m_ObjList);
    ASSERT_EQ(objects.size(), 2u);
    auto* readCircle = dynamic_cast<CEmbCirc*>(objects[0]);
    ASSERT_NE(readCircle, nullptr);
    EXPECT_EQ(readCircle->GetFittedText(), nullptr);
    EXPECT_EQ(dynamic_cast<CEmbAText*>(objects[1]), nullptr);
    auto* text = dynamic_cast<CEmbNText*>(objects[1]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetLetterCount(), 2);
    EXPECT_TRUE(text->GetHMirror());
    const auto order = Order();
    EXPECT_EQ(std::count_if(order.begin(), order.end(), [text](const auto& e) { return e.first == text; }), 4);
}

// The fit of a deformed name field into its frame is not stored: after the read it is taken again
// when the frame bends with the text, and stays the plain one otherwise.
TEST_F(PathTextReadFixture, DeformedNameFieldsRefitIntoTheirFrameAfterTheRead) {
    Page(0, 1);
    const auto identity = [](const CAffineTrans& t) {
        float m[6] = {};
        const_cast<CAffineTrans&>(t).Matrix(&m[0], &m[1], &m[2], &m[3], &m[4], &m[5]);
        return m[0] == 1 && m[1] == 0 && m[2] == 0 && m[3] == 1 && m[4] == 0 && m[5] == 0;
    };
    for (const BOOL frameMode : {TRUE, FALSE}) {
        SCOPED_TRACE(frameMode);
        std::unique_ptr<CEmbNText> field = Text(TRUE, frameMode);
        field->MakeFrameLetters();
        field->SetFrameRect(CRect(-40, -350, 900, 50));
        field->UpdateFrameCorners();
        auto* deformed = new CEmbDText(*field, 3, 50.0f);
        deformed->RecalcLayout();
        deformed->RefitFramePlacement();
        const CAffineTrans expected = deformed->GetFramePlacement();
        if (frameMode)
            ASSERT_FALSE(identity(expected)) << "the fixture's frame asks for a fit of its own";
        doc.m_ObjList.AddTail(deformed);
        deformed->AppendSewOrderElements(doc.m_SewOrderList);
        doc.m_nSaveVersion = 93;
        const std::string path = folder.Path(frameMode ? "bent.pes" : "plain.pes");
        WriteDesign(path);
        doc.DeleteContents();

        ASSERT_TRUE(Open(path));
        auto* read = dynamic_cast<CEmbDText*>(static_cast<CEmbObj*>(doc.m_ObjList.GetHead()));
        ASSERT_NE(read, nullptr);
        float got[6] = {}, want[6] = {};
        const_cast<CAffineTrans&>(read->GetFramePlacement()).Matrix(&got[0], &got[1], &got[2], &got[3], &got[4],
                                                                    &got[5]);
        const_cast<CAffineTrans&>(expected).Matrix(&want[0], &want[1], &want[2], &want[3], &want[4], &want[5]);
        if (frameMode) {
            // The frame's corners are stored in whole design units: the shift may move by a part of one.
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(got[i], want[i], i < 4 ? 1e-3f : 1.0f) << i;
        } else {
            EXPECT_TRUE(identity(read->GetFramePlacement()));
        }
        doc.DeleteContents();
    }
}

} // namespace
