// What the font tests share: a temporary installation with its "Font" and user "MyFont" folders,
// letters built by hand, and their records as bytes.
#pragma once

#include "editor/model/lettering/tests/LetteringSupport.h"
#include "editor/model/lettering/DesignLetterServices.h"

#include "editor/model/fonts/FontCatalogue.h"
#include "shared/letters/FontFile.h"
#include "editor/model/fonts/TTFLetter.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

// Gives each test its own folder tree, which exists from SetUp to TearDown. Tests write files with
// FontPath or UserPath and pass Install() and User() to the code under test.
class FontFolderTest : public LetteringTest {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("fonts-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Clears what an aborted run with the same process id may have left, since stray fonts
        // would show up in the catalogue's tables.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "install" / "Font");
        std::filesystem::create_directories(m_dir / "user" / "MyFont");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Returns the folder above "Font", as User() returns the one above "MyFont"; the catalogue
    // finds the subfolders itself.
    CString Install() const { return CString((m_dir / "install").string().c_str()); }
    CString User() const { return CString((m_dir / "user").string().c_str()); }
    std::filesystem::path FontPath(const char* name) const { return m_dir / "install" / "Font" / name; }
    std::filesystem::path UserPath(const char* name) const { return m_dir / "user" / "MyFont" / name; }
    CString FontFile(const char* name) const { return CString(FontPath(name).string().c_str()); }

    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file on return. An existing file is replaced.
    static void WriteBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A file that cannot be opened gives an empty vector.
    static std::vector<BYTE> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A letter of one run figure at the given height, with its own edges.
    COneLetter Letter(int y, int right = 500) const {
        COneLetter letter;
        letter.SetServices(DesignLetterServices(design));
        letter.m_Right = right;
        letter.AddFigure(std::make_unique<CFntPunch>(
            Figure(testsupport::FigureOf({testsupport::RunSegment({{320, y}, {480, y}, {480, y + 50}}, 120)}))));
        return letter;
    }
    // Has the same services as Letter() but no figures, so whatever figures a test finds
    // afterwards came from the load.
    COneLetter Empty() const {
        COneLetter letter;
        letter.SetServices(DesignLetterServices(design));
        return letter;
    }

    // Kind and path are independent, which lets a test put a user font under a .vg1 name.
    void WriteFont(const std::filesystem::path& path, fontfile::Kind kind, const std::vector<fontfile::Letter>& letters) const {
        WriteBytes(path, fontfile::MakeFontFileBytes(kind, fontfile::Revision{}, letters));
    }

    // Reads the letter; the font-substitution flags the read left in the archive.
    DWORD LoadWithFlags(CLetter& letter, const testsupport::ByteVector& bytes) const {
        DWORD flags = 0;
        testsupport::ArchiveBytes(testsupport::Medium::Memory, Prepare()).Load(bytes, [&](CArchive& ar) {
            // The flags belong to the archive's read state, so they are fetched inside the
            // callback, after Serialize has set them and while the archive is at hand.
            letter.Serialize(ar);
            flags = CFontLetterReadState::Of(ar).m_FontSubstFlags;
        });
        return flags;
    }

    std::filesystem::path m_dir;
};
