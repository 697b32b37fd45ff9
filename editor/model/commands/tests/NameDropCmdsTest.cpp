// The name-drop commands: a text switched into name drop and out of it, its parts in the sewing
// order, the name it shows, its frame kept or released and the name's alignment in it; and the
// new-object command switching on a name field that arrives without its name-drop letters.
#include "editor/model/commands/tests/CommandsSupport.h"

#include "editor/model/commands/NameDropCmds.h"
#include "editor/model/commands/ObjectListCmds.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using namespace cmdtest;

namespace {

std::string ShownCodes(const CEmbText& text) {
    std::string codes;
    for (const auto& letter : text.GetLetters())
        codes += char(letter->m_Code);
    return codes;
}

// A letter's record bytes: everything it keeps.
Bytes LetterBytes(CLetter& letter, const CDesignServices& services) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        CDesignServices::Of(ar) = services;
        letter.Serialize(ar);
        ar.Close();
    }
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

std::vector<Bytes> LettersOf(const CEmbText& text, const CDesignServices& services) {
    std::vector<Bytes> letters;
    for (const auto& letter : text.GetLetters())
        letters.push_back(LetterBytes(*letter, services));
    return letters;
}

// What a text shows: its letters, lines, placement and name-drop state, and the design's sewing
// order and name-drop list.
struct ShownText {
    std::vector<Bytes> letters;
    CLineStarts lineStarts;
    CAffineTrans placement;
    BOOL frame;
    int nameIndex;
    std::string order;
    INT_PTR nameDropCount;

    bool operator==(const ShownText& o) const {
        return letters == o.letters && lineStarts == o.lineStarts && placement == o.placement && frame == o.frame &&
               nameIndex == o.nameIndex && order == o.order && nameDropCount == o.nameDropCount;
    }
};

ShownText ShownTextOf(const Design& d, CEmbText& text) {
    return ShownText{LettersOf(text, d.Services()), text.GetLineStarts(), *text.GetTransform(), text.IsFrame(),
                 text.GetNameIndex(),         d.Order(),             d.doc.m_NameDropList.GetCount()};
}

CNameDropCmd* SwitchNameDrop(Design& d, CEmbText* text, int mode) {
    Design::Edit edit(d);
    CNameDropCmd* command = edit.Run(new CNameDropCmd(text, mode));
    edit.Push();
    return command;
}

// A deformed text as name drop sees one: an ordinary text that says it is deformed.
class DeformedText : public CEmbNText {
public:
    using CEmbNText::CEmbNText;
    BOOL IsDeformedText() const override { return TRUE; }
};

DeformedText* NewDeformedText(Design& d, const char* letters, int x, int y) {
    auto* text = new Counted<DeformedText>(&d.deaths, d.Services(), d.Letters(letters), CLineStarts{}, x, y, 0, 100,
                                           0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
    text->RecalcLayout();
    return text;
}

} // namespace

// The tile direction keeps the fill on the page once the angle is 0: d is the angle when exactly
// one mirror flag is set, else its negative; (integer part of t + 360 - d + 0.5) remainder 360.
TEST(NameDropCmdsTest, LetterDirectionsAreCompensatedByTheTileDirectionArithmetic) {
    struct Case {
        float angle;
        int tile;
        int mirrorX, mirrorY;
        int expected;
    };
    for (const Case& c : {Case{30.0f, 350, 0, 0, 20}, Case{30.0f, 350, 1, 0, 320}, Case{30.0f, 350, 0, 1, 320},
                          Case{30.0f, 350, 1, 1, 20}, Case{-45.0f, 10, 0, 0, 325}, Case{0.0f, 359, 0, 0, 359},
                          Case{200.0f, -100, 0, 0, 100}, Case{0.0f, -1000, 0, 0, -279},
                          Case{12.6f, 0, 0, 0, 13}}) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.tile << " " << c.mirrorX << c.mirrorY);
        Design d;
        CEmbNText* text = d.Add(d.NewText("HI", 0, 0));
        CLetter* letter = text->GetLetter(1);
        letter->m_Angle = c.angle;
        letter->m_RegionTileDir = c.tile;
        letter->m_RegionTileMirrorX = c.mirrorX;
        letter->m_RegionTileMirrorY = c.mirrorY;
        text->GetLetter(0)->m_RegionTileDir = 45;
        CompensateLetterDirections(*text, d.doc.GetObjList());
        EXPECT_EQ(text->GetLetter(1)->m_RegionTileDir, c.expected);
        EXPECT_EQ(text->GetLetter(0)->m_RegionTileDir, 45) << "a letter at angle 0 keeps its direction";
    }
}

