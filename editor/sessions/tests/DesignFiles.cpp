/*
 * Builds a small two-colour design in memory and writes it out in six stitch formats, so that
 * sessions have real files to open. DST, EXP, PCS and HUS go through their export filters. PEC and
 * PHC share one encoded machine stitch block: PEC is written by the block itself after a
 * signature, while PHC is put together byte by byte in a buffer. Any writer that refuses the
 * design throws, so a returned list names only files whose writing was reported as done.
 */
#include "editor/sessions/tests/DesignFiles.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "charts/ColData.h"
#include "charts/MExeEmb.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/File.h"

#include <fstream>
#include <functional>
#include <stdexcept>

namespace sessionfiles {

namespace {

using Bytes = std::vector<BYTE>;

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }
void AppendText(Bytes& to, const std::string& text) { to.insert(to.end(), text.begin(), text.end()); }
// Lowest byte first, whatever the machine's own order: 43 in four bytes becomes 2B 00 00 00.
// Higher bytes that do not fit are dropped.
void AppendLE(Bytes& to, long long value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.push_back(BYTE(value >> (8 * i)));
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteThrough(const std::string& path, const std::function<BOOL(CArchive&)>& write) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    const BOOL written = write(ar);
    // The archive is closed before the file beneath it, so its buffered bytes still reach the
    // file. The writer's answer is examined only after both are closed.
    ar.Close();
    file.Close();
    if (!written)
        throw std::runtime_error("the writer refused " + path);
}

// The design as one machine stitch block of a whole design.
CMExeEmb MachineBlock(const CMorvSew& design, const CColData& colData) {
    std::vector<BYTE> codes, colours;
    int unitsFlag = 0;
    if (!design.EncodePecStitches(codes, unitsFlag, colours, colData))
        throw std::runtime_error("the stitch codes could not be made");
    CMExeEmb block;
    block.SetSewData(0, codes);
    block.SetSewFlag(0, unitsFlag);
    block.SetColorData(0, colours);
    block.m_Header36 = 32;
    return block;
}

// A PHC file: its header without a repeat and one section holding one block of the machine
// stitch codes, with a thread table of one entry.
Bytes PhcFile(const CMExeEmb& block) {
    // The layout depends on every append keeping its length and order, as the offsets written
    // later are taken from the buffer sizes.
    Bytes f;
    AppendText(f, "#PHC0001");
    Append(f, Bytes(40, 0));
    const size_t offsetAt = f.size();
    Append(f, Bytes(4 + 6, 0));
    f.push_back(4); // scale
    f.push_back(0);
    Append(f, Bytes(8 + 4, 0));
    AppendLE(f, 16, 2);
    AppendLE(f, 2, 2);
    f.push_back(0);
    AppendLE(f, 1, 2);
    Append(f, Bytes(1 + 2 * 2 * 1, 0x77)); // the picture
    const long first = long(f.size()) - 44;
    // Fills in the four bytes reserved at offsetAt, now that the length is known: 84 bytes stand
    // before the sections, so the value stored is 84 - 44 = 40.
    for (int i = 0; i < 4; ++i)
        f[offsetAt + size_t(i)] = BYTE(first >> (8 * i));
    AppendLE(f, 1, 2); // sections
    AppendLE(f, 43, 4);
    Append(f, Bytes(6, 0));
    Append(f, {0, 0, 6}); // not mirrored, kind 6
    AppendLE(f, 100, 2);
    AppendLE(f, 200, 2);
    Append(f, Bytes(11 + 2 + 12 + 1, 0));
    AppendLE(f, 1, 2); // blocks
    const CMExeEmb::SewBlock& sew = block.GetSewBlock(0);
    Bytes header(90, 0);
    header[20] = header[22] = 50; // scales
    header[71] = 0x40;            // cosine 16384
    Append(header, {2, 0, 0, 0, 9, 9, 0, 0, 0, 0});
    AppendLE(header, 3, 4);        // first thread table: one entry
    Append(header, {20, 0xEA, 3}); // brand chart 20, thread 1002
    AppendLE(header, 0, 4);
    Bytes data;
    AppendLE(data, 4, 4);
    Append(data, {0, 0, 0, 0, 0, 0, 0, 0, 0, 30, BYTE(sew.colors.size())});
    Append(data, sew.colors);
    // The length counts the four zero bytes that precede the codes as well as the codes.
    AppendLE(data, long(sew.codes.size() + 4), 4);
    Append(data, Bytes(4, 0));
    Append(data, sew.codes);
    // Only now are both parts complete. The header is 111 bytes long, and the second number adds
    // the data: 2 colours and 500 codes give 111 + 525 = 636.
    for (int i = 0; i < 4; ++i) {
        header[size_t(i)] = BYTE(header.size() >> (8 * i));
        header[4 + size_t(i)] = BYTE((header.size() + data.size()) >> (8 * i));
    }
    Append(f, header);
    Append(f, data);
    return f;
}

} // namespace

