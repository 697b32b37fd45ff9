// Writes the installation's design library: a few designs of our own, drawn here as running
// stitches and written with the DST writer, in two of its category folders.
//   HoopdeskDesignLibrary <folder>
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each design is a list of coloured point lists that main builds in memory and passes to
// WriteDesign, which turns them into sewing segments, measures their box and exports the result to
// one file. Curve supplies the closed outlines by sampling a function over one full turn, and
// Ellipse is its common case. The exit code is 2 for a wrong argument count, 1 when a design could
// not be written and 0 otherwise.
constexpr double kPi = 3.14159265358979323846;

// A closed curve as running stitches about 2.5 mm long.
CPoints Curve(const std::function<CPoint(double)>& at, int stitches) {
    CPoints points;
    // The loop includes i == stitches, so 12 stitches give 13 points and the last one lands on the
    // first, closing the curve. The count must be at least 1, because it is the divisor.
    for (int i = 0; i <= stitches; ++i)
        points.Add(at(2 * kPi * i / stitches));
    return points;
}

CPoints Ellipse(int cx, int cy, int rx, int ry, int stitches) {
    // Rounds the offset to the nearest unit instead of cutting it off: a radius of 25 at 30
    // degrees gives 21.65, hence 22.
    return Curve([=](double t) { return CPoint(cx + int(std::lround(rx * std::cos(t))), cy + int(std::lround(ry * std::sin(t)))); },
                 stitches);
}

struct Shape {
    UINT color;
    CPoints points;
};

bool WriteDesign(const std::filesystem::path& path, const std::vector<Shape>& shapes) {
    CSew sew;
    // Inserting at the current size appends, so the shapes are sewn in the order of the list.
    for (const Shape& shape : shapes)
        sew.InsertAt(sew.GetSize(), CSewSeg(SewSegStitch, shape.color, shape.points, 1));
    CRect box;
    // The box has to be measured after the last segment is in, since it becomes the design's mask.
    sew.GetMinRect(&box, FALSE);
    CMorvSew design;
    design.SetSewAndMask(sew, CMask(box.left, box.bottom, box.Width(), box.Height(), 0, 0, 0, 0));
    try {
        CFile file(path.string().c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        const BOOL written = CDstFilter().Export(ar, &design);
        // Closing inside the try block lets an exception raised while the last data is written
        // reach the handler below.
        ar.Close();
        return written != FALSE;
    } catch (const CException& e) {
        std::fprintf(stderr, "HoopdeskDesignLibrary: %s: %s\n", path.c_str(), e.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: HoopdeskDesignLibrary <folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path library = argv[1];
    // Passing an error code selects the overloads that do not throw; a folder that already exists
    // is no error.
    std::error_code error;
    fs::create_directories(library / "Animals", error);
    fs::create_directories(library / "Floral1", error);

    // A fish: body, tail and eye.
    CPoints tail;
    for (CPoint p : {CPoint(-300, 0), CPoint(-480, 150), CPoint(-480, -150), CPoint(-300, 0)})
        tail.Add(p);
    // A paw: pad and four toes.
    std::vector<Shape> paw = {{1, Ellipse(0, -60, 160, 130, 60)}};
    // The toe centres are at x -180, -60, 60 and 180; the two middle ones sit 40 higher in y, at
    // 190 instead of 150.
    for (int i = 0; i < 4; ++i)
        paw.push_back({2, Ellipse(-180 + 120 * i, 150 + (i == 1 || i == 2 ? 40 : 0), 50, 65, 24)});
    // A daisy: six petals about a centre.
    std::vector<Shape> daisy;
    for (int i = 0; i < 6; ++i) {
        // Petal centres lie 60 degrees apart on a circle of radius 220; petal 1, for instance, is
        // centred at (110, 191).
        const double a = 2 * kPi * i / 6;
        daisy.push_back({3, Ellipse(int(std::lround(220 * std::cos(a))), int(std::lround(220 * std::sin(a))), 110, 110, 36)});
    }
    // The petals reach in to 220 - 110 = 110 from the middle, so a centre of radius 90 leaves a
    // gap of 20.
    daisy.push_back({4, Ellipse(0, 0, 90, 90, 30)});
    // A leaf: two arcs and a vein.
    CPoints leaf = Curve([](double t) { return CPoint(int(std::lround(400 * std::cos(t))), int(std::lround(160 * std::sin(t) * std::fabs(std::cos(t / 2))))); }, 80);
    CPoints vein;
    for (int x = -380; x <= 380; x += 25)
        vein.Add(CPoint(x, 0));

    // The chain stops at the first failure, so the designs after it are not written.
    const bool ok = WriteDesign(library / "Animals" / "fish.dst", {{5, Ellipse(0, 0, 300, 160, 80)}, {5, tail}, {1, Ellipse(170, 40, 25, 25, 12)}}) &&
                    WriteDesign(library / "Animals" / "paw.dst", paw) &&
                    WriteDesign(library / "Floral1" / "daisy.dst", daisy) &&
                    WriteDesign(library / "Floral1" / "leaf.dst", {{6, leaf}, {7, vein}});
    return ok ? 0 : 1;
}
