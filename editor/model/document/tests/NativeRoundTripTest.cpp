// A design of every object kind through the native file: versions "0090" to "0093" give the same
// objects, groups and sewing order back (written again they make the same bytes), the older ones
// one stitch object of the design's stitches; and every truncation of small files of three
// versions is refused cleanly.
#include "BlockTestClasses.h"
#include "NativeFileSupport.h"

#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"

#include "shared/NativeFileVersions.h"
#include "stitch/expander/FastenStitch.h"
#include "testsupport/SewFigures.h"

#include "charts/BasicColors.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

using namespace nativefile;

// The line and region threads differ so that a swap of the two shows: TextState writes the region
// colour before the line colour, so a letter with 120/110 in its string would come back as
// 110/120.
constexpr UINT kRoundLine = 110;
constexpr UINT kRoundRegion = 120;

CPoints RoundTripPoints(std::initializer_list<CPoint> list) {
    CPoints points;
    for (const CPoint& p : list)
        points.Add(p);
    return points;
}

// Letters "HI" of the test font 7 in the design's threads.
CLetterList RoundTripLetters() {
    CLetterList letters;
    for (WORD code : {WORD('H'), WORD('I')}) {
        // The region thread goes in through FontLetter, the line thread is set on the letter
        // afterwards. Font 7 and the codes 'H' and 'I' must match the keys the fixture puts into
        // its FakeFonts.
        auto letter = lettertest::FontLetter(7, code, 300, code == 'H' ? lettertest::ShapeH() : lettertest::ShapeI(),
                                             kRoundRegion);
        letter->m_LineColor = kRoundLine;
        letters.push_back(std::move(letter));
    }
    return letters;
}

// Builds a design, takes pictures of it (ShapeOf, TextsOf) and compares them after the file has
// been read. The pictures hold positions, names and numbers and no pointers, because reading makes
// new objects and the old addresses mean nothing afterwards.
struct RoundTripFixture : NativeDocFixture {
    using Factory = std::function<CEmbObj*()>;

    RoundTripFixture() {
        // These two shapes serve all the text here: the letters "HI" and the names "HI" and "IH"
        // of the name field. A name with another letter would need its shape added under font 7
        // too.
        fonts.m_Shapes[{7, 'H'}] = lettertest::ShapeH();
        fonts.m_Shapes[{7, 'I'}] = lettertest::ShapeI();
        doc.SetDesignServices(withFonts.Services());
    }
    // The document belongs to the base fixture and outlives the fonts and services declared below.
    // Emptying it here lets its objects go while those two still exist.
    ~RoundTripFixture() override { doc.DeleteContents(); }
    lettertest::FakeFonts fonts;
    CWindowlessServices withFonts{doc, 1033, colData, &fonts};

