// The catalogues: the information fields, the CSV list read back through an RFC 4180 reader,
// the chosen path's rules, and the HTML page and its pictures (the cards, the cut names, the
// escaping checked by a strict reader, the picture folder's name, a failure or a cancel that
// leaves nothing behind, and the folder removal that never follows a link).
#include "browser/catalogues/CsvCatalogue.h"
#include "browser/catalogues/HtmlCatalogue.h"

#include "charts/ColData.h"

#include "platform/core/strings/CodePage.h"
#include "platform/imaging/ImagingControl.h"

#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace cataloguetest {

namespace fs = std::filesystem;

// Gives each colour one two-point segment, from the origin to (100, 10 * i), so {5, 6} yields two
// segments ending at y = 0 and y = 10. The mask stays 100 by 100 however many colours there are,
// so more than eleven would run past it.
std::unique_ptr<CMorvSew> Stitches(std::vector<UINT> colours) {
    auto design = std::make_unique<CMorvSew>();
    CSew sew;
    for (size_t i = 0; i < colours.size(); ++i) {
        CPoints points;
        points.Add(CPoint(0, 0));
        points.Add(CPoint(100, int(10 * i)));
        sew.InsertAt(int(i), CSewSeg(SewSegStitch, colours[i], points, 1));
    }
    CMask mask;
    mask.SetMask(0, 0, 100, 100, 0, 0, 0, 0);
    design->SetSewAndMask(sew, mask);
    return design;
}

// An item with its stitches owned by the test.
struct Design {
    DesignListItem item;
    std::shared_ptr<CMorvSew> sew;
    std::shared_ptr<PesDesignInfo> info;
    // Without colours the item keeps the defaults of its stitch pointer, counts and sizes, which
    // is how the tests get a design that has nothing to draw. With colours, both counts are the
    // number of colours, since each colour has exactly one segment. The width is set here and
    // isn't derived from the stitches, whose mask is only 100 wide.
    Design(const char* name, std::vector<UINT> colours, int width = 1234) {
        item.m_strFileName = name;
        item.m_strFolder = "/home/x/Designs/";
        item.m_strExt = "EXP";
        if (!colours.empty()) {
            sew = Stitches(colours);
            item.m_pSew = sew;
            item.m_nColorCount = int(colours.size());
            item.m_nStitchCount = int(colours.size());
            item.m_nWidth = width;
            item.m_nHeight = 500;
        }
    }
};

CatalogueTexts Texts() {
    CatalogueTexts t;
    t.fileName = "Name", t.width = "Width", t.height = "Height", t.stitches = "Stitches", t.colours = "Colours";
    t.folder = "Folder";
    t.designTexts = {"T1", "T2", "T3", "T4", "T5"};
    t.colourNames = "Colour", t.colourDescriptions = "Thread", t.inchUnit = "in";
    return t;
}

std::vector<std::vector<std::string>> ParseCsv(const std::string& text) {
    // Starts with one empty row, and each CR LF opens another, so a well-formed file ends with a
    // spare empty row that is dropped before returning.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // The doubled quote has to be tested before the single one. Otherwise "a""b" would
            // close and reopen the cell and read as ab, losing the quote without any failure being
            // reported.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = false;
            else
                cell += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            // A cell is stored at the comma or line end that follows it, not at its closing quote,
            // so an empty cell "" still counts as a column.
            rows.back().push_back(cell), cell.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            // Only a CR LF outside quotes ends a row; inside quotes both characters have already
            // been taken as part of the cell. The extra step over the LF keeps it from being
            // reported as stray text.
            rows.back().push_back(cell), cell.clear(), ++i;
            rows.emplace_back();
        } else {
            // The catalogue must quote every cell, numbers and empty ones included, so a bare
            // character here is a failure, as is a CR or LF on its own. Reading goes on so that
            // the later checks still run.
            ADD_FAILURE() << "text outside quotes at " << i;
        }
    }
    // Without a final CR LF the last cell would still be waiting in the buffer, and the row
    // removed below would be a real one.
    EXPECT_TRUE(rows.back().empty() && cell.empty()) << "the file ends with CR LF";
    rows.pop_back();
    return rows;
}

