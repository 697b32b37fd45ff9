/*
 * Runs listing, reading, drawing and date formatting on real files in a temporary folder. The
 * fixture makes a new folder for each test and removes it afterwards; Write puts bytes there and
 * Item makes a heap-allocated entry that points at them. A test writes its files first, reads them
 * into items through ReadDesignFile or ReadDesignFiles, then checks the numbers or the drawn
 * picture, and releases each item with FreeDesignListItem.
 */
#include "browser/formats/DesignReading.h"
#include "browser/formats/tests/FormatsSupport.h"

#include "editor/model/io/stitchfiles/ExpFilter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace FormatsTest;

namespace {

namespace fs = std::filesystem;

class DesignReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and it
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "vault-read-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The slash at the end is needed because an item's folder and file name are joined as they
        // stand into its path.
        m_folder = CString((m_root.string() + "/").c_str());
    }
    void TearDown() override { fs::remove_all(m_root); }
    void Write(const std::string& name, const Bytes& bytes) {
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before a test reads it.
        std::ofstream(m_root / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // The caller owns the item and has to release it with FreeDesignListItem. The file need not
    // exist: a missing one is a case of its own.
    DesignListItem* Item(const char* name, const char* ext) {
        auto* item = new DesignListItem;
        item->m_strFolder = m_folder;
        item->m_strFileName = name;
        item->m_strExt = ext;
        return item;
    }
    fs::path m_root;
    CString m_folder;
};

} // namespace

// By name the order would be A, b, c in any case of letters, so the proof lies in the extensions:
// PES, DST, EXP is the type table's order. The extension is returned in capitals ("c.Exp" gives
// "EXP") while the name keeps its spelling, and notes.txt is left out.
TEST_F(DesignReadingTest, FolderListsDesignTypesInTheTablesOrder) {
    Write("b.dst", DstFile());
    Header90 h;
    Write("A.PES", PesFile("0093", h, {Block()}));
    Write("notes.txt", {'h', 'i'});
    Write("c.Exp", {1, 2});
    const std::vector<FolderDesign> found = ListFolderDesigns(m_folder);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, CString("A.PES"));
    EXPECT_EQ(found[0].ext, CString("PES"));
    EXPECT_EQ(found[1].ext, CString("DST"));
    EXPECT_EQ(found[2].ext, CString("EXP"));
    // File times count 100-nanosecond steps from 1601; the constant is the start of 1970, so a
    // file just written must lie above it.
    EXPECT_GT(found[1].lastWrite, 116444736000000000ull);
}

TEST_F(DesignReadingTest, ReadingFillsTheNumbersOrRefuses) {
    Write("square.dst", DstFile(200));
    Header90 h;
    h.texts = {"Rose", "", "", "", ""};
    Write("rose.pes", PesFile("0093", h, {Block({5, 6}), }));
    // Magic and version alone, with nothing where the machine section's offset belongs.
    Write("broken.pes", {'#', 'P', 'E', 'S', '0', '0', '9', '3'});
    Write("pen.pen", DstFile());
    DesignReadSettings settings;
    struct Case {
        const char* name;
        const char* ext;
        bool reads;
    };
    for (const Case& c : {Case{"square.dst", "DST", true}, Case{"rose.pes", "PES", true},
                          Case{"broken.pes", "PES", false}, Case{"pen.pen", "PEN", false},
                          Case{"missing.dst", "DST", false}}) {
        DesignListItem* item = Item(c.name, c.ext);
        EXPECT_EQ(ReadDesignFile(*item, settings) != FALSE, c.reads) << c.name;
        // m_bRead is set after a refused read as well: it tells that reading was tried, not that
        // it succeeded. Success shows in the return value.
        EXPECT_EQ(item->m_bRead, 1) << c.name;
        if (c.reads)
            EXPECT_NE(item->m_pSew, nullptr) << c.name;
        FreeDesignListItem(item);
    }
    DesignListItem* dst = Item("square.dst", "DST");
    ASSERT_TRUE(ReadDesignFile(*dst, settings));
    EXPECT_EQ(dst->m_nColorCount, 1);
    EXPECT_GT(dst->m_nStitchCount, 0);
    EXPECT_GE(dst->m_nWidth, 200);
    EXPECT_EQ(dst->m_pPesInfo, nullptr);
    FreeDesignListItem(dst);
    // A PES design's numbers are the sums over its blocks.
    DesignListItem* pes = Item("rose.pes", "PES");
    ASSERT_TRUE(ReadDesignFile(*pes, settings));
    ASSERT_NE(pes->m_pPesInfo, nullptr);
    EXPECT_EQ(pes->m_pPesInfo->m_strDesignText[0], CString("Rose"));
    // The rose file has one block with the two colours 5 and 6, and the list of colour IDs has to
    // agree with that count.
    EXPECT_EQ(pes->m_nColorCount, 2);
    EXPECT_EQ(GetDesignColorIDs(*pes, nullptr).size(), 2u);
    FreeDesignListItem(pes);
}

