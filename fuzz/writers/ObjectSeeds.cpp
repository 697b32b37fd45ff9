// Seeds of the design objects: outline objects with their sewing, positions and stamps, in the
// newest design-file versions and the clipboard's memory form.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/DesignObjectsLayout.h"
#include "fuzz/support/FuzzObjectHost.h"
#include "fuzz/support/Records.h"

#include "editor/objects/EmbPath.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace DesignObjectsLayout;

int VersionIndex(int version) {
    return int(std::find(std::begin(kVersions), std::end(kVersions), version) - std::begin(kVersions));
}

// An open outline sewn as a motif line and a programmable fill, with positions and a stamp.
std::unique_ptr<CEmbPath> Path() {
    auto path = std::make_unique<CEmbPath>(CRect(0, 0, 300, 200), TRUE);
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

} // namespace

SeedList DesignObjectsSeeds() {
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    struct Way {
        RecordForm form;
        Medium medium;
        int version;
        int language;
        const char* name;
    };
    const Way ways[] = {
        {RecordForm::Own, Medium::DesignFile, 92, 0, "path-92"},
        {RecordForm::Object, Medium::DesignFile, 93, 1, "path-record-93-japanese"},
        {RecordForm::Object, Medium::Memory, 93, 0, "path-record-memory"},
    };
    SeedList seeds;
    for (const Way& way : ways) {
        CFuzzObjectHost host(way.version, way.language ? 1041 : 0);
        const auto path = Path();
        seeds.push_back({way.name, Compose({int(way.form), int(way.medium), VersionIndex(way.version), way.language},
                                           StoreRecord(way.medium, way.form, *path).value())});
    }
    return seeds;
}
