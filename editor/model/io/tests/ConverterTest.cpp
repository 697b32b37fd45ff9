/*
 * Drives CGNFileConverter against a scripted converter instead of a real one. A test fills
 * m_script, the fixture's registration lets Create("JEF") find the fake, and the fake answers from
 * the script and logs what it is told into calls. The test then compares that log, the output file
 * or the colours. The script is reached through a global pointer that SetUp sets and TearDown
 * clears, so a fake may only be called between the two.
 */
#include "editor/model/io/converters/GNFileConverter.h"

#include "editor/model/io/tests/IoSupport.h"

#include "platform/core/base/Exceptions.h"
#include "platform/core/files/MemFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the fake converter answers and what it was told, shared with the test.
struct FakeConverterScript {
    std::vector<BYTE> exp;
    // ImportExp appends exp before it returns this, so FALSE means a failure with bytes already
    // delivered.
    BOOL importResult = TRUE;
    bool importThrows = false;
    std::vector<std::string> colors;
    std::vector<std::string> calls;
};
FakeConverterScript* g_fakeScript = nullptr;

class FakeConverter : public IDesignConverter {
public:
    short GetColorCount() override { return short(g_fakeScript->colors.size()); }
    void SetColorCount(short n) override { Log("count " + std::to_string(n)); }
    // An index outside colors gives an empty text, which ParseColorText turns into 0.
    CString GetColorText(short i) override {
        return i >= 0 && std::size_t(i) < g_fakeScript->colors.size() ? CString(g_fakeScript->colors[std::size_t(i)]) : CString();
    }
    // Leaves no trace in calls, so no test here can see whether colour texts were passed on.
    void SetColorText(short, const CString&) override {}
    void SetHoopWidth(short mm) override { Log("width " + std::to_string(mm)); }
    void SetHoopHeight(short mm) override { Log("height " + std::to_string(mm)); }
    void SetExportMode(short mode) override { Log("mode " + std::to_string(mode)); }
    void SetExportFlag(BOOL flag) override { Log("export flag " + std::to_string(flag)); }
    void SetImportFlag(BOOL flag) override { Log("import flag " + std::to_string(flag)); }
    BOOL ExportExp(const CString& path, const CByteArray& exp) override {
        Log("export " + path.Std() + " " + std::to_string(exp.GetSize()));
        return TRUE;
    }
    BOOL ImportExp(const CString& path, CByteArray& exp) override {
        Log("import " + path.Std());
        // Comes after the log entry and before the first byte, so a throwing import is recorded
        // but delivers nothing.
        if (g_fakeScript->importThrows)
            AfxThrowNotSupportedException();
        for (BYTE b : g_fakeScript->exp)
            exp.Add(b);
        return g_fakeScript->importResult;
    }

private:
    static void Log(std::string call) { g_fakeScript->calls.push_back(std::move(call)); }
};

class ConverterTest : public ::testing::Test {
protected:
    void SetUp() override { g_fakeScript = &m_script; }
    void TearDown() override { g_fakeScript = nullptr; }

    // Converts the scripted bytes through a JEF converter and gives the output.
    Bytes Converted(const Bytes& exp) {
        m_script.exp = exp;
        CGNFileConverter converter;
        EXPECT_TRUE(converter.Create("jef"));
        CMemFile output;
        EXPECT_TRUE(converter.ConvertFile("/d/rose.jef", output));
        // Checked before Contents, which seeks by itself: ConvertFile has to leave the output
        // rewound so that a caller can read it straight away.
        EXPECT_EQ(output.GetPosition(), 0u);
        return Contents(output);
    }
    static Bytes Contents(CMemFile& file) {
        Bytes bytes(std::size_t(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), UINT(bytes.size()));
        return bytes;
    }

    FakeConverterScript m_script;
    // Registered in upper case while Converted asks for "jef", so the lookup has to ignore case.
    // Each test has its own fixture, so the registration is made anew and ends with it.
    CDesignConverterRegistration m_jef{"JEF", [] { return std::unique_ptr<IDesignConverter>(new FakeConverter); }};
};

// The whole name has to match, without its dot: "Jef" passes, "JEFF" and ".JEF" do not.
TEST_F(ConverterTest, OnlyTheSixExtensionsGoToAConverter) {
    for (const char* ext : {"VIP", "sew", "Jef", "CSD", "xxx", "SHV"})
        EXPECT_TRUE(CGNFileConverter::IsSupportedExtension(ext)) << ext;
    for (const char* ext : {"", "PES", "JEFF", ".JEF", "EXP"})
        EXPECT_FALSE(CGNFileConverter::IsSupportedExtension(ext)) << ext;
}