// Binary mode keeps the CR LF pairs as they were written. A file that can't be opened reads as an
// empty string, so a missing page fails the comparisons and searches made on it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

CColData& Colours() {
    static CColData colours;
    // The initialiser of this static runs on the first call only, so the tests that ask for the
    // colour table share one loaded copy. The table is declared before it because the lambda fills
    // it.
    static bool loaded = [] {
        int error = 0;
        // The chart folder is found beside the test program, through the running executable's own
        // path, so the working directory doesn't matter.
        const bool ok = colours.InitColorDB(CString((fs::read_symlink("/proc/self/exe").parent_path() / "color").c_str()), error) != 0;
        colours.SetDefaultColorNames();
        return ok;
    }();
    (void)loaded;
    return colours;
}

TEST(DesignFields, LengthsFoldersAndThreads) {
    // Lengths are whole tenths of a millimetre: 1234 is 123.4 mm, and 123.4 / 25.4 gives 4.86
    // inches to two decimals. A length of -1 is formatted like any other number, as -0.1.
    EXPECT_EQ(FormatDesignLength(1234, TRUE), "123.4");
    EXPECT_EQ(FormatDesignLength(1234, FALSE), "4.86");
    EXPECT_EQ(FormatDesignLength(-1, TRUE), "-0.1");
    // The closing slash is dropped except for the root, which would otherwise become an empty
    // text.
    EXPECT_EQ(CatalogueFolderText("/"), "/");
    EXPECT_EQ(CatalogueFolderText("/home/x/Designs/"), "/home/x/Designs");
    Design design("a.exp", {5, 100, 103});
    DesignFieldContext context;
    context.colData = &Colours();
    const std::vector<ThreadField> threads = ThreadFields(design.item, context);
    ASSERT_EQ(threads.size(), 3u);
    CString code, chart, name;
    // The expected name, chart and code come from the same table the fields are made from, so the
    // test checks how they are put together and not the contents of the chart.
    Colours().GetData(5, &code, &chart, nullptr, &name, nullptr);
    EXPECT_EQ(threads[0].name, name);
    EXPECT_EQ(threads[0].description, chart + " #" + code);
    // Colours 100 and 103 have no chart and code in their description; it repeats the name, which
    // must not be empty.
    for (size_t i : {size_t(1), size_t(2)}) {
        EXPECT_EQ(threads[i].description, threads[i].name);
        EXPECT_FALSE(threads[i].name.IsEmpty());
    }
    Design none("b.exp", {});
    EXPECT_TRUE(ThreadFields(none.item, context).empty());
    for (const CString& text : DesignTexts(none.item))
        EXPECT_TRUE(text.IsEmpty());
}

