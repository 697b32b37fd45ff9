// Texts through the native reader: the font warnings the letter readers raise are reported once
// the design is read, name fields whose font was replaced are fitted to their frames again, the
// name-drop texts take the first one's name, and a monogram's frame ornament of an older file
// becomes a punched object.
#include "NativeFileSupport.h"

#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "shared/letters/FntPunch.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace nativefile;
using namespace lettertest;

constexpr UINT kTextThread = 120;
constexpr int kDesignFont = 7;
constexpr int kFallbackFont = 5;

// A letter 250 wide and 300 high at size 300.
COneLetter TextReadShape() {
    return Shape(300, 550, {Stem(320, 360, 320, 580)});
}

struct TextReadFixture : NativeDocFixture {
    TextReadFixture() { doc.SetDesignServices(withFonts.Services()); }
    ~TextReadFixture() override { doc.DeleteContents(); }

    // A name field of two letters in the design font, its frame wider than its letters.
    CEmbNText* AddNameField(int nameIndex = -1) {
        CLetterList letters;
        for (WORD code : {WORD('A'), WORD('B')}) {
            auto letter = FontLetter(kDesignFont, code, 300, TextReadShape(), kTextThread);
            letter->m_LineColor = kTextThread;
            letters.push_back(std::move(letter));
        }
        auto* text = new CEmbNText(doc.GetDesignServices(), std::move(letters), CLineStarts{}, 100, 0, 0, 100,
                                   0, FALSE, 0, 0, TRUE, FALSE, 1, 1);
        text->RecalcLayout();
        text->MakeFrameLetters();
        text->SetFrameRect(CRect(-40, -350, 900, 50));
        text->UpdateFrameCorners();
        text->SetNames({u"AB", u"CD", u"EF"});
        text->SetNameIndex(nameIndex);
        doc.m_ObjList.AddTail(text);
        text->AppendSewOrderElements(doc.m_SewOrderList);
        return text;
    }
    // A plain text of these letters, laid out, in the design and its sewing order.
    void AddText(CLetterList letters) {
        auto* text = new CEmbNText(doc.GetDesignServices(), std::move(letters), CLineStarts{}, 100, 0, 0, 100, 0,
                                   FALSE, 0, 0, FALSE, FALSE, 1, 1);
        text->RecalcLayout();
        doc.m_ObjList.AddTail(text);
        text->AppendSewOrderElements(doc.m_SewOrderList);
    }
    CEmbNText* Text(int index) const {
        return dynamic_cast<CEmbNText*>(
            static_cast<CEmbObj*>(doc.m_ObjList.GetAt(doc.m_ObjList.FindIndex(index))));
    }
    void InstallFonts(std::initializer_list<int> fontIds) {
        fonts.m_Shapes.clear();
        for (int font : fontIds)
            for (WORD code : {WORD('A'), WORD('B')})
                fonts.m_Shapes[{font, code}] = TextReadShape();
    }

    FakeFonts fonts;
    CWindowlessServices withFonts{doc, 1033, colData, &fonts};
};

// The fonts found at the read decide the one message shown, the letters' font and the frame: a
// replaced font re-bases the frame on the frame letters (their own width, 500), a kept one leaves
// it as stored. Nothing of the read's warnings is left for the next read.
TEST_F(TextReadFixture, FontWarningsAreReportedAndReplacedFontsRefitTheFrame) {
    struct Case {
        const char* name;
        std::initializer_list<int> fonts;
        std::vector<UINT> messages;
        int letterFont;
        int frameWidth;
    };
    const Case cases[] = {
        {"font installed", {kDesignFont, kFallbackFont}, {}, kDesignFont, 940},
        {"font replaced", {kFallbackFont}, {321}, kFallbackFont, 500},
        // The letters are placeholder boxes then, and the frame is re-based on them.
        {"no font at all", {}, {320}, kFallbackFont, 600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstallFonts({kDesignFont, kFallbackFont});
        Page(0, 1);
        AddNameField();
        doc.m_nSaveVersion = 93;
        const std::string path = folder.Path("text.pes");
        WriteDesign(path);
        doc.DeleteContents();

        InstallFonts(c.fonts);
        host.m_Messages.clear();
        ASSERT_TRUE(Open(path)) << (host.m_Reports.empty() ? "" : host.m_Reports.back().what);
        EXPECT_EQ(host.MessageIds(), c.messages);
        CEmbNText* text = Text(0);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetLetter(0)->m_FontID, c.letterFont);
        EXPECT_EQ(text->GetFrameRect().Width(), c.frameWidth);
        EXPECT_EQ(doc.GetFontSubstitution(), 0u);
        EXPECT_EQ(doc.GetLoadWarnings(), 0u);
        doc.DeleteContents();
    }
}

