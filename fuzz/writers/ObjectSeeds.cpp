// Seeds of the design objects: an outline object with its sewing, positions and stamps, a curved
// line, an arc, a rounded rectangle, a special shape with handles, a stitch-data object of two
// colour parts, a group, a punched figure of runs, blocks and a feed with a stamp, a name field of
// two lines with a stamp and names, a small text and a text's letter, in the newest design-file
// versions, an old one and the clipboard's memory form; and a user font's letter shape
// of a run and a curved block, also sewn as letters: an H of stems and a bar and an O of two half
// rings, in a branchable and a mixed-run font, with and without outline and sewing order.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/DesignObjectsLayout.h"
#include "fuzz/support/FuzzDesign.h"
#include "fuzz/support/Records.h"

#include "editor/model/lettering/EmbDText.h"
#include "editor/model/lettering/EmbAText.h"
#include "editor/model/lettering/EmbMText.h"
#include "editor/model/lettering/EmbNText.h"
#include "shared/letters/FntPunch.h"
#include "shared/letters/OneLetter.h"
#include "editor/model/objects/group/GroupObject.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"
#include "editor/model/objects/shapes/EmbCirc.h"
#include "editor/model/objects/shapes/EmbLine.h"
#include "editor/model/objects/shapes/EmbRect.h"
#include "editor/model/objects/shapes/EmbSpecialShape.h"
#include "editor/model/objects/stitchdata/EmbOne.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace DesignObjectsLayout;

int VersionIndex(int version) {
    return int(std::find(std::begin(kVersions), std::end(kVersions), version) - std::begin(kVersions));
}

// An open outline sewn as a motif line and a programmable fill, with positions and a stamp.
std::unique_ptr<CEmbObj> Path(const CDesignServices& design) {
    auto path = std::make_unique<CEmbPath>(design, CRect(0, 0, 300, 200), TRUE);
    path->SetLineSew(TRUE, TRUE);
    path->SetLineKind(LINE_MOTIF);
    path->SetLineColor(stitchsettings::ThreadList()[1].GetID());
    path->SetRegionSew(TRUE, TRUE);
    path->SetRegionKind(REGION_PROG);
    path->SetRegionColor(stitchsettings::ThreadList()[2].GetID());
    CPathAttributes values = path->GetAttributes();
    values.GetPattern(PathAttr::RegionTilePat) = stitchsettings::PatternTable()[0];
    values.GetGradation().SetTypicalPattern(4);
    path->SetSewAttributes(values, CPathAttrSet().Set(PathAttr::RegionTilePat).Set(PathAttr::RegionGradationPat));
    path->SetLineEntryPos(1, 0.25f);
    path->SetRegionExitPos(2, 0.5f);
    CTilePat pattern = stitchsettings::PatternTable()[0];
    path->InsertStamp(CStampInfo(&pattern, 50, 60, 80, 40, 15), -1);
    path->GetTransform()->Rotate(20);
    path->GetTransform()->Translate(100, -30);
    return path;
}

// Three anchors, the middle one with both handles.
std::unique_ptr<CEmbObj> Line(const CDesignServices& design) {
    CAnchorPoint anchors[3];
    const CPoint points[] = {{0, 0}, {150, 80}, {300, 0}};
    for (int i = 0; i < 3; ++i) {
        anchors[i].x = points[i].x;
        anchors[i].y = points[i].y;
    }
    anchors[1].m_nFlags = CEmbLine::FlagHandle1 | CEmbLine::FlagHandle2;
    anchors[1].m_ctrl1.x = 100;
    anchors[1].m_ctrl1.y = 120;
    anchors[1].m_ctrl2.x = 200;
    anchors[1].m_ctrl2.y = 120;
    return std::make_unique<CEmbLine>(design, CRect(0, 0, 300, 120), anchors, 3, TRUE);
}

std::unique_ptr<CEmbObj> Arc(const CDesignServices& design) {
    return std::make_unique<CEmbCirc>(design, CRect(0, 0, 200, 100), CircleSector, 30.0f, 250.0f);
}

// Rounded, its line entry on an arc.
std::unique_ptr<CEmbObj> Rectangle(const CDesignServices& design) {
    auto rect = std::make_unique<CEmbRect>(design, CRect(-20, 10, 280, 190), TRUE);
    rect->SetRadius(45);
    rect->SetLineEntryPos(3, 0.5f);
    return rect;
}

// The heart: every anchor with handles.
std::unique_ptr<CEmbObj> SpecialShape(const CDesignServices& design) {
    return std::make_unique<CEmbSpecialShape>(design, CRect(0, 0, 320, 300), 1);
}

