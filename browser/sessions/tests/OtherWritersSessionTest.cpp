// Files as other programs write them, the same small files the editor's session opens, listed in
// the design browser opened on their folder: each row shows the file's stitches, its colour blocks
// and the size of its needle points, as the editor's status bar does.
#include "browser/sessions/VaultSession.h"

#include "browser/formats/DesignListItem.h"
#include "browser/list/ui/DesignListView.h"

#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/tests/OtherWritersFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vaultotherwriters {

namespace fs = std::filesystem;
using namespace otherwriters;

class OtherWritersVaultSession : public ::testing::Test {
protected:
    void SetUp() override {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_pSession = std::make_unique<CVaultSession>(std::string(test->test_suite_name()) + "." + test->name());
        m_pSession->SetReporter([](const std::string& message) { ADD_FAILURE() << message; });
    }
    void TearDown() override { m_pSession.reset(); }
    CVaultSession& S() { return *m_pSession; }

    // The further formats' converters, held for the run as the program's main holds them.
    const CMachineFormatConverters m_converters;
    std::unique_ptr<CVaultSession> m_pSession;
};

// A length of the list in millimetres ("8.4").
double Millimetres(const std::string& text) {
    try {
        return std::stod(text);
    } catch (...) {
        return -1;
    }
}

TEST_F(OtherWritersVaultSession, EachFileIsListedWithTheStitchesColoursAndSizeOfItsRecords) {
    const fs::path folder = fs::path(S().DocumentsFolder()) / "Others";
    fs::create_directories(folder);
    // The browser lists the thirteen types of its list; stitch block files (PEC) are not among them.
    std::vector<File> files;
    for (File& file : Files())
        if (DesignTypeIndex(CString(fs::path(file.name).extension().string().substr(1).c_str())) >= 0)
            files.push_back(std::move(file));
    ASSERT_EQ(files.size(), 7u);
    for (const File& file : files)
        std::ofstream(folder / file.name, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
    ASSERT_TRUE(S().Start(folder.string() + "/"));
    S().Step("the list of the folder", [&] {
        const auto rows = S().Rows();
        S().Check(rows.size() == files.size(), "every file is listed");
        for (const File& file : files) {
            const std::vector<CPoint> needles = FileNeedlePoints(file.records);
            std::vector<CPoint> reached = needles;
            for (const CPoint& p : FileJumpEnds(file.records))
                reached.push_back(p);
            const CSize least = NeedleBox(needles).Size(), most = NeedleBox(reached).Size();
            bool found = false;
            for (const auto& row : rows) {
                if (row[0] != file.name)
                    continue;
                found = true;
                const std::string shown = row[2] + " stitches, " + row[3] + " colours, " + row[4] + " x " + row[5];
                const int stitches = FileShownStitches(file.records);
                S().Check(row[2] == std::to_string(stitches),
                          file.name + ": " + shown + "; the file has " + std::to_string(stitches) + " stitches");
                S().Check(row[3] == std::to_string(Blocks(file.records)),
                          file.name + ": " + shown + "; the file has " + std::to_string(Blocks(file.records)) +
                              " colour blocks");
                const double width = Millimetres(row[4]), height = Millimetres(row[5]);
                S().Check(width >= least.cx / 10.0 - 0.05 && width <= most.cx / 10.0 + 0.05 &&
                              height >= least.cy / 10.0 - 0.05 && height <= most.cy / 10.0 + 0.05,
                          file.name + ": " + shown + "; the needle points span " + std::to_string(least.cx) + " x " +
                              std::to_string(least.cy));
            }
            S().Check(found, file.name + " is not listed");
        }
    });
    S().Stop();
}

} // namespace vaultotherwriters
