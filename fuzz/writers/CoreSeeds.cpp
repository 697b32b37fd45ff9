// Seeds of the platform archive and the compressed container.
#include "fuzz/writers/Seeds.h"

#include "fuzz/layouts/ArchiveLayout.h"
#include "fuzz/layouts/TextLayout.h"
#include "fuzz/support/Media.h"
#include "fuzz/support/StitchSettings.h"
#include "fuzz/support/TempFolder.h"

#include "stitch/model/Sew.h"

#include "platform/compress/Compress.h"
#include "platform/core/strings/CodePage.h"
#include "platform/core/files/StdioFile.h"
#include "platform/core/collections/TypedArrays.h"
#include "platform/core/collections/TypedLists.h"

#include <fstream>
#include <iterator>
#include <string_view>

namespace {

using ArchiveLayout::Step;

SeedBytes Stored(Medium medium, const std::function<void(CArchive&)>& write) {
    return StoreOn(medium, write).value();
}

CArchive& operator<<(CArchive& ar, Step step) { return ar << BYTE(step); }

// Strings of both forms and lengths of each length form, counts of both forms, value arrays.
void WriteValues(CArchive& ar) {
    ar << Step::String << CString("thread chart");
    ar << Step::String << CString(std::string(300, 'x'));
    ar << Step::WideString << CStringW(u"Stich \u00fc\u4e2d");
    ar << Step::String << CStringW(u"wide into narrow");
    ar << Step::Count;
    ar.WriteCount(12);
    ar << Step::Count;
    ar.WriteCount(70000);
    CByteArray bytes;
    for (BYTE b : {1, 2, 3})
        bytes.Add(b);
    ar << Step::ByteArray;
    bytes.Serialize(ar);
    CDWordArray words;
    words.Add(0xDEADBEEF);
    ar << Step::DWordArray;
    words.Serialize(ar);
    CStringArray strings;
    strings.Add("one");
    strings.Add("");
    ar << Step::StringArray;
    strings.Serialize(ar);
}

// Object records: a new class, a class named again, an object named again, null, collections
// holding each other.
void WriteObjects(CArchive& ar) {
    CByteArray bytes;
    bytes.Add(7);
    CStringArray strings;
    strings.Add("a");
    CObArray inner;
    inner.Add(&bytes);
    inner.Add(nullptr);
    CObArray outer;
    outer.Add(&inner);
    outer.Add(&strings);
    outer.Add(&bytes);
    ar << Step::Object << static_cast<const CObject*>(&outer);
    ar << Step::ObArrayRecord << static_cast<const CObject*>(&inner);
    CObList list;
    list.AddTail(&strings);
    list.AddTail(&outer);
    ar << Step::ObList;
    list.Serialize(ar);
    ar << Step::Class;
    ar.WriteClass(RUNTIME_CLASS(CDWordArray));
}

// Records of the stitch model in collections: a point list, a segment and a stitch list in an
// array, the list and the point list named again from an object list, and the list's own form
// twice, whose segments are then references to those the array's list wrote.
void WriteStitchObjects(CArchive& ar) {
    const UINT thread = stitchsettings::ThreadList()[0].GetID();
    CPoints points, jump;
    for (CPoint p : {CPoint(1, 2), CPoint(30, 40)})
        points.Add(p);
    for (CPoint p : {CPoint(30, 40), CPoint(90, -10)})
        jump.Add(p);
    CSewSeg seg(SewSegStitch, thread, points, 1);
    CSew sew;
    sew.Add(seg);
    sew.Add(CSewSeg(SewSegFeed, thread, jump, 1));
    CObArray array;
    array.Add(&points);
    array.Add(&seg);
    array.Add(&sew);
    ar << Step::Object << static_cast<const CObject*>(&array);
    CObList list;
    list.AddTail(&sew);
    list.AddTail(&points);
    ar << Step::ObList;
    list.Serialize(ar);
    for (int i = 0; i < 2; ++i) {
        ar << Step::StitchList;
        sew.Serialize(ar);
    }
}

} // namespace

SeedList ArchiveSeeds() {
    // The forms the target sets on its archives.
    stitchsettings::Apply(SewSegVersionThreadList, SewFigVersionAnchors, TileVersionSized, StampVersionMirrors);
    SeedList seeds;
    for (Medium medium : {Medium::DesignFile, Medium::Memory}) {
        const std::string suffix = medium == Medium::Memory ? "-memory" : "-file";
        seeds.push_back({"values" + suffix, Compose({int(medium)}, Stored(medium, WriteValues))});
        seeds.push_back({"objects" + suffix, Compose({int(medium)}, Stored(medium, WriteObjects))});
        seeds.push_back({"stitch-objects" + suffix, Compose({int(medium)}, Stored(medium, WriteStitchObjects))});
    }
    return seeds;
}

SeedList CompressSeeds() {
    return {
        {"empty", Compress::Pack({})},
        {"text", Compress::Pack(TextBytes("3\r\n2,Chart,\r\n001,1,2,3,0,red,,\r\n"))},
        {"repeats", Compress::Pack(std::vector<BYTE>(2000, 0x41))},
    };
}

SeedList TextSeeds() {
    using TextLayout::FileMode;
    // Lines as a text file holds them, written by the text file itself.
    auto written = [](const std::string& text) {
        const std::string path = fuzzfolder::Path() + "/seed.txt";
        CStdioFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.WriteString(text.c_str());
        out.Close();
        std::ifstream in(path, std::ios::binary);
        return SeedBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string western = "first line\nsecond, with \xE9t\xE9\nC:\\designs\\rose.pes\n\x1A after the end";
    const std::string japanese =
        CodePage::FromUtf8("\u523A\u7E4D\u306E\u30C7\u30B6\u30A4\u30F3\nC:\\\u8868\\\u30BD\u30FC\n",
                           CodePage::Japanese)
            .value();
    return {
        {"western", Compose({0, int(FileMode::Text)}, written(western))},
        {"japanese", Compose({1, int(FileMode::Text)}, written(japanese))},
        {"japanese-binary", Compose({1, int(FileMode::Binary)}, TextBytes(japanese))},
    };
}
