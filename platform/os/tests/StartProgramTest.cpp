// Starting a program of the installation folder: the arguments arrive one by one as given, blanks
// and quotes included, because no shell reads them; a start that cannot happen answers below 32,
// 2 when the file is missing.
#include "platform/os/programs/StartProgram.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace {

class StartProgramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    std::string Folder() const { return m_dir.path().toStdString(); }
    void WriteFile(const std::string& name, const std::string& text, mode_t mode) {
        const std::string path = Folder() + "/" + name;
        std::ofstream(path) << text;
        ::chmod(path.c_str(), mode);
    }
    static std::string ReadWhenThere(const std::string& path) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            std::ifstream in(path);
            std::stringstream text;
            text << in.rdbuf();
            if (text.str().find("end\n") != std::string::npos)
                return text.str();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {};
    }

    QTemporaryDir m_dir;
};

TEST_F(StartProgramTest, TheArgumentsArriveAsGiven) {
    // The program writes each argument on a line of its own.
    WriteFile("Traceforge", "#!/bin/sh\nout=\"$(dirname \"$0\")/started.txt\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out.part\"; done\n"
                            "echo end >> \"$out.part\"\nmv \"$out.part\" \"$out\"\n",
              0755);
    const std::vector<std::string> arguments{"VeldImportDataFromDV", "C:\\my designs\\rose \"big\".pes", "$(touch x)", ""};
    EXPECT_GE(StartProgram(Folder(), "Traceforge", arguments), 32);
    EXPECT_EQ(ReadWhenThere(Folder() + "/started.txt"),
              "VeldImportDataFromDV\nC:\\my designs\\rose \"big\".pes\n$(touch x)\n\nend\n");
    EXPECT_NE(::access((Folder() + "/x").c_str(), F_OK), 0);
}

TEST_F(StartProgramTest, AStartThatCannotHappenAnswersBelow32) {
    WriteFile("NotExecutable", "#!/bin/sh\n", 0644);
    ::mkdir((Folder() + "/AFolder").c_str(), 0755);
    struct Case {
        std::string folder;
        std::string name;
        int result;
    };
    const Case cases[] = {
        {Folder(), "Hoopcast", kStartFileMissing},
        {Folder() + "/missing", "Hoopcast", kStartFolderMissing},
        {Folder(), "NotExecutable", kStartNotAllowed},
        {Folder(), "AFolder", kStartNotAllowed},
        {"relative/folder", "Hoopcast", kStartBadName},
        {Folder(), "../Hoopcast", kStartBadName},
        {Folder(), "AFolder/Hoopcast", kStartBadName},
        {Folder(), "..", kStartBadName},
        {Folder(), "", kStartBadName},
        {"", "Hoopcast", kStartBadName},
    };
    for (const Case& c : cases) {
        const int result = StartProgram(c.folder, c.name, {});
        EXPECT_EQ(result, c.result) << c.folder << " " << c.name;
        EXPECT_LT(result, 32);
    }
}

} // namespace
