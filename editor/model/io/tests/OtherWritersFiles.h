// Small files as other programs write them, made from the formats' descriptions (never copied
// from any program): a walk of stitch records with the forms each writer uses, and what a reader
// must make of it, the needle points of its stitch records and its colour blocks. The document's
// tests import them; the sessions open the same files in the editor and in the browser.
#pragma once

#include "editor/model/io/converters/formats/MachineFormats.h"

#include "charts/MExeEmb.h"
#include "charts/StitchCodes.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/base/Point.h"
#include "platform/core/base/Rect.h"
#include "platform/core/files/MemFile.h"

#include <string>
#include <utility>
#include <vector>

namespace otherwriters {

namespace mf = machineformat;
using Bytes = std::vector<BYTE>;

// One record of a file as its description gives it: a displacement with y up.
struct Rec {
    mf::Kind kind;
    int dx, dy;
};
inline Rec St(int dx, int dy) { return {mf::Kind::Stitch, dx, dy}; }
inline Rec Jp(int dx, int dy) { return {mf::Kind::Jump, dx, dy}; }
inline Rec Cc() { return {mf::Kind::ColorChange, 0, 0}; }

// Where the needle goes down: the end of each stitch record, y turned down as the design has it.
inline std::vector<CPoint> FileNeedlePoints(const std::vector<Rec>& records) {
    std::vector<CPoint> points;
    CPoint at(0, 0);
    for (const Rec& r : records) {
        at.Offset(r.dx, -r.dy);
        if (r.kind == mf::Kind::Stitch)
            points.push_back(at);
    }
    return points;
}

// The stitches every program shows for the records: each stitch record that moves the needle from
// where it last went down; one of no length right after a colour change or another stitch moves
// nothing.
inline int FileShownStitches(const std::vector<Rec>& records) {
    int shown = 0;
    bool moved = true;
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::Stitch) {
            shown += moved || r.dx != 0 || r.dy != 0;
            moved = false;
        } else if (r.kind == mf::Kind::Jump) {
            moved = true;
        }
    }
    return shown;
}

// The ends of the jumps, where a stitch run may begin without a needle point there.
inline std::vector<CPoint> FileJumpEnds(const std::vector<Rec>& records) {
    std::vector<CPoint> points;
    CPoint at(0, 0);
    for (const Rec& r : records) {
        at.Offset(r.dx, -r.dy);
        if (r.kind == mf::Kind::Jump)
            points.push_back(at);
    }
    return points;
}

inline int Blocks(const std::vector<Rec>& records) {
    int blocks = 1;
    for (const Rec& r : records)
        blocks += r.kind == mf::Kind::ColorChange;
    return blocks;
}

// The box of the needle points (right and bottom inclusive, as the stitch lists measure it).
inline CRect NeedleBox(const std::vector<CPoint>& points) {
    CRect box(points.front().x, points.front().y, points.front().x, points.front().y);
    for (const CPoint& p : points) {
        box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

inline mf::Design DesignOf(const std::vector<Rec>& records, std::vector<COLORREF> colors) {
    mf::Design design;
    for (const Rec& r : records)
        design.records.push_back({r.kind, r.dx, r.dy});
    design.colors = std::move(colors);
    return design;
}

inline void Le(Bytes& b, long long v, int n) {
    for (int i = 0; i < n; ++i)
        b.push_back(BYTE(v >> (8 * i)));
}
inline void Put(Bytes& b, std::size_t at, long long v, int n) {
    for (int i = 0; i < n; ++i)
        b[at + std::size_t(i)] = BYTE(v >> (8 * i));
}

// XXX of the needle variant: the 256-byte header, plain stitches, 7F 01 jumps, changes to needles
// as 7F 08 + k, the variant's end 7F 18 and a trailer that holds no colours.
inline Bytes XxxNeedleFile(const std::vector<Rec>& records, const std::vector<int>& needles) {
    Bytes file(0x100, 0);
    std::size_t change = 0;
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::Stitch) {
            file.push_back(BYTE(r.dx));
            file.push_back(BYTE(r.dy));
        } else if (r.kind == mf::Kind::Jump) {
            file.insert(file.end(), {0x7F, 0x01, BYTE(r.dx), BYTE(r.dy)});
        } else {
            file.insert(file.end(), {0x7F, BYTE(0x08 + needles[change++]), 0x00, 0x00});
        }
    }
    Put(file, 0x17, long((file.size() - 0x100) / 2), 4);
    file.insert(file.end(), {0x7F, 0x18, 0x00, 0x00});
    file.insert(file.end(), 2 + 22 * 4 + 2, 0);
    return file;
}

// EXP as one writer writes it: stitches as 80 02 records, jumps as 80 04, colour changes 80 01.
inline Bytes ExpTwoStitchFile(const std::vector<Rec>& records) {
    Bytes file;
    for (const Rec& r : records) {
        const BYTE code = r.kind == mf::Kind::Stitch ? 0x02 : r.kind == mf::Kind::Jump ? 0x04 : 0x01;
        file.insert(file.end(), {0x80, code, BYTE(r.dx), BYTE(r.dy)});
    }
    return file;
}

