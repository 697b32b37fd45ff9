// The geometry records: point lists, anchor paths and affine transforms, each in its own form or
// as an object record. A path read is flattened and classified as the editor does with it, a
// transform maps points both ways; each record stores again and reads back the same.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzInput.h"
#include "fuzz/support/Media.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/SameAnchors.h"

#include "fuzz/layouts/GeometryLayout.h"

#include "geometry/AffineTrans.h"
#include "geometry/AnchorPoints.h"
#include "geometry/Points.h"
#include "geometry/PolylineBuf.h"

#include <cstring>

namespace {

using namespace GeometryLayout;

// The six coefficients are compared as raw bytes, so a NaN matches a NaN of the same bits, which
// == would deny, while 0.0 and -0.0 count as different.
bool SameMatrix(const CAffineTrans& a, const CAffineTrans& b) {
    float m[2][6];
    a.Matrix(&m[0][0], &m[0][1], &m[0][2], &m[0][3], &m[0][4], &m[0][5]);
    b.Matrix(&m[1][0], &m[1][1], &m[1][2], &m[1][3], &m[1][4], &m[1][5]);
    return std::memcmp(m[0], m[1], sizeof m[0]) == 0;
}

void UsePath(CAnchorPoints& path) {
    // An empty path is not flattened, but the two flag steps below still run on it.
    if (path.GetSize() > 0) {
        for (int open = 0; open <= 1; ++open) {
            CPolylineBufI polyline;
            path.MakePolyline(open, &polyline);
        }
    }
    path.CheckControlPointFlag();
    path.SetControlPointTypeByTheirPosition();
}

// The mapped values are not compared with anything; the calls only have to complete for whatever
// coefficients were read.
void UseTransform(const CAffineTrans& t) {
    const CPoint probes[] = {{0, 0}, {1000, -250}, {-32768, 32767}};
    for (const CPoint& p : probes) {
        int x = 0, y = 0;
        t.Transform(p.x, p.y, &x, &y);
        t.TransformRoundCut(p.x, p.y, &x, &y);
        float fx = float(p.x), fy = float(p.y);
        t.Transform(&fx, &fy);
        // The integer inverse starts from the probe itself, the float one from the point that
        // Transform has just mapped in place.
        if (t.Invertible()) {
            t.InverseTransform(p.x, p.y, &x, &y);
            t.InverseTransform(&fx, &fy);
        }
    }
    t.RotateAngle();
    if (t.Invertible()) {
        CAffineTrans inverse(t);
        inverse.Invert();
        inverse.PostMultiply(t);
    }
}

// A refused read ends the check quietly, but once an object was read, storing it and reading it
// back must both succeed. The use step comes last because it gets the object by non-const
// reference and may change it, which would upset the comparison.
template <class T, class Use, class Same>
void Check(Medium medium, RecordForm form, std::span<const BYTE> bytes, Use use, Same same) {
    auto object = ReadRecord<T>(medium, form, bytes);
    if (!object)
        return;
    const auto stored = StoreRecord(medium, form, *object);
    FUZZ_CHECK(stored.has_value());
    auto back = ReadRecord<T>(medium, form, *stored);
    FUZZ_CHECK(back && same(*back, *object));
    use(*object);
}

} // namespace

int FuzzGeometry(const uint8_t* data, size_t size) {
    // The three choices are taken before the rest and in this order, so reordering them changes
    // what an existing input means.
    CFuzzInput input(data, size);
    const auto record = input.Choice<Record>(kRecordCount);
    const auto form = input.Choice<RecordForm>(kRecordFormCount);
    const auto medium = input.Choice<Medium>(kMediumCount);
    const auto bytes = input.Rest();

    switch (record) {
    case Record::Points:
        Check<CPoints>(
            medium, form, bytes, [](CPoints&) {}, [](const CPoints& a, const CPoints& b) { return a == b; });
        break;
    case Record::AnchorPoints:
        Check<CAnchorPoints>(medium, form, bytes, UsePath, SameAnchors);
        break;
    case Record::AffineTrans:
        Check<CAffineTrans>(medium, form, bytes, UseTransform, SameMatrix);
        break;
    }
    return 0;
}