TEST_F(DesignReadingTest, ManyFilesAreReadOnTheCoresInTheirPlaces) {
    std::vector<DesignListItem*> items;
    for (int i = 0; i < 40; ++i) {
        // Every fifth file has a name ending in .bad although its item says DST. These must be
        // refused even where their bytes are a whole DST design.
        const std::string name = "d" + std::to_string(i) + (i % 5 == 4 ? ".bad" : ".dst");
        // The side grows with the index, so a design that lands in a later item's place is too
        // narrow for the width check below.
        Write(name, i % 7 == 3 ? Bytes{1, 2, 3} : DstFile(100 + i));
        items.push_back(Item(name.c_str(), "DST"));
    }
    std::vector<char> read;
    int reported = -1;
    const int count = ReadDesignFiles(items, DesignReadSettings{}, read, nullptr, [&](int done) { reported = done; });
    int expected = 0;
    for (int i = 0; i < 40; ++i) {
        // Eight indexes fail by name and six by content, with 24 in both groups, so 13 files are
        // refused and 27 are read.
        const bool good = i % 5 != 4 && i % 7 != 3;
        expected += good;
        EXPECT_EQ(read[std::size_t(i)] != 0, good) << i;
        if (good)
            EXPECT_GE(items[std::size_t(i)]->m_nWidth, 100 + i) << i;
    }
    EXPECT_EQ(count, expected);
    // Progress counts refused files too: the last report is 40, not the 27 that were read.
    EXPECT_EQ(reported, 40);
    // The flag is already set when the call starts, so nothing may be counted as read, even though
    // the same items were read a moment ago.
    std::atomic<bool> cancel{true};
    std::vector<char> none;
    EXPECT_EQ(ReadDesignFiles(items, DesignReadSettings{}, none, &cancel), 0);
    for (DesignListItem* item : items)
        FreeDesignListItem(item);
}

TEST_F(DesignReadingTest, PicturesShowStitchesBlocksOrTheNotice) {
    Write("square.dst", DstFile(300, 1));
    DesignListItem* dst = Item("square.dst", "DST");
    ASSERT_TRUE(ReadDesignFile(*dst, DesignReadSettings{}));
    const QImage picture = RenderDesignPicture(*dst, nullptr, "No stitches");
    EXPECT_EQ(picture.size(), QSize(DesignPictureSize, DesignPictureSize));
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    // The threshold asks for more dark pixels than a few stray ones, so a picture left almost
    // blank fails.
    EXPECT_GT(dark, 300);
    FreeDesignListItem(dst);

    // No stitches: the notice is drawn.
    DesignListItem empty;
    const QImage notice = RenderDesignPicture(empty, nullptr, "No stitches");
    EXPECT_NE(notice, QImage(DesignPictureSize, DesignPictureSize, QImage::Format_RGB32));
}

