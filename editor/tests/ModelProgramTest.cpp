// A program of the design's model alone, as the other programs of the suite link it (no window
// layer, no Qt Widgets: the build's link check reads this program's ldd): a design of every
// object kind in the installed fonts (a TrueType face among them) and thread chart is saved as
// the native file and opened again, exported to every machine format the model offers and read
// back, and its work sheet prints its texts from the resource library.
#include "editor/model/document/tests/NativeFileSupport.h"
#include "editor/model/lettering/tests/TextSupport.h"
#include "editor/model/print/worksheet/tests/PrintCanvas.h"

#include "editor/model/document/HoopdeskDoc.h"
#include "editor/model/fonts/FontServices.h"
#include "editor/model/fonts/TTFLetter.h"
#include "editor/model/io/converters/DesignConverter.h"
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/model/print/worksheet/ColorLegend.h"
#include "editor/model/print/worksheet/PrintPage.h"
#include "editor/model/services/WindowlessServices.h"

#include "testsupport/SewFigures.h"

#include "platform/resources/ResourceStrings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using nativefile::ReadAll;

// "vgfnt006Basic", one of the fonts the build installs beside the programs.
constexpr int kFont = 5;
constexpr UINT kLine = 110;
constexpr UINT kRegion = 120;

CPoints PointsOf(std::initializer_list<CPoint> list) {
    CPoints points;
    for (const CPoint& p : list)
        points.Add(p);
    return points;
}

// The needle points (with the feeds' when asked), moved so that the least x and y are 0: the
// machine formats keep a design's stitches but not where it lay on the page.
std::vector<CPoint> NeedlePoints(const CSew& sew, bool withFeeds = false) {
    std::vector<CPoint> points = stitchdata::AllPoints(sew, withFeeds);
    if (points.empty())
        return points;
    int left = points.front().x, top = points.front().y;
    for (const CPoint& p : points)
        left = std::min(left, int(p.x)), top = std::min(top, int(p.y));
    for (CPoint& p : points)
        p.Offset(-left, -top);
    return points;
}

struct PointLess {
    bool operator()(const CPoint& a, const CPoint& b) const {
        return std::tie(a.x, a.y) < std::tie(b.x, b.y);
    }
};

// The points of one list that the other lacks, as a set.
std::vector<CPoint> Missing(const std::vector<CPoint>& wanted, const std::vector<CPoint>& have) {
    const std::set<CPoint, PointLess> present(have.begin(), have.end());
    std::set<CPoint, PointLess> missing;
    for (const CPoint& p : wanted)
        if (!present.count(p))
            missing.insert(p);
    return {missing.begin(), missing.end()};
}

class ModelProgram : public ::testing::Test {
protected:
    ModelProgram() {
        int error = 0;
        colData.InitColorDB(CString(SHAREDBASE_COLOR_DIR), error);
        colData.SetDefaultColorNames();
        fonts.SetApplication(windowless.Services().pApplication);
        doc.SetDocServices(host);
        doc.SetDesignServices(windowless.Services());
        doc.DeleteContents();
        // A 200 x 200 mm hoop, which holds the whole design.
        doc.m_WrkSheet.SetSheet(0, 5, UserHoopInfo(), 0, 200, 200, 0, 10.0f, 7, 19);
    }
    ~ModelProgram() override { doc.DeleteContents(); }

    // Letters of the installed font, in the design's threads.
    CLetterList Letters(const char* text) {
        CLetterList letters;
        for (const char* c = text; *c; ++c) {
            COneLetter shape;
            EXPECT_TRUE(fonts.LoadFontLetter(WORD(*c), kFont, &shape)) << "the installed font has " << *c;
            auto letter = lettertest::FontLetter(kFont, WORD(*c), 300, shape, kRegion);
            letter->m_LineColor = kLine;
            letters.push_back(std::move(letter));
        }
        return letters;
    }