    // One object of each design-object class, by class name.
    std::map<std::string, Factory> Factories() {
        // The name s is a reference, but a lambda with [=] copies the object it refers to, so each
        // factory that uses it carries its own CDesignServices. The returned map can therefore be
        // used after this method has ended.
        const CDesignServices& s = doc.GetDesignServices();
        const auto colored = [](CEmbPath* path) {
            path->SetLineColor(kRoundLine);
            path->SetRegionColor(kRoundRegion);
            return path;
        };
        return {
            {"CEmbLine",
             [=] {
                 return colored(new CEmbLine(s, CRect(100, 100, 400, 400),
                                             RoundTripPoints({{100, 100}, {400, 120}, {250, 400}}), FALSE));
             }},
            {"CEmbRect", [=] { return colored(new CEmbRect(s, CRect(500, 500, 900, 800), TRUE)); }},
            {"CEmbCirc", [=] { return colored(new CEmbCirc(s, CRect(1000, 1000, 1300, 1200), 0)); }},
            {"CEmbSpecialShape", [=] { return colored(new CEmbSpecialShape(s, CRect(600, 1100, 900, 1400), 3)); }},
            {"CEmbOne",
             [=] {
                 // The two rows have different threads and run from x 1200 to 1500 at y 600 and
                 // 620. The first four mask values are these same limits and have to follow if the
                 // rows are moved.
                 CSew sew = Row(kRoundLine, 1200, 1400, 600);
                 sew.Append(Row(kRoundRegion, 1400, 1500, 620));
                 CMask mask;
                 mask.SetMask(1200, 600, 1500, 620, 0, 0, 0, 0);
                 return new CEmbOne(s, sew, mask, 0);
             }},
            {"CEmbPunch",
             [=] {
                 auto* punch = new CEmbPunch(
                     s, CRect(300, 1500, 400, 1600),
                     testsupport::FigureOf({testsupport::ColumnSegment(300, 1500, 4, 20, 40, kRoundRegion)}));
                 punch->SetColor(kRoundRegion);
                 return punch;
             }},
            {"CEmbNText",
             [=] {
                 auto* text = new CEmbNText(s, RoundTripLetters(), CLineStarts(), 1000, 300, 10, 100, 0, FALSE, 0, 0,
                                            FALSE, FALSE, 1, 1);
                 text->RecalcLayout();
                 return text;
             }},
            {"CEmbSText", [=] { return new CEmbSText(s, CLetterList(), CLineStarts(), 1100, 300, 10, 100, 0, FALSE); }},
            {"CEmbDText",
             [=] {
                 // Kind 24 lays the text around a circle. From a "0080" file such a text comes
                 // back as a circle path with a text fitted to it; from "0090" on it must stay a
                 // CEmbDText, which the class names in Shape check.
                 const CEmbNText word(s, RoundTripLetters(), CLineStarts(), 1000, 700, 10, 100, 0, FALSE, 0, 0, FALSE,
                                      FALSE, 1, 1);
                 auto* text = new CEmbDText(word, 24, 40.0f);
                 text->RecalcLayout();
                 return text;
             }},
            // Fitted to the special shape below.
            {"CEmbAText",
             [=] {
                 // The text is made with a null path and is not laid out here. BuildEveryKind
                 // links it to the special shape first and calls RecalcLayout after that.
                 const CEmbNText source(s, RoundTripLetters(), CLineStarts(), 0, 0, 10, 100, 0, FALSE, 0, 0, FALSE,
                                        FALSE, 1, 1);
                 return new CEmbAText(source, 2, 1, 0, TRUE, nullptr);
             }},
            {"CEmbMText",
             [=] {
                 auto* monogram =
                     new CEmbMText(s, RoundTripLetters(), FALSE, 5, CLineStarts(), 1500, 300, 0, 100, 0, FALSE, 0, 0);
                 monogram->RecalcLayout();
                 return monogram;
             }},
            // The tests' own classes, whose records are their ids.
            {"CBlockShape", [] { return new CBlockShape(7); }},
            {"CBlockText", [] { return new CBlockText(8); }},
            {"CBlockPathText", [] { return new CBlockPathText(9); }},
        };
    }

    // Appends the object and one sewing element for each of its parts; an object with no parts
    // gets no element. The thread cut alternates, so parts 0, 1, 2 get 0, 1, 0, and a flag that is
    // lost or moves to a neighbouring part changes Shape::order.
    void Add(CEmbObj* object) {
        doc.m_ObjList.AddTail(object);
        for (int part = 0; part < object->GetPartCount(90); ++part) {
            CSewOrderElement element(object, part);
            element.m_bThreadCut = part % 2;
            doc.m_SewOrderList.AddTail(element);
        }
    }