std::unique_ptr<CEmbObj> StitchData(const CDesignServices& design) {
    CPoints first, second;
    for (CPoint p : {CPoint(0, 0), CPoint(40, 0), CPoint(40, 40)})
        first.Add(p);
    for (CPoint p : {CPoint(40, 40), CPoint(-20, 60)})
        second.Add(p);
    CSew sew;
    sew.Add(CSewSeg(SewSegStitch, stitchsettings::ThreadList()[0].GetID(), first, 1));
    sew.Add(CSewSeg(SewSegStitch, stitchsettings::ThreadList()[2].GetID(), second, 1));
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    return std::make_unique<CEmbOne>(design, sew, mask, 1);
}

CAnchorPoints Rail(std::initializer_list<CPoint> points) {
    CAnchorPoints rail;
    for (const CPoint& p : points) {
        CAnchorPoint a;
        a.x = p.x;
        a.y = p.y;
        rail.Add(a);
    }
    return rail;
}

// A run into a block, a second block entering on side 2, a feed and a last block; a stamp in the
// first block and a programmable fill with under-sewing.
std::unique_ptr<CEmbObj> Punch(const CDesignServices& design) {
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, Rail({{0, 0}, {40, 10}}), 103));
    figure.Add(CSewFigSeg(SewFigBlock12, Rail({{40, 10}, {120, 10}, {200, 20}}), Rail({{40, 60}, {120, 70}, {200, 80}}), 103));
    figure.Add(CSewFigSeg(SewFigBlock22, Rail({{200, 130}, {260, 130}}), Rail({{200, 80}, {260, 90}}), 103));
    figure.Add(CSewFigSeg(SewFigFeed, Rail({{260, 90}, {320, 0}}), 103));
    figure.Add(CSewFigSeg(SewFigBlock12, Rail({{320, 0}, {380, 0}}), Rail({{320, 40}, {380, 40}}), 103));
    auto punch = std::make_unique<CEmbPunch>(design, CRect(0, 0, 380, 130), figure);
    punch->SetColor(stitchsettings::ThreadList()[1].GetID());
    punch->SetBlockKind(REGION_PROG);
    CPunchAttributes values;
    values.Get<PunchAttr::TilePat>() = stitchsettings::PatternTable()[0];
    values.Get<PunchAttr::UseUnderSew>() = 1;
    values.Get<PunchAttr::TileDirection>() = -30;
    punch->SetPunchAttributes(values, CPunchAttrSet().Set(PunchAttr::TilePat).Set(PunchAttr::UseUnderSew).Set(PunchAttr::TileDirection));
    CTilePat pattern = stitchsettings::PatternTable()[0];
    punch->InsertStamp(CStampInfo(&pattern, 100, 35, 40, 30, 20), -1);
    punch->Rotate(0, 0, 15);
    return punch;
}

// A letter of a font with the placeholder shape, in the design's second thread.
std::unique_ptr<CLetter> TextLetter(const CDesignServices& design, WORD code, int font) {
    auto letter = std::make_unique<CLetter>(design);
    letter->m_Code = code;
    letter->m_FontID = font;
    letter->m_Size = 200.0f;
    letter->m_Angle = code == 0x30FC ? 90.0f : 0.0f;
    letter->m_RegionColor = stitchsettings::ThreadList()[1].GetID();
    letter->m_LineColor = stitchsettings::ThreadList()[0].GetID();
    letter->m_LineSew = code == 'b';
    letter->m_RegionKind = 2;
    letter->m_RegionTilePat = stitchsettings::PatternTable()[0];
    COneLetter shape;
    shape.MakePlaceholderBox();
    letter->SetOneLetter(shape, TRUE);
    return letter;
}

// A name field of two lines ("Ab", then a prolonged sound mark of font 520) with a stamp, two
// names and its frame; the small text has one line and no frame.
std::unique_ptr<CEmbObj> Text(const CDesignServices& design, bool small) {
    CLetterList letters;
    letters.push_back(TextLetter(design, 'A', 1));
    letters.push_back(TextLetter(design, 'b', 1));
    letters.push_back(TextLetter(design, 0x30FC, 520));
    std::unique_ptr<CEmbNText> text;
    if (small)
        text = std::make_unique<CEmbSText>(design, std::move(letters), CLineStarts{}, 1000, 1000, 10, 100, 0,
                                           FALSE);
    else
        text = std::make_unique<CEmbNText>(design, std::move(letters), CLineStarts{0, 2}, 1000, 1000, 10, 100,
                                           1, FALSE, 1, 2, TRUE, TRUE, 1, 2);
    CTilePat pattern = stitchsettings::PatternTable()[0];
    text->GetStamps().push_back(CStampInfo(&pattern, 1000, 1050, 40, 30, 20));
    if (!small) {
        text->SetNames({u"Anna", u""});
        text->SetNameIndex(0);
        text->m_FrameCorners = {CPoint(900, 900), CPoint(1100, 900), CPoint(900, 1200), CPoint(1100, 1200)};
    }
    text->RecalcLayout();
    return text;
}