// The letters of one read that repeat a shape (the same font, code and height, another colour
// or another text) have what each makes alone: the stitch figure in its own colour, the figure
// outlines and the outline. The objects belong to the design that opened them.
TEST_F(TextReadFixture, RepeatedLettersOfAReadAreThoseEachMakesAlone) {
    fonts.m_Shapes.clear();
    fonts.m_Shapes[{kDesignFont, WORD('A')}] = ShapeH();
    fonts.m_Shapes[{kDesignFont, WORD('B')}] = ShapeI();
    Page(0, 1);
    const struct {
        const char* codes;
        float size;
        UINT color;
    } texts[] = {{"ABAB", 300, kTextThread}, {"BABA", 300, kTextThread + 1}, {"AB", 200, kTextThread}};
    for (const auto& t : texts) {
        CLetterList letters;
        for (const char* c = t.codes; *c; ++c)
            letters.push_back(FontLetter(kDesignFont, WORD(*c), t.size, *c == 'A' ? ShapeH() : ShapeI(), t.color));
        AddText(std::move(letters));
    }
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("repeated.pes");
    WriteDesign(path);
    doc.DeleteContents();

    ASSERT_TRUE(Open(path)) << (host.m_Reports.empty() ? "" : host.m_Reports.back().what);
    ASSERT_EQ(doc.m_ObjList.GetCount(), 3);
    const auto sameSew = [](const CSew& a, const CSew& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i) {
            const CSewSeg x = a.GetAt(i), y = b.GetAt(i);
            if (x.GetType() != y.GetType() || x.GetColor() != y.GetColor() ||
                x.GetPoints().GetSize() != y.GetPoints().GetSize())
                return false;
            for (int k = 0; k < x.GetPoints().GetSize(); ++k) {
                CPoint p, q;
                x.GetPoints().GetAt(k, &p);
                y.GetPoints().GetAt(k, &q);
                if (p != q)
                    return false;
            }
        }
        return true;
    };
    const auto samePolylines = [](const auto& a, const auto& b) {
        if (a.size() != b.size())
            return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].m_nCount != b[i].m_nCount)
                return false;
            for (int k = 0; k < a[i].m_nCount; ++k)
                if (a[i].m_pBuf[k].x != b[i].m_pBuf[k].x || a[i].m_pBuf[k].y != b[i].m_pBuf[k].y)
                    return false;
        }
        return true;
    };
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(t);
        CEmbNText* text = Text(t);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetServices().pDocument, static_cast<IDesignDocument*>(&doc));
        EXPECT_EQ(text->GetServices().pApplication, doc.GetDesignServices().pApplication);
        for (int i = 0; i < text->GetLetterCount(); ++i) {
            SCOPED_TRACE(i);
            CLetter* read = text->GetLetter(i);
            const CSew sew = read->m_LetterSew.m_Sew;
            const CMask mask = read->m_LetterSew.m_Mask;
            const CFPolylineBufArray figOutlines = read->m_FigOutlines;
            const CPolylineBufArray outline = read->m_Outline;
            const INT_PTR figures = INT_PTR(read->m_OneLetter.GetFigures().size());
            read->ReloadShape(doc.GetDesignServices());
            EXPECT_GT(sew.GetSize(), 0);
            EXPECT_TRUE(sameSew(sew, read->m_LetterSew.m_Sew));
            EXPECT_EQ(mask.FHeight(), read->m_LetterSew.m_Mask.FHeight());
            EXPECT_EQ(mask.Left(), read->m_LetterSew.m_Mask.Left());
            EXPECT_EQ(mask.FWidth(), read->m_LetterSew.m_Mask.FWidth());
            EXPECT_TRUE(samePolylines(figOutlines, read->m_FigOutlines));
            EXPECT_TRUE(samePolylines(outline, read->m_Outline));
            EXPECT_EQ(figures, INT_PTR(read->m_OneLetter.GetFigures().size()));
            EXPECT_EQ(sew.GetAt(0).GetColor(), read->m_RegionColor);
        }
    }
}

