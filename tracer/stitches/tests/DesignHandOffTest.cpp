/*
 * Checks the design hand-off by writing a design to memory, reading the bytes back and comparing
 * threads and stitches with a direct build. Write fills the block that Read consumes, so a test
 * calls them in that order. Other tests watch the build counter to see that writing or measuring a
 * design leaves no kept list behind.
 */
#include "tracer/stitches/DesignHandOff.h"
#include "tracer/stitches/tests/StitchFixture.h"

#include "charts/EmbThreadColArray.h"
#include "stitch/model/SewSeg.h"

#include "platform/core/archive/Archive.h"
#include "platform/core/files/MemFile.h"

namespace {

class HandOffTest : public StitchTest {
protected:
    // A chart of threads 1 to 20 beside the font maker's two.
    void SetUp() override {
        CChartData chart("Hand-off", "Test", 1, 0);
        for (UINT id = 1; id <= 20; ++id)
        {
            // The code carries the id, so a thread read back can be recognised by its code alone.
            // Red is ten times the id, at most 200, which keeps the twenty colours distinct.
            CString code;
            code.Format("T%u", id);
            chart.AddData(CThreadCol(code, RGB(id * 10, 0, 0), "", ThreadUser, "", id));
        }
        program.colours.AddChart(program.colours.GetChartNum(), &chart);
        // The tests name threads by id, so the chart's ids must have survived being added to the
        // database.
        ASSERT_EQ(program.colours.GetEmbThreadCol(12).GetID(), 12u);
    }

    // Writes the block at the scale; the bytes in block.
    int Write(int scale) {
        CMemFile file;
        int result = 0;
        {
            CArchive ar(&file, CArchive::store, 4096);
            result = DesignHandOff::WriteDesignForHoopdesk(stitches, ar, scale, program.GetColData(), list);
            // Closing flushes the archive's buffer into the file; the length taken below would
            // otherwise miss the bytes still held there.
            ar.Close();
        }
        const ULONGLONG n = file.GetLength();
        block.resize(size_t(n));
        file.SeekToBegin();
        if (n)
            file.Read(block.data(), UINT(n));
        return result;
    }
    // Reads the block back as the editor does: the count, the threads (their ids found in the
    // colour database by their codes), then the stitch list with
    // its colours as indexes into those threads.
    void Read(std::vector<CEmbThreadCol>& threads, CSew& sew) {
        CMemFile file(block.data(), UINT(block.size()));
        CArchive ar(&file, CArchive::load, 4096);
        WORD count = 0;
        ar >> count;
        CEmbThreadColArray read;
        for (WORD i = 0; i < count; ++i) {
            CEmbThreadCol thread;
            thread.Serialize(ar);
            // Done before the thread is stored, so that both arrays receive it with the id already
            // looked up.
            program.colours.FindAndRegisterID(thread, FALSE);
            threads.push_back(thread);
            read.Add(thread);
        }
        // The form has to be filled in before the list is loaded, since the segments' colours are
        // resolved through the thread array given here.
        CSewSeg::SerialForm& form = CSewSeg::Serial(ar);
        form.m_Version = SewSegVersionThreadList;
        form.m_pColData = const_cast<CColData*>(&program.GetColData());
        form.m_pEmbThreadColArray = &read;
        sew.Serialize(ar);
    }