    // Letters of an installed TrueType face, their glyphs traced by the font engine.
    CLetterList TrueTypeLetters(const char* text) {
        CLetterList letters;
        for (const char* c = text; *c; ++c) {
            CLetter plain;
            plain.m_Code = WORD(*c);
            plain.m_Size = 300;
            plain.m_RegionColor = kRegion;
            plain.m_LineColor = kLine;
            std::unique_ptr<CLetter> letter = fonts.MakeTrueTypeLetter(plain);
            auto* glyph = dynamic_cast<CTTFLetter*>(letter.get());
            EXPECT_NE(glyph, nullptr);
            if (!glyph)
                continue;
            glyph->m_FaceName = "DejaVu Sans";
            EXPECT_TRUE(glyph->RebuildGlyph()) << *c;
            letters.push_back(std::move(letter));
        }
        return letters;
    }

    void Add(CEmbObj* object) {
        doc.m_ObjList.AddTail(object);
        for (int part = 0; part < object->GetPartCount(90); ++part)
            doc.m_SewOrderList.AddTail(CSewOrderElement(object, part));
    }

    // One object of each design-object class, by class name.
    std::map<std::string, std::function<CEmbObj*()>> Factories() {
        const CDesignServices& s = doc.GetDesignServices();
        const auto colored = [](CEmbPath* path) {
            path->SetLineColor(kLine);
            path->SetRegionColor(kRegion);
            return path;
        };
        return {
            {"CEmbLine",
             [=] {
                 return colored(new CEmbLine(s, CRect(100, 100, 400, 400),
                                             PointsOf({{100, 100}, {400, 120}, {250, 400}}), FALSE));
             }},
            {"CEmbRect", [=] { return colored(new CEmbRect(s, CRect(500, 500, 900, 800), TRUE)); }},
            {"CEmbCirc", [=] { return colored(new CEmbCirc(s, CRect(900, 900, 1150, 1100), 0)); }},
            {"CEmbSpecialShape",
             [=] { return colored(new CEmbSpecialShape(s, CRect(600, 900, 850, 1150), 3)); }},
            {"CEmbOne",
             [=] {
                 CSew sew = Row(kLine, 900, 1100, 600);
                 sew.Append(Row(kRegion, 1100, 1200, 620));
                 CMask mask;
                 mask.SetMask(900, 600, 1200, 620, 0, 0, 0, 0);
                 return new CEmbOne(s, sew, mask, 0);
             }},
            {"CEmbPunch",
             [=] {
                 auto* punch = new CEmbPunch(
                     s, CRect(300, 1000, 400, 1100),
                     testsupport::FigureOf({testsupport::ColumnSegment(300, 1000, 4, 20, 40, kRegion)}));
                 punch->SetColor(kRegion);
                 return punch;
             }},
            {"CEmbNText",
             [=, this] {
                 auto* text = new CEmbNText(s, Letters("HI"), CLineStarts(), 500, 400, 10, 100, 0, FALSE, 0,
                                            0, FALSE, FALSE, 1, 1);
                 text->RecalcLayout();
                 return text;
             }},
            {"CEmbSText",
             [=] { return new CEmbSText(s, CLetterList(), CLineStarts(), 600, 450, 10, 100, 0, FALSE); }},
            {"CEmbDText",
             [=, this] {
                 const CEmbNText word(s, Letters("HI"), CLineStarts(), 100, 700, 10, 100, 0, FALSE, 0, 0,
                                      FALSE, FALSE, 1, 1);
                 auto* text = new CEmbDText(word, 24, 40.0f);
                 text->RecalcLayout();
                 return text;
             }},
            // Fitted to the special shape once both are in the design.
            {"CEmbAText",
             [=, this] {
                 const CEmbNText source(s, Letters("HI"), CLineStarts(), 0, 0, 10, 100, 0, FALSE, 0, 0, FALSE,
                                        FALSE, 1, 1);
                 return new CEmbAText(source, 2, 1, 0, TRUE, nullptr);
             }},
            {"CEmbMText",
             [=, this] {
                 auto* monogram = new CEmbMText(s, Letters("HI"), FALSE, 5, CLineStarts(), 100, 1050, 0, 100,
                                                0, FALSE, 0, 0);
                 monogram->RecalcLayout();
                 return monogram;
             }},
        };
    }

