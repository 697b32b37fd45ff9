/*
 * Builds one small traced design in memory, saves it once for each format number and takes the
 * bytes of the saved file as the seed. The writer works on a path, so the bytes go by way of a
 * file that is read back straight after the save. Every format gets an engine and model of its
 * own.
 */
#include "fuzz/support/OutlineDesign.h"
#include "fuzz/support/TempFolder.h"
#include "fuzz/writers/Seeds.h"

#include <fstream>
#include <iterator>

namespace {

// A design of one tree of three lines in a colour, an area with a hole, a stamp and a
// programmable fill, and a motif area, written in the format.
SeedBytes OutlineDesign(int format) {
    OutlineEngine e;
    COthc& m = e.model;
    auto line = [&](std::initializer_list<CFPoint> pts) {
        LineItem* l = m.NewLineItem();
        l->points = std::make_unique<ItemPoints>(pts);
        CGeocore::NormaliseLineFrame(l);
        l->colour = 119;
        return l;
    };
    auto areaOf = [&](std::initializer_list<CFPoint> pts) {
        AreaItem* a = m.NewAreaItem();
        a->points = std::make_unique<ItemPoints>(pts);
        CGeocore::NormaliseAreaFrame(a);
        a->regionColour = 120;
        a->lineColour = 119;
        return a;
    };
    // The pattern holds both ways of giving a piece its points: the line piece takes a pointer to
    // one point list, the area piece a pointer to an array of lists.
    CTilePat pattern;
    {
        CPoints poly = Points({{0, 0}, {512, 1024}, {1024, 0}});
        CPatData piece(PolyTypeLine, &poly, CPoint(0, 0));
        pattern.Add(piece);
        CArray<CPoints, CPoints&> polys;
        CPoints square = Points({{0, 0}, {1024, 0}, {1024, 1024}});
        polys.Add(square);
        CPatData area(PolyTypeArea2, &polys, CPoint(3, 4));
        pattern.Add(area);
    }
    // The hole, 2100 to 2200 each way, lies inside the area of 2000 to 2400 by 2000 to 2300. The
    // two are tied in both directions by parent and child, and only the outer area is appended to
    // the step below.
    AreaItem* hole = areaOf({{2100.0f, 2100.0f}, {2200.0f, 2100.0f}, {2200.0f, 2200.0f}, {2100.0f, 2200.0f}});
    AreaItem* area = areaOf({{2000.0f, 2000.0f}, {2400.0f, 2000.0f}, {2400.0f, 2300.0f}, {2000.0f, 2300.0f}});
    hole->regionSew.regionKind = 0;
    hole->parent = area;
    area->child = hole;
    area->seedPoint = CPoint(2010, 2010);
    area->regionSew.regionKind = TRACE_REGION_PROG;
    area->regionSew.tilePat = pattern;
    CStampInfo stamp(&pattern, 2300, 2250, 60, 40, 30);
    area->stamps.Add(stamp);
    AreaItem* motif = areaOf({{3000.0f, 3000.0f}, {3100.0f, 3000.0f}, {3100.0f, 3100.0f}});
    motif->regionSew.regionKind = TRACE_REGION_MOTIF;
    motif->regionSew.motif1Pat = pattern;
    LineItem* a = line({{1000.0f, 1000.0f}, {1100.0f, 1000.0f}});
    LineItem* b = line({{1100.0f, 1000.0f}, {1200.0f, 1000.0f}, {1250.0f, 1050.0f}});
    LineItem* c = line({{1100.0f, 1000.0f}, {1100.0f, 1100.0f}});
    // The last point of a and the first points of b and c are all (1100, 1000), so the two links
    // chain three lines that meet in one place.
    SetLinkPair(a, 1, b, 0, false);
    SetLinkPair(b, 0, c, 0, false);
    b->startSegment = 1;
    b->startFraction = 0.5f;
    for (TraceItem* item : std::initializer_list<TraceItem*>{area, motif, a, b, c})
        m.CurrentStep().AppendEntry(0, 0, item, nullptr, STATE_NONE, nullptr);
    const std::string path = fuzzfolder::Path() + "/seed.vtm";
    SysenvRecord sys;
    sys.sheetWidth = 180;
    sys.sheetHeight = 130;
    // A failed open or write gives an empty seed, which the caller still lists under the format's
    // name.
    if (!OpenDesignFileForWrite(m, path.c_str(), format) || !WriteDesignObjects(m, sys, e.program.Colours()))
        return {};
    std::ifstream in(path, std::ios::binary);
    return SeedBytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

SeedList OutlineDesignSeeds() {
    SeedList seeds;
    for (int format : {1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19}) {
        char name[32];
        // Two digits keep the names in number order when sorted, format-02 before format-10.
        std::snprintf(name, sizeof name, "format-%02d", format);
        seeds.push_back({name, OutlineDesign(format)});
    }
    return seeds;
}
