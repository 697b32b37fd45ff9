// Writes that fail tell their cause: every writer of a stitch format raises the file's error when
// a write fails (a full disk here), so that the export names it, and the earlier file stays. And
// the converters read only regular files: a pipe or a folder named like a design is refused at
// once, never waited on.
#include "IoSupport.h"

#include "FailingCalls.h"

#include "editor/model/io/converters/GNFileConverter.h"
#include "editor/model/io/converters/formats/MachineFormats.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/stitchfiles/HusFilter.h"
#include "editor/model/io/stitchfiles/PcsFilter.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/File.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ExportCause : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("hoopdesk-export-cause-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path m_dir;
    CMachineFormatConverters m_converters;
};

// Several thousand stitches in two colours: more than one buffer of the archive in every format.
CMorvSew LongDesign() {
    return DesignOf(RandomWalk(6000, 2, 30, 200, 7, 250));
}

// The file error the write raises, none when it raises nothing.
int CauseOf(const std::function<void()>& write) {
    try {
        write();
    } catch (const CFileException& e) {
        return e.m_cause;
    }
    return CFileException::none;
}

// A filter's export through a storing archive over a new file, as the editor's export writes it.
void ExportThrough(CStitchFilter& filter, const std::string& path, const CMorvSew& design) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&file, CArchive::store, 8192);
    if (!filter.Export(ar, &design))
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.Close();
    file.Close();
}

} // namespace

TEST_F(ExportCause, AFullDiskWhileAFormatIsWrittenRaisesDiskFullAndKeepsTheEarlierFile) {
    const CMorvSew design = LongDesign();
    CByteArray exp;
    ASSERT_TRUE(CExpFilter().ExportExpToBytes(design, exp));
    struct Case {
        std::string name;
        std::function<void(const std::string& path)> write;
    };
    std::vector<Case> cases = {
        {"rose.DST",
         [&](const std::string& path) {
             CDstFilter dst;
             ExportThrough(dst, path, design);
         }},
        {"rose.EXP",
         [&](const std::string& path) {
             CExpFilter filter;
             ExportThrough(filter, path, design);
         }},
        {"rose.HUS",
         [&](const std::string& path) {
             CHusFilter hus(&SystemColors());
             if (!hus.ExportHus(path.c_str(), &design))
                 AfxThrowArchiveException(CArchiveException::genericException);
         }},
    };
    for (const char* extension : {"JEF", "SEW", "VIP", "SHV", "CSD", "XXX"})
        cases.push_back({std::string("rose.") + extension, [&, extension](const std::string& path) {
                             CGNFileConverter converter;
                             ASSERT_TRUE(converter.Create(extension));
                             converter.GetControl()->SetColorCount(2);
                             ASSERT_TRUE(converter.SetTargetHoop(extension, design.m_Mask.Width(),
                                                                 design.m_Mask.Height()));
                             EXPECT_TRUE(converter.ExportFile(path.c_str(), exp));
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path(c.name);
        std::ofstream(path, std::ios::binary) << "earlier";
        {
            FailingCalls calls;
            calls.Fail(FailingCalls::Write, 1, ENOSPC, c.name);
            EXPECT_EQ(CauseOf([&] { c.write(path); }), CFileException::diskFull);
        }
        EXPECT_EQ(Read(path), "earlier");
        // Without the fault the same export is written.
        EXPECT_EQ(CauseOf([&] { c.write(path); }), CFileException::none);
        EXPECT_NE(Read(path), "earlier");
    }
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_dir))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left.size(), cases.size()) << "a temporary was left behind";
}

TEST_F(ExportCause, TheConvertersRefuseAPipeOrAFolderAtOnce) {
    for (const char* extension : {"jef", "sew", "vip", "shv", "csd", "xxx"}) {
        SCOPED_TRACE(extension);
        const std::string pipe = Path(std::string("pipe.") + extension);
        const std::string folder = Path(std::string("folder.") + extension);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        fs::create_directory(folder);
        for (const std::string& path : {pipe, folder}) {
            CGNFileConverter converter;
            ASSERT_TRUE(converter.Create(extension));
            CMemFile out;
            // No writer ever opens the pipe: an open that waited would never return.
            EXPECT_FALSE(converter.ConvertFile(path.c_str(), out)) << path;
        }
    }
}
