// Seeds of the thread charts, the design's thread list, the machine stitch block and its stitch
// codes.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/ChartFilesLayout.h"
#include "fuzz/layouts/MachineBlockLayout.h"
#include "fuzz/support/ChartFolder.h"
#include "fuzz/support/MachineBlockRecords.h"
#include "fuzz/support/Media.h"
#include "fuzz/support/StitchSettings.h"

#include "charts/MExeEmb.h"
#include "charts/StitchCodes.h"

#include <fstream>
#include <iterator>

namespace {

// a, then each of the rest.
SeedBytes Joined(SeedBytes a, std::initializer_list<SeedBytes> rest) {
    for (const SeedBytes& b : rest)
        Append(a, b);
    return a;
}

SeedBytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return SeedBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The codes of a small design: a header of the given form, stitches of both lengths, a move
// with and one without trim, a colour change, the attribute, mode and ignored codes, the end.
SeedBytes Codes(StitchHeaderForm form) {
    CStitchCodeBuffer out;
    StitchHeader header{120, 80, 0, 0, 0, 0};
    if (form == StitchHeaderForm::Bytes6 || form == StitchHeaderForm::Words6)
        header = StitchHeader{120, 80, 3, 4, 5, 6};
    if (form == StitchHeaderForm::Words2 || form == StitchHeaderForm::Words6)
        header.width = 3000;
    WriteStitchHeader(out, header, form);
    const StitchCode codes[] = {
        {StitchCodeKind::Stitch, 10, -20, FALSE},   {StitchCodeKind::Stitch, 300, -1500, FALSE},
        {StitchCodeKind::Move, -700, 40, TRUE},     {StitchCodeKind::Move, 5, 5, FALSE},
        {StitchCodeKind::ColorMark, 0, 0, FALSE},   {StitchCodeKind::ColorChange, 2, 0, FALSE},
        {StitchCodeKind::Attribute, 0x41, 0, FALSE}, {StitchCodeKind::Mode, 1, 0, FALSE},
        {StitchCodeKind::Stitch, 63, -64, FALSE},   {StitchCodeKind::Mode, 0, 0, FALSE},
    };
    for (const StitchCode& code : codes)
        WriteStitchCode(out, code);
    out.AppendByte(0xE2); // a code readers skip
    out.AppendByte(0x00);
    WriteStitchCode(out, StitchCode{StitchCodeKind::End, 0, 0, FALSE});
    return out.Bytes();
}

// A block with two colours, thumbnails and every extra block filled in.
CMExeEmb Block() {
    CMExeEmb b;
    b.SetLabelName("seed.pes");
    const SeedBytes codes = Codes(StitchHeaderForm::Words2);
    b.SetSew1Data(codes.data(), int(codes.size()));
    const BYTE colours[] = {7, 80};
    b.SetColor1Data(colours, 2);
    b.m_ThumbnailWidth = 2;
    b.m_ThumbnailHeight = 3;
    for (int i = 0; i < 3; ++i) {
        const SeedBytes image(6, BYTE(0x11 * (i + 1)));
        b.AddFonts(image.data(), 6);
    }
    b.m_bDisplayData = TRUE;
    b.m_bThreadCode = TRUE;
    b.m_ThreadLCDData.resize(2);
    b.m_ThreadLCDData[0].fill(0xA5);
    b.m_ThreadLCDData[1].fill(0x5A);
    b.m_RGBValues.Add(RGB(1, 2, 3));
    b.m_RGBValues.Add(RGB(250, 251, 252));
    b.m_ThreadCodeBytes.Add(3);
    b.m_ThreadCodeBytes.Add(4);
    b.m_ThreadCodeWords.Add(0x1234);
    b.m_ThreadCodeWords.Add(0x0102);
    return b;
}

} // namespace

SeedList ChartFilesSeeds() {
    using namespace ChartFilesLayout;
    const std::string system = chartfolder::SystemChartText();
    // The user charts as the database writes them: one new chart with a thread of its own and
    // one taken from a system chart.
    CColData db = SystemColorDB();
    db.AddNewChart("My, chart %1");
    db.AddData(db.GetSysChartNum(), CThreadCol("x1", RGB(9, 8, 7), "mine, too", ThreadUser, "", db.GetNextID()));
    db.AddData(db.GetSysChartNum(), CThreadCol(db.GetCode(0, 3), db.GetColor(0, 3), db.GetDescription(0, 3),
                                               db.GetStatus(0, 3), db.GetChartName(0, 3), db.GetID(0, 3)));
    if (!db.OutputUserChart(chartfolder::Path().c_str()))
        std::abort();
    const SeedBytes userFile = ReadFile(chartfolder::Path() + "/chart2.qch");
    const SeedBytes userText = Compress::Unpack(userFile).value();
    const SeedBytes separator = TextBytes(kSeparator);

    const SeedBytes texts = Joined(TextBytes(system), {separator, userText});
    const SeedBytes files = Joined(chartfolder::Pack(system), {separator, userFile});
    return {
        {"texts", Compose({int(Form::Text), int(UserFile::Present)}, texts)},
        {"system-text-only", Compose({int(Form::Text), int(UserFile::Missing)}, TextBytes(system))},
        {"files", Compose({int(Form::Container), int(UserFile::Present)}, files)},
    };
}

SeedList ThreadListSeeds() {
    SeedList seeds;
    for (Medium medium : {Medium::DesignFile, Medium::Memory}) {
        const SeedBytes list =
            StoreOn(medium, [](CArchive& ar) { stitchsettings::ThreadList().Serialize(ar); }).value();
        seeds.push_back({medium == Medium::Memory ? "threads-memory" : "threads-file", Compose({int(medium)}, list)});
    }
    return seeds;
}

SeedList MachineBlockSeeds() {
    using namespace MachineBlockLayout;
    CMExeEmb block = Block();
    const int allExtras = ColorCodes | DisplayImages | RGBValues | ThreadCodes;
    auto stored = [&](Form form, int extras) {
        return StoreOn(Medium::DesignFile, [&](CArchive& ar) { SerializeMachineBlock(ar, block, form, extras); })
            .value();
    };
    SeedBytes repeated = Codes(StitchHeaderForm::Bytes2);
    repeated.pop_back(); // the target adds the end code after the repeats
    return {
        {"design-file", Compose({int(Form::Archive), 0}, stored(Form::Archive, 0))},
        {"design-file-extras", Compose({int(Form::Archive), allExtras}, stored(Form::Archive, allExtras))},
        {"machine", Compose({int(Form::Machine), ColorCodes}, stored(Form::Machine, ColorCodes))},
        {"repeated", Compose({int(Form::Repeated), 2, 0}, repeated)},
    };
}

SeedList StitchCodesSeeds() {
    return {
        {"bytes2", Codes(StitchHeaderForm::Bytes2)},
        {"bytes6", Codes(StitchHeaderForm::Bytes6)},
        {"words2", Codes(StitchHeaderForm::Words2)},
        {"words6", Codes(StitchHeaderForm::Words6)},
    };
}