// The small text fitted, centred and hanging, reversed and upright, moved a little along; the
// record holds no path.
std::unique_ptr<CEmbObj> PathText(const CDesignServices& design) {
    const auto small = Text(design, true);
    auto text = std::make_unique<CEmbAText>(static_cast<const CEmbText&>(*small), 1, 2, 1, TRUE, nullptr);
    text->SetFitAttributes(1, 2, 1, TRUE, 0.125f);
    return text;
}

// "ABC" of the positional monogram font 400 (the middle and right letters at their offsets) with
// a stamp, moved and turned.
std::unique_ptr<CEmbObj> Monogram(const CDesignServices& design) {
    CLetterList letters;
    letters.push_back(TextLetter(design, 'A', 400));
    letters.push_back(TextLetter(design, 'B' + 32, 400));
    letters.push_back(TextLetter(design, 'C' + 64, 400));
    auto monogram = std::make_unique<CEmbMText>(design, std::move(letters), FALSE, 3, CLineStarts{}, 1000, 1000, 0,
                                                100, 0, FALSE, 0, 0);
    CTilePat pattern = stitchsettings::PatternTable()[0];
    monogram->GetStamps().push_back(CStampInfo(&pattern, 1000, 1000, 40, 30, 20));
    monogram->RecalcLayout();
    monogram->Move(20, -10);
    monogram->Rotate(1000, 1000, 15);
    return monogram;
}

// A letter shape of a run and a block with curved rails reaching above the cell.
std::vector<BYTE> Letter(Medium medium, RecordForm form) {
    COneLetter letter;
    letter.m_Left = 320;
    letter.m_Right = 560;
    auto run = std::make_unique<CFntPunch>();
    CSewFig figure;
    figure.Add(CSewFigSeg(SewFigRun, Rail({{350, 580}, {350, 300}}), CFntPunch::kFontFigureColor));
    CAnchorPoints side1 = Rail({{350, 300}, {450, 270}, {540, 300}});
    side1.ElementAt(1).m_nFlags = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    side1.ElementAt(1).m_ctrl1 = CCtrlPnt(410, 270);
    side1.ElementAt(1).m_ctrl2 = CCtrlPnt(490, 270);
    figure.Add(CSewFigSeg(SewFigBlock12, side1, Rail({{380, 330}, {450, 310}, {520, 330}}), 103));
    run->SetSewFig(figure);
    run->UpdateShapeRect();
    letter.AddFigure(std::move(run));
    return StoreRecord(medium, form, letter).value();
}

// A satin column whose rails run through the pairs (rail 1, rail 2), rungs 20 units apart.
CSewFigSeg LetterColumn(const std::vector<std::pair<CPoint, CPoint>>& rungs) {
    CPoints points;
    for (const auto& [a, b] : rungs) {
        points.Add(a);
        points.Add(b);
    }
    return CSewFigSeg(SewFigBlock12, points, CFntPunch::kFontFigureColor);
}

CSewFigSeg LetterStem(int x0, int x1, int y0, int y1) {
    std::vector<std::pair<CPoint, CPoint>> rungs;
    for (int y = y0; y <= y1; y += 20)
        rungs.push_back({CPoint(x0, y), CPoint(x1, y)});
    return LetterColumn(rungs);
}

CSewFigSeg LetterBar(int x0, int x1, int y0, int y1) {
    std::vector<std::pair<CPoint, CPoint>> rungs;
    for (int x = x0; x <= x1; x += 20)
        rungs.push_back({CPoint(x, y0), CPoint(x, y1)});
    return LetterColumn(rungs);
}

// Half a ring about (450, 450) between radii 90 and 140, from angle a0 to a0 + 180 degrees.
CSewFigSeg LetterHalfRing(int a0) {
    std::vector<std::pair<CPoint, CPoint>> rungs;
    for (int a = a0; a <= a0 + 180; a += 15) {
        const double t = a * 3.14159265358979 / 180.0;
        rungs.push_back({CPoint(int(std::lround(450 + 90 * std::cos(t))), int(std::lround(450 + 90 * std::sin(t)))),
                         CPoint(int(std::lround(450 + 140 * std::cos(t))), int(std::lround(450 + 140 * std::sin(t))))});
    }
    return LetterColumn(rungs);
}

