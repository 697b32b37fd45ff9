/*
 * Checks the thread records, their archive form and the chart that holds them. The ThreadRecords
 * tests first fix what equality means, then use it to judge round trips in which Stored yields a
 * record's bytes and Loaded feeds bytes to another record. Embroidery records compare without
 * their id, so ids are checked separately through GetID. The ChartDataTest tests each start from a
 * fresh chart of three threads and reach them by index, code or description.
 */
#include "charts/ChartData.h"
#include "charts/EmbThreadColArray.h"
#include "platform/core/base/Core.h"
#include "testsupport/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::Loaded;
using testsupport::Stored;

// Writes the length as one byte and then the characters, so it suits short texts only. An empty
// text adds a single zero byte.
void AppendCountedText(std::vector<BYTE>& v, const std::string& s) {
    v.push_back(BYTE(s.size()));
    v.insert(v.end(), s.begin(), s.end());
}

// The colour's bytes 12, 34 and 56 all differ, so a wrong byte order shows up in the stored form.
CEmbThreadCol Sample() { return CEmbThreadCol("1005", 0x123456, "Slate", 1, "WRENFIELD", "", 300); }

} // namespace

TEST(ThreadRecords, EqualityCountsTheIdOnlyForChartThreads) {
    const CThreadCol a("12", 0xFF, "Red", 1, "BRAND", 200);
    CThreadCol b = a;
    // Only the id differs now, so the inequality below can come from nothing else.
    b.SetID(201);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a == CThreadCol(a));

    const CEmbThreadCol e("12", 0xFF, "Red", 1, "BRAND", "Mine", 200);
    CEmbThreadCol f = e;
    // The same id change on an embroidery record must not affect equality.
    f.SetID(201);
    EXPECT_TRUE(e == f);
    EXPECT_TRUE(e != CEmbThreadCol("12", 0xFF, "Red", 1, "BRAND", "Other", 200));
    // Descriptions compare with case: "red" is not "Red".
    EXPECT_TRUE(e != CEmbThreadCol("12", 0xFF, "red", 1, "BRAND", "Mine", 200));
}

TEST(ThreadRecords, ThreadFromSourceTakesTheGivenChartAndNoId) {
    const CThreadCol source("7", 0xABCDEF, "Teal", 10, "OLD", 150);
    // Code, colour, description and status come from the source, the chart name from the second
    // argument. The id becomes 0, not 150, and this comparison would notice because CThreadCol
    // equality counts it.
    const CThreadCol copy(&source, "NEW");
    EXPECT_TRUE(copy == CThreadCol("7", 0xABCDEF, "Teal", 10, "NEW", 0));
}

TEST(ThreadRecords, SetDataKeepsTheIdAndObeysTheNoUserChartFlag) {
    CEmbThreadCol e("x", 0, "", 0, "", "Before", 777);
    const CThreadCol thread("12", 0xFF, "Red", 1, "BRAND", 200);
    // With the flag set, "Mine" is not taken and the earlier "Before" is cleared as well. The
    // comparison ignores ids, so 777 is checked on its own to show that the thread's 200 was not
    // copied.
    e.SetData(thread, "Mine", 1);
    EXPECT_TRUE(e == CEmbThreadCol("12", 0xFF, "Red", 1, "BRAND", "", 0));
    EXPECT_EQ(e.GetID(), 777u);
    e.SetData(thread, "Mine", 0);
    EXPECT_EQ(e.GetUserChartName(), "Mine");
}

TEST(ThreadRecords, ArchiveFormIsExactAndLeavesTheIdOut) {
    std::vector<BYTE> expected;
    AppendCountedText(expected, "1005");
    // The colour 0x123456 as four bytes, lowest first, then the status 1 in the same width. Both
    // stand between the code and the description.
    expected.insert(expected.end(), {0x56, 0x34, 0x12, 0x00, 0x01, 0x00, 0x00, 0x00});
    AppendCountedText(expected, "Slate");
    AppendCountedText(expected, "WRENFIELD");
    AppendCountedText(expected, "");
    CEmbThreadCol thread = Sample();
    EXPECT_EQ(Stored([&](CArchive& ar) { thread.Serialize(ar); }), expected);

    CEmbThreadCol loaded;
    // The archive holds no id, so loading must leave this 9 as it was.
    loaded.SetID(9);
    Loaded(expected, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded == Sample());
    EXPECT_EQ(loaded.GetID(), 9u);
}

TEST(ThreadRecords, WideStringsAreAcceptedOnLoading) {
    CEmbThreadCol thread = Sample();
    const std::vector<BYTE> bytes = Stored([&](CArchive& ar) {
        // Same field order as the narrow form, with only the string type changed. The plain 1 is
        // an int and so fills the four bytes of the status.
        ar << CStringW(u"1005") << DWORD(0x123456) << 1 << CStringW(u"Slate") << CStringW(u"WRENFIELD") << CStringW(u"");
    });
    CEmbThreadCol loaded;
    Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_TRUE(loaded == thread);
}

