/*
 * Turns a pattern and its settings into one motif's size and point list; the integer form only
 * converts its sizes to float and hands over to the float form.
 */
#include "editor/model/objects/sewing/MotifInput.h"

#include "stitch/patterns/PatData.h"

#include "geometry/Points.h"

namespace {

int Arrangement(int value) { return value == 1 || value == 2 ? value : 0; }

} // namespace

void SetMotifInput(const CTilePat& pattern, int width, int height, int hArrange, int vArrange, int& vArrangeField,
                   int& hArrangeField, tagMFMotif& motif) {
    SetMotifInputF(pattern, float(width), float(height), hArrange, vArrange, vArrangeField, hArrangeField, motif);
}

void SetMotifInputF(const CTilePat& pattern, float width, float height, int hArrange, int vArrange,
                    int& vArrangeField, int& hArrangeField, tagMFMotif& motif) {
    // The inputs come h before v but the output references v before h; as all are ints, a swapped
    // pair still compiles.
    hArrangeField = Arrangement(hArrange);
    vArrangeField = Arrangement(vArrange);
    motif.fWidth = width;
    motif.fHeight = height;
    CPoints line;
    if (pattern.GetSize() == 1 && pattern.GetAt(0).GetPolyNum() > 0)
        line = pattern.GetAt(0).GetPolyAt(0);
    if (line.GetSize() == 0) {
        line.RemoveAll();
        line.Add(CPoint(0, 512));
        line.Add(CPoint(1024, 512));
    }
    motif.shape.Resize(UINT(line.GetSize()));
    for (int i = 0; i < line.GetSize(); ++i) {
        CPoint p;
        line.GetAt(i, &p);
        // Scaled as floats, so fractions survive: at width 200 and height 100 the fallback line
        // runs from (0, 50) to (200, 50).
        motif.shape.pPoints[i] = tagMFPoint{float(p.x) * width / 1024.0f, float(p.y) * height / 1024.0f};
    }
}
