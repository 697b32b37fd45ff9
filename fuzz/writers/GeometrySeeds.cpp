// Seeds of the geometry records.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/GeometryLayout.h"
#include "fuzz/support/Records.h"

#include "geometry/AffineTrans.h"
#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"

namespace {

using GeometryLayout::Record;

// A control point left out goes in as an empty CPoint. The flags passed by the callers name
// exactly the control points they give.
CAnchorPoint Anchor(int x, int y, int flags, CPoint c1 = {}, CPoint c2 = {}) {
    CAnchorPoint a;
    a.x = x;
    a.y = y;
    a.m_nFlags = flags;
    a.m_ctrl1 = CCtrlPnt(c1.x, c1.y);
    a.m_ctrl2 = CCtrlPnt(c2.x, c2.y);
    return a;
}

// The geometry forms are the same on both media: the own form goes on a file, the object record
// in memory.
template <class T> void AddSeeds(SeedList& seeds, const std::string& name, Record record, T& object) {
    // Each object yields two seeds, such as "points" and "points-record". Every seed starts with
    // three bytes for record, form and medium, which have to match the way its bytes were stored.
    const std::pair<RecordForm, Medium> ways[] = {{RecordForm::Own, Medium::DesignFile},
                                                  {RecordForm::Object, Medium::Memory}};
    for (const auto& [form, medium] : ways) {
        const SeedBytes bytes = StoreRecord(medium, form, object).value();
        seeds.push_back({name + (form == RecordForm::Object ? "-record" : ""),
                         Compose({int(record), int(form), int(medium)}, bytes)});
    }
}

} // namespace

SeedList GeometrySeeds() {
    SeedList seeds;
    CPoints points;
    // The middle point holds the lowest and the highest value of a signed 16-bit number.
    for (CPoint p : {CPoint(0, 0), CPoint(-32768, 32767), CPoint(120, -45)})
        points.Add(p);
    AddSeeds(seeds, "points", Record::Points, points);

    CAnchorPoints path;
    const int both = CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    // Control points are given as positions, not as offsets from the anchor. At (100, 0) they lie
    // 20 to either side on one straight line, a smooth join; at (100, 100) they lie off by (30,
    // -40) and (-40, 40), which is not one line, hence the corner flag.
    CAnchorPoint anchors[] = {
        Anchor(0, 0, CAnchorPoint::FlagCtrl2, {}, {40, -30}),
        Anchor(100, 0, both, {80, 20}, {120, -20}),
        Anchor(100, 100, both | CAnchorPoint::FlagCorner, {130, 60}, {60, 140}),
        Anchor(0, 100, 0),
    };
    for (CAnchorPoint& a : anchors)
        path.Add(a);
    AddSeeds(seeds, "anchors", Record::AnchorPoints, path);

    CAffineTrans placement;
    // Turning and uneven scaling do not commute, so the order of these calls decides the numbers
    // stored. The negative y scale adds a mirroring.
    placement.Rotate(30);
    placement.Scale(1.5f, -2.0f);
    placement.Translate(250, -40);
    AddSeeds(seeds, "placement", Record::AffineTrans, placement);
    return seeds;
}
