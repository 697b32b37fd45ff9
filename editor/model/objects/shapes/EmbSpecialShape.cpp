/*
 * Builds preset outlines from a fixed table and fits them to a rectangle. PresetAnchors picks a
 * preset's rows out of the table and enlarges them to whole-number anchors, and FlattenedBox
 * measures the outline they draw. MakePresetAnchors stretches the anchors by the ratio of the
 * rectangle to that box, while GetPresetAspect returns only the proportions of the box. The
 * constructor lets the line base class set itself up first and then puts the preset's anchors in
 * place of the base's own. The table and its list of sizes are tied together by position, so they
 * must change together.
 */
#include "editor/model/objects/shapes/EmbSpecialShape.h"

#include "geometry/EMath.h"
#include "geometry/PolylineBuf.h"

#include <array>
#include <numeric>

// MFC writes the class name and this schema number into archives and creates the object through
// the default constructor when reading. Renaming the class or changing the number affects which
// files can still be read.
IMPLEMENT_SERIAL(CEmbSpecialShape, CEmbLine, 0)

namespace {

// One anchor of a preset: the point, control point 1, control point 2 (in a box of 0 to 32, y
// down) and the handle code: 1 control point 2 active, 2 control point 1 active, 3 both.
struct PresetAnchor {
    // Control points are absolute positions in the same box as the point, not offsets from it.
    // They may lie slightly outside the box, as the -0.9 and 32.9 in preset 22 do.
    double x, y, c1x, c1y, c2x, c2y;
    int code;
};

// The arguments follow the field order of the struct, because the braces fill the fields by
// position.
constexpr PresetAnchor Curved(double x, double y, double c1x, double c1y, double c2x, double c2y, int code) {
    return {x, y, c1x, c1y, c2x, c2y, code};
}
// A plain anchor: code 0, both control points on the point.
constexpr PresetAnchor Plain(double x, double y) {
    return {x, y, x, y, x, y, 0};
}

// The 24 presets one after the other; kPresetSizes says how many anchors each has.
// clang-format off
constexpr PresetAnchor kPresetAnchors[] = {
    // 0
    Curved(6, 32, 6, 32, 9, 31, 1), Curved(13, 23, 12, 30, 7, 30, 3), Curved(0, 23, 0, 29, 0, 14, 3),
    Curved(16, 0, 13, 13, 19, 13, 3), Curved(32, 23, 32, 14, 32, 29, 3), Curved(19, 23, 25, 30, 20, 30, 3),
    Curved(26, 32, 23, 31, 26, 32, 2),
    // 1
    Curved(16, 32, 20, 16, 12, 16, 3), Curved(0, 8, 0, 18, 0, 4, 3), Curved(8, 0, 3, 0, 12, 0, 3),
    Curved(16, 5, 15, 3, 17, 3, 3), Curved(24, 0, 20, 0, 29, 0, 3), Curved(32, 8, 32, 4, 32, 18, 3),
    // 2
    Curved(10, 32, 10, 32, 10, 32, 3), Curved(0, 16, 0, 16, 0, 16, 3), Curved(10, 0, 10, 0, 10, 0, 3),
    Curved(20, 16, 20, 16, 20, 16, 3),
    // 3
    Curved(6, 32, 6, 32, 9, 31, 1), Curved(13, 23, 12, 30, 7, 30, 3), Curved(0, 19, 0, 26, 0, 15, 3),
    Curved(12, 14, 4, 10, 5, 6, 3), Curved(16, 0, 11, 0, 21, 0, 3), Curved(20, 14, 27, 6, 28, 10, 3),
    Curved(32, 19, 32, 15, 32, 26, 3), Curved(19, 23, 25, 30, 20, 30, 3), Curved(26, 32, 23, 31, 26, 32, 2),
    // 4
    Plain(16, 32), Plain(12, 20), Plain(0, 16), Plain(12, 12), Plain(16, 0), Plain(20, 12), Plain(32, 16),
    Plain(20, 20),
    // 5
    Plain(16, 23.2), Plain(6.1, 30.4), Plain(9.9, 18.8), Plain(0, 11.6), Plain(12.2, 11.6), Plain(16, 0),
    Plain(19.8, 11.6), Plain(32, 11.6), Plain(22.1, 18.8), Plain(25.9, 30.4),
    // 6
    Plain(13.8, 32), Plain(9.2, 24), Plain(0, 24), Plain(4.6, 16), Plain(0, 8), Plain(9.2, 8), Plain(13.8, 0),
    Plain(18.5, 8), Plain(27.7, 8), Plain(23.1, 16), Plain(27.7, 24), Plain(18.5, 24),
    // 7
    Plain(16, 32), Plain(11.3, 27.3), Plain(4.1, 27.3), Plain(4.1, 20.7), Plain(0, 16), Plain(4.1, 11.3),
    Plain(4.1, 4.7), Plain(11.3, 4.7), Plain(16, 0), Plain(20.7, 4.7), Plain(27.9, 4.7), Plain(27.9, 11.3),
    Plain(32, 16), Plain(27.9, 20.7), Plain(27.9, 27.3), Plain(20.7, 27.3),
    // 8
    Plain(0, 27.7), Plain(16, 0), Plain(32, 27.7),
    // 9
    Plain(6.1, 30.4), Plain(0, 11.6), Plain(16, 0), Plain(32, 11.6), Plain(25.9, 30.4),
    // 10
    Plain(13.9, 32), Plain(0, 24), Plain(0, 8), Plain(13.9, 0), Plain(27.8, 8), Plain(27.8, 24),
    // 11
    Plain(9.4, 32), Plain(0, 22.6), Plain(0, 9.4), Plain(9.4, 0), Plain(22.6, 0), Plain(32, 9.4),
    Plain(32, 22.6), Plain(22.6, 32),
    // 12
    Curved(7, 32, 7, 32, 7, 28, 1), Curved(0, 25, 4, 25, 0, 25, 2), Curved(0, 7, 0, 7, 4, 7, 1),
    Curved(7, 0, 7, 4, 7, 0, 2), Curved(25, 0, 25, 0, 25, 4, 1), Curved(32, 7, 28, 7, 32, 0, 2),
    Curved(32, 25, 32, 25, 28, 25, 1), Curved(25, 32, 25, 28, 25, 32, 2),
    // 13
    Curved(16, 32, 25, 32, 7, 32, 3), Curved(0, 16, 0, 25, 0, 16, 2), Plain(0, 0), Plain(32, 0),
    Curved(32, 16, 32, 16, 32, 25, 1),
    // 14
    Plain(16, 32), Plain(0, 20), Plain(0, 0), Plain(32, 0), Plain(32, 20),
    // 15
    Curved(13, 28, 18, 28, 7.5, 28, 3), Curved(0, 32, 1.5, 31.5, 0, 32, 2), Curved(0, 4, 0, 4, 1.5, 2.5, 1),
    Curved(13, 0, 7.5, 0, 18, 0, 3), Curved(20, 4, 15, 4, 25, 4, 3), Curved(32, 0, 30.5, 1.5, 32, 0, 2),
    Curved(32, 28, 32, 28, 30.5, 29.5, 1), Curved(20, 32, 25, 32, 15, 32, 3),
    // 16
    Curved(16, 32, 16.5, 32, 15.5, 32, 3), Curved(0, 11, 0, 22.5, 0, 5.5, 3), Curved(8, 0, 2, 0, 11, 0, 3),
    Curved(16, 5, 15.5, 2.5, 16.5, 2.5, 3), Curved(24, 0, 21, 0, 30, 0, 3),
    Curved(32, 11, 32, 5.5, 32, 22.5, 3),
    // 17
    Curved(16, 32, 23.8, 32, 7.2, 32, 3), Curved(0, 16, 0, 24.8, 0, 7.2, 3),
    Curved(16, 0, 7.2, 0, 13, 2.5, 3), Curved(11.6, 10.2, 11.6, 6, 11.6, 17.9, 3),
    Curved(24.7, 23.3, 17.5, 23.3, 27, 23.3, 3), Curved(31, 21.7, 29.1, 23.2, 28.7, 27.8, 3),
    // 18
    Curved(12, 32, 17.5, 32, 6.5, 32, 3), Curved(0, 20, 0, 28, 0, 12, 3), Curved(12, 0, 6.5, 0, 17.5, 0, 3),
    Curved(24, 20, 24, 12, 24, 28, 3),
    // 19
    Curved(9, 32, 14.5, 32, 3.5, 32, 3), Curved(0, 24, 0, 29.5, 0, 17, 3), Curved(9, 0, 7, 3, 11, 3, 3),
    Curved(18, 24, 18, 17, 18, 29.5, 3),
    // 20
    Curved(18, 32, 21, 32, 15, 32, 3), Curved(12, 27.5, 12, 31.5, 10.5, 31.5, 3),
    Curved(5.5, 27.5, 7, 29, 4, 26, 3), Curved(5, 21.5, 3.5, 23, 1, 21.5, 3), Curved(0, 16, 0, 19, 0, 13, 3),
    Curved(5, 11, 1, 9.5, 2, 6.5, 3), Curved(7.5, 2, 5, 2, 10.5, 2, 3), Curved(13, 4.5, 11.5, 3, 13, 3, 3),
    Curved(18.5, 0, 16, 0, 22.5, 0, 3), Curved(23.5, 6, 23.5, 3, 25, 4.5, 3),
    Curved(30.5, 8, 29, 5, 32, 11, 3), Curved(28, 16, 31, 14.5, 31, 17.5, 3),
    Curved(32, 22.5, 32, 20, 32, 28, 3), Curved(24, 27.5, 25.5, 29.5, 23, 30.5, 3),
    // 21
    Curved(22.5, 32, 21.5, 27, 18.5, 27, 3), Curved(10.5, 30.5, 14.5, 25.5, 10.5, 25.5, 3),
    Curved(1, 25.5, 6, 23, 5, 20, 3), Curved(0, 12, 5, 14.5, 4, 12, 3), Curved(6.5, 2.5, 8, 8, 12, 6.5, 3),
    Curved(18.5, 0, 16, 4, 20, 5.5, 3), Curved(29.5, 4, 24, 6.5, 25.5, 8, 3),
    Curved(32, 16, 26, 13.5, 28, 17.5, 3), Curved(29.5, 25.5, 25.5, 21.5, 24.5, 24.5, 3),
    // 22
    Curved(16, 28.6, 18.3, 31.5, 13.2, 31.5, 3), Curved(6.2, 29.9, 9.4, 32.1, 3.1, 27.6, 3),
    Curved(4.7, 20.1, 2.4, 23.3, 1.1, 18.9, 3), Curved(0.3, 11.3, -0.9, 15, 1.5, 7.7, 3),
    Curved(9, 6.8, 5.4, 5.7, 9, 3, 3), Curved(16, 0, 12.2, 0, 19.8, 0, 3),
    Curved(23, 6.8, 23, 3, 26.6, 5.7, 3), Curved(31.7, 11.3, 30.5, 7.7, 32.9, 15, 3),
    Curved(27.3, 20.1, 30.9, 18.9, 29.6, 23.3, 3), Curved(25.8, 29.9, 28.9, 27.6, 22.6, 32.1, 3),
    // 23
    Curved(8, 28, 12, 32, 5.5, 30, 3), Curved(1.5, 32, 4, 32, 1.5, 32, 2), Curved(0, 29, 0, 29, 4, 29, 1),
    Curved(4, 25.5, 4, 27, 0.5, 22, 3), Curved(3, 12.5, 0, 17.5, 7.5, 5, 3), Curved(32, 0, 17, 1, 25.5, 8, 3),
    Curved(24, 25.5, 32, 16, 21, 29, 3),
};
// clang-format on
constexpr std::array<int, CEmbSpecialShape::kPresetCount> kPresetSizes = {
    7, 6, 4, 9, 8, 10, 12, 16, 3, 5, 6, 8, 8, 5, 5, 8, 6, 6, 4, 4, 14, 9, 10, 7};
// PresetAnchors finds a preset by adding up the sizes before it, so a row added to or taken from
// the table needs the matching size changed too. The check compares totals only (180 anchors now);
// which preset a row belongs to rests on the order of both lists.
static_assert(std::accumulate(kPresetSizes.begin(), kPresetSizes.end(), 0) ==
              int(sizeof(kPresetAnchors) / sizeof(kPresetAnchors[0])));

// The numbers cross over: code 1 sets the flag of control point 2, and code 2 that of control
// point 1. The first anchor of preset 0 has code 1: its control point 1 lies on the point (6, 32),
// and control point 2 at (9, 31) shapes the curve.
int PresetHandleFlags(int code) {
    switch (code) {
    case 1:
        return CAnchorPoint::FlagCtrl2;
    case 2:
        return CAnchorPoint::FlagCtrl1;
    case 3:
        return CAnchorPoint::FlagCtrl1 | CAnchorPoint::FlagCtrl2;
    default:
        return 0;
    }
}

// The preset's anchors with every coordinate times the unit, rounded; empty outside the table.
CAnchorPoints PresetAnchors(int preset, double unit) {
    CAnchorPoints anchors;
    // The range is tested before the sizes are summed, since the sum would otherwise run past the
    // end of the size list.
    if (preset < 0 || preset >= CEmbSpecialShape::kPresetCount)
        return anchors;
    // For preset 3 the sizes before it are 7, 6 and 4, so its rows start at index 17, and its 9
    // anchors end at index 25.
    const int first = std::accumulate(kPresetSizes.begin(), kPresetSizes.begin() + preset, 0);
    for (int i = first; i < first + kPresetSizes[size_t(preset)]; ++i) {
        const PresetAnchor& p = kPresetAnchors[i];
        CAnchorPoint a;
        // The table has at most one decimal, so the units 10 and 100 used here both give whole
        // numbers, and rounding only removes floating-point error: 23.2 becomes 232 or 2320.
        a.SetPoint(CEMath::round(p.x * unit), CEMath::round(p.y * unit));
        a.m_ctrl1.SetPoint(CEMath::round(p.c1x * unit), CEMath::round(p.c1y * unit));
        a.m_ctrl2.SetPoint(CEMath::round(p.c2x * unit), CEMath::round(p.c2y * unit));
        a.m_nFlags = PresetHandleFlags(p.code);
        anchors.Add(a);
    }
    return anchors;
}

// The bounding box of the anchors flattened as a closed path.
CRect FlattenedBox(const CAnchorPoints& anchors) {
    // The box is taken from the drawn curve and not from the anchors, because a curve can bulge
    // past its anchors and its control points usually lie off the curve.
    CPolylineBufI outline;
    anchors.MakePolyline(0, &outline);
    CRect box;
    outline.GetBoundRect(&box);
    return box;
}

} // namespace