TEST(CsvCatalogue, CellsLinesAndValues) {
    // The name holds a quote, a comma and a line break, the three things that would break a cell
    // or a row if they weren't quoted.
    Design square("say \"hi\", then\r\nbye.exp", {5, 6});
    Design empty("nothing.dst", {});
    empty.item.m_strExt = "DST";
    Design pen("picture.pen", {});
    pen.item.m_strExt = "PEN";
    Design texts("rose.pes", {5});
    texts.info = std::make_shared<PesDesignInfo>();
    texts.info->m_bHasDesignTexts = 1;
    texts.info->m_strDesignText = {"Rose", "", "x,y", "", "\"q\""};
    texts.item.m_pPesInfo = texts.info;
    DesignFieldContext context;
    const std::string file =
        BuildCsvCatalogue({&square.item, &empty.item, &pen.item, &texts.item}, Texts(), context);
    // The first byte must be the opening quote of the first heading.
    EXPECT_EQ(file.substr(0, 3), "\"Na") << "no byte-order mark";
    const auto rows = ParseCsv(file);
    ASSERT_EQ(rows.size(), 5u);
    // Eleven fixed columns come first: name, width, height, stitches, colours, folder and five
    // design texts. Then come as many name columns as the largest colour count in the list, and as
    // many description columns. The largest here is 2, so every row, heading included, has 11 + 2
    // * 2 = 15 cells.
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 11u + 2u * 2u);
    // Each heading stands over the first column of its group only: the names take columns 11 and
    // 12, the descriptions 13 and 14.
    EXPECT_EQ(rows[0][11], "Colour");
    EXPECT_EQ(rows[0][12], "");
    EXPECT_EQ(rows[0][13], "Thread");
    EXPECT_EQ(rows[1][0], "say \"hi\", then\r\nbye.exp");
    EXPECT_EQ(rows[1][1], "123.4");
    EXPECT_EQ(rows[1][5], "/home/x/Designs");
    // A DST design without stitches shows dashes for its numbers, while its colour cells stay
    // empty.
    EXPECT_EQ(rows[2][1], "---");
    EXPECT_EQ(rows[2][4], "---");
    EXPECT_EQ(rows[2][11], "");
    // A PEN design's numbers as they stand: -0.1 mm and -1.
    EXPECT_EQ(rows[3][1], "-0.1");
    EXPECT_EQ(rows[3][3], "-1");
    EXPECT_EQ(rows[4][6], "Rose");
    EXPECT_EQ(rows[4][8], "x,y");
    EXPECT_EQ(rows[4][10], "\"q\"");
    // This design has one colour where the list makes room for two, so its second name cell is
    // filled with an empty text to keep the columns in line.
    EXPECT_EQ(rows[4][12], "");
}

TEST(CsvCatalogue, AtLeastOneColourColumn) {
    Design a("a.dst", {});
    // No design in the list has a colour, yet one name and one description column remain: 11 + 2 =
    // 13 cells, the last at index 12.
    const auto rows = ParseCsv(BuildCsvCatalogue({&a.item}, Texts(), {}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].size(), 13u);
    EXPECT_EQ(rows[1][12], "");
}

TEST(CatalogueNames, ExtensionsAndLengths) {
    struct Case {
        CatalogueKind kind;
        std::string in;
        bool ok;
        std::string out;
    };
    const std::string folder = "/home/x/";
    // The limit is 259 characters, extension included. For CSV, 255 + 4 = 259 passes and 256 + 4 =
    // 260 fails; for HTML, whose extension is one longer, 254 + 5 passes and 255 + 5 fails. An
    // extension in capitals is rewritten in small letters, not added a second time.
    for (const Case& c : {Case{CatalogueKind::Csv, folder + "list.CSV", true, folder + "list.csv"},
                          Case{CatalogueKind::Csv, folder + "list", true, folder + "list.csv"},
                          Case{CatalogueKind::Csv, std::string(258, 'a'), false, std::string(258, 'a')},
                          Case{CatalogueKind::Csv, std::string(255, 'a'), true, std::string(255, 'a') + ".csv"},
                          Case{CatalogueKind::Csv, std::string(256, 'a') + ".csv", false, ""},
                          Case{CatalogueKind::Html, folder + "page.HTML", true, folder + "page.html"},
                          Case{CatalogueKind::Html, std::string(254, 'a'), true, std::string(254, 'a') + ".html"},
                          Case{CatalogueKind::Html, std::string(255, 'a'), false, std::string(255, 'a')}}) {
        // The check completes the path in place, so each case works on its own copy. The text is
        // compared only for accepted names.
        CString path = c.in.c_str();
        EXPECT_EQ(bool(CheckCatalogueFileName(c.kind, path)), c.ok) << c.in.size();
        if (c.ok)
            EXPECT_EQ(std::string(path.GetString()), c.out);
    }
}

