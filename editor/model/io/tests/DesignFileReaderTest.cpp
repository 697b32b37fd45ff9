/*
 * Checks that ReadDesignFile chooses its reader by the file's extension and hands on to a
 * registered converter for other formats. The fixture makes a temporary directory and a small
 * design; tests export the design to bytes, write them under various names and read them back. The
 * fake converter takes its bytes from g_readerExp, which has to be filled before the read.
 */
#include "editor/model/io/stitchfiles/DesignFileReader.h"
#include "editor/model/io/converters/DesignConverter.h"
#include "editor/model/io/stitchfiles/DstFilter.h"
#include "editor/model/io/stitchfiles/ExpFilter.h"
#include "editor/model/io/tests/IoSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;

// A converter that answers every path with the EXP bytes of one design.
Bytes g_readerExp;
class ReaderFakeConverter : public IDesignConverter {
public:
    short GetColorCount() override { return 1; }
    void SetColorCount(short) override {}
    CString GetColorText(short) override { return "1,255,0,0"; }
    void SetColorText(short, const CString&) override {}
    void SetHoopWidth(short) override {}
    void SetHoopHeight(short) override {}
    void SetExportMode(short) override {}
    void SetExportFlag(BOOL) override {}
    void SetImportFlag(BOOL) override {}
    BOOL ExportExp(const CString&, const CByteArray&) override { return FALSE; }
    // The path is never opened, so the content of the file on disk does not affect what this
    // delivers.
    BOOL ImportExp(const CString&, CByteArray& exp) override {
        for (BYTE b : g_readerExp)
            exp.Add(b);
        return TRUE;
    }
};

class DesignFileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "reader-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_design = DesignOf(SewOf({Seg(SewSegStitch, 1, {{0, 0}, {100, 0}, {100, 100}, {0, 100}})}));
    }
    void TearDown() override { fs::remove_all(m_root); }
    CString Write(const std::string& name, const Bytes& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anyone gets the path. An existing file of that name is overwritten.
        std::ofstream(m_root / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return CString((m_root / name).c_str());
    }

    fs::path m_root;
    CMorvSew m_design;
};

TEST_F(DesignFileReaderTest, OwnFormatsAreReadByExtensionInEitherCase) {
    CDstFilter dst;
    const Bytes dstBytes = ExportBytes(dst, m_design);
    CExpFilter exp;
    const Bytes expBytes = ExportBytes(exp, m_design);
    // The same stitches as the format's own reader gives.
    CMorvSew fromDst, fromExp;
    // The filter's own reading is the reference, not m_design, because a trip through a format may
    // change the moves.
    ASSERT_TRUE(ImportBytes(dst, dstBytes, fromDst));
    ASSERT_TRUE(ImportBytes(exp, expBytes, fromExp));
    // The first row spells out std::tuple so that the element type can be deduced; the other rows
    // convert to it.
    for (const auto& [name, bytes, want] :
         {std::tuple{"a.dst", dstBytes, &fromDst}, {"b.DST", dstBytes, &fromDst}, {"c.exp", expBytes, &fromExp}}) {
        CMorvSew read;
        ASSERT_TRUE(ReadDesignFile(Write(name, bytes), read)) << name;
        EXPECT_EQ(SewnMoves(read.m_Sew), SewnMoves(want->m_Sew)) << name;
    }
    CMorvSew read;
    // The bytes are valid DST data, so only the extension, or the lack of one, can be the reason
    // for refusal.
    EXPECT_FALSE(ReadDesignFile(Write("d.txt", dstBytes), read));
    EXPECT_FALSE(ReadDesignFile(Write("noext", dstBytes), read));
    EXPECT_FALSE(ReadDesignFile(CString((m_root / "missing.dst").c_str()), read));
    // The three failed reads share this design and must leave it empty.
    EXPECT_EQ(read.m_Sew.GetSize(), 0);
}

TEST_F(DesignFileReaderTest, CutFilesAreRefusedWithoutHarm) {
    CDstFilter dst;
    const Bytes dstBytes = ExportBytes(dst, m_design);
    int refused = 0;
    ForEveryTruncation(dstBytes, [&](const Bytes& cut) {
        CMorvSew read;
        refused += ReadDesignFile(Write("cut.dst", cut), read) ? 0 : 1;
    });
    // A cut behind the header can still be read as a shorter design, so only some refusals are
    // required.
    EXPECT_GT(refused, 0);
    for (const char* name : {"x.pes", "x.pec", "x.pcs", "x.phc", "x.hus"}) {
        CMorvSew read;
        EXPECT_FALSE(ReadDesignFile(Write(name, B({0x23, 0x50, 0x45})), read)) << name;
    }
}

TEST_F(DesignFileReaderTest, FurtherFormatsNeedTheirConverter) {
    CExpFilter exp;
    g_readerExp = ExportBytes(exp, m_design);
    const CString path = Write("rose.jef", g_readerExp);
    CMorvSew read;
    // The same path is read again below, so the registration alone makes the difference.
    EXPECT_FALSE(ReadDesignFile(path, read)); // nothing linked in
    {
        CDesignConverterRegistration jef("JEF", [] { return std::unique_ptr<IDesignConverter>(new ReaderFakeConverter); });
        EXPECT_TRUE(ReadDesignFile(path, read));
        EXPECT_GT(read.m_Sew.GetSize(), 0);
        DesignReadOptions noConverter;
        noConverter.useConverter = FALSE;
        // The converter is still registered here, so the refusal comes from the option. The design
        // still holds the earlier read, and only the result is checked.
        EXPECT_FALSE(ReadDesignFile(path, read, noConverter));
    }
}

} // namespace