    // Every class registered under the design objects gets one object; the bases alone are no
    // kind of object.
    void BuildEveryKind() {
        // Expects an empty document, since Find returns the first object of a class and would
        // otherwise pick up leftovers. A failing ASSERT in here leaves this method alone; the
        // calling test goes on.
        const std::set<std::string> bases{"CEmbObj", "CEmbPath", "CEmbText"};
        const auto factories = Factories();
        std::vector<std::string> missing;
        for (const CRuntimeClass* cls : CRuntimeClass::Registered()) {
            const bool design =
                cls->IsDerivedFrom(RUNTIME_CLASS(CEmbObj)) || cls->IsDerivedFrom(RUNTIME_CLASS(CEmbOne));
            if (!design || bases.count(cls->m_lpszClassName))
                continue;
            const auto factory = factories.find(cls->m_lpszClassName);
            if (factory == factories.end()) {
                // Classes without a factory are collected and not reported one at a time, so a
                // single run names all the kinds that still need an entry in Factories.
                missing.push_back(cls->m_lpszClassName);
                continue;
            }
            CEmbObj* object = factory->second();
            // The links below look objects up by class name. A factory filed under the wrong key
            // would link the wrong objects, so the name is checked as soon as the object is made.
            ASSERT_STREQ(object->GetRuntimeClass()->m_lpszClassName, cls->m_lpszClassName);
            Add(object);
        }
        EXPECT_TRUE(missing.empty()) << "no fixture for " << ::testing::PrintToString(missing);
        // Two holes in a line, a text on the circle, a mark and mirrors, two nested groups and the
        // name drop.
        CEmbObj* line = Find("CEmbLine");
        auto* owner = static_cast<CEmbPath*>(line);
        // Both triangles lie inside the line's own outline. At y 150, for example, the outline's
        // left edge is at x 125 and the first hole starts at x 150. Keep them inside when the line
        // in Factories is moved.
        CEmbLine* hole1 = new CEmbLine(doc.GetDesignServices(), CRect(150, 150, 200, 200),
                                       RoundTripPoints({{150, 150}, {200, 150}, {175, 200}}), FALSE);
        CEmbLine* hole2 = new CEmbLine(doc.GetDesignServices(), CRect(250, 200, 300, 250),
                                       RoundTripPoints({{250, 200}, {300, 200}, {275, 250}}), FALSE);
        for (CEmbLine* hole : {hole1, hole2}) {
            hole->SetLineColor(kRoundLine);
            hole->SetRegionColor(kRoundRegion);
            Add(hole);
        }
        CObList holes;
        holes.AddTail(hole1);
        holes.AddTail(hole2);
        owner->SetDoughnut(holes);
        auto* text = static_cast<CBlockPathText*>(Find("CBlockPathText"));
        // Only the path's side of this link is set here. After the read the test checks the other
        // side, that the text's m_pPath is the circle.
        static_cast<CEmbPath*>(Find("CEmbCirc"))->SetFittedText(text);
        auto* pathText = static_cast<CEmbAText*>(Find("CEmbAText"));
        auto* special = static_cast<CEmbPath*>(Find("CEmbSpecialShape"));
        // Both ends of this link are set by hand, the path's text and the text's path. The layout
        // follows last because the text was created without a path to lie on.
        special->SetFittedText(pathText);
        pathText->SetFittedPath(special);
        pathText->RecalcLayout();
        // Three objects take one flag each, so that no flag can stand in for another: in
        // Shape::flags the rectangle gives 4, the stitch object 2 and the punch object 1.
        Find("CEmbRect")->SetMarker(TRUE);
        Find("CEmbOne")->SetHMirror(TRUE);
        Find("CEmbPunch")->SetVMirror(TRUE);
        auto* outer = new CGroupObject;
        auto* inner = new CGroupObject;
        CObList members, sub, innerMembers, none;
        members.AddTail(Find("CEmbRect"));
        members.AddTail(Find("CEmbPunch"));
        sub.AddTail(inner);
        innerMembers.AddTail(Find("CEmbNText"));
        // The inner group is listed in m_GroupList as well as being a sub-group of the outer one,
        // so ShapeOf sees two groups: the outer with two members and one sub-group, the inner with
        // one member and none.
        outer->SetMembers(members, sub);
        inner->SetMembers(innerMembers, none);
        doc.m_GroupList.AddTail(outer);
        doc.m_GroupList.AddTail(inner);
        // A name field showing its second name heads the name drop, the others showing the same.
        auto* field = new CEmbNText(doc.GetDesignServices(), RoundTripLetters(), CLineStarts(), 1500, 900, 10, 100, 0,
                                    FALSE, 0, 0, TRUE, FALSE, 1, 1);
        field->RecalcLayout();
        field->MakeFrameLetters();
        // Name indexes count from 0, so index 1 below is "IH". It differs from the "HI" the field
        // was built with, and a read that fell back to the first name would give other letters in
        // TextState.
        field->SetNames({u"HI", u"IH"});
        Add(field);
        field->SetNameDropText(field, 1);
        field->UpdateFrame(nullptr);
        field->SetNameIndex(1);
        doc.m_NameDropList.AddTail(field);
        doc.m_NameDropList.AddTail(Find("CEmbNText"));
        doc.m_NameDropList.AddTail(Find("CEmbSText"));
        // The list hands out plain CObject pointers and the cast to CEmbText is unchecked, so
        // nothing but texts may be added to the name drop above.
        for (POSITION pos = doc.m_NameDropList.GetHeadPosition(); pos;)
            static_cast<CEmbText*>(doc.m_NameDropList.GetNext(pos))->SetNameIndex(1);
    }