TEST(HtmlCatalogue, NamesCharsetsAndSizes) {
    EXPECT_EQ(HtmlCardsPerRow(0), 1);
    // Fewer cards to a row leave room for larger pictures: layouts 0, 1 and 2 give 200, 150 and
    // 100 pixels.
    EXPECT_EQ(HtmlPictureSize(HtmlCardsPerRow(0)), 200);
    EXPECT_EQ(HtmlPictureSize(HtmlCardsPerRow(1)), 150);
    EXPECT_EQ(HtmlPictureSize(HtmlCardsPerRow(2)), 100);
    EXPECT_STREQ(HtmlCharset("1041"), "Shift_JIS");
    EXPECT_STREQ(HtmlCharset("1049"), "windows-1251");
    EXPECT_STREQ(HtmlCharset("2052"), "gb2312");
    EXPECT_STREQ(HtmlCharset("1033"), "iso-8859-1");
    EXPECT_STREQ(HtmlCharset(""), "iso-8859-1");
    const CString forty = "0123456789012345678901234567890123456789";
    // A long name keeps its start and its last three characters around three dots. With one card
    // to a row the limit is 36: 30 + 3 + 3. Two cards allow 26 (20 + 3 + 3) and three allow 18 (12
    // + 3 + 3), so the names of 27 and 19 below are each one too long.
    EXPECT_EQ(HtmlShownName(forty, 1, CodePage::Western), CString("012345678901234567890123456789...789"));
    const CString thirtySix = forty.Left(36);
    EXPECT_EQ(HtmlShownName(thirtySix, 1, CodePage::Western), thirtySix);
    EXPECT_EQ(HtmlShownName(forty.Left(27), 2, CodePage::Western), forty.Left(20) + "..." + forty.Mid(24, 3));
    EXPECT_EQ(HtmlShownName(forty.Left(19), 3, CodePage::Western), forty.Left(12) + "..." + forty.Mid(16, 3));
    // Two-byte characters of code page 932 (0x82 0xA0) are never cut.
    CString japanese = "a";
    for (int i = 0; i < 20; ++i)
        japanese += "\x82\xa0";
    // The name is 41 bytes: one letter and twenty pairs. A cut after 30 bytes would split the pair
    // at 29 and 30, so the start stops at 29. The last three bytes would begin with the second
    // half of a pair, so only the final pair is kept.
    const CString shown = HtmlShownName(japanese, 1, CodePage::Japanese);
    EXPECT_EQ(shown.Left(29), japanese.Left(29));
    EXPECT_EQ(shown.Mid(29, 3), "...");
    EXPECT_EQ(shown.Mid(32), "\x82\xa0");
    EXPECT_EQ(HtmlEscape("<b>&\"'"), "&lt;b&gt;&amp;&quot;&#39;");
    // The reference is relative, so just the last folder name is kept. A raw # would start a
    // fragment and a space would end an unquoted address, so both are percent-encoded.
    EXPECT_EQ(HtmlPictureReference("/x/my catalog#1", 7), "my%20catalog%231/7.jpg");
}

