// Seeds of the stitch-file readers: one small design in two colours, with a feed and a stitch
// longer than the formats' step, written by each format's writer; the machine stitch block of
// the formats without a writer of their own comes from the machine-code encoder and the block's
// writer, laid out in the file's header and sections.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/StitchFilesLayout.h"
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/Media.h"
#include "fuzz/support/Records.h"
#include "fuzz/support/StitchSettings.h"
#include "fuzz/support/TempFolder.h"

#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/MorvSew.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "charts/MExeEmb.h"
#include "platform/compress/HusBlock.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace {

using namespace StitchFilesLayout;

// Each segment starts where the one before ended, so the path has no gaps. Colours count from 1,
// which MachineStitchesSeeds relies on when it turns them into list positions. A feed carries the
// colour of the stitches after it.
CMorvSew Design() {
    CSew sew;
    sew.Add(CSewSeg(SewSegFeed, 1, Points({{0, 0}, {40, -20}}), 1));
    sew.Add(CSewSeg(SewSegStitch, 1, Points({{40, -20}, {70, -20}, {70, -50}, {40, -50}, {40, -20}}), 1));
    sew.Add(CSewSeg(SewSegFeed, 2, Points({{40, -20}, {-60, 30}}), 1));
    // The first step runs from x -60 to 140, 200 units across, and is the long stitch of the
    // design.
    sew.Add(CSewSeg(SewSegStitch, 2, Points({{-60, 30}, {140, 10}, {150, 40}}), 1));
    // The mask is taken from the stitches' own bounds, so it follows any change to the points
    // above, which now span x -60 to 150 and y -50 to 40.
    CRect box;
    sew.GetMinRect(&box, 1);
    CMask mask;
    mask.SetMask(box.left, box.top, box.right, box.bottom, 0, 0, 0, 0);
    CMorvSew design;
    design.SetSewAndMask(sew, mask);
    return design;
}

// Runs one writer on an archive of the given medium and returns what it stored. The result starts
// as FALSE and a failure aborts, so a writer that refuses the design stops the run instead of
// leaving a partial seed.
SeedBytes Written(Medium medium, const std::function<BOOL(CArchive&)>& write) {
    BOOL ok = FALSE;
    SeedBytes bytes = StoreOn(medium, [&](CArchive& ar) { ok = write(ar); }).value();
    if (!ok)
        std::abort();
    return bytes;
}

void AppendText(SeedBytes& to, std::string_view text) { to.insert(to.end(), text.begin(), text.end()); }
// Writes the lowest byte first: 300 in two bytes becomes 0x2C, 0x01. Bits above the given byte
// count are dropped, so the caller picks a width that holds the value.
void AppendLE(SeedBytes& to, long long value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        to.push_back(BYTE(value >> (8 * i)));
}

// The design as one machine stitch block, a whole design.
CMExeEmb MachineBlock() {
    std::vector<BYTE> codes, colours;
    int unitsFlag = 0;
    // The encoder fills the codes, the units flag and the colours together; all three go into
    // block 0 and have to come from the same call to fit each other.
    if (!Design().EncodePecStitches(codes, unitsFlag, colours, SystemColorDB()))
        std::abort();
    CMExeEmb block;
    block.SetSewData(0, codes);
    block.SetSewFlag(0, unitsFlag);
    block.SetColorData(0, colours);
    block.m_Header36 = 32; // the whole design
    return block;
}

// The newest header: one part in a plain hoop.
SeedBytes NewestFields() {
    // An empty string is a single zero byte here, its length. The fields add up to 54 bytes, and
    // PesFile derives the section offset from that size, so fields can be added without touching
    // the offset.
    SeedBytes f;
    AppendLE(f, 1, 2); // parts
    AppendText(f, "10");
    Append(f, SeedBytes(5 + 2, 0)); // five empty strings, two bytes skipped
    Append(f, SeedBytes(2 + 2 + 8, 0)); // not custom, sheet 0
    f.push_back(0);                    // one empty string
    Append(f, SeedBytes(2 + 4 + 2 + 2 + 20, 0));
    return f;
}

// "#PES", the version, the section offset, the fields, the machine section as the version has it.
SeedBytes PesFile(const char* version, int number, const SeedBytes& fields) {
    // The version text and the number must agree: the text goes into the file, while the number
    // decides which parts follow the machine section. The text has to be four characters long,
    // since the offset counts on it.
    SeedBytes file;
    AppendText(file, "#PES");
    AppendText(file, version);
    // The 12 covers the mark, the version and this offset itself, four bytes each. The newest
    // header gives 12 + 54 = 66, the oldest 12 + 2 = 14.
    AppendLE(file, long(12 + fields.size()), 4);
    Append(file, fields);
    CMExeEmb part = MachineBlock();
    Append(file, Written(Medium::DesignFile, [&](CArchive& ar) {
               part.Serialize(ar);
               // The parts build on each other in this order: number 90 writes all of them, number
               // 10 just the plain section.
               if (number >= 40)
                   part.SerializeAdditionalColorCodes(ar);
               if (number >= 50) {
                   part.SerializeThreadLCDData(ar);
                   part.SerializeRGBData(ar);
               }
               if (number >= 60) {
                   ar << WORD(0); // no previews
                   part.SerializeThreadCode(ar);
               }
               return TRUE;
           }));
    return file;
}