// What a letter shows of its shape: each figure's placed points, the figure outlines, both
// outlines and the letter's own segments with their colours.
struct LetterLook {
    std::vector<std::vector<CPoint>> figures;
    std::vector<std::vector<CFPoint>> figOutlines;
    std::vector<std::vector<CPoint>> outline, deformOutline;
    std::vector<std::pair<UINT, std::vector<CPoint>>> segments;
    bool operator==(const LetterLook&) const = default;
};

void PrintTo(const LetterLook& look, std::ostream* out) {
    *out << look.figures.size() << " figures, " << look.figOutlines.size() << " figure outlines, "
         << look.outline.size() << " outlines, " << look.segments.size() << " segments";
    if (!look.segments.empty())
        *out << ", the first in colour " << look.segments.front().first;
}

LetterLook LookOf(const CLetter& letter) {
    LetterLook look;
    for (const auto& figure : letter.m_OneLetter.GetFigures()) {
        auto* punch = dynamic_cast<CFntPunch*>(figure.get());
        if (!punch)
            continue;
        std::vector<CPoint> placed;
        const CSewFig& fig = punch->GetSewFig();
        for (int i = 0; i < fig.GetSize(); ++i) {
            const CSewFigSeg seg = fig.GetAt(i);
            const CPoints& points = seg.GetPoints();
            for (int k = 0; k < points.GetSize(); ++k) {
                CPoint p;
                points.GetAt(k, &p);
                float x = 0.0f, y = 0.0f;
                punch->GetTransform()->Transform(float(p.x), float(p.y), &x, &y);
                placed.emplace_back(int(x), int(y));
            }
        }
        look.figures.push_back(std::move(placed));
    }
    for (const CPolylineBufF& line : letter.m_FigOutlines)
        look.figOutlines.emplace_back(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
    for (const CPolylineBufI& line : letter.m_Outline)
        look.outline.emplace_back(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
    for (const CPolylineBufI& line : letter.m_DeformOutline)
        look.deformOutline.emplace_back(line.m_pBuf.get(), line.m_pBuf.get() + line.m_nCount);
    for (int i = 0; i < letter.m_LetterSew.m_Sew.GetSize(); ++i) {
        const CSewSeg seg = letter.m_LetterSew.m_Sew.GetAt(i);
        std::vector<CPoint> points;
        for (int k = 0; k < seg.GetPoints().GetSize(); ++k) {
            CPoint p;
            seg.GetPoints().GetAt(k, &p);
            points.push_back(p);
        }
        look.segments.emplace_back(seg.GetColor(), std::move(points));
    }
    return look;
}

// Two letters of a read that have one shape share it until one changes: each edit of the one
// leaves the other as it was read, and a copy of the edited letter is its own too.
TEST_F(TextReadFixture, AnEditedLetterOfASharedShapeLeavesTheOtherAsRead) {
    fonts.m_Shapes.clear();
    fonts.m_Shapes[{kDesignFont, WORD('A')}] = ShapeH();
    fonts.m_Shapes[{kDesignFont, WORD('B')}] = ShapeO();
    Page(0, 1);
    CLetterList letters;
    for (int i = 0; i < 2; ++i)
        letters.push_back(FontLetter(kDesignFont, WORD('A'), 300, ShapeH(), kTextThread));
    AddText(std::move(letters));
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("shared.pes");
    WriteDesign(path);
    doc.DeleteContents();

    ASSERT_TRUE(Open(path)) << (host.m_Reports.empty() ? "" : host.m_Reports.back().what);
    CEmbNText* text = Text(0);
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->GetLetterCount(), 2);
    CLetter* edited = text->GetLetter(0);
    const CLetter* other = text->GetLetter(1);
    ASSERT_TRUE(other->m_OneLetter.SharesFigures()) << "the read shares the shape";
    const LetterLook asRead = LookOf(*other);
    ASSERT_EQ(asRead.figures.size(), 3u);
    ASSERT_FALSE(asRead.figOutlines.empty());
    ASSERT_FALSE(asRead.outline.empty());
    ASSERT_FALSE(asRead.segments.empty());
    ASSERT_EQ(LookOf(*edited), asRead);

    const struct {
        const char* name;
        void (*edit)(CLetter&);
    } edits[] = {
        {"a figure moved", [](CLetter& l) { l.m_OneLetter.EditFigures().front()->Move(40, 0); }},
        {"a figure removed", [](CLetter& l) { l.m_OneLetter.EditFigures().pop_back(); }},
        {"a figure added", [](CLetter& l) { l.m_OneLetter.AddFigure(Figure({Stem(400, 420, 320, 580)})); }},
        {"figures and outlines made again", [](CLetter& l) { l.BuildFigureOutlines(); l.BuildSewFig(); }},
        {"recoloured", [](CLetter& l) { l.SetRegionColor(kTextThread + 1); }},
        {"resized", [](CLetter& l) { l.m_Size = 200; l.BuildSewFig(); }},
        {"another shape", [](CLetter& l) { l.SetOneLetter(ShapeO(), TRUE); }},
        {"no figures",
         [](CLetter& l) {
             l.m_OneLetter.RemoveAllFigures();
             l.BuildFigureOutlines();
             l.BuildSewFig();
         }},
    };
    LetterLook before = LookOf(*edited);
    for (const auto& e : edits) {
        SCOPED_TRACE(e.name);
        e.edit(*edited);
        const LetterLook after = LookOf(*edited);
        EXPECT_NE(after, before) << "the edit shows on the edited letter";
        before = after;
        EXPECT_EQ(LookOf(*other), asRead);
    }

    // A copy shares what it copied until either changes.
    CLetter copy(*other);
    EXPECT_EQ(LookOf(copy), asRead);
    copy.m_Size = 200;
    copy.SetOneLetter(ShapeO(), TRUE);
    EXPECT_NE(LookOf(copy), asRead);
    EXPECT_EQ(LookOf(*other), asRead);
}

// A substitution left over from before (a refused read) is not this read's: the frame stays.
TEST_F(TextReadFixture, ASubstitutionFromBeforeTheReadLeavesTheFrame) {
    InstallFonts({kDesignFont, kFallbackFont});
    Page(0, 1);
    AddNameField();
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("kept.pes");
    WriteDesign(path);
    doc.DeleteContents();
    doc.AddFontSubstitution(IDesignDocument::kFontSubstituted);
    ASSERT_TRUE(Open(path));
    EXPECT_TRUE(host.MessageIds().empty()) << ::testing::PrintToString(host.MessageIds());
    EXPECT_EQ(Text(0)->GetFrameRect().Width(), 940);
}

// A replaced font noted by a reader outside the letter records still reaches the user.
TEST_F(TextReadFixture, AFontSubstitutionIsAReadWarning) {
    doc.AddFontSubstitution(IDesignDocument::kFontSubstituted);
    EXPECT_EQ(doc.GetFontSubstitution(), IDesignDocument::kFontSubstituted);
    EXPECT_EQ(doc.GetLoadWarnings(), IDesignDocument::kLoadWarningFontReplaced);
}

TEST_F(TextReadFixture, NameDropTextsTakeTheFirstOnesNameAfterTheRead) {
    InstallFonts({kDesignFont, kFallbackFont});
    Page(0, 1);
    doc.m_NameDropList.AddTail(AddNameField(1));
    doc.m_NameDropList.AddTail(AddNameField(2));
    CEmbNText* outside = AddNameField(0);
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("names.pes");
    WriteDesign(path);
    ASSERT_EQ(outside->GetNameIndex(), 0);
    doc.DeleteContents();

    ASSERT_TRUE(Open(path));
    ASSERT_EQ(doc.m_NameDropList.GetCount(), 2);
    EXPECT_EQ(Text(0)->GetNameIndex(), 1);
    EXPECT_EQ(Text(1)->GetNameIndex(), 1);
    EXPECT_EQ(Text(2)->GetNameIndex(), 0) << "a text outside the name drop keeps its own name";
}

// Fonts whose TrueType letters are the program's own class, so that the read rebuilds their glyphs.
class TrueTypeFonts : public FakeFonts {
public:
    std::unique_ptr<CLetter> MakeTrueTypeLetter(const CLetter& letter) override {
        return std::make_unique<CTTFLetter>(letter);
    }
};

struct TrueTypeReadFixture : NativeDocFixture {
    TrueTypeReadFixture() { doc.SetDesignServices(withFonts.Services()); }
    ~TrueTypeReadFixture() override { doc.DeleteContents(); }
    TrueTypeFonts fonts;
    CWindowlessServices withFonts{doc, 1033, colData, &fonts};
};

// TrueType letters keep no stitches in the file: the read makes every glyph again, the name
// field's frame letters' too, under one progress.
TEST_F(TrueTypeReadFixture, LettersAndFrameLettersAreRebuiltUnderOneProgress) {
    Page(0, 1);
    CLetterList letters;
    for (WORD code : {WORD('A'), WORD('B')}) {
        CLetter values;
        values.m_Code = code;
        values.m_Size = 300.0f;
        values.m_RegionColor = kTextThread;
        auto letter = std::make_unique<CTTFLetter>(values, "DejaVu Sans", 700, 0, 0, 0, 0);
        letter->SetFontServices(&fonts);
        ASSERT_TRUE(letter->RebuildGlyph());
        letters.push_back(std::move(letter));
    }
    auto* text = new CEmbNText(doc.GetDesignServices(), std::move(letters), CLineStarts{}, 100, 0, 0, 100, 0,
                               FALSE, 0, 0, TRUE, FALSE, 1, 1);
    text->RecalcLayout();
    text->MakeFrameLetters();
    text->SetFrameRect(CRect(-40, -350, 900, 50));
    text->UpdateFrameCorners();
    doc.m_ObjList.AddTail(text);
    text->AppendSewOrderElements(doc.m_SewOrderList);
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("truetype.pes");
    WriteDesign(path);
    doc.DeleteContents();

    fonts.m_Progress.clear();
    fonts.m_GlyphFaces.clear();
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(fonts.m_Progress, (std::vector<int>{(2 + 2) * 2, -1}));
    // Each glyph asks for its region twice: for the stitches and with the outline.
    EXPECT_EQ(fonts.m_GlyphFaces.size(), size_t((2 + 2) * 2));
    auto* read = dynamic_cast<CEmbNText*>(static_cast<CEmbObj*>(doc.m_ObjList.GetHead()));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetFrameLetters().size(), 2u);
    for (const auto& letter : read->GetFrameLetters())
        EXPECT_GT(letter->m_LetterSew.m_Sew.GetSize(), 0) << "a frame letter has its glyph again";
}