// A strict reader of the page: every tag known and balanced where it must be, every attribute
// value quoted or a plain word, every '&' an entity.
bool StrictHtml(const std::string& page, std::string& why) {
    static const std::set<std::string> known{"!DOCTYPE", "HTML", "HEAD", "META", "TITLE", "BODY", "CENTER",
                                             "H3",       "TABLE", "TR",  "TD",   "IMG",   "BR"};
    // These tags have no closing partner, so they are never put on the stack of open tags.
    static const std::set<std::string> empty{"!DOCTYPE", "META", "IMG", "BR"};
    std::vector<std::string> open;
    for (size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '&') {
            // The search starts at the ampersand and is anchored there, so an entity further on
            // can't excuse a bare one here.
            if (!std::regex_search(page.begin() + long(i), page.end(), std::regex("^&(amp|lt|gt|quot|#39);"))) {
                why = "a bare & at " + std::to_string(i);
                return false;
            }
        } else if (page[i] == '>') {
            why = "a bare > at " + std::to_string(i);
            return false;
        } else if (page[i] == '<') {
            const size_t end = page.find('>', i);
            if (end == std::string::npos) {
                why = "an unclosed tag";
                return false;
            }
            std::string tag = page.substr(i + 1, end - i - 1);
            if (tag.find('<') != std::string::npos) {
                why = "a < inside a tag: " + tag;
                return false;
            }
            // The tag was cut at the first >, so a > inside a quoted value leaves an odd number of
            // quotes and is caught here as well.
            if (std::count(tag.begin(), tag.end(), '"') % 2) {
                why = "an unbalanced quote: " + tag;
                return false;
            }
            const bool closing = tag[0] == '/';
            // The flag doubles as an offset of 0 or 1 to skip the slash: /TD and TD Width="150"
            // both give TD.
            std::string name = tag.substr(closing, tag.find_first_of(" \t", closing) - closing);
            for (char& c : name)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            if (!known.count(name)) {
                why = "an unknown tag " + name;
                return false;
            }
            if (closing) {
                // A closing tag must match the innermost open one, so <TABLE><TR></TABLE> fails at
                // </TABLE>.
                if (open.empty() || open.back() != name) {
                    why = "a misplaced </" + name + ">";
                    return false;
                }
                open.pop_back();
            } else if (!empty.count(name)) {
                open.push_back(name);
            }
            // Moves to the tag's own >, which the loop then steps over; otherwise it would be
            // reported as bare.
            i = end;
        }
    }
    // Only the cells and rows HTML 3.2 lets end by themselves may stay open.
    for (const std::string& name : open)
        if (name != "TR" && name != "TD") {
            why = "an unclosed <" + name + ">";
            return false;
        }
    return true;
}

class HtmlJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "catalogue-XXXXXX").string();
        // mkdtemp writes the unique name into the pattern itself, so the folder is taken from it
        // only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        for (int i = 0; i < 8; ++i) {
            CString name;
            name.Format("design%d.exp", i);
            m_designs.push_back(std::make_unique<Design>(name.GetString(), std::vector<UINT>{5, 6}));
        }
        m_job.pagePath = (m_folder / "catalog.html").c_str();
        m_job.texts = Texts();
        m_job.noStitchesText = "No stitches";
        m_job.workers = 3;
    }
    void TearDown() override {
        // The error code overload doesn't throw, so a failed clean-up can't end the test run.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    void Rows(std::vector<int> indices) {
        // Each row points at the fixture's own item, so a change made to a design after this call
        // still reaches the job. The index is kept because it names the picture file.
        for (int index : indices)
            m_job.rows.push_back({index, &m_designs[size_t(index)]->item});
    }
    fs::path m_folder;
    std::vector<std::unique_ptr<Design>> m_designs;
    HtmlCatalogueJob m_job;
};

