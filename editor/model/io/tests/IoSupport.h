// What the file-format tests share: bytes through a filter in memory, stitch lists from brace lists,
// the needle moves of a stitch list to compare designs by, and a long random design.
#pragma once

#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/StitchFilter.h"

#include "charts/ColData.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline Bytes B(std::initializer_list<int> list) {
    Bytes v;
    for (int b : list)
        v.push_back(BYTE(b));
    return v;
}
inline void Append(Bytes& v, const Bytes& more) {
    v.insert(v.end(), more.begin(), more.end());
}
inline void AppendText(Bytes& v, const std::string& text) {
    v.insert(v.end(), text.begin(), text.end());
}
inline void AppendLE(Bytes& v, long long value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        v.push_back(BYTE(value >> (8 * i)));
}

inline CPoints Pts(std::initializer_list<CPoint> points) {
    CPoints list;
    for (const CPoint& p : points)
        list.Add(p);
    return list;
}
inline std::vector<CPoint> PointsOf(const CPoints& list) {
    std::vector<CPoint> out(size_t(list.GetSize()));
    for (int i = 0; i < list.GetSize(); ++i)
        list.GetAt(i, &out[size_t(i)]);
    return out;
}
inline CSewSeg Seg(SewSegType type, UINT color, std::initializer_list<CPoint> points, int cut = 1) {
    return CSewSeg(type, color, Pts(points), cut);
}
// A stitch list from segments as they are, without joins.
inline CSew SewOf(std::initializer_list<CSewSeg> segs) {
    CSew sew;
    for (const CSewSeg& s : segs)
        sew.InsertAt(sew.GetSize(), s);
    return sew;
}
// A design with its extents around its stitches (no margins).
CMorvSew DesignOf(const CSew& sew);

// Runs a reader over bytes in a memory file; the file starts at offset 0.
inline BOOL ImportBytes(const Bytes& bytes, const std::function<BOOL(CArchive&)>& read) {
    CMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), UINT(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    return read(ar);
}
inline BOOL ImportBytes(CStitchFilter& filter, const Bytes& bytes, CMorvSew& sew) {
    return ImportBytes(bytes, [&](CArchive& ar) { return filter.Import(ar, &sew); });
}
// What a writer stores; *ok gets its result.
inline Bytes ExportBytes(const std::function<BOOL(CArchive&)>& write, BOOL* ok = nullptr) {
    CMemFile file;
    BOOL result = FALSE;
    {
        CArchive ar(&file, CArchive::store);
        result = write(ar);
        ar.Close();
    }
    if (ok)
        *ok = result;
    Bytes bytes(size_t(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}
inline Bytes ExportBytes(CStitchFilter& filter, const CMorvSew& sew, BOOL* ok = nullptr) {
    return ExportBytes([&](CArchive& ar) { return filter.Export(ar, &sew); }, ok);
}

// One needle move of a stitch segment, with its colour.
struct Move {
    CPoint from, to;
    UINT color;
    bool operator==(const Move& o) const { return from == o.from && to == o.to && color == o.color; }
};
inline std::ostream& operator<<(std::ostream& os, const Move& m) {
    return os << "(" << m.from.x << "," << m.from.y << ")->(" << m.to.x << "," << m.to.y << ") c" << m.color;
}
// The sewn moves of a design, zero-length ones left out, moved by (dx, dy): what a machine sews,
// whichever way the feeds between them were written.
std::vector<Move> SewnMoves(const CSew& sew, int dx = 0, int dy = 0);

// A copy after one of the clean-ups the readers apply: what a reader gives back for a design.
inline CSew Cleaned(const CSew& sew, void (CSew::*cleanUp)()) {
    CSew copy(sew);
    (copy.*cleanUp)();
    return copy;
}

// The colours of the segments, runs of one colour counted once.
inline std::vector<UINT> ColourRuns(const CSew& sew) {
    std::vector<UINT> runs;
    for (int i = 0; i < sew.GetSize(); ++i)
        if (runs.empty() || runs.back() != sew.GetAt(i).GetColor())
            runs.push_back(sew.GetAt(i).GetColor());
    return runs;
}

// The kinds and colours of the segments, "s" stitches, "f" feeds, "5" satin, e.g. "s1 f1 s2".
std::string Shape(const CSew& sew);
// The same with each segment's points, segments apart by " | ", e.g. "f20 (0,0)(5,0) | s20 (5,0)(5,0)".
std::string Segments(const CSew& sew);

// A feed from the origin, then a random walk of stitches of at most maxStep units on each axis in
// colour blocks, with a feed of up to maxFeed units before each new block; colours run 1, 2, 3,
// ... Points stay within limit of the origin on both axes.
CSew RandomWalk(int stitches, int colors, int maxStep, int maxFeed, unsigned seed, int limit = 3000);

// The installed system chart loaded once; its example brand chart has code 20, whose thread 1002
// is "Signal Red".
CColData& SystemColors();

// Every shorter prefix of a file must be refused or read without reading past its end.
void ForEveryTruncation(const Bytes& bytes, const std::function<void(const Bytes&)>& check);