    // Every text's letters and name-drop state, in object order.
    struct TextState {
        std::string letters;
        std::vector<std::u16string> names;
        int nameIndex = 0;
        BOOL frame = FALSE;
        size_t frameLetters = 0;
        CRect frameRect, bound;
        // The defaulted comparison takes in every field. A field added here is compared without
        // further work, but it tests nothing until TextsOf fills it.
        bool operator==(const TextState&) const = default;
    };
    std::vector<TextState> TextsOf() const {
        std::vector<TextState> texts;
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
            auto* text = dynamic_cast<CEmbText*>(static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos)));
            if (!text)
                continue;
            TextState state;
            for (int i = 0; i < text->GetLetterCount(); ++i) {
                const CLetter& l = *text->GetLetter(i);
                // One block per letter, closed by a space. An 'H' of font 7 starts with "72/7/",
                // then come size, region colour, line colour and, without a slash between them,
                // the two sew values.
                state.letters += std::to_string(l.m_Code) + "/" + std::to_string(l.m_FontID) + "/" +
                                 std::to_string(l.m_Size) + "/" + std::to_string(l.m_RegionColor) + "/" +
                                 std::to_string(l.m_LineColor) + "/" + std::to_string(l.m_RegionSew) +
                                 std::to_string(l.m_LineSew) + " ";
            }
            state.names = text->GetNames();
            state.nameIndex = text->GetNameIndex();
            state.frame = text->IsFrame();
            // Only the number of frame letters is kept. Differences in their content are left to
            // the byte comparison of the two written files.
            state.frameLetters = text->GetFrameLetters().size();
            state.frameRect = text->GetFrameRect();
            state.bound = *text->GetBoundRect();
            texts.push_back(state);
        }
        return texts;
    }

    // Matches the exact class name, so an object of a derived class is not found under its base's
    // name. The first match in object order wins, and the result is null if there is none; callers
    // here use it unchecked, so the kind must have been built.
    CEmbObj* Find(const char* className) const {
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos));
            if (std::strcmp(object->GetRuntimeClass()->m_lpszClassName, className) == 0)
                return object;
        }
        return nullptr;
    }
    // Turns a pointer into a position that can be compared across a save and a read. An object
    // that is not in the document's list gives -1, so a link to a stray object shows up as a
    // difference.
    int IndexIn(const CObject* object) const {
        int i = 0;
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos; ++i)
            if (doc.m_ObjList.GetNext(pos) == object)
                return i;
        return -1;
    }

    // The design's structure by positions: class names, group members, links, flags, order.
    struct Shape {
        std::vector<std::string> classes;
        std::vector<std::vector<int>> groups;
        std::vector<int> holes, flags, nameDrop;
        int textPath = -1;
        std::vector<std::tuple<int, int, int>> order;
        bool operator==(const Shape&) const = default;
    };
    Shape ShapeOf() const {
        Shape shape;
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos));
            shape.classes.push_back(object->GetRuntimeClass()->m_lpszClassName);
            // Packs three flags into one number: marker 4, horizontal mirror 2, vertical mirror 1.
            // A marked object mirrored vertically would give 5.
            shape.flags.push_back(object->GetMarker() * 4 + object->GetHMirror() * 2 + object->GetVMirror());
            if (auto* path = dynamic_cast<CEmbPath*>(object)) {
                // The owner's position is stored once per hole. With the line at position n, its
                // two holes give {n, n}, so a lost hole changes the length of the list.
                if (path->GetDoughnutOwner())
                    shape.holes.push_back(IndexIn(path->GetDoughnutOwner()));
                if (path->GetFittedText())
                    shape.textPath = IndexIn(path);
            }
        }
        for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;) {
            auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetNext(pos));
            CObList *members = nullptr, *sub = nullptr;
            group->GetMemberLists(&members, &sub);
            std::vector<int> list;
            for (POSITION m = members->GetHeadPosition(); m;)
                list.push_back(IndexIn(members->GetNext(m)));
            // The number of sub-groups closes each list, negated: the outer group gives the
            // positions of the rectangle and the punch object and then -1, the inner one the
            // position of its text and then 0.
            list.push_back(-int(sub->GetCount()));
            shape.groups.push_back(list);
        }
        for (POSITION pos = doc.m_NameDropList.GetHeadPosition(); pos;)
            shape.nameDrop.push_back(IndexIn(doc.m_NameDropList.GetNext(pos)));
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
            shape.order.emplace_back(IndexIn(e.m_pObject), e.m_nPart, e.m_bThreadCut);
        }
        return shape;
    }
};