// A header without a repeat, one section holding one block of kind 6 with a thread table.
SeedBytes PhcFile() {
    SeedBytes f;
    AppendText(f, "#PHC0001");
    Append(f, SeedBytes(40, 0));
    // The offset is known only when the header is complete, so its place is remembered here,
    // filled with zeros and overwritten below.
    const size_t offsetAt = f.size();
    Append(f, SeedBytes(4 + 6, 0));
    f.push_back(4); // scale
    f.push_back(0);
    Append(f, SeedBytes(8 + 4, 0));
    AppendLE(f, 16, 2);
    AppendLE(f, 2, 2);
    f.push_back(0);
    AppendLE(f, 1, 2);
    Append(f, SeedBytes(1 + 2 * 2 * 1, 0x77)); // the picture
    // The stored offset counts from byte 44, not from the start of the file. The header is 84
    // bytes long at this point, so 40 is written.
    const long first = long(f.size()) - 44;
    for (int i = 0; i < 4; ++i)
        f[offsetAt + size_t(i)] = BYTE(first >> (8 * i));

    AppendLE(f, 1, 2); // sections
    AppendLE(f, 43, 4);
    Append(f, SeedBytes(6, 0));
    Append(f, {0, 0, 6}); // not mirrored, kind 6
    AppendLE(f, 100, 2);
    AppendLE(f, 200, 2);
    Append(f, SeedBytes(11 + 2 + 12 + 1, 0));
    AppendLE(f, 1, 2); // blocks

    const CMExeEmb block = MachineBlock();
    const CMExeEmb::SewBlock& sew = block.GetSewBlock(0);
    // The block is built in two buffers because its header holds the sizes of both. Bytes are set
    // by position in the first 90, and the thread tables are appended after them.
    SeedBytes header(90, 0);
    header[20] = header[22] = 50;  // scales
    // The high byte of a two-byte number whose low byte stays zero: 0x4000 is 16384.
    header[71] = 0x40;             // cosine 16384
    Append(header, {2, 0, 0, 0, 9, 9, 0, 0, 0, 0});
    // The length counts the bytes of the table, one entry of three. In the entry the thread number
    // is low byte first: 0xEA, 3 is 0x03EA, or 1002.
    AppendLE(header, 3, 4);        // first thread table: one entry
    Append(header, {20, 0xEA, 3}); // brand chart 20, thread 1002
    AppendLE(header, 0, 4);
    SeedBytes data;
    AppendLE(data, 4, 4);
    // The colour count takes one byte, so it holds up to 255 colours; the count must match the
    // colour bytes appended next.
    Append(data, {0, 0, 0, 0, 0, 0, 0, 0, 0, 30, BYTE(sew.colors.size())});
    Append(data, sew.colors);
    // The length includes the four zero bytes written between it and the codes.
    AppendLE(data, long(sew.codes.size() + 4), 4);
    Append(data, SeedBytes(4, 0));
    Append(data, sew.codes);
    // Done last, when both sizes are final. The first number is where the data starts, the
    // header's 111 bytes, and the second is where the data ends, both counted from the start of
    // the block.
    for (int i = 0; i < 4; ++i) {
        header[size_t(i)] = BYTE(header.size() >> (8 * i));
        header[4 + size_t(i)] = BYTE((header.size() + data.size()) >> (8 * i));
    }
    Append(f, header);
    Append(f, data);
    return f;
}

} // namespace

SeedList DstFileSeeds() {
    CDstFilter dst;
    const CMorvSew design = Design();
    // The medium in the choice bytes has to be the one given to Written, so that the input names
    // the medium its bytes were stored on.
    return {{"design", Compose({int(Medium::DesignFile), 3}, Written(Medium::DesignFile, [&](CArchive& ar) {
                                   return dst.Export(ar, &design);
                               }))}};
}

SeedList ExpFileSeeds() {
    CExpFilter exp;
    const CMorvSew design = Design();
    // Both seeds store the same design, so they differ only by the medium and the second choice
    // byte.
    const auto bytes = [&](Medium medium) {
        return Written(medium, [&](CArchive& ar) { return exp.Export(ar, &design); });
    };
    return {{"design", Compose({int(Medium::DesignFile), 0}, bytes(Medium::DesignFile))},
            {"design-table-memory", Compose({int(Medium::Memory), 3}, bytes(Medium::Memory))}};
}

