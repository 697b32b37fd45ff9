// The export command: the name and format the dialog answered, the formats the program writes,
// the converter formats through a converter the test registers, and failures that leave an
// earlier file as it was.
#include "DocImportSupport.h"

#include "FailingCalls.h"

#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"

#include "platform/core/base/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>

namespace {

using docimport::Bytes;
using docimport::FakeConverterLog;
using docimport::ImportFixture;

class DocExport : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        docimport::g_importConverterLog = &log;
    }
    void TearDown() override {
        docimport::g_importConverterLog = nullptr;
        ImportFixture::TearDown();
    }
    // The dialog answers the path and filter index.
    void Export(const std::string& path, int filterIndex) {
        Host().m_strExportAnswer = CString(path.c_str());
        Host().m_nExportFilterAnswer = filterIndex;
        doc->OnFileExport();
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(folder.Path(name)); }
    // A stitch-data object of n needle points along a row from x, in the colour.
    CEmbOne* Row(int x0, int x1, UINT color, int step = 20) {
        const CMorvSew design = docimport::BoxedDesign(docimport::RowStitches(color, x0, x1, 0, step));
        auto* one = new CEmbOne(Services(), design.m_Sew, design.m_Mask, 1);
        return Add(one);
    }

    FakeConverterLog log;
};

TEST_F(DocExport, TheChosenFormatsExtensionReplacesAListedOneAndFollowsAnyOther) {
    Row(0, 200, 20);
    struct Case {
        std::string typed;
        int filter;
        std::string written;
    };
    for (const Case& c : {Case{"rose.dst", 2, "rose.EXP"}, Case{"notes.txt", 1, "notes.txt.DST"},
                          Case{"plain", 3, "plain.PCS"}, Case{"ROSE.Pcs", 1, "ROSE.DST"}}) {
        SCOPED_TRACE(c.typed);
        ForgetMessages();
        Export(Path(c.typed), c.filter);
        EXPECT_TRUE(Exists(c.written));
        EXPECT_EQ(Reports(), 0u);
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(Host().m_Profile[CWindowlessDocServices::Key("Hoopdesk", "ExportFilter")],
                  std::to_string(c.filter));
        EXPECT_EQ(Host().m_Profile[CWindowlessDocServices::Key("Hoopdesk", "ExportDirectory")],
                  folder.Dir().string());
    }
    EXPECT_FALSE(Exists("rose.dst"));
    // Written in the chosen format: EXP records carry no DST header.
    const Bytes exp = nativefile::ReadAll(Path("rose.EXP"));
    const Bytes dst = nativefile::ReadAll(Path("notes.txt.DST"));
    EXPECT_LT(exp.size(), 512u);
    EXPECT_GT(dst.size(), 512u);
    // The dialog opened in the folder of the last export with its filter.
    ASSERT_FALSE(Host().m_ExportPrompts.empty());
    EXPECT_EQ(Host().m_ExportPrompts.back().folder, folder.Dir().string());
    EXPECT_EQ(Host().m_ExportPrompts.back().filterIndex, 3);
}

TEST_F(DocExport, TooLongNamesAreRefusedWith8849BeforeAnythingIsWritten) {
    Row(0, 200, 20);
    struct Case {
        int length;
        const char* ending;
        bool refused;
    };
    for (const Case& c : {Case{258, ".DST", false}, Case{259, ".dst", false}, Case{260, ".DST", true},
                          Case{255, "", false}, Case{256, "", true}}) {
        SCOPED_TRACE(c.length);
        ForgetMessages();
        std::string path = "/nonexistent-export-folder/";
        path += std::string(size_t(c.length) - path.size() - std::strlen(c.ending), 'a') + c.ending;
        ASSERT_EQ(int(path.size()), c.length);
        Export(path, 1);
        const auto messages = Messages();
        EXPECT_EQ(std::count(messages.begin(), messages.end(), 8849u), c.refused ? 1 : 0);
        // A name that passes goes to the file, which its missing folder refuses.
        EXPECT_EQ(Reports() + std::count(messages.begin(), messages.end(), 761u), c.refused ? 0u : 1u);
    }
}

TEST_F(DocExport, AFailedWriteLeavesTheEarlierFileUntouched) {
    const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    for (const auto& [typed, filter, written] :
         {std::tuple<std::string, int, std::string>{"rose.dst", 1, "rose.DST"},
          {"rose.hus", 4, "rose.HUS"},
          {"new.hus", 4, ""}}) {
        SCOPED_TRACE(typed);
        std::filesystem::remove_all(folder.Dir());
        std::filesystem::create_directories(folder.Dir());
        ForgetMessages();
        if (!written.empty())
            nativefile::WriteAll(Path(written), earlier);
        // An empty design: the filter has nothing to write and answers FALSE.
        Export(Path(typed), filter);
        ASSERT_EQ(Reports(), 1u);
        EXPECT_TRUE(Host().m_Reports[0].saving);
        EXPECT_EQ(Host().m_Reports[0].defaultPromptId, AFX_IDP_FAILED_TO_SAVE_DOC);
        // A file that was not there is not read-only.
        EXPECT_TRUE(Messages().empty());
        if (!written.empty()) {
            EXPECT_EQ(nativefile::ReadAll(Path(written)), earlier);
            EXPECT_EQ(folder.Names(), std::vector<std::string>{written});
        } else {
            EXPECT_TRUE(folder.Names().empty());
        }
        EXPECT_EQ(Host().m_nWaitDepth, 0);
    }
}