TEST_F(RoundTripFixture, EveryObjectKindComesBackFromTheNewestVersions) {
    struct Case {
        int sheet;
        bool netFill;
        int version;
    };
    for (const Case& c : {Case{0, false, 90}, Case{26, false, 91}, Case{0, true, 92}, Case{27, false, 93}}) {
        SCOPED_TRACE(c.version);
        Page(0, c.sheet);
        BuildEveryKind();
        if (c.netFill) {
            // The net fill must be set before the design is written, since it is what raises the
            // version to 92 in this case. The sheet is 0, as in the case that stays at 90.
            auto* rect = static_cast<CEmbPath*>(Find("CEmbRect"));
            rect->SetRegionSew(TRUE, FALSE);
            rect->SetRegionKind(REGION_NETFILL);
        }
        const Shape before = ShapeOf();
        const std::vector<TextState> textsBefore = TextsOf();
        // Two empty lists would compare equal and prove nothing, hence the check. The name field
        // was added last of all objects, so back() is its state.
        ASSERT_FALSE(textsBefore.empty());
        ASSERT_FALSE(textsBefore.back().letters.empty()) << "the name field shows letters";
        // Each case asks for 90 and the writer raises the number as the design needs: sheet 26
        // gives 91, the net fill 92 and sheet 27 93. Sheet 0 without a net fill stays at 90.
        doc.m_nSaveVersion = 90;
        const std::string first = folder.Path("first.pes");
        WriteDesign(first);
        EXPECT_EQ(doc.m_nSaveVersion, c.version);

        ASSERT_TRUE(Open(first)) << (host.m_Reports.empty() ? "" : host.m_Reports.back().what);
        EXPECT_TRUE(host.MessageIds().empty()) << ::testing::PrintToString(host.MessageIds());
        EXPECT_EQ(ShapeOf(), before);
        EXPECT_EQ(TextsOf(), textsBefore);
        // Both objects are looked up again because the read has replaced the ones built above.
        auto* text = static_cast<CBlockPathText*>(Find("CBlockPathText"));
        EXPECT_EQ(text->m_pPath, Find("CEmbCirc"));
        const std::string second = folder.Path("second.pes");
        WriteDesign(second);
        // The second file is written from the design as read. This covers what Shape and TextState
        // leave out, such as the region kind: a value lost in reading would be written
        // differently.
        EXPECT_EQ(ReadAll(second), ReadAll(first));
        doc.DeleteContents();
    }
}