SeedList PcsFileSeeds() {
    CPcsFilter pcs(&SystemColorDB());
    const CMorvSew design = Design();
    return {{"design", Compose({int(Medium::DesignFile)}, Written(Medium::DesignFile, [&](CArchive& ar) {
                                   return pcs.Export(ar, &design);
                               }))}};
}

SeedList PecFileSeeds() {
    CMExeEmb block = MachineBlock();
    return {{"design", Compose({int(Medium::DesignFile)}, Written(Medium::DesignFile, [&](CArchive& ar) {
                                   // Writes the eight characters without the closing zero; the
                                   // block follows directly.
                                   ar.Write("#PEC0001", 8);
                                   block.SerializePEC(ar);
                                   return TRUE;
                               }))}};
}

SeedList PesFileSeeds() {
    SeedBytes oldest;
    // Two zero bytes are the entire field part of this version, and number 10 leaves out every
    // later section.
    AppendLE(oldest, 0, 2); // the small hoop
    return {{"newest", Compose({int(Medium::DesignFile), ColorDatabase}, PesFile("0090", 90, NewestFields()))},
            {"oldest-memory", Compose({int(Medium::Memory), 0}, PesFile("0001", 10, oldest))}};
}

SeedList PhcFileSeeds() {
    return {{"design", Compose({int(Medium::DesignFile), ColorDatabase}, PhcFile())}};
}

SeedList HusFileSeeds() {
    CHusFilter hus(&SystemColorDB());
    const CMorvSew design = Design();
    // This writer takes a path instead of an archive, so the design goes through a file in the
    // fuzz folder, is read back in binary mode and then removed. The seed is the bare file,
    // without choice bytes.
    const std::string path = fuzzfolder::Path() + "/seed.hus";
    if (!hus.ExportHus(path.c_str(), &design))
        std::abort();
    std::ifstream in(path, std::ios::binary);
    SeedBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fuzzfolder::Remove("seed.hus");
    return {{"design", bytes}};
}

SeedList HusBlocksSeeds() {
    // The expected size in three bytes, then the stream.
    SeedList seeds;
    // One text repeats words, the other repeats single bytes, so the packer meets both long
    // matches and short runs.
    const std::pair<const char*, std::string_view> data[] = {
        {"text", "stitch stitch stitch jump stitch trim colour stitch stitch end"},
        {"runs", std::string_view("\x80\x80\x80\x80\x81\x81\x80\x80\x80\x80\x84\x80\x80\x90", 14)},
    };
    for (const auto& [name, text] : data) {
        const std::span bytes(reinterpret_cast<const BYTE*>(text.data()), text.size());
        // Only the first size byte is filled, so a text has to stay below 256 bytes; these are 62
        // and 14 long.
        seeds.push_back({name, Compose({int(text.size()), 0, 0}, HusBlock::Compress(bytes))});
    }
    return seeds;
}

SeedList MachineStitchesSeeds() {
    // The small design, its colours made thread ids of the list the file forms name.
    CMorvSew design = Design();
    // The segment is a copy, so the new colour counts only once SetAt puts it back. Colour 1
    // becomes the id of list entry 0, colour 2 that of entry 1, so the list needs at least two
    // threads.
    for (int i = 0; i < design.m_Sew.GetSize(); ++i) {
        CSewSeg seg = design.m_Sew.GetAt(i);
        seg.SetColor(stitchsettings::ThreadList()[int(seg.GetColor()) - 1].GetID());
        design.m_Sew.SetAt(i, seg);
    }
    SeedList seeds;
    const std::pair<SewSegFormatVersion, const char*> versions[] = {{SewSegVersionThreadList, "threads"},
                                                                    {SewSegVersionBasic, "basic"}};
    for (const auto& [version, name] : versions) {
        for (Medium medium : {Medium::DesignFile, Medium::Memory}) {
            if (medium == Medium::Memory && version != SewSegVersionThreadList)
                continue; // memory files always name threads
            // Applied before storing, so the record is written in the version that its choice
            // bytes name. Two file versions and one memory version, each in two forms, give six
            // seeds.
            stitchsettings::Apply(version, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
            for (RecordForm form : {RecordForm::Own, RecordForm::Object}) {
                const std::string suffix = std::string(medium == Medium::Memory ? "-memory" : "-file") +
                                           (form == RecordForm::Own ? "" : "-object");
                seeds.push_back({std::string("design-") + name + suffix,
                                 Compose({int(form), int(medium), int(version)},
                                         StoreRecord(medium, form, design).value())});
            }
        }
    }
    // The loop ends with the basic version applied; this leaves a fixed state for whatever is
    // stored next.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    return seeds;
}
