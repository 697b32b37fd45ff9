// The settings of the stitch model's archive forms, set on every archive as a design load sets
// them: the format versions (chosen by the input), the colour database, and the design's thread
// list and pattern table that the file forms refer to by index.
#pragma once

#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/Media.h"

#include "charts/EmbThreadColArray.h"
#include "stitch/model/SewFigSeg.h"
#include "stitch/model/SewSeg.h"
#include "stitch/patterns/StampInfo.h"
#include "stitch/patterns/TilePat.h"

namespace stitchsettings {

// Three threads of the system chart, one of the user's and a cutwork needle.
inline CEmbThreadColArray& ThreadList() {
    static CEmbThreadColArray threads = [] {
        CEmbThreadColArray list;
        const CColData& db = SystemColorDB();
        for (int t : {0, 4, 19}) {
            CEmbThreadCol thread(db.GetCode(0, t), db.GetColor(0, t), db.GetDescription(0, t), db.GetStatus(0, t),
                                 db.GetChartName(0, t), CString(), db.GetID(0, t));
            list.Add(thread);
        }
        CEmbThreadCol mine("U1", RGB(1, 2, 3), "mine", ThreadUser, "", "My chart", db.GetNextID());
        list.Add(mine);
        CEmbThreadCol needle("97", RGB(0, 0, 0), "", ThreadFixed, "", "", 97);
        list.Add(needle);
        return list;
    }();
    return threads;
}

// A pattern of one line and one area, and an empty pattern.
inline CTilePatArray& PatternTable() {
    static CTilePatArray table = [] {
        CPoints line, area;
        for (CPoint p : {CPoint(0, 0), CPoint(512, 300), CPoint(1024, 0)})
            line.Add(p);
        for (CPoint p : {CPoint(100, 100), CPoint(900, 100), CPoint(500, 900), CPoint(100, 100)})
            area.Add(p);
        CTilePat pattern;
        CPatData linePiece(PolyTypeLine, &line, CPoint(0, 0)), areaPiece(PolyTypeArea, &area, CPoint(500, 500));
        pattern.Add(linePiece);
        pattern.Add(areaPiece);
        CTilePat empty;
        CTilePatArray patterns;
        patterns.Add(pattern);
        patterns.Add(empty);
        return patterns;
    }();
    return table;
}

// From now on, every archive that Media.h makes carries these forms.
inline void Apply(SewSegFormatVersion sewSeg, SewFigSegFormatVersion sewFigSeg, TileFormatVersion tile,
                  StampFormatVersion stamp) {
    CColData* db = &SystemColorDB();
    CEmbThreadColArray* threads = &ThreadList();
    CTilePatArray* patterns = &PatternTable();
    fuzzmedia::ArchiveSetup() = [=](CArchive& ar) {
        CSewSeg::Serial(ar) = {sewSeg, db, threads};
        CSewFigSeg::Serial(ar) = {sewFigSeg, db, threads};
        CTilePat::Serial(ar) = {tile};
        CStampInfo::Serial(ar) = {stamp, patterns};
    };
}

// The versions from choice bytes, each taken modulo its count.
inline SewSegFormatVersion SewSegVersion(BYTE choice) { return SewSegFormatVersion(choice % 5); }
inline SewFigSegFormatVersion SewFigVersion(BYTE choice) { return SewFigSegFormatVersion(choice % 3); }
inline TileFormatVersion TileVersion(BYTE choice) { return TileFormatVersion(choice % 3); }
inline StampFormatVersion StampVersion(BYTE choice) { return StampFormatVersion(choice % 2); }

} // namespace stitchsettings
