/*
 * Checks the plain data a design list entry carries: its unread defaults, the sharing of stitches,
 * file information and thumbnail between copies, the sums over machine blocks, and the lookup of a
 * type by extension. Copies of an item share its parts through shared pointers, while a copied
 * PesDesignInfo gets blocks of its own.
 */
#include "browser/formats/DesignListItem.h"
#include "browser/formats/tests/FormatsSupport.h"

#include <gtest/gtest.h>

TEST(DesignListItem, StartsUnreadWithoutData) {
    DesignListItem item;
    EXPECT_EQ(item.m_nStitchCount, -1);
    EXPECT_EQ(item.m_nColorCount, -1);
    EXPECT_EQ(item.m_nWidth, -1);
    EXPECT_EQ(item.m_nHeight, -1);
    EXPECT_EQ(item.m_nWriteLevel, -1);
    EXPECT_EQ(item.m_pSew, nullptr);
    EXPECT_EQ(item.m_pPesInfo, nullptr);
    EXPECT_EQ(item.m_pThumbnail, nullptr);
    PesDesignInfo info;
    EXPECT_EQ(info.MachineBlockCount(), 0);
    EXPECT_EQ(info.m_nLayoutKind, 0);
    EXPECT_EQ(info.m_sizeHoop, CSize(0, 0));
    EXPECT_EQ(info.m_nFlags, 0u);
    EXPECT_EQ(info.m_bHasDesignTexts, 0);
}

// The write panel's copies: each shares what the design holds, which goes with the last of them.
TEST(DesignListItem, CopiesShareTheDesignAndKeepItAfterTheSource) {
    auto* source = new DesignListItem;
    source->m_strFolder = "/designs/";
    source->m_strFileName = "rose.pes";
    source->m_nStitchCount = 1200;
    source->m_pSew = std::make_shared<CMorvSew>();
    auto info = std::make_shared<PesDesignInfo>();
    info->m_MachineBlocks = {FormatsTest::Block({1, 2}), FormatsTest::Block({3})};
    source->m_pPesInfo = info;
    source->m_pThumbnail = std::make_shared<const QImage>(4, 4, QImage::Format_RGB32);
    // Drops the local reference, so that the design information is held by the items alone and the
    // checks after the release test their ownership.
    info.reset();

    DesignListItem copy(*source);
    DesignListItem assigned;
    assigned = *source;
    EXPECT_EQ(copy.FullPath(), CString("/designs/rose.pes"));
    EXPECT_EQ(copy.m_nStitchCount, 1200);
    EXPECT_EQ(copy.m_pSew, source->m_pSew);
    EXPECT_EQ(assigned.m_pPesInfo, source->m_pPesInfo);
    EXPECT_EQ(copy.m_pThumbnail, source->m_pThumbnail);
    // The address is kept from before the release: finding it again in the copy proves the same
    // storage survived, not an equal duplicate.
    const CMExeEmb* blocks = source->m_pPesInfo->m_MachineBlocks.data();
    FreeDesignListItem(source);
    // The source gone, the copies still hold the whole design.
    ASSERT_NE(copy.m_pPesInfo, nullptr);
    EXPECT_EQ(copy.m_pPesInfo->m_MachineBlocks.data(), blocks);
    EXPECT_EQ(copy.m_pPesInfo->TotalColors(), 3);
    // With the source gone, copy and assigned are the two owners left.
    EXPECT_EQ(assigned.m_pSew.use_count(), 2);
}

TEST(DesignListItem, BlockSumsAddEveryBlock) {
    PesDesignInfo info;
    info.m_MachineBlocks = {FormatsTest::Block({1, 2}), FormatsTest::Block({3}), FormatsTest::Block({4, 5, 6})};
    EXPECT_EQ(info.TotalColors(), 6);
    // Block() gives each block the same stitch data whatever its colours, so three blocks total
    // three times the first one's count.
    EXPECT_EQ(info.TotalStitches(), 3 * info.m_MachineBlocks[0].GetStitchCount());
    PesDesignInfo copied = info;
    EXPECT_EQ(copied.MachineBlockCount(), 3);
    EXPECT_NE(copied.m_MachineBlocks.data(), info.m_MachineBlocks.data());
}

TEST(DesignListItem, TypesAreKnownInAnyCase) {
    EXPECT_EQ(DesignTypeIndex("PES"), 0);
    EXPECT_EQ(DesignTypeIndex("dst"), 2);
    EXPECT_EQ(DesignTypeIndex("Pen"), 12);
    EXPECT_EQ(DesignTypeIndex("TXT"), -1);
}