TEST(NameDropCmdsTest, SwitchingOnPreparesTheLettersAndGathersTheTextsParts) {
    Design d;
    CEmbRect* before = d.Add(d.NewRect(0, 0));
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 300));
    CEmbRect* after = d.Add(d.NewRect(500, 0));
    text->GetLetter(1)->m_Angle = 30.0f;
    text->GetLetter(1)->m_RegionTileDir = 350;
    text->GetLetter(1)->m_ShiftX = 40.0f;
    text->GetLetter(2)->m_Scale = 2.0f;
    text->GetLetter(2)->m_RegionColor = 9;
    // The text's parts stand apart, its line part 1 not cut.
    CSewOrderList& order = d.doc.GetSewOrderList();
    order.RemoveAll();
    for (const auto& [object, part, cut] :
         {std::tuple<CEmbObj*, int, int>{text, 0, 1}, {before, 0, 1}, {text, 2, 1}, {text, 1, 0},
          {after, 0, 1}, {text, 5, 1}, {text, 3, 1}, {text, 4, 1}})
        order.GetAt(order.AddTail(CSewOrderElement(object, part))).m_bThreadCut = cut;

    SwitchNameDrop(d, text, 1);
    EXPECT_TRUE(text->IsFrame());
    ASSERT_EQ(d.doc.m_NameDropList.GetCount(), 1);
    EXPECT_EQ(text->GetNameIndex(), 0) << "the list's first text showed no name yet";
    EXPECT_EQ(ShownCodes(*text), "HIO") << "a text that never showed a name keeps its letters";
    const CLetter& prepared = *text->GetLetter(1);
    EXPECT_EQ(prepared.m_RegionTileDir, 20);
    EXPECT_EQ(prepared.m_Angle, 0.0f);
    EXPECT_EQ(prepared.m_ShiftX, 0.0f);
    for (const auto& letter : text->GetLetters()) {
        EXPECT_EQ(letter->m_Scale, 1.0f) << "every letter takes the first one's height";
        EXPECT_EQ(letter->m_RegionColor, text->GetLetter(0)->m_RegionColor);
    }
    // All of the text's parts where its part 0 stood, regions with part 0's flag, lines with
    // part 1's.
    EXPECT_EQ(d.Order(), "1#0 1#2 1#4 1#1/ 1#3/ 1#5/ 0#0 2#0");
    ASSERT_EQ(text->GetFrameLetters().size(), 3u);
    EXPECT_EQ(text->GetFrameLetters()[1]->m_RegionTileDir, 20) << "the name-drop letters are the prepared ones";
}

TEST(NameDropCmdsTest, AJoiningTextShowsTheNameTheOthersShow) {
    struct Case {
        const char* name;
        int ownIndex;
        const char* shown;
        const char* order;
    };
    for (const Case& c : {Case{"a text that showed a name before", 0, "OHIO", "1#0 1#2 1#4 1#6 1#1 1#3 1#5 1#7"},
                          Case{"a text that never showed one", -1, "HIO", "1#0 1#2 1#4 1#1 1#3 1#5"}}) {
        SCOPED_TRACE(c.name);
        Design d;
        const std::vector<std::u16string> names = {u"I", u"O", u"HI", u"OHIO"};
        CEmbNText* first = d.Add(d.NewText("HI", 0, 0));
        first->SetNames(names);
        SwitchNameDrop(d, first, 1);
        first->SetNameIndex(3); // as the name drop list dialog steps to the fourth name
        CEmbNText* joining = d.Add(d.NewText("HIO", 0, 400));
        joining->SetNames(names);
        joining->SetNameIndex(c.ownIndex);
        d.doc.GetSewOrderList().RemoveAll();
        d.doc.GetSewOrderList().AddTail(joining->GetSewOrderList());
        SwitchNameDrop(d, joining, 1);
        EXPECT_EQ(joining->GetNameIndex(), 3);
        EXPECT_EQ(ShownCodes(*joining), c.shown);
        EXPECT_EQ(d.Order(), c.order);
        EXPECT_EQ(d.doc.m_NameDropList.GetTail(), joining);
    }
}