// The design's needle points as the machines sew them: the parts in sewing order with their
// fasten stitches.
std::vector<CPoint> SewnPoints(CHoopdeskDoc& doc) {
    // The stitches are made from the sewing order and not from the object list, so the order of
    // the points follows m_SewOrderList. The allIncluded result is not used.
    CSew sew;
    int allIncluded = 1;
    doc.ConvertObjectsToStitches(doc.m_SewOrderList, &sew, &allIncluded, FALSE);
    return stitchdata::AllPoints(sew);
}

TEST_F(RoundTripFixture, OlderVersionsCarryOneStitchObjectOfTheSewnDesign) {
    // Going through the version table brings each version below 90 under test, including one that
    // is added to the table later.
    for (const NativeFile::Version& version : NativeFile::kVersions) {
        const int v = version.number;
        if (v >= 90)
            continue;
        SCOPED_TRACE(version.text);
        Page(0, 1);
        // Two outline parts that take fasten stitches, and stitch data that takes none.
        auto* stub = new stitchdata::CStubPart(doc.GetDesignServices());
        // A row has a point every 20 units, ends included: 200 to 600 gives 400 / 20 + 1 = 21
        // points, and 700 to 900 gives 11. The three rows make 53, and whatever the sewn design
        // has beyond that are fasten stitches.
        stub->SetPart(0, Row(kRoundRegion, 200, 600, 300), kRoundRegion);
        stub->SetPart(1, Row(kRoundLine, 200, 600, 500), kRoundLine);
        doc.m_ObjList.AddTail(stub);
        doc.m_SewOrderList.AddTail(CSewOrderElement(stub, 0));
        doc.m_SewOrderList.AddTail(CSewOrderElement(stub, 1));
        // The 0 makes this object one that may not be scaled. That single object decides for the
        // whole: the stitch object read back must have GetScalable() 0.
        AddStitchObject(Row(kRoundLine, 700, 900, 800), 0);
        // Taken before the file is written, because the design's own objects do not survive the
        // trip. The stitches read back must equal these points one for one, fasten stitches
        // included.
        const std::vector<CPoint> sewn = SewnPoints(doc);
        // 21 + 21 points of the outline's parts and 11 of the stitch data, and fasten stitches.
        ASSERT_GT(sewn.size(), 53u);

        doc.m_nSaveVersion = v;
        const std::string path = folder.Path("old.pes");
        WriteDesign(path);
        ASSERT_TRUE(Open(path));
        ASSERT_EQ(doc.m_ObjList.GetCount(), 1);
        auto* one = dynamic_cast<CEmbOne*>(static_cast<CEmbObj*>(doc.m_ObjList.GetHead()));
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(stitchdata::AllPoints(*one->GetSew()), sewn);
        EXPECT_EQ(one->GetScalable(), 0) << "a stitch-data object that may not be scaled keeps the whole from scaling";
        // The sewing order: one element per stitch block, cut after each.
        const int parts = one->GetPartCount(90);
        ASSERT_EQ(doc.m_SewOrderList.GetCount(), parts);
        int part = 0;
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos; ++part) {
            const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
            EXPECT_EQ(e.m_pObject, one);
            EXPECT_EQ(e.m_nPart, part);
            EXPECT_EQ(e.m_bThreadCut, 1);
        }
        // The next version builds its design in the same document and expects exactly one object
        // after its read.
        doc.DeleteContents();
    }
}