TEST(ThreadRecords, BasicColourThreadWithoutANumberLoadsAsUserThread) {
    // Status 10 or 11 is kept on loading only if the description is a number, otherwise it becomes
    // 0. "0" counts as a number but "00" does not. Status 1 with "Red" shows that other statuses
    // don't depend on the description.
    const struct {
        int status;
        const char* description;
        int loaded;
    } cases[] = {
        {10, "12", 10}, {11, "70", 11}, {10, "Red", 0}, {11, "", 0}, {10, "0", 10}, {10, "00", 0}, {1, "Red", 1}, {0, "5", 0},
    };
    for (const auto& c : cases) {
        CEmbThreadCol thread("1", 0, c.description, c.status, "C", "", 0);
        const std::vector<BYTE> bytes = Stored([&](CArchive& ar) { thread.Serialize(ar); });
        CEmbThreadCol loaded;
        Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
        EXPECT_EQ(loaded.GetStatus(), c.loaded) << c.status << " " << c.description;
    }
}

TEST(ThreadRecords, TruncatedRecordRaisesTheArchiveException) {
    CEmbThreadCol thread = Sample();
    std::vector<BYTE> bytes = Stored([&](CArchive& ar) { thread.Serialize(ar); });
    // The cut removes the zero length byte of the empty last string and the final "LD" of the
    // chart name. Its count still promises nine characters while seven remain, so loading runs out
    // inside the text.
    bytes.resize(bytes.size() - 3);
    CEmbThreadCol loaded;
    EXPECT_THROW(Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
}

TEST(ThreadRecords, ThreadListSerialisesItsRecordsInOrder) {
    CEmbThreadColArray list;
    CEmbThreadCol first = Sample();
    list.Add(first);
    // Differs from the first record in every compared field but the empty user chart name, so
    // records loaded in the wrong order would fail the comparisons.
    CEmbThreadCol second("96", 0, "", 2, "", "", 96);
    list.Add(second);
    const std::vector<BYTE> bytes = Stored([&](CArchive& ar) { list.Serialize(ar); });
    CEmbThreadColArray loaded;
    Loaded(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_TRUE(loaded[0] == list[0]);
    EXPECT_TRUE(loaded[1] == list[1]);
}

class ChartDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "01" and "1" are separate codes, and two threads share the description "Ink". The lookup
        // tests need both to tell exact from loose matching and the first hit from a later one.
        chart.AddData(CThreadCol("01", 0x000001, "Ink", 1, "B", 105));
        chart.AddData(CThreadCol("1", 0x000002, "Ink", 1, "B", 106));
        chart.AddData(CThreadCol("2", 0x000003, "Sand", 1, "B", 107));
    }
    // These four values come back through GetName, GetName2, GetSysFlag and GetChartCode in the
    // assignment test.
    CChartData chart{"Brand", "B", 1, 20};
};

TEST_F(ChartDataTest, LookupsByCodeAndDescriptionAreExactAndTakeTheFirst) {
    ASSERT_NE(chart.GetPointer(CString("1")), nullptr);
    // Id 106 proves that "01", which stands earlier in the chart, was not taken for "1".
    EXPECT_EQ(chart.GetPointer(CString("1"))->GetID(), 106u);
    EXPECT_EQ(chart.GetPointer(CString("3")), nullptr);
    EXPECT_EQ(chart.GetPointerMorvane("Ink")->GetID(), 105u);
    EXPECT_EQ(chart.GetPointerMorvane("ink"), nullptr);
}

TEST_F(ChartDataTest, EditsChangeThreadsInPlace) {
    // Whole records change places, ids included: 105, 106, 107 becomes 107, 106, 105.
    chart.ExchangeData(0, 2);
    EXPECT_EQ(chart.GetID(0), 107u);
    EXPECT_EQ(chart.GetID(2), 105u);
    chart.SetData(1, CThreadCol("9", 0xFF, "New", 0, "", 400));
    EXPECT_TRUE(chart.GetData(1) == CThreadCol("9", 0xFF, "New", 0, "", 400));
    // Later threads move down by one, so index 0 now gives the thread with id 400 that was set at
    // index 1.
    chart.DelData(0);
    EXPECT_EQ(chart.GetColNum(), 2);
    EXPECT_EQ(chart.GetID(0), 400u);
}

TEST_F(ChartDataTest, BadIndexesRaiseAndLeaveTheChartAlone) {
    // Taken before the failing calls, so that a partial change by one of them shows. Index 3 is
    // one past the last thread.
    const CChartData before = chart;
    EXPECT_THROW(chart.DelData(3), CInvalidArgException);
    EXPECT_THROW(chart.ExchangeData(0, 3), CInvalidArgException);
    EXPECT_THROW(chart.ExchangeData(-1, 0), CInvalidArgException);
    EXPECT_THROW(chart.SetData(-1, CThreadCol()), CInvalidArgException);
    EXPECT_THROW(chart.GetData(3), CInvalidArgException);
    EXPECT_THROW(chart.GetPointer(3), CInvalidArgException);
    ASSERT_EQ(chart.GetColNum(), before.GetColNum());
    for (int i = 0; i < chart.GetColNum(); ++i)
        EXPECT_TRUE(chart.GetData(i) == before.GetData(i));
}

TEST_F(ChartDataTest, AssignmentReplacesEverything) {
    // Starts with more threads than the source has, so any left over after the assignment would
    // show in the count.
    CChartData five("Five", "", 0, 254);
    for (int i = 0; i < 5; ++i)
        five.AddData(CThreadCol());
    five = chart;
    EXPECT_EQ(five.GetColNum(), 3);
    EXPECT_EQ(five.GetName(), "Brand");
    EXPECT_EQ(five.GetName2(), "B");
    EXPECT_EQ(five.GetSysFlag(), 1);
    EXPECT_EQ(five.GetChartCode(), 20);
    EXPECT_EQ(five.GetID(2), 107u);
}