TEST_F(HtmlJobTest, RowsPicturesAndAStrictPage) {
    m_designs[2]->item.m_strFileName = "<b>&\"";
    Rows({0, 1, 2, 3, 4});
    m_job.title = "Spring & <summer>";
    std::vector<int> progress;
    const HtmlOutcome outcome = WriteHtmlCatalogue(m_job, nullptr, [&](int done) { progress.push_back(done); });
    ASSERT_EQ(outcome.result, HtmlResult::Written);
    const std::string page = ReadText(m_folder / "catalog.html");
    std::string why;
    EXPECT_TRUE(StrictHtml(page, why)) << why;
    EXPECT_NE(page.find("charset=iso-8859-1"), std::string::npos);
    EXPECT_NE(page.find("<TITLE>Spring &amp; &lt;summer&gt;</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("&lt;b&gt;&amp;&quot;"), std::string::npos);
    // Five cards at two to a row: three rows, the first opening the table.
    EXPECT_EQ(std::count(page.begin(), page.end(), '\n'), std::count(page.begin(), page.end(), '\r'));
    const std::regex rowStart("\r\n\t<TR>\r\n|\r\n\t<TABLE Border=0><TR>\r\n");
    // Both forms of row start are counted together, because the first row shares its line with the
    // table tag.
    EXPECT_EQ(std::distance(std::sregex_iterator(page.begin(), page.end(), rowStart), std::sregex_iterator()), 3);
    EXPECT_NE(page.find("\t\t\t\t<TD Width=\"150\">\r\n"), std::string::npos);
    EXPECT_NE(page.find("\t\t\t\t123.4 mm<BR>\r\n"), std::string::npos);
    for (int i = 0; i < 5; ++i) {
        // A missing or unreadable picture loads as an empty image, so the size check also proves
        // the file is there.
        const QImage picture(QString::fromStdString((m_folder / "catalog" / (std::to_string(i) + ".jpg")).string()));
        EXPECT_EQ(picture.size(), QSize(150, 150)) << i;
    }
    EXPECT_EQ(progress.back(), 5);
}

TEST_F(HtmlJobTest, SelectedRowsNameTheirPicturesAndFoldersAreNotReused) {
    Rows({2, 7});
    // A design with no stitches and numbers of -1 must still get a card, with dashes, and a
    // picture file.
    m_designs[7]->item.m_pSew = nullptr;
    m_designs[7]->item.m_nWidth = m_designs[7]->item.m_nStitchCount = -1;
    m_job.layout = 0;
    // The folder name is taken before the first run, so that run uses catalog_0, and the second
    // run, finding both taken, uses catalog_1.
    fs::create_directory(m_folder / "catalog");
    ASSERT_EQ(WriteHtmlCatalogue(m_job).result, HtmlResult::Written);
    EXPECT_TRUE(fs::exists(m_folder / "catalog_0" / "2.jpg"));
    EXPECT_TRUE(fs::exists(m_folder / "catalog_0" / "7.jpg"));
    const std::string page = ReadText(m_folder / "catalog.html");
    EXPECT_NE(page.find("Src=\"catalog_0/7.jpg\""), std::string::npos);
    EXPECT_NE(page.find("\t\t\t\t---<BR>\r\n"), std::string::npos);
    EXPECT_NE(page.find("<TD Width=\"200\">"), std::string::npos);
    ASSERT_EQ(WriteHtmlCatalogue(m_job).result, HtmlResult::Written);
    EXPECT_TRUE(fs::exists(m_folder / "catalog_1" / "2.jpg"));
}

TEST_F(HtmlJobTest, AFailedPictureOrACancelLeavesTheOldPage) {
    Rows({0, 1, 2, 3, 4, 5});
    std::ofstream(m_folder / "catalog.html") << "old page";
    std::atomic<int> saved{0};
    m_job.savePicture = [&saved](const QImage& picture, const CString& path) {
        // The third picture fails after two have been saved, so there is a partly filled folder to
        // be removed.
        return ++saved == 3 ? int(CImagingControl::kFileError) : SaveHtmlPicture(picture, path);
    };
    m_job.workers = 1;
    const HtmlOutcome failed = WriteHtmlCatalogue(m_job);
    EXPECT_EQ(failed.result, HtmlResult::Failed);
    EXPECT_EQ(ReadText(m_folder / "catalog.html"), "old page");
    EXPECT_FALSE(fs::exists(m_folder / "catalog"));
    std::atomic<bool> cancel{false};
    m_job.savePicture = SaveHtmlPicture;
    const HtmlOutcome cancelled = WriteHtmlCatalogue(m_job, &cancel, [&](int done) {
        // The cancel comes from the progress call once two of the six pictures are done, so it
        // arrives with work both finished and still to do.
        if (done >= 2)
            cancel = true;
    });
    EXPECT_EQ(cancelled.result, HtmlResult::Cancelled);
    EXPECT_EQ(ReadText(m_folder / "catalog.html"), "old page");
    EXPECT_FALSE(fs::exists(m_folder / "catalog"));
    // Also catches temporary files: the old page must be the only entry in the folder.
    for (const auto& entry : fs::directory_iterator(m_folder))
        EXPECT_EQ(entry.path().filename(), "catalog.html") << "left behind";
}

// A page saved through a symbolic link goes to the link's target, and its pictures beside it
// there, where its relative references lead; the link stays a link.
TEST_F(HtmlJobTest, APageSavedThroughALinkHasItsPicturesBesideItsTarget) {
    Rows({0, 3});
    fs::create_directories(m_folder / "site" / "pages");
    fs::create_directories(m_folder / "work");
    // A relative link target is resolved from the folder of the link, here work, and not from the
    // working directory.
    fs::create_symlink("../site/pages/spring.html", m_folder / "work" / "catalog.html");
    m_job.pagePath = (m_folder / "work" / "catalog.html").c_str();
    const HtmlOutcome outcome = WriteHtmlCatalogue(m_job);
    ASSERT_EQ(outcome.result, HtmlResult::Written);
    EXPECT_TRUE(fs::is_symlink(m_folder / "work" / "catalog.html"));
    const std::string page = ReadText(m_folder / "site" / "pages" / "spring.html");
    ASSERT_NE(page.find("Src=\"catalog/3.jpg\""), std::string::npos);
    for (const char* picture : {"0.jpg", "3.jpg"})
        EXPECT_TRUE(fs::is_regular_file(m_folder / "site" / "pages" / "catalog" / picture)) << picture;
    EXPECT_FALSE(fs::exists(m_folder / "work" / "catalog"));
    // Compares the folders themselves and not their spelling, so a path that goes through ".."
    // still matches.
    EXPECT_TRUE(fs::equivalent(outcome.pictureFolder.GetString(), m_folder / "site" / "pages" / "catalog"));
}

TEST_F(HtmlJobTest, APageThatCannotBeWritten) {
    Rows({0});
    m_job.pagePath = (m_folder / "missing" / "catalog.html").c_str();
    const HtmlOutcome outcome = WriteHtmlCatalogue(m_job);
    EXPECT_EQ(outcome.result, HtmlResult::PageNotOpened);
    EXPECT_NE(outcome.error, 0);
    // The writer must report the failure without creating the missing parent folder.
    EXPECT_FALSE(fs::exists(m_folder / "missing"));
}

TEST_F(HtmlJobTest, DeleteFolderTreeNeverFollowsALink) {
    const fs::path outside = m_folder / "outside";
    fs::create_directories(outside / "inner");
    std::ofstream(outside / "keep.txt") << "keep";
    const fs::path tree = m_folder / "tree";
    fs::create_directories(tree / "sub");
    std::ofstream(tree / "sub" / "a.jpg") << "a";
    // The tree holds a link to a folder and, one level down, a link to a file. Following either
    // would damage what lies outside.
    fs::create_directory_symlink(outside, tree / "link");
    fs::create_symlink(outside / "keep.txt", tree / "sub" / "file-link");
    EXPECT_TRUE(DeleteFolderTree(CString(tree.c_str()) + "/"));
    EXPECT_FALSE(fs::exists(tree));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "inner"));
    // A link given as the folder goes itself.
    fs::create_directory_symlink(outside, m_folder / "alias");
    EXPECT_TRUE(DeleteFolderTree(CString((m_folder / "alias").c_str())));
    // Asks about the link itself; a plain exists would look at its target instead.
    EXPECT_FALSE(fs::exists(fs::symlink_status(m_folder / "alias")));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    // A folder that isn't there counts as a failure, not as already removed.
    EXPECT_FALSE(DeleteFolderTree(CString((m_folder / "none").c_str())));
}

} // namespace cataloguetest