    // A run of stitches in one thread colour along a row.
    static CSew Row(UINT color, int x0, int x1, int y) {
        return nativefile::NativeDocFixture::Row(color, x0, x1, y);
    }

    CEmbObj* Find(const char* className) const {
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos));
            if (std::strcmp(object->GetRuntimeClass()->m_lpszClassName, className) == 0)
                return object;
        }
        return nullptr;
    }
    int IndexIn(const CObject* object) const {
        int i = 0;
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos; ++i)
            if (doc.m_ObjList.GetNext(pos) == object)
                return i;
        return -1;
    }

    // Every design class this program links gets an object, with a hole, a text on a path, a
    // fitted text, marks and mirrors and two nested groups.
    void BuildEveryKind() {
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
                missing.push_back(cls->m_lpszClassName);
                continue;
            }
            CEmbObj* object = factory->second();
            ASSERT_STREQ(object->GetRuntimeClass()->m_lpszClassName, cls->m_lpszClassName);
            Add(object);
        }
        ASSERT_TRUE(missing.empty()) << "no object made of " << ::testing::PrintToString(missing);
        ASSERT_EQ(doc.m_ObjList.GetCount(), int(factories.size()))
            << "every kind the model has is in the design";

        auto* owner = static_cast<CEmbPath*>(Find("CEmbLine"));
        auto* hole = new CEmbLine(doc.GetDesignServices(), CRect(150, 150, 200, 200),
                                  PointsOf({{150, 150}, {200, 150}, {175, 200}}), FALSE);
        hole->SetLineColor(kLine);
        hole->SetRegionColor(kRegion);
        Add(hole);
        CObList holes;
        holes.AddTail(hole);
        owner->SetDoughnut(holes);
        auto* pathText = static_cast<CEmbAText*>(Find("CEmbAText"));
        auto* special = static_cast<CEmbPath*>(Find("CEmbSpecialShape"));
        special->SetFittedText(pathText);
        pathText->SetFittedPath(special);
        pathText->RecalcLayout();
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
        outer->SetMembers(members, sub);
        inner->SetMembers(innerMembers, none);
        doc.m_GroupList.AddTail(outer);
        doc.m_GroupList.AddTail(inner);
        // And a text in a TrueType face.
        auto* trueType = new CEmbNText(doc.GetDesignServices(), TrueTypeLetters("Ab"), CLineStarts(), 700,
                                       1150, 10, 100, 0, FALSE, 0, 0, FALSE, FALSE, 1, 1);
        trueType->RecalcLayout();
        Add(trueType);
    }

    // The design's structure by positions: classes, flags, holes, the fitted path, groups, order.
    struct Shape {
        std::vector<std::string> classes;
        std::vector<int> flags, holes;
        int textPath = -1;
        std::vector<std::vector<int>> groups;
        std::vector<std::pair<int, int>> order;
        std::vector<std::string> letters;
        bool operator==(const Shape&) const = default;
    };
    Shape ShapeOf() const {
        Shape shape;
        for (POSITION pos = doc.m_ObjList.GetHeadPosition(); pos;) {
            auto* object = static_cast<CEmbObj*>(doc.m_ObjList.GetNext(pos));
            shape.classes.push_back(object->GetRuntimeClass()->m_lpszClassName);
            shape.flags.push_back(object->GetMarker() * 4 + object->GetHMirror() * 2 + object->GetVMirror());
            if (auto* path = dynamic_cast<CEmbPath*>(object)) {
                if (path->GetDoughnutOwner())
                    shape.holes.push_back(IndexIn(path->GetDoughnutOwner()));
                if (path->GetFittedText())
                    shape.textPath = IndexIn(path);
            }
            if (auto* text = dynamic_cast<CEmbText*>(object)) {
                std::string letters;
                for (int i = 0; i < text->GetLetterCount(); ++i) {
                    const CLetter& l = *text->GetLetter(i);
                    letters += std::to_string(l.m_Code) + "/" + std::to_string(l.m_FontID) + "/" +
                               std::to_string(l.m_RegionColor) + "/" + std::to_string(l.m_LineColor) + "/" +
                               l.GetFaceName().GetString() + " ";
                }
                shape.letters.push_back(letters);
            }
        }
        for (POSITION pos = doc.m_GroupList.GetHeadPosition(); pos;) {
            auto* group = static_cast<CGroupObject*>(doc.m_GroupList.GetNext(pos));
            CObList *members = nullptr, *sub = nullptr;
            group->GetMemberLists(&members, &sub);
            std::vector<int> list;
            for (POSITION m = members->GetHeadPosition(); m;)
                list.push_back(IndexIn(members->GetNext(m)));
            list.push_back(-int(sub->GetCount()));
            shape.groups.push_back(list);
        }
        for (POSITION pos = doc.m_SewOrderList.GetHeadPosition(); pos;) {
            const CSewOrderElement& e = doc.m_SewOrderList.GetNext(pos);
            shape.order.emplace_back(IndexIn(e.m_pObject), e.m_nPart);
        }
        return shape;
    }

    // The design as the machines sew it: the parts in sewing order with their fasten stitches and
    // thread cuts.
    CSew Sewn() {
        CSew sew;
        int allIncluded = 1;
        doc.ObjectsToStitches(doc.m_SewOrderList, &sew, &allIncluded, TRUE);
        return sew;
    }

    std::string Reports() const {
        std::string text;
        for (const auto& r : host.m_Reports)
            text += r.path + ": " + r.what + "; ";
        return text + ::testing::PrintToString(host.MessageIds());
    }

    nativefile::TempFolder folder;
    CColData colData;
    CFontServices fonts{CString(HOOPDESK_INSTALL_FOLDER), CString(folder.Path("user").c_str())};
    CWindowlessDocServices host;
    // The converters of the further machine formats, linked in as the programs link them.
    const CMachineFormatConverters converters;
    CHoopdeskDoc doc;
    CWindowlessServices windowless{doc, 1033, colData, &fonts};
};

