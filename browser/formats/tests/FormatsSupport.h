// What the browser's format tests share: native design files made from their layout with our own
// block writer, and small stitch designs.
#pragma once

#include "charts/MExeEmb.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace FormatsTest {

using Bytes = std::vector<std::uint8_t>;

inline void Le(Bytes& b, long long v, int n) {
    for (int i = 0; i < n; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}
inline void Text(Bytes& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}
inline void ArchiveString(Bytes& b, const std::string& s) {
    b.push_back(std::uint8_t(s.size()));
    Text(b, s);
}

// A machine block: a 10 x 10 box with one stitch, and its colours.
inline CMExeEmb Block(std::vector<BYTE> colours = {5}, int header37 = 0x20, int column = 0x20, int row = 0x20) {
    CMExeEmb block;
    block.SetSewData(0, {0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 3, 4, 0xFF});
    block.SetColorData(0, std::move(colours));
    block.m_Header37 = header37;
    block.m_Header38 = column;
    block.m_Header39 = row;
    return block;
}

// The bytes the blocks take in the machine section.
inline std::size_t BlocksSize(std::vector<CMExeEmb> blocks) {
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        for (CMExeEmb& b : blocks)
            b.Serialize(ar);
        ar.Close();
    }
    return std::size_t(memory.GetLength());
}

struct Header90 {
    int parts = 1;
    std::uint8_t class0 = '1', class1 = '0';
    std::vector<std::string> texts{"", "", "", "", ""};
    int custom = 0, sheet = 0, userW = 0, userH = 0, rotated = 0, customW = 0, customH = 0, partial = 0,
        overlap = 0;
};

// "#PES", the version, the machine section's offset, the header of versions 0090 to 0093, then
// the blocks and their colour codes, display images and RGB values.
inline Bytes PesFile(const std::string& version, const Header90& h, std::vector<CMExeEmb> blocks) {
    Bytes fields;
    Le(fields, h.parts, 2);
    fields.push_back(h.class0);
    fields.push_back(h.class1);
    for (const std::string& t : h.texts)
        ArchiveString(fields, t);
    Le(fields, 0, 2);
    Le(fields, h.custom, 2);
    Le(fields, h.sheet, 2);
    Le(fields, h.userW, 2);
    Le(fields, h.userH, 2);
    Le(fields, 0, 4);
    ArchiveString(fields, "");
    Le(fields, h.rotated, 2);
    Le(fields, h.customW, 2);
    Le(fields, h.customH, 2);
    Le(fields, h.partial, 2);
    Le(fields, h.overlap, 2);
    fields.insert(fields.end(), 18, 0);
    // Image block A: flag, empty path, identity, four zeros, mode.
    Le(fields, 0, 2);
    ArchiveString(fields, "");
    fields.insert(fields.end(), 24, 0);
    fields.insert(fields.end(), 10, 0);
    Bytes file;
    Text(file, "#PES");
    Text(file, version);
    Le(file, long(12 + fields.size()), 4);
    file.insert(file.end(), fields.begin(), fields.end());
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        for (CMExeEmb& b : blocks)
            b.Serialize(ar);
        for (CMExeEmb& b : blocks)
            b.SerializeAdditionalColorCodes(ar);
        for (CMExeEmb& b : blocks)
            b.SerializeThreadLCDData(ar);
        for (CMExeEmb& b : blocks)
            b.SerializeRGBData(ar);
        ar << WORD(0); // no preview block
        for (CMExeEmb& b : blocks)
            b.SerializeThreadCode(ar);
        ar.Close();
    }
    Bytes machine(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(machine.data(), UINT(machine.size()));
    file.insert(file.end(), machine.begin(), machine.end());
    return file;
}

// "#PES", an older version's own header fields, then the blocks alone.
inline Bytes OlderPesFile(const std::string& version, const Bytes& fields, std::vector<CMExeEmb> blocks) {
    Bytes file;
    Text(file, "#PES");
    Text(file, version);
    Le(file, long(12 + fields.size()), 4);
    file.insert(file.end(), fields.begin(), fields.end());
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        for (CMExeEmb& b : blocks)
            b.Serialize(ar);
        ar.Close();
    }
    Bytes machine(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(machine.data(), UINT(machine.size()));
    file.insert(file.end(), machine.begin(), machine.end());
    return file;
}

// A square of stitches in one colour, as the DST writer writes it.
inline Bytes DstFile(int side = 100, UINT colour = 1) {
    CMorvSew design;
    CPoints points;
    for (const CPoint& p : {CPoint(0, 0), CPoint(side, 0), CPoint(side, side), CPoint(0, side), CPoint(0, 0)})
        points.Add(p);
    CSew sew;
    sew.InsertAt(0, CSewSeg(SewSegStitch, colour, points, 1));
    CMask mask;
    mask.SetMask(0, 0, side, side, 0, 0, 0, 0);
    design.SetSewAndMask(sew, mask);
    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        CDstFilter dst;
        dst.Export(ar, &design);
        ar.Close();
    }
    Bytes bytes(std::size_t(memory.GetLength()));
    memory.SeekToBegin();
    memory.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

} // namespace FormatsTest
