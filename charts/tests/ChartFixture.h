// A colour folder of the test's own: the installed system chart copied in (or chart texts the
// test writes), loaded into a database with our English colour names.
#pragma once

#include "charts/ColData.h"
#include "platform/compress/Compress.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

class ChartFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("charts-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Path(const char* name) const { return (m_dir / name).string(); }
    CString Folder() const { return CString(m_dir.string().c_str()); }

    void InstallSystemChart() const {
        std::filesystem::copy_file(std::filesystem::path(SHAREDBASE_COLOR_DIR) / "chart1.qch", m_dir / "chart1.qch");
    }
    // Writes a chart file holding text in its compressed form.
    void WriteChart(const char* name, const std::string& text) const {
        const auto packed = Compress::Pack(std::span(reinterpret_cast<const BYTE*>(text.data()), text.size()));
        std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(packed.data()),
                                                          std::streamsize(packed.size()));
    }
    std::string ReadBytes(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The expanded text of a chart file, empty when it is not a container.
    std::string ReadChart(const char* name) const {
        const std::string bytes = ReadBytes(name);
        const auto text = Compress::Unpack(std::span(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()));
        return text ? std::string(text->begin(), text->end()) : std::string();
    }
    size_t FileCount() const {
        return size_t(std::distance(std::filesystem::directory_iterator(m_dir), std::filesystem::directory_iterator()));
    }
    // Loads the folder into db; the result of InitColorDB, with error set to -1 when it is not written.
    int Load(CColData& db, int& error) const {
        error = -1;
        const int result = db.InitColorDB(Folder(), error);
        db.SetDefaultColorNames();
        return result;
    }

    std::filesystem::path m_dir;
};

// The installed chart: 61 first-set threads (ids 105-165), 29 second-set threads (166-194) and
// the example brand's 12 threads (195-206, chart code 20).
namespace Installed {
constexpr UINT FirstSetID = 105;
constexpr UINT SecondSetID = 166;
constexpr UINT BrandID = 195;
constexpr UINT LastSystemID = 206;
constexpr int BrandChart = 2;
constexpr BYTE BrandCode = 20;
} // namespace Installed