TEST_F(ConverterTest, CreationFailsForAFormatWithNothingLinkedIn) {
    CGNFileConverter converter;
    // The first five are supported extensions without a registration in this fixture; PES is not
    // supported at all.
    for (const char* ext : {"VIP", "SEW", "CSD", "XXX", "SHV", "PES"}) {
        EXPECT_FALSE(converter.Create(ext)) << ext;
        EXPECT_FALSE(converter.IsCreated());
    }
    // The same object is used again, so the failed attempts must not have spoiled it.
    EXPECT_TRUE(converter.Create("JEF"));
    // A second converter for the same extension is refused, the first stays.
    CDesignConverterRegistration again("jef", [] { return std::unique_ptr<IDesignConverter>(); });
    EXPECT_FALSE(again.IsRegistered());
    // The refused registration is still alive here and its factory returns null, so success shows
    // that the fixture's factory is the one in use.
    EXPECT_TRUE(converter.Create("JEF"));
}

TEST_F(ConverterTest, NothingIsRegisteredOutsideTheTests) {
    m_script.calls.clear();
    {
        // A registration lasts as long as its object: the inner scope ends it, and the same lookup
        // then gives null.
        CDesignConverterRegistration sew("SEW", [] { return std::unique_ptr<IDesignConverter>(new FakeConverter); });
        EXPECT_NE(CreateDesignConverter("sew"), nullptr);
    }
    EXPECT_EQ(CreateDesignConverter("sew"), nullptr);
}

TEST_F(ConverterTest, TheTargetHoopIsTheFirstThatHoldsTheDesign) {
    struct HoopCase {
        const char* ext;
        int width, height;
        BOOL fits;
        std::vector<std::string> calls;
    };
    // Sizes are in tenths of the unit the setters take: 1100 fits a width of 110 exactly, while
    // 501 is one too many for 50 and moves on to 85 x 70. The design is not turned: 1500 x 500
    // fails although 500 x 1500 would go into 140 x 200. A design that does not fit sets nothing,
    // and VIP accepts even 99999 without setting a hoop.
    const HoopCase cases[] = {
        {"JEF", 1100, 1000, TRUE, {"width 110", "height 110"}},
        {"JEF", 1300, 1200, TRUE, {"width 140", "height 200"}},
        {"JEF", 1500, 500, FALSE, {}},
        {"JEF", 500, 500, TRUE, {"width 50", "height 50"}},
        {"JEF", 501, 500, TRUE, {"width 85", "height 70"}},
        {"sew", 1220, 880, TRUE, {"width 122", "height 88"}},
        {"SEW", 1220, 881, FALSE, {}},
        {"SHV", 1000, 1500, TRUE, {"width 100", "height 170"}},
        {"VIP", 99999, 99999, TRUE, {}},
    };
    CGNFileConverter converter;
    // The hoops follow the extension passed to SetTargetHoop, not the one given here, so the SEW
    // and SHV rows also reach this JEF fake.
    ASSERT_TRUE(converter.Create("JEF"));
    for (const HoopCase& c : cases) {
        m_script.calls.clear();
        EXPECT_EQ(converter.SetTargetHoop(c.ext, c.width, c.height), c.fits) << c.ext << " " << c.width << "x" << c.height;
        EXPECT_EQ(m_script.calls, c.calls) << c.ext << " " << c.width << "x" << c.height;
    }
}

TEST_F(ConverterTest, ConvertedDataIsRewrittenRecordByRecord) {
    struct RewriteCase {
        Bytes in, out;
    };
    // Data that starts with neither 80 04 nor 80 01 gets 80 04 put in front, as in the first and
    // fourth rows. A 00 00 pair straight after the four bytes 80 01 00 00 is dropped, so six bytes
    // become four in the second row. The last row keeps its 00 00 because no 80 01 record precedes
    // it.
    const RewriteCase cases[] = {
        {B({0x05, 0x03, 0x01, 0x02}), B({0x80, 0x04, 0x05, 0x03, 0x01, 0x02})},
        {B({0x80, 0x01, 0x00, 0x00, 0x00, 0x00}), B({0x80, 0x01, 0x00, 0x00})},
        {B({0x80, 0x04, 0x05, 0x03, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}),
         B({0x80, 0x04, 0x05, 0x03, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00})}, // only the first empty stitch goes
        {B({0x80, 0x02, 0x01, 0x01}), B({0x80, 0x04, 0x80, 0x02, 0x01, 0x01})},
        {B({0x80, 0x04, 0x01, 0x02, 0x00, 0x00}), B({0x80, 0x04, 0x01, 0x02, 0x00, 0x00})},
    };
    for (const RewriteCase& c : cases)
        EXPECT_EQ(Converted(c.in), c.out);
    // The log grows over all rows, so front() is the first thing the first converter was told,
    // ahead of its import.
    EXPECT_EQ(m_script.calls.front(), "import flag 0");
}

