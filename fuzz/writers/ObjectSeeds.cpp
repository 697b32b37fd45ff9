// Seeds of the design objects: an outline object with its sewing, positions and stamps, a curved
// line, an arc, a rounded rectangle, a special shape with handles, a stitch-data object of two
// colour parts and a group, in the newest design-file versions, an old one and the clipboard's
// memory form.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/DesignObjectsLayout.h"
#include "fuzz/support/FuzzDesign.h"
#include "fuzz/support/Records.h"

#include "editor/objects/group/GroupObject.h"
#include "editor/objects/shapes/EmbCirc.h"
#include "editor/objects/shapes/EmbLine.h"
#include "editor/objects/shapes/EmbRect.h"
#include "editor/objects/shapes/EmbSpecialShape.h"
#include "editor/objects/stitchdata/EmbOne.h"
#include "editor/objects/path/EmbPath.h"

#include <algorithm>
#include <iterator>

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
        }
        seeds.push_back({way.name, Compose({int(way.kind), int(way.form), int(way.medium), VersionIndex(way.version),
                                            way.language},
                                           StoreRecord(way.medium, way.form, *object).value())});
    }
    return seeds;
}