TEST(NameDropCmdsTest, UndoingASwitchOnRestoresLettersLinesAndPlacementExactly) {
    Design d;
    CEmbNText* other = d.Add(d.NewText("O", 0, 0));
    other->SetNames({u"I", u"HI"});
    SwitchNameDrop(d, other, 1);
    other->SetNameIndex(1);
    CEmbNText* text = d.Add(d.NewText("HIOHI", 200, 300));
    text->SetLetters(d.Letters("HIOHI"), CLineStarts{0, 3}, TRUE);
    text->GetLetter(1)->m_Angle = 30.0f;
    text->GetLetter(3)->m_ShiftX = 25.0f;
    text->GetLetter(4)->m_Scale = 1.5f;
    text->Rotate(200, 300, 15.0f);
    text->SetNames({u"I", u"HI"});
    text->SetNameIndex(0);
    const ShownText start = ShownTextOf(d, *text);

    SwitchNameDrop(d, text, 1);
    const ShownText on = ShownTextOf(d, *text);
    EXPECT_EQ(ShownCodes(*text), "HI") << "it shows the name the first text shows";
    EXPECT_FALSE(on == start);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        d.Undo();
        EXPECT_TRUE(ShownTextOf(d, *text) == start);
        EXPECT_FALSE(d.doc.m_NameDropList.Find(text));
        d.Redo();
        EXPECT_TRUE(ShownTextOf(d, *text) == on);
    }
}

// The lines the letters had before name drop are kept nowhere: switching off gives the name-drop
// letters back as one line, on the first run, after an undo and on a redo alike.
TEST(NameDropCmdsTest, SwitchingOffGivesTheLettersBackAsOneLineEveryTime) {
    Design d;
    CEmbRect* rect = d.Add(d.NewRect(0, 0));
    CEmbNText* text = d.Add(d.NewText("HIOHI", 0, 300));
    CEmbRect* last = d.Add(d.NewRect(500, 0));
    text->SetLetters(d.Letters("HIOHI"), CLineStarts{0, 3}, TRUE);
    d.doc.GetSewOrderList().RemoveAll();
    d.doc.GetSewOrderList().AddTail(text->GetSewOrderList());
    SwitchNameDrop(d, text, 1);
    text->SetNames({u"IO"});
    text->SetNameDropText(text, 0);
    ASSERT_EQ(ShownCodes(*text), "IO");
    // Its two letters' parts stand apart; part 0 cut, part 1 not.
    CSewOrderList& order = d.doc.GetSewOrderList();
    order.RemoveAll();
    for (const auto& [object, part, cut] :
         {std::tuple<CEmbObj*, int, int>{rect, 0, 1}, {text, 0, 1}, {last, 0, 1}, {text, 2, 1}, {text, 1, 0},
          {rect, 1, 1}, {text, 3, 0}})
        order.GetAt(order.AddTail(CSewOrderElement(object, part))).m_bThreadCut = cut;

    SwitchNameDrop(d, text, 0);
    const std::string offOrder = d.Order();
    EXPECT_FALSE(text->IsFrame());
    EXPECT_EQ(d.doc.m_NameDropList.GetCount(), 0);
    EXPECT_EQ(ShownCodes(*text), "HIOHI");
    EXPECT_TRUE(text->GetLineStarts().empty());
    // Five region parts, then five line parts, where its first region part stood.
    EXPECT_EQ(d.Order(), "0#0 1#0 1#2 1#4 1#6 1#8 1#1/ 1#3/ 1#5/ 1#7/ 1#9/ 2#0 0#1");

    d.Undo();
    EXPECT_TRUE(text->IsFrame());
    ASSERT_EQ(d.doc.m_NameDropList.GetCount(), 1);
    EXPECT_EQ(ShownCodes(*text), "IO") << "it showed a name: it shows the name again";
    EXPECT_EQ(d.Order(), "0#0 1#0 1#2 1#1/ 1#3/ 2#0 0#1");
    d.Redo();
    EXPECT_EQ(ShownCodes(*text), "HIOHI");
    EXPECT_TRUE(text->GetLineStarts().empty());
    EXPECT_EQ(d.Order(), offOrder);
}