TEST_F(RoundTripFixture, OldestVersionTurnsTheStitchObjectWithThePage) {
    // Version 20 is the counter-check: the same row on the same page must come back unturned, so
    // the turn is shown to belong to version 10 alone.
    for (int v : {10, 20}) {
        SCOPED_TRACE(v);
        Page(0, 1, 1);
        AddStitchObject(Row(kRoundLine, 900, 1100, 1000));
        const std::vector<CPoint> sewn = SewnPoints(doc);
        doc.m_nSaveVersion = v;
        const std::string path = folder.Path("turned.pes");
        WriteDesign(path);
        ASSERT_TRUE(Open(path));
        const std::vector<CPoint> points =
            stitchdata::AllPoints(*static_cast<CEmbOne*>(doc.m_ObjList.GetHead())->GetSew());
        // The counts are compared first, so that a difference between the two lists below can come
        // only from the positions of the points.
        ASSERT_EQ(points.size(), sewn.size());
        // "0001" turns a quarter turn about the page centre: the row becomes a column.
        const bool turned = v == 10;
        // The row runs from x 900 to 1100 at y 1000. Unturned, its first and last points differ in
        // x; after a quarter turn they share one x.
        EXPECT_EQ(points.front().x == points.back().x, turned);
        EXPECT_EQ(points == sewn, !turned);
        doc.DeleteContents();
    }
}

TEST_F(RoundTripFixture, FilesWithoutSewingOrderTakeEachObjectsOwnParts) {
    // A "0030" file of another writer holding two outline objects.
    ByteBuilder b;
    b.Raw("#PES0030").U32(0).U16(1).U16(0).U16(130).U16(180).U16(0).U16(7).U16(19);
    b.U16(0).U16(0).U16(0).U16(25).U16(1).U16(0);
    const std::string path = folder.Path("twoobjects.pes");
    {
        // The two objects' records as the editor writes them into the block.
        CFile file(folder.Path("records.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
        CArchive ar(&file, CArchive::store);
        CDesignServices::Of(ar) = doc.GetDesignServices();
        // The save version is set to match the "#PES0030" header written above before any record
        // is stored.
        doc.m_nSaveVersion = 30;
        CBlockShape first(1, 2), second(2, 1);
        ar.WriteCount(2);
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        ar << WORD(0) << WORD(0);
        // The archive is closed before the file because closing it flushes its buffer into the
        // file. ReadAll then opens the finished file by name.
        ar.Close();
        file.Close();
    }
    b.Append(ReadAll(folder.Path("records.bin")));
    WriteAll(path, b.bytes);
    ASSERT_TRUE(Open(path));
    ASSERT_EQ(doc.m_ObjList.GetCount(), 2);
    // Each object's own elements, in object order.
    std::vector<std::pair<int, int>> order;
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
        order.emplace_back(IndexIn(e.m_pObject), e.m_nPart);
    }
    // The expected order is built from the objects just read, by asking each in turn for its own
    // elements. Positions and part numbers are compared, not thread cuts.
    CSewOrderList own;
    for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;)
        static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos))->AppendSewOrderElements(own);
    std::vector<std::pair<int, int>> expected;
    for (POSITION pos = own.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = own.GetNext(pos);
        expected.emplace_back(IndexIn(e.m_pObject), e.m_nPart);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(order, expected);
}