CMorvSew TwoColourDesign(UINT firstColor, UINT secondColor) {
    CPoints square, row;
    // Ten points to a side, 20 units apart; i = 13 is side 1, step 3, the point (200, 60). The
    // last, i = 40, wraps to side 0 and closes the square at (0, 0).
    for (int i = 0; i <= 40; ++i) {
        const int side = i / 10, step = i % 10;
        const int along = 20 * step;
        const CPoint corner[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
        const CPoint next[] = {{200, 0}, {200, 200}, {0, 200}, {0, 0}};
        const CPoint& a = corner[side % 4];
        const CPoint& b = next[side % 4];
        square.Add(CPoint(a.x + (b.x - a.x) * along / 200, a.y + (b.y - a.y) * along / 200));
    }
    for (int i = 0; i <= 30; ++i)
        row.Add(CPoint(-60 + 12 * i, 240 + (i % 2 ? 40 : 0)));
    CSew sew;
    sew.Add(CSewSeg(SewSegStitch, firstColor, square, 1));
    CPoints feed;
    // The feed runs from where the square ends to the first point of the zigzag row.
    feed.Add(CPoint(0, 0));
    feed.Add(CPoint(-60, 240));
    sew.Add(CSewSeg(SewSegFeed, secondColor, feed, 1));
    sew.Add(CSewSeg(SewSegStitch, secondColor, row, 1));
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

std::vector<WrittenFile> WriteStitchFiles(const CMorvSew& design, const std::string& folder, const std::string& stem,
                                          const CColData& colData) {
    std::vector<WrittenFile> files;
    // Enters the file in the list and returns its path by value, so later growth of the list
    // cannot disturb it.
    const auto path = [&](const char* extension) {
        files.push_back({extension, folder + "/" + stem + "." + extension});
        return files.back().path;
    };
    // The filters take a pointer to a design that is not const, so they get a copy and the
    // caller's design stays untouched.
    CMorvSew copy = design;
    WriteThrough(path("dst"), [&](CArchive& ar) { return CDstFilter().Export(ar, &copy); });
    WriteThrough(path("exp"), [&](CArchive& ar) { return CExpFilter().Export(ar, &copy); });
    WriteThrough(path("pcs"), [&](CArchive& ar) { return CPcsFilter(&colData).Export(ar, &copy); });
    if (!CHusFilter(&colData).ExportHus(CString(path("hus").c_str()), &copy))
        throw std::runtime_error("the HUS writer refused the design");
    CMExeEmb block = MachineBlock(design, colData);
    WriteThrough(path("pec"), [&](CArchive& ar) {
        ar.Write("#PEC0001", 8);
        block.SerializePEC(ar);
        return TRUE;
    });
    WriteBytes(path("phc"), PhcFile(block));
    return files;
}

} // namespace sessionfiles