TEST_F(ModelProgram, ADesignOfEveryObjectKindIsSavedAndOpenedAgainAsTheNativeFile) {
    BuildEveryKind();
    const Shape before = ShapeOf();
    const std::vector<CPoint> sewn = NeedlePoints(Sewn());
    ASSERT_GT(sewn.size(), 100u) << "the design has stitches: its letters come from the installed font";

    const std::string first = folder.Path("design.pes");
    ASSERT_TRUE(doc.OnSaveDocument(first.c_str())) << Reports();
    ASSERT_TRUE(doc.OnOpenDocument(first.c_str())) << Reports();
    EXPECT_TRUE(host.m_Messages.empty()) << Reports();
    EXPECT_EQ(ShapeOf(), before);
    EXPECT_EQ(NeedlePoints(Sewn()), sewn);
    EXPECT_EQ(doc.m_GroupList.GetCount(), 2);

    // Saved again under the same name, the opened design makes the same file.
    std::filesystem::create_directories(folder.Path("again"));
    const std::string second = folder.Path("again/design.pes");
    ASSERT_TRUE(doc.OnSaveDocument(second.c_str())) << Reports();
    EXPECT_EQ(ReadAll(second), ReadAll(first));

    // The native file's machine section, which the machines read, holds the design's stitches.
    CMorvSew machine;
    DesignReadOptions options;
    options.colData = &colData;
    ASSERT_TRUE(ReadDesignFile(CString(first.c_str()), machine, options));
    EXPECT_EQ(Missing(sewn, NeedlePoints(machine.m_Sew)), std::vector<CPoint>{});
}