// A square written by each writer (sides of 10 mm, within every machine's longest stitch) is seen
// whole in its picture: each of its four sides leaves stitch pixels near its edge of the picture.
TEST_F(DesignReadingTest, EveryFormatsSquareIsDrawnWholeInItsPicture) {
    CMorvSew square;
    {
        CPoints points;
        // The fifth point repeats the first; without it the outline would lack its left side, from
        // (0, 100) back to (0, 0).
        for (const CPoint& p : {CPoint(0, 0), CPoint(100, 0), CPoint(100, 100), CPoint(0, 100), CPoint(0, 0)})
            points.Add(p);
        CSew sew;
        sew.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
        CMask mask;
        mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
        square.SetSewAndMask(sew, mask);
    }
    // Runs a writer on the shared square and returns its bytes. The archive is closed before the
    // length is taken, so that buffered output is counted, and the file goes back to its beginning
    // because writing left the position at the end.
    auto exported = [&](CStitchFilter& filter) {
        CMemFile memory;
        {
            CArchive ar(&memory, CArchive::store);
            filter.Export(ar, &square);
            ar.Close();
        }
        Bytes bytes(std::size_t(memory.GetLength()));
        memory.SeekToBegin();
        memory.Read(bytes.data(), UINT(bytes.size()));
        return bytes;
    };
    CDstFilter dst;
    CExpFilter exp;
    Write("square.dst", exported(dst));
    Write("square.exp", exported(exp));
    for (const auto& [name, ext] : std::vector<std::pair<const char*, const char*>>{{"square.dst", "DST"}, {"square.exp", "EXP"}}) {
        DesignListItem* item = Item(name, ext);
        ASSERT_TRUE(ReadDesignFile(*item, DesignReadSettings{})) << name;
        const QImage picture = RenderDesignPicture(*item, nullptr, "No stitches");
        // Counts the dark pixels in a 30-pixel strip along each edge. A corner pixel counts in two
        // strips, and the ends of the neighbouring sides reach into a strip as well, so a handful
        // of dark pixels would not prove that the strip's own side was drawn.
        int left = 0, right = 0, top = 0, bottom = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) >= 128)
                    continue;
                left += x < 30;
                right += x >= picture.width() - 30;
                top += y < 30;
                bottom += y >= picture.height() - 30;
            }
        EXPECT_GT(left, 100) << name;
        EXPECT_GT(right, 100) << name;
        EXPECT_GT(top, 100) << name;
        EXPECT_GT(bottom, 100) << name;
        FreeDesignListItem(item);
    }
}

// The time is built from Unix seconds, scaled by ten million to 100-nanosecond steps and moved by
// the distance from 1601 to 1970. The texts depend on the zone and locale, so the checks compare
// them with each other instead of with fixed strings.
TEST(DesignDates, FileTimesAreShownInTheLocalShortForm) {
    // 2024-03-05 12:34 UTC.
    const DesignFileTime time = 116444736000000000ull + 1709642040ull * 10000000ull;
    const CString withTime = FormatFileDate(time, TRUE);
    const CString dateOnly = FormatFileDate(time, FALSE);
    EXPECT_FALSE(dateOnly.IsEmpty());
    EXPECT_GT(withTime.GetLength(), dateOnly.GetLength());
    // The date must be an exact prefix of the longer text; the part after it, less one separator,
    // is then searched for seconds.
    EXPECT_EQ(withTime.Left(dateOnly.GetLength()), dateOnly);
    // No seconds: 12:34:00 in any zone shows no ":00" or ".00" after its minutes.
    const CString shown = withTime.Mid(dateOnly.GetLength() + 1);
    EXPECT_EQ(shown.Find(":00"), -1) << shown.GetString();
    EXPECT_EQ(shown.Find(".00"), -1) << shown.GetString();
    // Zero stands for no time and gives an empty text, not a date in 1601.
    EXPECT_TRUE(FormatFileDate(0, TRUE).IsEmpty());
    // Without the time wanted, the hour and minute passed in must not change the result.
    EXPECT_EQ(FormatSystemDate(2024, 3, 5, 12, 34, FALSE), FormatSystemDate(2024, 3, 5, 0, 0, FALSE));
}
