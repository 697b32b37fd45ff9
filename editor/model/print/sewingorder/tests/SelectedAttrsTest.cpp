#include "editor/model/print/sewingorder/SelectedAttrs.h"

#include "editor/model/commands/Age.h"
#include "editor/model/commands/AttributeCmds.h"
#include "editor/model/commands/SewAttrCmds.h"
#include "editor/model/objects/base/SewKinds.h"
#include "editor/model/objects/path/EmbPath.h"
#include "editor/model/objects/punch/EmbPunch.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

struct AttrSelection {
    void Add(CEmbObj* object, int part) {
        elements.emplace_back(object, part);
        auto record = std::make_unique<SewOrderData>();
        record->element = &elements.back();
        records.push_back(std::move(record));
        selection.push_back(records.back().get());
    }
    std::list<CSewOrderElement> elements;
    std::vector<std::unique_ptr<SewOrderData>> records;
    SewOrderSelection selection;
};

// An outline of a given number of points, holes counted.
class CPointsPath : public CEmbPath {
public:
    explicit CPointsPath(int points) : m_nPoints(points) {
        SetRegionSew(TRUE, FALSE);
        SetRegionKind(REGION_FILL);
    }
    int GetOutlinePointCount() override { return m_nPoints; }

private:
    int m_nPoints;
};

std::vector<std::string> ClassesOf(const CAge& step) {
    std::vector<std::string> names;
    for (POSITION pos = step.GetHeadPosition(); pos;) {
        CObject* command = step.GetNext(pos);
        names.push_back(dynamic_cast<CRegionColorCmd*>(command) ? "colour"
                        : dynamic_cast<CSewAttrCmd*>(command)   ? "attributes"
                        : dynamic_cast<CPunchAttrCmd*>(command) ? "punch"
                                                                : "other");
    }
    return names;
}

// A step as the undo store would own it: its commands go with it.
struct OwnedAge : CAge {
    ~OwnedAge() {
        while (!IsEmpty())
            delete RemoveHead();
    }
};

} // namespace

// Direction type 1 is refused at 2000 outline points, holes counted, for regions of satin, fill or
// programmable fill that do not have it yet; other regions and absent parts do not count.
TEST(SewingOrderSelectedAttrs, RegionPointLimit) {
    struct Case {
        std::string name;
        int points;
        RegionSewKind kind;
        int directionType;
        bool sewn;
        BOOL refused;
    };
    const Case cases[] = {
        {"1999 points pass", 1999, REGION_FILL, 0, true, FALSE},
        {"2000 points are refused", 2000, REGION_FILL, 0, true, TRUE},
        {"satin at 2000", 2000, REGION_SATIN, 0, true, TRUE},
        {"programmable fill at 2000", 2000, REGION_PROG, 0, true, TRUE},
        {"a motif region is not looked at", 5000, REGION_MOTIF, 0, true, FALSE},
        {"a region with direction type 1 already", 5000, REGION_FILL, 1, true, FALSE},
        {"a region not sewn", 5000, REGION_FILL, 0, false, FALSE},
    };
    for (const Case& c : cases) {
        CPointsPath path(c.points);
        path.SetRegionKind(c.kind);
        path.SetSewAttribute<PathAttr::RegionDirectionType>(c.directionType);
        if (!c.sewn)
            path.SetRegionSew(FALSE, FALSE);
        AttrSelection s;
        s.Add(&path, 0);
        EXPECT_EQ(HasRegionPointLimitOutline(s.selection), c.refused) << c.name;
    }

    // Holes count with their owner.
    CPointsPath owner(1500);
    CPointsPath hole(500);
    CObList holes;
    holes.AddTail(&hole);
    owner.SetDoughnut(holes);
    AttrSelection doughnut;
    doughnut.Add(&owner, 0);
    EXPECT_TRUE(HasRegionPointLimitOutline(doughnut.selection));
}

// Each selected outline record gets the region colour's command before its attributes' when the
// colour is applied; punched objects and absent parts get nothing from the outline writer.
TEST(SewingOrderSelectedAttrs, RegionColourBeforeEachAttributeCommand) {
    CPointsPath first(10), second(10);
    CEmbPunch punch;
    CPointsPath unsewn(10);
    unsewn.SetRegionSew(FALSE, FALSE);
    AttrSelection s;
    s.Add(&first, 0);
    s.Add(&punch, 0);
    s.Add(&unsewn, 0);
    s.Add(&second, 0);
    CObList objects;

    SewAttrPathPairs pairs;
    pairs.values.SetInt(PathAttr::RegionDensity, 55);
    pairs.apply.Set(PathAttr::RegionDensity);
    pairs.applyRegionColor = TRUE;
    pairs.regionColor = 12;
    OwnedAge coloured;
    AppendPathSewAttrCommands(s.selection, pairs, coloured, objects);
    EXPECT_EQ(ClassesOf(coloured), (std::vector<std::string>{"colour", "attributes", "colour", "attributes"}));
    EXPECT_EQ(first.GetRegionColor(), 12u);
    EXPECT_EQ(second.GetAttributes().GetInt(PathAttr::RegionDensity), 55);
    EXPECT_NE(unsewn.GetAttributes().GetInt(PathAttr::RegionDensity), 55);

    pairs.applyRegionColor = FALSE;
    OwnedAge plain;
    AppendPathSewAttrCommands(s.selection, pairs, plain, objects);
    EXPECT_EQ(ClassesOf(plain), (std::vector<std::string>{"attributes", "attributes"}));
}