TEST_F(ModelProgram, EveryMachineFormatTheModelOffersIsWrittenAndReadBack) {
    BuildEveryKind();
    const CSew design = Sewn();
    const std::vector<CPoint> sewn = NeedlePoints(design);
    ASSERT_FALSE(sewn.empty());
    CRect box;
    design.GetMinRect(&box, 1);
    // Within the smallest field of the formats (PCS: 120 x 115 mm).
    ASSERT_LE(box.Width(), 1200) << box.left << ".." << box.right;
    ASSERT_LE(box.Height(), 1150) << box.top << ".." << box.bottom;

    // The export dialog's formats by filter index: four the model writes itself, the others
    // through a converter that a program links in.
    const std::vector<std::pair<int, std::string>> formats = {{1, "DST"}, {2, "EXP"}, {3, "PCS"}, {4, "HUS"},
                                                              {5, "VIP"}, {6, "SHV"}, {7, "JEF"}, {8, "SEW"},
                                                              {9, "CSD"}, {10, "XXX"}};
    int written = 0;
    for (const auto& [filter, format] : formats) {
        SCOPED_TRACE(format);
        host.m_Messages.clear();
        host.m_Reports.clear();
        host.m_strExportAnswer = CString(folder.Path("design").c_str());
        host.m_nExportFilterAnswer = filter;
        doc.OnFileExport();
        const std::string path = folder.Path("design." + format);
        const bool own = filter <= 4;
        if (!own && !CreateDesignConverter(CString(format.c_str()))) {
            // No converter linked in: the user is told the format cannot be written.
            EXPECT_EQ(host.MessageIds(), std::vector<UINT>{9132});
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        const bool tooManyColours = format == "SEW" && design.GetColorCount() > 12;
        if (format == "SEW" && (tooManyColours || box.Width() > 1220 || box.Height() > 880)) {
            // More colours than SEW's twelve, or larger than its largest hoop (122 x 88 mm): the
            // user is told which, nothing is written.
            EXPECT_EQ(host.MessageIds(), std::vector<UINT>{tooManyColours ? 9133u : 9134u});
            EXPECT_FALSE(std::filesystem::exists(path));
            continue;
        }
        ASSERT_TRUE(std::filesystem::exists(path)) << Reports();
        EXPECT_TRUE(host.m_Reports.empty()) << Reports();
        ++written;

        CMorvSew back;
        DesignReadOptions options;
        options.colData = &colData;
        ASSERT_TRUE(ReadDesignFile(CString(path.c_str()), back, options));
        const std::vector<CPoint> read = NeedlePoints(back.m_Sew, true);
        EXPECT_GE(read.size(), sewn.size());
        EXPECT_EQ(Missing(sewn, read), std::vector<CPoint>{});
        CRect readBox;
        back.m_Sew.GetMinRect(&readBox, 1);
        EXPECT_EQ(readBox.Width(), box.Width());
        EXPECT_EQ(readBox.Height(), box.Height());
    }
    EXPECT_GE(written, 4);
}

TEST_F(ModelProgram, TheWorkSheetPrintsItsTextsFromTheResourceLibrary) {
    BuildEveryKind();
    CPrintCanvas canvas(1900, 2700);
    CPrintPage page;
    page.pDC = &canvas.dc;
    page.pDoc = &doc;
    page.pColData = &colData;
    page.rectDraw = CRect(0, 0, 1900, 2700);

    CString width, height;
    CColorLegend::FormatSizeLines(page, CRect(0, 0, 1234, 567), &width, &height);
    EXPECT_EQ(width, CString("Width:123.4 mm"));
    EXPECT_EQ(height, CString("Height:56.7 mm"));

    // The legend of the design's colours, drawn headless.
    CColorLegend::Print(page, FALSE, TRUE, FALSE);
    EXPECT_GT(canvas.CountInk(), 0);
}

} // namespace