TEST(NameDropCmdsTest, SwitchingOffWithAnEmptyNameDropListChangesNothing) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("HIO", 0, 300));
    SwitchNameDrop(d, text, 1);
    d.doc.m_NameDropList.RemoveAll(); // as after a list emptied outside the commands
    const std::string start = Snapshot(d);
    SwitchNameDrop(d, text, 0);
    EXPECT_EQ(Snapshot(d), start);
    d.Undo();
    EXPECT_EQ(Snapshot(d), start);
    d.Redo();
    EXPECT_EQ(Snapshot(d), start);
}

TEST(NameDropCmdsTest, ATextLeavingTheMiddleOfTheListComesBackToItsPlace) {
    Design d;
    std::vector<CEmbNText*> texts;
    for (int i = 0; i < 3; ++i) {
        texts.push_back(d.Add(d.NewText("HI", 0, 300 * i)));
        SwitchNameDrop(d, texts.back(), 1);
    }
    SwitchNameDrop(d, texts[1], 0);
    EXPECT_EQ(d.doc.m_NameDropList.GetCount(), 2);
    d.Undo();
    ASSERT_EQ(d.doc.m_NameDropList.GetCount(), 3);
    EXPECT_EQ(d.doc.m_NameDropList.GetAt(d.doc.m_NameDropList.FindIndex(1)), texts[1]);
}

// A deformed text is fitted through a plain copy: it ends where a plain text of the same letters
// ends, showing the same name, and switching off gives it its name-drop letters back.
TEST(NameDropCmdsTest, ADeformedTextIsFittedThroughAPlainCopy) {
    Design d;
    CEmbNText* first = d.Add(d.NewText("O", 0, 0));
    first->SetNames({u"I", u"OHIO"});
    SwitchNameDrop(d, first, 1);
    first->SetNameIndex(1);
    CEmbNText* plain = d.Add(d.NewText("HIO", 100, 300));
    DeformedText* deformed = d.Add(NewDeformedText(d, "HIO", 100, 300));
    for (CEmbNText* text : {plain, static_cast<CEmbNText*>(deformed)}) {
        text->SetNames({u"I", u"OHIO"});
        text->SetNameIndex(0);
        SwitchNameDrop(d, text, 1);
    }
    EXPECT_EQ(ShownCodes(*deformed), "OHIO");
    EXPECT_EQ(ShownCodes(*deformed), ShownCodes(*plain));
    EXPECT_TRUE(*deformed->GetTransform() == *plain->GetTransform());
    EXPECT_EQ(deformed->GetFrameRect(), plain->GetFrameRect());

    SwitchNameDrop(d, deformed, 0);
    EXPECT_EQ(ShownCodes(*deformed), "HIO");
    EXPECT_FALSE(deformed->IsFrame());
    d.Undo();
    EXPECT_EQ(ShownCodes(*deformed), "OHIO");
    EXPECT_TRUE(deformed->IsFrame());
}

// A name field of the letters "HIO", switched on and fitted with its frame kept into a frame far
// wider than the letters (the horizontal alignment places them) or far taller (the vertical one).
CEmbNText* KeptNameField(Design& d, const CRect& frame) {
    CEmbNText* text = d.Add(d.NewText("HIO", 100, 300));
    SwitchNameDrop(d, text, 1);
    text->SetFrameRect(frame);
    text->SetFrameTrans(CAffineTrans());
    text->UpdateFrameCorners();
    text->SetFrameMode(TRUE, 0, 0);
    text->UpdateFrame(text);
    return text;
}

const CRect kWideFrame(0, 0, 3000, 100);
const CRect kTallFrame(0, 0, 100, 3000);