CEmbSpecialShape::CEmbSpecialShape() = default;

// The anchors are assigned directly to the member, so the outline has to be marked dirty here by
// hand. The outline parameters are reset last, when the preset's anchors are already in place.
CEmbSpecialShape::CEmbSpecialShape(const CDesignServices& services, const CRect& rect, int preset)
    : CEmbLine(services, rect, FALSE) {
    // The path has put both base points at the rectangle's centre.
    m_Anchors = MakePresetAnchors(rect, preset);
    m_bOutlineDirty = TRUE;
    ResetOutlineParams();
}

// The class has no data members of its own, so copying the base is enough. A member added later
// must be copied here as well, since Clone relies on this constructor.
CEmbSpecialShape::CEmbSpecialShape(const CEmbSpecialShape& other) : CEmbLine(other) {}

CEmbSpecialShape::~CEmbSpecialShape() = default;

// Creates this class and not the base line, so the copy keeps its run-time class.
std::unique_ptr<CEmbObj> CEmbSpecialShape::Clone() const {
    return std::make_unique<CEmbSpecialShape>(*this);
}

CAnchorPoints CEmbSpecialShape::MakePresetAnchors(const CRect& rect, int preset) {
    CAnchorPoints anchors = PresetAnchors(preset, 100.0);
    // Without anchors there is no outline to measure, and the divisions below need a box with
    // width and height.
    if (anchors.GetSize() == 0)
        return anchors;
    const CRect box = FlattenedBox(anchors);
    // For preset 8 the enlarged anchors are (0, 2770), (1600, 0) and (3200, 2770). With a box of
    // 3200 by 2770 and a rectangle at (100, 50) that is 640 wide and 277 high, sx is 0.2 and sy is
    // 0.1, so the top anchor lands on (420, 50). A rectangle whose right is less than its left
    // gives a negative sx and mirrors the outline; one of zero width puts all x on rect.left.
    const double sx = double(rect.right - rect.left) / double(box.right - box.left);
    const double sy = double(rect.bottom - rect.top) / double(box.bottom - box.top);
    // The box's own left and top are not taken off: the presets start at 0, and a bulge past
    // that stays outside the rectangle.
    auto placeX = [&](LONG x) { return LONG(CEMath::round(x * sx) + rect.left); };
    auto placeY = [&](LONG y) { return LONG(CEMath::round(y * sy) + rect.top); };
    for (INT_PTR i = 0; i < anchors.GetSize(); ++i) {
        CAnchorPoint& a = anchors.ElementAt(i);
        // The point and both control points go through the same mapping, so the curve keeps its
        // form apart from the stretch and the rounding.
        a.SetPoint(placeX(a.x), placeY(a.y));
        a.m_ctrl1.SetPoint(placeX(a.m_ctrl1.x), placeY(a.m_ctrl1.y));
        a.m_ctrl2.SetPoint(placeX(a.m_ctrl2.x), placeY(a.m_ctrl2.y));
    }
    // Flags and types are settled after the placement, because rounding in a small rectangle can
    // bring a control point onto its anchor.
    anchors.CheckControlPointFlag();
    anchors.SetControlPointTypeByTheirPosition();
    return anchors;
}

double CEmbSpecialShape::GetPresetAspect(int preset) {
    // The unit cancels out in the ratio, so 10 serves here as well as 100 does in
    // MakePresetAnchors, apart from rounding. Preset 8 with a box of 320 by 277 gives about 0.866.
    const CAnchorPoints anchors = PresetAnchors(preset, 10.0);
    if (anchors.GetSize() == 0)
        return 1.0;
    const CRect box = FlattenedBox(anchors);
    return double(box.bottom - box.top) / double(box.right - box.left);
}
