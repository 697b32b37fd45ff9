// The outline of an object with holes joined with them into one outline, for the region
// generators, the region preview and the region hit test.
#include "editor/model/objects/path/EmbPath.h"

#include "editor/model/objects/path/MkDntOl.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace {

bool Flat(const CRect& r) { return r.Width() == 0 || r.Height() == 0; }
bool Flat(const CFRect& r) { return r.Width() == 0.0f || r.Height() == 0.0f; }

template <class Polyline> bool IsFlat(const Polyline& p) {
    if (p.m_nCount == 0)
        return true;
    if constexpr (std::is_same_v<Polyline, CPolylineBufI>) {
        CRect r;
        p.GetBoundRect(&r);
        return Flat(r);
    } else {
        CFRect r;
        p.GetBoundRect(&r);
        return Flat(r);
    }
}

} // namespace

int CEmbPath::SewingFrameAngle() const {
    const CPathAttributes& a = m_Sewing.m_Attr;
    if (m_Sewing.m_RegionKind != REGION_PIPE)
        return a.Get<PathAttr::RegionDirectionAngle>();
    int angle = a.Get<PathAttr::RegionPipingDirection>() + 90;
    if (angle > 360)
        angle -= 360;
    return angle;
}

BOOL CEmbPath::MakeDoughnutOutline(CPolylineBufI& polyline, int& entry, int& exit, BOOL rotate, int value) {
    UpdateOutline();
    const AnchorPos remembered = m_RegionEntry;
    // A joined outline that crosses itself moves the entry, then the exit, then both to the end
    // of their segments; after that the last attempt is taken as it is.
    CPolylineBufI outer;
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (m_nDoughnutState == 2)
            SetRegionEntryPos(remembered.seg, remembered.frac);
        outer.RemoveAll();
        int entryInserted = 0, exitInserted = 0;
        if (MakeEntryExitPolyline(outer, entry, exit, entryInserted, exitInserted, 0))
            break;
        if (m_nDoughnutState == 3) {
            m_nDoughnutState = 0;
            break;
        }
    }

    CAffineTrans frame;
    if (rotate)
        RotateAboutCentre(outer, frame, SewingFrameAngle());
    std::vector<std::unique_ptr<CPolylineBufI>> copies;
    std::vector<CPolylineBufI*> holes;
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;) {
        CEmbPath* hole = static_cast<CEmbPath*>(m_Holes.GetNext(pos));
        auto copy = std::make_unique<CPolylineBufI>();
        hole->GetOutline(*copy);
        if (IsFlat(*copy))
            continue;
        if (rotate)
            TransformPolyline(*copy, frame);
        holes.push_back(copy.get());
        copies.push_back(std::move(copy));
    }
    CMkDntOlI maker(outer, holes, entry, exit, value, m_Services.pApplication);
    const BOOL made = maker.Make(&polyline, &entry, &exit);
    if (rotate)
        InverseTransformPolyline(polyline, frame);
    return made;
}

void CEmbPath::GetDoughnutOutlinesF(CPolylineBufFArray& polygons) {
    UpdateOutline();
    polygons.assign(1, m_OutlineF);
    for (POSITION pos = m_Holes.GetHeadPosition(); pos;) {
        CEmbPath* hole = static_cast<CEmbPath*>(m_Holes.GetNext(pos));
        polygons.emplace_back();
        hole->GetOutlineF(polygons.back());
    }
}

void CEmbPath::GetDoughnutOutlinesWithEntryExitF(CPolylineBufFArray& polygons, int& entry, int& exit) {
    GetDoughnutOutlinesF(polygons);
    CPolylineBufF outer;
    int entryInserted = 0, exitInserted = 0;
    MakeEntryExitPolylineF(outer, entry, exit, entryInserted, exitInserted);
    polygons[0] = outer;
}

BOOL CEmbPath::MakeDoughnutOutlineF(CPolylineBufF& polyline, int& entry, int& exit, int value) {
    CPolylineBufFArray polygons;
    GetDoughnutOutlinesWithEntryExitF(polygons, entry, exit);
    if (polygons.size() == 1) {
        if (IsFlat(polygons[0]))
            return FALSE;
        polyline = polygons[0];
        return TRUE;
    }

    // Flat outlines are told in design coordinates: turned into the frame, a flat line across the
    // sewing direction would no longer look flat.
    if (IsFlat(polygons[0]))
        return FALSE;
    std::vector<bool> flat(polygons.size(), false);
    for (size_t i = 1; i < polygons.size(); ++i)
        flat[i] = IsFlat(polygons[i]);

    const int angle = SewingFrameAngle();
    CAffineTrans frame;
    auto turn = [&]() {
        RotateAboutCentre(polygons[0], frame, angle);
        for (size_t i = 1; i < polygons.size(); ++i)
            TransformPolyline(polygons[i], frame);
    };
    turn();
    ThinOutlineF(polygons[0], 1.0f, &entry, &exit);
    OpenPolylineF(polygons[0]);
    for (size_t i = 1; i < polygons.size(); ++i) {
        ThinOutlineF(polygons[i], 1.0f, nullptr, nullptr);
        OpenPolylineF(polygons[i]);
    }
    if (CheckRegionPolylines(polygons)) {
        for (CPolylineBufF& p : polygons)
            ClosePolylineF(p);
    } else {
        // Thinning that made the polygons cross is undone.
        GetDoughnutOutlinesWithEntryExitF(polygons, entry, exit);
        turn();
    }
    std::vector<CPolylineBufF*> holes;
    for (size_t i = 1; i < polygons.size(); ++i)
        if (!flat[i])
            holes.push_back(&polygons[i]);
    CMkDntOlF maker(polygons[0], holes, entry, exit, value, m_Services.pApplication);
    const BOOL made = maker.Make(&polyline, &entry, &exit);
    InverseTransformPolyline(polyline, frame);
    return made;
}