// A monogram whose record names its last letter a frame ornament, as older files wrote it: after
// the read the ornament is a punched object of the design in the letter's sewing-order place.
TEST_F(TextReadFixture, AMonogramsFrameOrnamentBecomesAPunchedObject) {
    InstallFonts({kDesignFont});
    Page(0, 1);
    CLetterList letters;
    for (WORD code : {WORD('A'), WORD('B'), WORD('A')})
        letters.push_back(FontLetter(kDesignFont, code, 300, TextReadShape(), kTextThread));
    constexpr int kKeptValue = 0x5A5A1234;
    auto* monogram = new CEmbMText(doc.GetDesignServices(), std::move(letters), FALSE, kKeptValue, CLineStarts{},
                                   1500, 300, 0, 100, 0, FALSE, 0, 0);
    monogram->RecalcLayout();
    doc.m_ObjList.AddTail(monogram);
    monogram->AppendSewOrderElements(doc.m_SewOrderList);
    doc.m_nSaveVersion = 93;
    const std::string path = folder.Path("monogram.pes");
    WriteDesign(path);
    doc.DeleteContents();

    // The record's tail: base x, base y, the ornament flag (written as 0) and the kept value.
    Bytes bytes = ReadAll(path);
    Bytes tail(16);
    const float base[2] = {1500.0f, 300.0f};
    const int flags[2] = {0, kKeptValue};
    std::memcpy(tail.data(), base, 8);
    std::memcpy(tail.data() + 8, flags, 8);
    const auto found = std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end());
    ASSERT_NE(found, bytes.end());
    const int ornament = 1;
    std::memcpy(&*(found + 8), &ornament, 4);
    WriteAll(path, bytes);

    ASSERT_TRUE(Open(path));
    ASSERT_EQ(doc.m_ObjList.GetCount(), 2);
    auto* read = dynamic_cast<CEmbMText*>(static_cast<CEmbObj*>(doc.m_ObjList.GetHead()));
    ASSERT_NE(read, nullptr);
    auto* punch = dynamic_cast<CEmbPunch*>(static_cast<CEmbObj*>(doc.m_ObjList.GetTail()));
    ASSERT_NE(punch, nullptr);
    EXPECT_EQ(read->GetLetterCount(), 2);
    EXPECT_FALSE(read->IsOrnamentPending());
    EXPECT_EQ(punch->GetColor(), kTextThread);
    std::vector<std::pair<CEmbObj*, int>> order;
    for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
        const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
        order.emplace_back(e.m_pObject, e.m_nPart);
    }
    const std::vector<std::pair<CEmbObj*, int>> expected = {{read, 0}, {read, 1}, {read, 2}, {read, 3}, {punch, 0}};
    EXPECT_EQ(order, expected);
}

} // namespace
