// The program-wide tables and the version texts of kanri.dat.
#include "editor/ui/frame/GlobalTables.h"
#include "shared/appinfo/VersionTexts.h"

#include "platform/ui/resources/Resources.h"
#include "platform/ui/windows/Wnd.h"
#include "stitch/lines/WaveLine.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class DeskresStrings : public ::testing::Test {
protected:
    void SetUp() override {
        m_library = LoadLibrary("deskres");
        ASSERT_NE(m_library, nullptr);
        AfxSetResourceHandle(m_library);
    }
    void TearDown() override {
        AfxSetResourceHandle(AfxGetInstanceHandle());
        FreeLibrary(m_library);
    }
    HINSTANCE m_library = nullptr;
};

TEST_F(DeskresStrings, CategoryFoldersAreNamedByTheirStringsCaseIgnored) {
    EXPECT_EQ(CategoryStringId(g_DesignImportCategories, "ANIMALS"), 2021u);
    EXPECT_EQ(CategoryDisplayName(g_DesignImportCategories, "ANIMALS"), AfxLoadString(2021));
    EXPECT_EQ(CategoryStringId(g_DesignImportCategories, "Animals2"), 0u);
    EXPECT_EQ(CategoryDisplayName(g_DesignImportCategories, "Animals2"), CString("*Animals2"));
    EXPECT_EQ(CategoryStringId(g_DesignImportCategories, "transportation"), 2043u);
    EXPECT_EQ(CategoryStringId(g_TemplateCategories, "Table Linens"), 2194u);
    // The decorations share the import categories' strings.
    EXPECT_EQ(CategoryStringId(g_DecorationCategories, "borders & banners"), 2024u);
    EXPECT_EQ(CategoryStringId(g_DecorationCategories, "Monogram Decoration"), 2037u);
    EXPECT_EQ(CategoryStringId(g_DecorationCategories, "Animals"), 0u);
    EXPECT_EQ(AfxLoadString(2024), AfxLoadString(2021 + 3));
}

TEST(GlobalTables, DrivesAndWave) {
    const CDriveRecord& first = DriveTable()[0];
    const CDriveRecord& last = DriveTable()[25];
    EXPECT_EQ(first.command, 1250);
    EXPECT_EQ(first.drive, CString("A:"));
    EXPECT_EQ(last.command, 1275);
    EXPECT_EQ(last.drive, CString("Z:"));
    EXPECT_EQ(last.kind, -1);
    EXPECT_EQ(WaveOutline[2].x, 4);
    EXPECT_EQ(WaveOutline[2].y, -10);
    EXPECT_EQ(WaveOutline[7].y, 10);
    EXPECT_EQ(WaveOutline[9].x, 20);
    EXPECT_EQ(WaveOutline[9].y, 0);
    // The registered names give numbers of their own, the same every time.
    EXPECT_NE(WM_USER_TF_TO_HD, 0u);
    EXPECT_NE(WM_USER_TF_TO_HD, WM_USER_HD_DV_IMPORTFILE);
    EXPECT_EQ(WM_USER_VELDORA_SETSIZE, RegisterWindowMessage("WM_USER_VELDORA_SETSIZE"));
    EXPECT_NE(g_cfHoopdeskObjects, 0u);
}

struct KanriCase {
    const char* name;
    std::string text;
    const char* product;
    const char* program;
};

class KanriTest : public ::testing::TestWithParam<KanriCase> {};

TEST_P(KanriTest, VersionTexts) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/kanri.dat";
    std::ofstream(path, std::ios::binary) << GetParam().text;
    CString product = "before", program = "before";
    ASSERT_TRUE(VersionTexts::Read(path.c_str(), "HD:", product, program));
    EXPECT_EQ(product, CString(GetParam().product));
    EXPECT_EQ(program, CString(GetParam().program));
}

const std::string kLong(150, 'x');

INSTANTIATE_TEST_SUITE_P(
    Files, KanriTest,
    ::testing::Values(KanriCase{"KeyFirst", "9.0.2\nHD:Hoopdesk 9.0.2\nTF:Traceforge 9.0.1\n", "9.0.2", "Hoopdesk 9.0.2"},
                      KanriCase{"KeyLast", "9.0.2\r\nTF:Traceforge 9.0.1\r\nHD:Hoopdesk 9.0.3\r\n", "9.0.2", "Hoopdesk 9.0.3"},
                      KanriCase{"SecondKeyIgnored", "9\nHD:first\nHD:second\n", "9", "first"},
                      // A line longer than a read buffer is read whole: its tail is no line of its own.
                      KanriCase{"LongLineWhole", "9\nTF:" + kLong + "HD:not a key\nHD:" + kLong + "\n", "9",
                                kLong.c_str()},
                      KanriCase{"NoKey", "9.0.2\nTF:x\n", "9.0.2", "before"},
                      KanriCase{"KeyOnTheFirstLineIsTheProduct", "HD:x\n", "HD:x", "before"}),
    [](const ::testing::TestParamInfo<KanriCase>& info) { return std::string(info.param.name); });

TEST(VersionTexts, AMissingFileLeavesTheTexts) {
    CString product = "kept", program = "kept";
    EXPECT_FALSE(VersionTexts::Read("/nonexistent/kanri.dat", "HD:", product, program));
    EXPECT_EQ(product, CString("kept"));
    EXPECT_EQ(program, CString("kept"));
}

} // namespace