    CEmbThreadColArray list;
    std::vector<BYTE> block;
};

TEST_F(HandOffTest, ThreadsComeOnceEachInTheOrderOfFirstUse) {
    // Colour ids 12, 4, 12, 7 over the areas; grouped by colour they sew 12, 12, 4, 7.
    Add({Square(1000, 1000, 200, 11), Square(1400, 1000, 200, 3), Square(1800, 1000, 200, 11),
         Square(2200, 1000, 200, 6)});
    // Kept by value, because Write discards the design's own list and the comparison below still
    // needs it.
    const CSew built = Build();
    ASSERT_EQ(Write(500), 1);
    std::vector<CEmbThreadCol> threads;
    CSew read;
    Read(threads, read);
    const CColData& colours = program.GetColData();
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads[0].GetCode(), CString("T12"));
    EXPECT_EQ(threads[1].GetCode(), CString("T4"));
    EXPECT_EQ(threads[2].GetCode(), CString("T7"));
    EXPECT_EQ(read.GetSize(), built.GetSize());
    EXPECT_EQ(read.GetStitchCount(), built.GetStitchCount());
    // Bounded by both sizes, since a failed EXPECT on the sizes does not stop the test.
    for (int i = 0; i < read.GetSize() && i < built.GetSize(); ++i) {
        // Codes are compared rather than colour numbers, so the check is about the thread itself.
        EXPECT_EQ(colours.GetEmbThreadCol(read.GetAt(i).GetColor()).GetCode(),
                  colours.GetEmbThreadCol(built.GetAt(i).GetColor()).GetCode())
            << i;
        EXPECT_TRUE(read.GetAt(i).GetPoints() == built.GetAt(i).GetPoints()) << i;
    }
    // Neither the caller's thread array nor the design's stitch list keeps anything once the block
    // is written.
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_FALSE(stitches.HasCache());
}

TEST_F(HandOffTest, AnEmptyDesignWritesNoThreadsAndAnEmptyListAndAnEmptyExtent) {
    ASSERT_EQ(Write(500), 1);
    std::vector<CEmbThreadCol> threads;
    CSew read;
    Read(threads, read);
    EXPECT_TRUE(threads.empty());
    EXPECT_EQ(read.GetSize(), 0);
    // Starts with non-zero values, so a null rectangle afterwards proves that the call stored its
    // result.
    CRect rect(1, 2, 3, 4);
    EXPECT_EQ(DesignHandOff::GetDesignExtent(stitches, rect), 1);
    EXPECT_TRUE(rect.IsRectNull());
}

TEST_F(HandOffTest, AnotherScaleMakesTheNextPreviewBuildAtTheNaturalOne) {
    Add({Square(1000, 1000, 400, 4)});
    ASSERT_EQ(Write(1000), 1);
    EXPECT_EQ(stitches.buildCount, 1);
    int failedNow = 0;
    CSew* sew = stitches.BuildDesignSew(500, &failedNow);
    ASSERT_NE(sew, nullptr);
    EXPECT_EQ(stitches.buildCount, 2);
    CRect box;
    sew->GetMinRect(&box, 1);
    // The left edge is 1000 x 500 / 1000 = 500 and the right edge 1400 x 500 / 1000 = 700. A list
    // left over from the write at scale 1000 would span 1000 to 1400 instead.
    EXPECT_NEAR(box.left, 500, 2);
    EXPECT_NEAR(box.right, 700, 2);
}

TEST_F(HandOffTest, TheExtentTwiceBuildsTwice) {
    Add({Square(1000, 1000, 400, 4)});
    CRect rect;
    EXPECT_EQ(DesignHandOff::GetDesignExtent(stitches, rect), 1);
    // The side of 400 model units measures 400 x 500 / 1000 = 200 at the natural scale.
    EXPECT_NEAR(rect.Width(), 200, 2);
    EXPECT_EQ(DesignHandOff::GetDesignExtent(stitches, rect), 1);
    // A second build for an unchanged design shows that the first measurement did not leave its
    // list in place.
    EXPECT_EQ(stitches.buildCount, 2);
}

TEST_F(HandOffTest, SetColorAtGrowsTheListAndRefusesANegativeIndex) {
    CEmbThreadColArray colours;
    const CEmbThreadCol thread = program.GetColData().GetEmbThreadCol(5);
    DesignHandOff::SetColorAt(colours, 3, thread);
    // Setting index 3 in an empty array creates entries 0 to 3, hence a size of 4.
    EXPECT_EQ(colours.GetSize(), 4);
    EXPECT_TRUE(colours[3] == thread);
    EXPECT_THROW(DesignHandOff::SetColorAt(colours, -1, thread), CInvalidArgException);
}

} // namespace