// A full disk, a hardware error or a folder we may not write while an export is written: the
// report names that cause in every format, the converters' too, and the earlier file stays.
TEST_F(DocExport, AFailedWriteIsReportedWithItsCauseInEveryFormat) {
    const CMachineFormatConverters converters;
    // Long enough for the archive to write while the filter runs.
    for (int row = 0; row < 12; ++row)
        Row(0, 600, 20 + UINT(row % 2), 2);
    const struct Case {
        const char* typed;
        int filter;
        const char* written;
        int error;
        int cause;
    } cases[] = {
        {"rose", 1, "rose.DST", ENOSPC, CFileException::diskFull},
        {"rose", 2, "rose.EXP", EIO, CFileException::hardIO},
        {"rose", 3, "rose.PCS", ENOSPC, CFileException::diskFull},
        {"rose", 4, "rose.HUS", ENOSPC, CFileException::diskFull},
        {"rose", 7, "rose.JEF", ENOSPC, CFileException::diskFull},
        {"rose", 10, "rose.XXX", EACCES, CFileException::accessDenied},
    };
    const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        nativefile::WriteAll(Path(c.written), earlier);
        ForgetMessages();
        {
            FailingCalls calls;
            calls.Fail(FailingCalls::Write, 1, c.error, c.written);
            Export(Path(c.typed), c.filter);
        }
        EXPECT_TRUE(Messages().empty());
        ASSERT_EQ(Reports(), 1u);
        EXPECT_TRUE(Host().m_Reports[0].saving);
        EXPECT_EQ(Host().m_Reports[0].fileCause, c.cause);
        EXPECT_EQ(nativefile::ReadAll(Path(c.written)), earlier);
        EXPECT_EQ(Host().m_nWaitDepth, 0);
        // The same export without the fault replaces the earlier file.
        ForgetMessages();
        Export(Path(c.typed), c.filter);
        EXPECT_EQ(Reports(), 0u);
        EXPECT_NE(nativefile::ReadAll(Path(c.written)), earlier);
    }
    EXPECT_EQ(folder.Names().size(), std::size(cases)) << "a temporary was left behind";
}

TEST_F(DocExport, HusIsWrittenThroughItsOwnFilter) {
    Row(0, 200, 20);
    Export(Path("rose"), 4);
    EXPECT_TRUE(Exists("rose.HUS"));
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(DocExport, AConverterFormatWithoutAConverterIsUnsupported) {
    Row(0, 200, 20);
    Export(Path("rose.sew"), 8);
    EXPECT_EQ(Messages(), std::vector<UINT>{9132});
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(DocExport, TheConverterGetsTheDesignItsColoursAndItsHoop) {
    CDesignConverterRegistration sew("SEW", docimport::MakeFakeImportConverter);
    CDesignConverterRegistration xxx("XXX", docimport::MakeFakeImportConverter);
    ASSERT_TRUE(sew.IsRegistered() && xxx.IsRegistered());

    // Wider than the largest hoop of the format: refused before anything is written, with the
    // sizes named.
    Row(0, 1300, 20);
    Export(Path("wide"), 8);
    EXPECT_EQ(Messages(), std::vector<UINT>{9134});
    ASSERT_EQ(Host().m_Messages.size(), 1u);
    EXPECT_EQ(Host().m_Messages[0].text, CString("The design is 130.0 x 1.0 mm: the largest hoop of SEW files is 122 x 88 mm."));
    EXPECT_TRUE(log.exports.empty());

    // Many stitches are only a warning.
    EmptyDesign();
    ForgetMessages();
    Row(0, 32000, 20, 1);
    Export(Path("many"), 10);
    EXPECT_EQ(Messages(), std::vector<UINT>{9131});
    ASSERT_EQ(log.exports.size(), 1u);
    EXPECT_EQ(log.exports[0], Path("many.XXX"));

    // The fixed colours by their own values.
    EmptyDesign();
    ForgetMessages();
    log = FakeConverterLog();
    for (UINT id = 96; id <= 103; ++id)
        Row(int(id - 96) * 40, int(id - 96) * 40 + 30, id, 10);
    Export(Path("colours"), 8);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(log.colorCount, 8);
    EXPECT_EQ(log.colorTexts,
              (std::vector<std::string>{"1,0,255,255", "2,128,0,128", "3,0,255,0", "4,255,128,0",
                                        "5,255,200,100", "6,255,200,150", "7,255,200,200", "8,220,220,220"}));
    ASSERT_EQ(log.hoops.size(), 1u);
    EXPECT_EQ(log.hoops[0], (std::pair<int, int>{50, 50}));
    EXPECT_EQ(log.exports, std::vector<std::string>{Path("colours.SEW")});
}

TEST_F(DocExport, ACancelledDialogExportsNothing) {
    Row(0, 200, 20);
    Host().m_strExportAnswer.Empty();
    doc->OnFileExport();
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Host().m_SimulationStops.size(), 1u);
    EXPECT_TRUE(Host().m_SimulationStops[0]);
}

} // namespace

namespace {

// A design with nothing to sew, or one larger than the PCS field: the refusal names its cause
// and nothing is written.
TEST_F(DocExport, RefusalsOfPcsAndTheConvertersNameTheirCause) {
    CDesignConverterRegistration sew("SEW", docimport::MakeFakeImportConverter);
    Export(Path("empty"), 8);
    EXPECT_EQ(Messages(), std::vector<UINT>{9135});
    Export(Path("empty"), 3);
    EXPECT_EQ(Messages(), (std::vector<UINT>{9135, 9135}));
    ForgetMessages();
    Row(0, 1250, Thread(1));
    Export(Path("wide"), 3);
    ASSERT_EQ(Messages(), std::vector<UINT>{9136});
    EXPECT_EQ(Host().m_Messages[0].text, CString("The design is 125.0 x 1.0 mm: PCS files hold at most 120.0 x 115.0 mm."));
    EXPECT_TRUE(folder.Names().empty());
    EXPECT_TRUE(log.exports.empty());
}

} // namespace