// PCS whose header counts fewer stitch and jump records than it holds: absolute positions in
// fixed point (256 per sixth of a millimetre) after a colour change to the table's first entry,
// each colour change naming the next entry.
inline Bytes PcsShortCountFile(const std::vector<Rec>& records, int counted) {
    Bytes file = {'2', 3};
    Le(file, 3, 2);
    file.insert(file.end(), {200, 16, 46, 0, 0, 133, 145, 0, 112, 128, 144, 0});
    Le(file, counted, 2);
    const auto record = [&](long long fx, long long fy, int flag) {
        Le(file, fx, 4);
        Le(file, fy, 4);
        file.push_back(BYTE(flag));
    };
    int x = 0, y = 0, color = 0;
    record(color, 0, 3);
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::ColorChange) {
            record(++color, 0, 3);
            continue;
        }
        x += r.dx, y += r.dy;
        record((long long)x * 1536 / 10, (long long)y * 1536 / 10, r.kind == mf::Kind::Jump ? 4 : 0);
    }
    return file;
}

// A stitch block file as other programs write it: no mode code, no colour change before the first
// block, FE B0 between the blocks.
inline Bytes OtherPecFile(const std::vector<Rec>& records, std::vector<BYTE> colors) {
    CStitchCodeBuffer codes;
    codes.AppendByte(0xF0);
    codes.AppendWordLE(200);
    codes.AppendWordLE(200);
    int changes = 0;
    for (const Rec& r : records) {
        if (r.kind == mf::Kind::ColorChange) {
            WriteStitchCode(codes, {StitchCodeKind::ColorMark, 0, 0, FALSE});
            WriteStitchCode(codes, {StitchCodeKind::ColorChange, ++changes % 2 + 1, 0, FALSE});
        } else {
            // The codes' y points down.
            WriteStitchCode(codes, {r.kind == mf::Kind::Stitch ? StitchCodeKind::Stitch : StitchCodeKind::Move,
                                    r.dx, -r.dy, FALSE});
        }
    }
    WriteStitchCode(codes, {StitchCodeKind::End, 0, 0, FALSE});
    CMExeEmb block;
    block.SetSewData(0, codes.Bytes());
    block.SetSewFlag(0, 1);
    block.SetColorData(0, std::move(colors));
    block.m_ExtraBlocks = 0;
    block.m_Header36 = 32;
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        ar.Write("#PEC0001", 8);
        block.SerializePEC(ar);
        ar.Close();
    }
    Bytes bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

// A walk of stitches about its start point, with a zero stitch after each colour change, jumps of
// more than 1 mm (a shorter gap a design sews as a stitch of its own) and three colours.
inline const std::vector<Rec>& Walk() {
    static const std::vector<Rec> walk = {St(-30, -20), St(10, 5),  St(10, 0),  St(0, -10), Cc(),     St(0, 0),
                                          St(6, 6),     St(8, -3),  Jp(40, 0),  St(5, 5),   St(5, 0), Cc(),
                                          St(0, 0),     St(-7, 9),  Jp(0, 45),  St(4, -4),  St(0, 0), St(-62, 3)};
    return walk;
}
inline std::vector<COLORREF> WalkColors() { return {RGB(200, 16, 46), RGB(0, 133, 145), RGB(112, 128, 144)}; }

struct File {
    std::string name;
    std::vector<Rec> records;
    Bytes bytes;
};

// The walk in each form: JEF and VIP starting with a stitch (the JEF with zero jumps as trim
// marks after its colour changes), CSD and SHV with a zero stitch after each colour change, XXX of
// the needle variant, EXP with its stitches as 80 02 records, PCS counting 3 of its records, and
// a stitch block file without mode codes.
inline std::vector<File> Files() {
    std::vector<File> files;
    mf::WriteOptions options;
    options.name = "walk";
    const mf::Design design = DesignOf(Walk(), WalkColors());
    const std::pair<const char*, std::optional<mf::Bytes> (*)(const mf::Design&, const mf::WriteOptions&)> writers[] = {
        {"walk.jef", mf::jef::Write}, {"walk.vip", mf::vip::Write}, {"walk.csd", mf::csd::Write},
        {"walk.shv", mf::shv::Write}};
    for (const auto& [name, write] : writers)
        if (const auto bytes = write(design, options))
            files.push_back({name, Walk(), *bytes});
    files.push_back({"needles.xxx", Walk(), XxxNeedleFile(Walk(), {2, 1})});
    files.push_back({"stitches.exp", Walk(), ExpTwoStitchFile(Walk())});
    // The records are positions, the first of them where the needle starts: a jump there first.
    std::vector<Rec> pcsWalk = {Jp(0, 0)};
    pcsWalk.insert(pcsWalk.end(), Walk().begin(), Walk().end());
    files.push_back({"short.pcs", pcsWalk, PcsShortCountFile(pcsWalk, 3)});
    files.push_back({"other.pec", Walk(), OtherPecFile(Walk(), {5, 9, 20})});
    return files;
}

} // namespace otherwriters