TEST(NameDropCmdsTest, AnAlignmentChangeRefitsTheFrameAndUndoRestoresIt) {
    for (const BOOL vertical : {TRUE, FALSE}) {
        SCOPED_TRACE(vertical);
        Design d;
        CEmbNText* text = KeptNameField(d, vertical ? kTallFrame : kWideFrame);
        const CAffineTrans before = *text->GetTransform();
        Design::Edit edit(d);
        if (vertical)
            edit.Run(new CNameDropMaintainVAlign(text, 2));
        else
            edit.Run(new CNameDropMaintainHAlign(text, 2));
        edit.Push();
        EXPECT_EQ(vertical ? text->GetFrameVPlacement() : text->GetFrameHPlacement(), 2);
        EXPECT_EQ(vertical ? text->GetFrameHPlacement() : text->GetFrameVPlacement(), 0);
        const CAffineTrans moved = *text->GetTransform();
        EXPECT_FALSE(moved == before);
        d.Undo();
        EXPECT_EQ(text->GetFrameVPlacement(), 0);
        EXPECT_EQ(text->GetFrameHPlacement(), 0);
        EXPECT_TRUE(*text->GetTransform() == before);
        d.Redo();
        EXPECT_TRUE(*text->GetTransform() == moved);
    }
}

TEST(NameDropCmdsTest, ReleasingAKeptFrameAndUndoingRestoresTheAlignments) {
    Design d;
    CEmbNText* text = KeptNameField(d, kWideFrame);
    text->SetFrameMode(TRUE, 2, 2);
    text->UpdateFrame(text);
    const CAffineTrans kept = *text->GetTransform();
    Design::Edit edit(d);
    edit.Run(new CNameDropMaintain(text, 0, 2, 2));
    edit.Push();
    EXPECT_FALSE(text->GetFrameMode());
    EXPECT_FALSE(*text->GetTransform() == kept) << "the letters are stretched onto the frame";
    text->SetFrameMode(FALSE, 1, 1); // the pane changes the alignments while the frame follows
    d.Undo();
    EXPECT_TRUE(text->GetFrameMode());
    EXPECT_EQ(text->GetFrameVPlacement(), 2);
    EXPECT_EQ(text->GetFrameHPlacement(), 2);
    EXPECT_TRUE(*text->GetTransform() == kept);

    Design::Edit keep(d);
    keep.Run(new CNameDropMaintain(text, 1, 0, 1));
    keep.Push();
    EXPECT_TRUE(text->GetFrameMode());
    EXPECT_EQ(text->GetFrameVPlacement(), 0);
    EXPECT_EQ(text->GetFrameHPlacement(), 1);
    d.Undo();
    EXPECT_FALSE(text->GetFrameMode());
}

// A text on a path has no frame of its own: keeping it changes neither its mode nor its place.
TEST(NameDropCmdsTest, ATextOnAPathIsNotRefitted) {
    Design d;
    PathText* text = d.Add(d.NewPathText("HI", 0, 0));
    text->SetFrameMode(FALSE, 1, 1);
    const CAffineTrans placement = *text->GetTransform();
    const int layouts = text->m_nLayouts;
    Design::Edit edit(d);
    edit.Run(new CNameDropMaintain(text, 1, 2, 2));
    edit.Run(new CNameDropMaintainVAlign(text, 0));
    edit.Push();
    EXPECT_FALSE(text->GetFrameMode());
    EXPECT_TRUE(*text->GetTransform() == placement);
    EXPECT_EQ(text->m_nLayouts, layouts);
    d.Undo();
    EXPECT_EQ(text->GetFrameVPlacement(), 2) << "undoing a switch to keeping leaves the alignments";
    EXPECT_FALSE(text->GetFrameMode());
}

