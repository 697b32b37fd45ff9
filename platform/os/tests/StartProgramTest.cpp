// Starting a program of the installation folder: the arguments arrive one by one as given, blanks
// and quotes included, because no shell reads them; a start that cannot happen answers below 32,
// 2 when the file is missing.
#include "platform/os/programs/StartProgram.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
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

// The words a program's message gives for a start that failed: the file tried and why, the
// system's own words when it refused to run the file.
TEST_F(StartProgramTest, AFailedStartNamesItsFileAndItsCause) {
    WriteFile("NotExecutable", "#!/bin/sh\n", 0644);
    WriteFile("NotAProgram", "these are no instructions\n", 0755);
    ::mkdir((Folder() + "/AFolder").c_str(), 0755);
    struct Case {
        std::string folder;
        std::string name;
        std::string words;
    };
    const Case cases[] = {
        {Folder(), "Fillsmith", Folder() + "/Fillsmith is missing"},
        {Folder() + "/", "Fillsmith", Folder() + "/Fillsmith is missing"},
        {Folder() + "/missing", "Fillsmith", "the folder " + Folder() + "/missing is missing"},
        {Folder(), "NotExecutable", Folder() + "/NotExecutable is not an executable file"},
        {Folder(), "AFolder", Folder() + "/AFolder is not an executable file"},
        {Folder(), "NotAProgram", Folder() + "/NotAProgram: " + std::strerror(ENOEXEC)},
        {"", "Fillsmith", "the installation folder is not known"},
        {"relative/folder", "Fillsmith", "the installation folder relative/folder is not a full path"},
        {Folder(), "../Fillsmith", "\"../Fillsmith\" is not the name of a file of " + Folder()},
    };
    for (const Case& c : cases) {
        const StartOutcome outcome = StartProgramWithCause(c.folder, c.name, {});
        EXPECT_LT(outcome.result, 32) << c.name;
        EXPECT_EQ(StartFailureCause(c.folder, c.name, outcome), c.words);
    }
    // A stand-in for the start answers a plain number: the file is still named.
    EXPECT_EQ(StartFailureCause(Folder(), "Hoopcast", kStartFailed), "the system could not start " + Folder() + "/Hoopcast");
    EXPECT_EQ(StartFailureCause(Folder(), "Hoopcast", kStartStarted), "");
}

} // namespace