// A letter shape of the cell from left to right, each column a figure of its own.
std::vector<BYTE> SewnShape(int left, int right, const std::vector<CSewFigSeg>& columns) {
    COneLetter letter;
    letter.m_Left = left;
    letter.m_Right = right;
    letter.m_Mask.SetMask(left, 300, right, 600, 0, 0, 0, 0);
    for (const CSewFigSeg& column : columns) {
        auto figure = std::make_unique<CFntPunch>();
        CSewFig sewing;
        sewing.Add(column);
        figure->SetSewFig(sewing);
        figure->UpdateShapeRect();
        letter.AddFigure(std::move(figure));
    }
    return StoreRecord(Medium::DesignFile, RecordForm::Object, letter).value();
}

} // namespace

SeedList DesignObjectsSeeds() {
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    struct Way {
        ObjectKind kind;
        RecordForm form;
        Medium medium;
        int version;
        int language;
        const char* name;
    };
    const Way ways[] = {
        {ObjectKind::Outline, RecordForm::Own, Medium::DesignFile, 92, 0, "path-92"},
        {ObjectKind::Outline, RecordForm::Object, Medium::DesignFile, 93, 1, "path-record-93-japanese"},
        {ObjectKind::Outline, RecordForm::Object, Medium::Memory, 93, 0, "path-record-memory"},
        {ObjectKind::Line, RecordForm::Object, Medium::DesignFile, 93, 0, "line-record"},
        {ObjectKind::Line, RecordForm::Own, Medium::DesignFile, 30, 0, "line-30"},
        {ObjectKind::Circle, RecordForm::Object, Medium::DesignFile, 93, 0, "arc-record"},
        {ObjectKind::Circle, RecordForm::Own, Medium::Memory, 93, 0, "arc-memory"},
        {ObjectKind::StitchData, RecordForm::Object, Medium::DesignFile, 93, 0, "stitches-record"},
        {ObjectKind::StitchData, RecordForm::Own, Medium::DesignFile, 40, 1, "stitches-40-japanese"},
        {ObjectKind::StitchData, RecordForm::Object, Medium::Memory, 93, 0, "stitches-record-memory"},
        {ObjectKind::Rectangle, RecordForm::Object, Medium::DesignFile, 93, 1, "rect-record-93-japanese"},
        {ObjectKind::Rectangle, RecordForm::Own, Medium::DesignFile, 40, 0, "rect-40"},
        {ObjectKind::Rectangle, RecordForm::Object, Medium::Memory, 93, 0, "rect-record-memory"},
        {ObjectKind::SpecialShape, RecordForm::Object, Medium::DesignFile, 93, 0, "special-shape-record"},
        {ObjectKind::SpecialShape, RecordForm::Own, Medium::Memory, 93, 0, "special-shape-memory"},
        {ObjectKind::Group, RecordForm::Object, Medium::DesignFile, 93, 0, "group-record"},
        {ObjectKind::Punch, RecordForm::Object, Medium::DesignFile, 93, 0, "punch-record"},
        {ObjectKind::Punch, RecordForm::Own, Medium::DesignFile, 92, 1, "punch-92-japanese"},
        {ObjectKind::Punch, RecordForm::Object, Medium::Memory, 93, 0, "punch-record-memory"},
        {ObjectKind::Text, RecordForm::Object, Medium::DesignFile, 93, 0, "text-record"},
        {ObjectKind::Text, RecordForm::Own, Medium::Memory, 93, 0, "text-memory"},
        {ObjectKind::Text, RecordForm::Own, Medium::DesignFile, 50, 1, "text-50-japanese"},
        {ObjectKind::SmallText, RecordForm::Object, Medium::DesignFile, 93, 0, "small-text-record"},
        {ObjectKind::DeformedText, RecordForm::Object, Medium::DesignFile, 93, 0, "deformed-text-record"},
        {ObjectKind::DeformedText, RecordForm::Own, Medium::Memory, 93, 0, "deformed-text-memory"},
        {ObjectKind::TextLetter, RecordForm::Object, Medium::DesignFile, 93, 0, "text-letter-record"},
        {ObjectKind::TextLetter, RecordForm::Own, Medium::Memory, 93, 0, "text-letter-memory"},
        {ObjectKind::TextLetter, RecordForm::Own, Medium::DesignFile, 40, 1, "text-letter-40-japanese"},
        {ObjectKind::PathText, RecordForm::Object, Medium::DesignFile, 93, 0, "path-text-record"},
        {ObjectKind::PathText, RecordForm::Own, Medium::Memory, 93, 0, "path-text-memory"},
        {ObjectKind::PathText, RecordForm::Own, Medium::DesignFile, 60, 0, "path-text-60"},
        {ObjectKind::Monogram, RecordForm::Object, Medium::DesignFile, 93, 0, "monogram-record"},
        {ObjectKind::Monogram, RecordForm::Own, Medium::Memory, 93, 0, "monogram-memory"},
        {ObjectKind::Monogram, RecordForm::Own, Medium::DesignFile, 60, 1, "monogram-60-japanese"},
    };
    SeedList seeds;
    for (const Way& way : ways) {
        const CFuzzDesign host(way.version, way.language ? 1041 : 0);
        const CDesignServices& design = host.Services();
        std::unique_ptr<CObject> object;
        switch (way.kind) {
        case ObjectKind::Outline:
            object = Path(design);
            break;
        case ObjectKind::Line:
            object = Line(design);
            break;
        case ObjectKind::Circle:
            object = Arc(design);
            break;
        case ObjectKind::StitchData:
            object = StitchData(design);
            break;
        case ObjectKind::Rectangle:
            object = Rectangle(design);
            break;
        case ObjectKind::SpecialShape:
            object = SpecialShape(design);
            break;
        case ObjectKind::Group:
            object = std::make_unique<CGroupObject>();
            break;
        case ObjectKind::Punch:
            object = Punch(design);
            break;
        case ObjectKind::Text:
        case ObjectKind::SmallText:
            object = Text(design, way.kind == ObjectKind::SmallText);
            break;
        case ObjectKind::TextLetter:
            object = TextLetter(design, 0x82A0, 520);
            break;
        case ObjectKind::DeformedText: {
            // An arch from the design file, an arc from the clipboard.
            const auto text = Text(design, false);
            auto deformed = std::make_unique<CEmbDText>(static_cast<const CEmbNText&>(*text),
                                                        way.medium == Medium::Memory ? 24 : 18, 20.0f);
            deformed->RecalcLayout();
            object = std::move(deformed);
            break;
        }
        case ObjectKind::PathText:
            object = PathText(design);
            break;
        case ObjectKind::Monogram:
            object = Monogram(design);
            break;
        case ObjectKind::FontLetter:
        case ObjectKind::SewnLetter:
            break;
        }
        seeds.push_back({way.name, Compose({int(way.kind), int(way.form), int(way.medium), VersionIndex(way.version),
                                            way.language},
                                           StoreRecord(way.medium, way.form, *object).value())});
    }
    // The letter shape is read the same whatever the design's version.
    for (const auto& [form, medium, name] : {std::tuple{RecordForm::Object, Medium::DesignFile, "letter-record"},
                                             std::tuple{RecordForm::Own, Medium::Memory, "letter-memory"}}) {
        const CFuzzDesign host(93, 0);
        seeds.push_back({name, Compose({int(ObjectKind::FontLetter), int(form), int(medium), VersionIndex(93), 0},
                                       Letter(medium, form))});
    }
    // Sewn letters: font index, height byte, flags, then the shape (see the layout).
    const auto shapeH = SewnShape(300, 560, {LetterStem(320, 360, 320, 580), LetterBar(360, 500, 430, 470),
                                             LetterStem(500, 540, 320, 580)});
    const auto shapeO = SewnShape(300, 600, {LetterHalfRing(90), LetterHalfRing(-90)});
    const struct {
        int font;
        int height;
        int flags;
        const std::vector<BYTE>& shape;
        const char* name;
    } sewn[] = {
        {0, 45, 0x15, shapeH, "sewn-h-branched-undersewn"},
        {0, 45, 0x1a, shapeO, "sewn-o-outline-in-order"},
        {1, 20, 0x03, shapeO, "sewn-o-mixed-run-outside-order"},
        {3, 45, 0x37, shapeH, "sewn-h-vertical-all"},
    };
    for (const auto& way : sewn) {
        const CFuzzDesign host(93, 0);
        seeds.push_back({way.name, Compose({int(ObjectKind::SewnLetter), int(RecordForm::Object), int(Medium::DesignFile),
                                            VersionIndex(93), 0, way.font, way.height, way.flags},
                                           way.shape)});
    }
    return seeds;
}