TEST_F(ConverterTest, DataEndingInsideARecordRaises) {
    CGNFileConverter converter;
    ASSERT_TRUE(converter.Create("JEF"));
    // The cuts leave half a pair, an 80 04 record one byte short, an 80 01 record one byte short,
    // and a lone 80 after a complete pair.
    for (const Bytes& cut : {B({0x05}), B({0x80, 0x04, 0x01}), B({0x01, 0x02, 0x80, 0x01, 0x00}), B({0x01, 0x02, 0x80})}) {
        m_script.exp = cut;
        CMemFile output;
        // Broken data leaves ConvertFile as an exception, unlike an exception raised by the
        // converter itself, which the next test expects as FALSE.
        EXPECT_THROW(converter.ConvertFile("x.jef", output), CInvalidArgException);
    }
}

TEST_F(ConverterTest, AFailedConversionIsFalse) {
    CGNFileConverter converter;
    CMemFile output;
    EXPECT_FALSE(converter.ConvertFile("x.jef", output)); // not created
    ASSERT_TRUE(converter.Create("JEF"));
    m_script.exp = {};
    // The import itself succeeds here; having no bytes is what makes the conversion fail.
    EXPECT_FALSE(converter.ConvertFile("x.jef", output));
    m_script.exp = B({1, 2});
    m_script.importResult = FALSE;
    EXPECT_FALSE(converter.ConvertFile("x.jef", output));
    m_script.importResult = TRUE;
    m_script.importThrows = true;
    EXPECT_FALSE(converter.ConvertFile("x.jef", output));
    // One output serves all four attempts, so a length of 0 shows that none of them wrote to it.
    EXPECT_EQ(output.GetLength(), 0u);
}

TEST_F(ConverterTest, ColourTextsAreReadBounded) {
    struct ColorCase {
        const char* text;
        COLORREF color;
    };
    // Exactly four numbers are needed, and the last three must lie in 0 to 255. The first does not
    // affect the colour, as 1 and 12 show. Anything else gives 0, which is also black, so a caller
    // cannot tell a bad text from a black one.
    const ColorCase cases[] = {
        {"1,255,128,0", RGB(255, 128, 0)},
        {"12,0,0,7", RGB(0, 0, 7)},
        {"1,256,0,0", 0},
        {"1,-1,0,0", 0},
        {"1,2,3", 0},
        {"1,2,3,4,5", 0},
        {"1,2,3,4x", 0},
        {"", 0},
        {"a,b,c,d", 0},
        {"1,99999999999999999999,0,0", 0},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(CGNFileConverter::ParseColorText(c.text), c.color) << c.text;
}

TEST_F(ConverterTest, ColoursBecomeThreadsOrMachineColours) {
    m_script.colors = {"1,0,0,0", "2,255,255,255", "junk"};
    CGNFileConverter converter;
    ASSERT_TRUE(converter.Create("JEF"));
    ASSERT_EQ(converter.GetColorCount(), 3);
    UINT basic[3] = {};
    // FALSE asks for machine colours, TRUE further down for thread ids from the first chart.
    converter.GetConvertedDesign(basic, 3, FALSE, SystemColors());
    EXPECT_EQ(basic[0], UINT(CColData::GetNearestSewColor(RGB(0, 0, 0), TRUE)));
    EXPECT_EQ(basic[1], UINT(CColData::GetNearestSewColor(RGB(255, 255, 255), TRUE)));
    EXPECT_EQ(basic[2], basic[0]); // malformed reads as black
    UINT threads[3] = {};
    const CColData& colors = SystemColors();
    // The expected id is looked up in chart 0, so there has to be one.
    ASSERT_GT(colors.GetChartNum(), 0);
    converter.GetConvertedDesign(threads, 3, TRUE, colors);
    EXPECT_EQ(threads[1], colors.GetNearestColorID(0, RGB(255, 255, 255)));
    EXPECT_EQ(threads[2], threads[0]);
    // Without charts no thread is near.
    const CColData none;
    converter.GetConvertedDesign(threads, 3, TRUE, none);
    EXPECT_EQ(threads[0], 0u);
}

TEST_F(ConverterTest, AnExportPutsItsSettingsFirst) {
    CGNFileConverter converter;
    ASSERT_TRUE(converter.Create("JEF"));
    CByteArray exp;
    exp.Add(1);
    exp.Add(2);
    // Drops whatever Create logged, since the comparison below covers the whole list, its order
    // included.
    m_script.calls.clear();
    EXPECT_TRUE(converter.ExportFile("/d/out.jef", exp));
    EXPECT_EQ(m_script.calls, (std::vector<std::string>{"mode 78", "export flag 0", "export /d/out.jef 2"}));
}

} // namespace
