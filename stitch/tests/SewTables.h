// Stitch lists written down as lists of segment defs, for tables of cases.
#pragma once

#include "StitchSupport.h"

#include "stitch/model/Sew.h"

#include <ostream>
#include <vector>

// A segment as the tests write them down.
struct SegDef {
    SewSegType type;
    UINT color;
    std::vector<CPoint> points;
    // Rows that leave this out mean 1. Dump fills it from the segment, so a cleared flag has to be
    // written as 0 in the expected row.
    int cut = 1;

    bool operator==(const SegDef& o) const {
        return type == o.type && color == o.color && points == o.points && cut == o.cut;
    }
};

// GoogleTest prints a failed comparison of defs through this.
inline std::ostream& operator<<(std::ostream& os, const SegDef& s) {
    os << "{type " << s.type << ", colour " << s.color << ", cut " << s.cut << ",";
    for (const CPoint& p : s.points)
        os << " (" << p.x << "," << p.y << ")";
    return os << "}";
}

inline CSewSeg Make(const SegDef& s) {
    CPoints points;
    for (const CPoint& p : s.points)
        points.Add(p);
    return CSewSeg(s.type, s.color, points, s.cut);
}

inline CSew List(const std::vector<SegDef>& defs) {
    CSew sew;
    // Inserted at the end rather than through Add, which would put a feed into a gap: the list
    // holds exactly the defs given, gaps included.
    for (const SegDef& s : defs)
        sew.InsertAt(sew.GetSize(), Make(s));
    return sew;
}

inline std::vector<SegDef> Dump(const CSew& sew) {
    std::vector<SegDef> out;
    for (int i = 0; i < sew.GetSize(); ++i) {
        const CSewSeg seg = sew.GetAt(i);
        out.push_back({seg.GetType(), seg.GetColor(), AsVector(seg.GetPoints()), seg.GetCut()});
    }
    return out;
}

// Namespace-scope constexpr has internal linkage, so several test sources can include this.
constexpr SewSegType S = SewSegStitch, F = SewSegFeed;