// A thread record of a fixed colour whose code names no colour of the database (another writer's
// or a damaged file): the design opens with those stitches "not defined", its other threads kept,
// and it saves, and saves the same bytes again once reopened.
TEST_F(RoundTripFixture, AFixedThreadNamingNoColourOpensNotDefinedAndSavesAsItOpened) {
    // The start of the thread record to look for: the code "97" as the file stores it, a zero and
    // the fixed-thread type. The first row below is sewn in thread 97 so that such a record
    // exists.
    const Bytes needle = ByteBuilder().Str("97").U32(0).U32(ThreadFixed).bytes;
    for (int v : {80, 90}) {
        for (const char* code : {"65", "00", "95"}) {
            SCOPED_TRACE(std::to_string(v) + " \"" + code + "\"");
            Page(0, 1);
            AddStitchObject(Row(97, 100, 300, 100));
            AddStitchObject(Row(kRoundLine, 100, 300, 200));
            doc.m_nSaveVersion = v;
            const std::string path = folder.Path("foreign.pes");
            WriteDesign(path);
            doc.DeleteContents();
            Bytes bytes = ReadAll(path);
            const auto at = std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end());
            ASSERT_NE(at, bytes.end());
            // The match begins one byte before the text, hence the + 1. Every replacement code has
            // two characters like "97", so the file keeps its length and nothing behind the code
            // moves.
            std::copy(code, code + 2, at + 1);
            WriteAll(path, bytes);

            ASSERT_TRUE(Open(path));
            // A stitch object holds its colours twice, in its colour parts and in its stitch
            // segments, and both must agree. Sets are used because the number of objects differs:
            // one from version 80, two from version 90.
            std::set<UINT> partColors, segmentColors;
            for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
                auto* one = static_cast<CEmbOne*>(doc.m_ObjList.GetNext(pos));
                for (const CColorPart& part : one->GetColorList())
                    partColors.insert(part.m_nColor);
                const CSew& sew = *one->GetSew();
                for (int i = 0; i < sew.GetSize(); ++i)
                    segmentColors.insert(sew.GetAt(i).GetColor());
            }
            const std::set<UINT> expected{BasicColors::NotDefinedID, kRoundLine};
            EXPECT_EQ(partColors, expected);
            EXPECT_EQ(segmentColors, expected);

            const std::string saved = folder.Path("saved.pes"), again = folder.Path("again.pes");
            // The patched file itself is not the measure, since its unknown code need not be
            // written back. What must hold still is the step from the first save to a save of that
            // file reopened.
            ASSERT_NO_THROW(WriteDesign(saved));
            ASSERT_TRUE(Open(saved));
            ASSERT_NO_THROW(WriteDesign(again));
            EXPECT_EQ(ReadAll(again), ReadAll(saved));
            doc.DeleteContents();
        }
    }
}

// Every length of a small file of three versions, cut short: a clean refusal, the document empty,
// its tables and thread list empty and no serialisation state left behind.
TEST_F(RoundTripFixture, EveryTruncationOfSmallFilesIsRefusedCleanly) {
    for (int v : {90, 60, 30}) {
        SCOPED_TRACE(v);
        Page(0, 1);
        // The rows are short, 60 units or 4 points each, because the file is opened once for every
        // byte of its length.
        AddStitchObject(Row(kRoundLine, 100, 160, 100));
        AddStitchObject(Row(kRoundRegion, 200, 260, 100));
        doc.m_nSaveVersion = v;
        const std::string path = folder.Path("whole.pes");
        WriteDesign(path);
        const Bytes whole = ReadAll(path);
        doc.DeleteContents();
        const std::string cut = folder.Path("cut.pes");
        // Runs from 0, an empty file, to one byte less than the whole. The checks inside are
        // EXPECTs, so one failing length does not hide the others.
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(length);
            WriteAll(cut, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)));
            EXPECT_FALSE(Open(cut));
            EXPECT_TRUE(doc.m_ObjList.IsEmpty());
            EXPECT_TRUE(doc.m_GroupList.IsEmpty());
            EXPECT_TRUE(doc.m_SewOrderList.IsEmpty());
            EXPECT_EQ(doc.m_bSerializing, 0);
            // Sizes are never negative, so a sum of 0 means that each of the three pattern tables
            // is empty.
            EXPECT_EQ(doc.m_TilePatArray.GetSize() + doc.m_MotifPatArray.GetSize() + doc.m_FeatherPatArray.GetSize(), 0);
            EXPECT_EQ(doc.m_EmbThreadColArray.GetSize(), 0);
            EXPECT_TRUE(doc.m_strReadPath.IsEmpty());
        }
        // The uncut file must still open, in the same document that refused all the cuts. This
        // shows that the refusals came from the missing bytes and that none of them left the
        // document unusable.
        ASSERT_TRUE(Open(path));
        EXPECT_EQ(doc.m_ObjList.GetCount(), v >= 90 ? 2 : 1);
        doc.DeleteContents();
    }
}

} // namespace