// A name field pasted or dropped without its name-drop letters is switched on by the new-object
// command: it joins the list showing the others' name, and a kept frame mode becomes 1.
TEST(NameDropCmdsTest, ANewNameFieldWithoutNameDropLettersIsSwitchedOn) {
    Design d;
    CEmbNText* first = d.Add(d.NewText("O", 0, 0));
    first->SetNames({u"I", u"O", u"HI"});
    SwitchNameDrop(d, first, 1);
    first->SetNameIndex(2);
    auto* text = new Counted<CEmbNText>(&d.deaths, d.Services(), d.Letters("HIO"), CLineStarts{}, 0, 400, 0, 100, 0,
                                        FALSE, 0, 0, TRUE, 2, 0, 2);
    text->RecalcLayout();
    text->SetNames({u"I", u"O", u"HI"});
    text->SetNameIndex(0);
    ASSERT_TRUE(text->GetFrameLetters().empty());
    Design::Edit edit(d);
    edit.Run(new CNewCmd(text));
    edit.Push();
    EXPECT_EQ(d.doc.m_NameDropList.GetTail(), text);
    EXPECT_EQ(text->GetFrameLetters().size(), 3u);
    EXPECT_EQ(text->GetNameIndex(), 2);
    EXPECT_EQ(ShownCodes(*text), "HI");
    EXPECT_EQ(text->GetFrameMode(), 1);
    EXPECT_EQ(d.Order(), "0#0 0#1 1#0 1#2 1#1 1#3");
    d.Undo();
    EXPECT_FALSE(d.doc.m_NameDropList.Find(text));
    EXPECT_EQ(d.Order(), "0#0 0#1");
    d.Redo();
    EXPECT_EQ(d.doc.m_NameDropList.GetTail(), text);
    EXPECT_EQ(ShownCodes(*text), "HI");
    EXPECT_EQ(d.Order(), "0#0 0#1 1#0 1#2 1#1 1#3");
}

// A text without letters (a damaged file's) has nothing to prepare, show or fit: the commands run
// and undo without raising, and leave it without letters.
TEST(NameDropCmdsTest, ATextWithoutLettersGoesThroughEveryCommand) {
    Design d;
    CEmbNText* text = d.Add(d.NewText("", 0, 300));
    text->SetNames({u"HI"});
    EXPECT_NO_THROW(SwitchNameDrop(d, text, 1));
    EXPECT_TRUE(text->IsFrame());
    Design::Edit edit(d);
    EXPECT_NO_THROW(edit.Run(new CNameDropMaintain(text, 1, 2, 2)));
    EXPECT_NO_THROW(edit.Run(new CNameDropMaintainHAlign(text, 0)));
    edit.Push();
    EXPECT_NO_THROW(SwitchNameDrop(d, text, 0));
    EXPECT_FALSE(d.doc.m_NameDropList.Find(text));
    for (int round = 0; round < 2; ++round) {
        EXPECT_NO_THROW(d.Undo());
        EXPECT_NO_THROW(d.Undo());
        EXPECT_NO_THROW(d.Undo());
        EXPECT_FALSE(text->IsFrame());
        EXPECT_NO_THROW(d.Redo());
        EXPECT_NO_THROW(d.Redo());
        EXPECT_NO_THROW(d.Redo());
    }
    EXPECT_EQ(text->GetLetterCount(), 0);
}

// Monograms and small texts take no part in name drop: switching one on or off changes nothing,
// and neither does its undo or redo.
TEST(NameDropCmdsTest, AMonogramAndASmallTextTakeNoPart) {
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which == 0 ? "monogram" : "small text");
        Design d;
        d.Add(d.NewText("HI", 0, 600)); // a text in name drop already
        SwitchNameDrop(d, static_cast<CEmbText*>(d.Objects()[0]), 1);
        CEmbText* text = which == 0 ? static_cast<CEmbText*>(d.Add(d.NewMonogram(400, {'A', 'B' + 64})))
                                    : d.Add(new CEmbSText(d.Services(), d.Letters("HIO"), CLineStarts{}, 0, 300, 0,
                                                          100, 0, FALSE));
        text->RecalcLayout();
        for (int mode : {1, 0}) {
            SCOPED_TRACE(mode);
            const std::string start = Snapshot(d);
            SwitchNameDrop(d, text, mode);
            EXPECT_EQ(Snapshot(d), start);
            EXPECT_FALSE(text->IsFrame());
            d.Undo();
            EXPECT_EQ(Snapshot(d), start);
            d.Redo();
            EXPECT_EQ(Snapshot(d), start);
        }
    }
}
