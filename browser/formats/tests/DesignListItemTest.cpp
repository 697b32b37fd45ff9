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
    EXPECT_EQ(info.m_pMachineBlocks, nullptr);
    EXPECT_EQ(info.m_nMachineBlocks, 0);
    EXPECT_EQ(info.m_nLayoutKind, 0);
    EXPECT_EQ(info.m_sizeHoop, CSize(0, 0));
    EXPECT_EQ(info.m_nFlags, 0u);
    EXPECT_EQ(info.m_bHasDesignTexts, 0);
}

TEST(DesignListItem, AssignmentSharesDataAndDropsThePicture) {
    auto* source = new DesignListItem;
    source->m_strFolder = "/designs/";
    source->m_strFileName = "rose.pes";
    source->m_nStitchCount = 1200;
    source->m_pSew = new CMorvSew;
    source->m_pPesInfo = new PesDesignInfo;
    source->m_pThumbnail = std::make_unique<QImage>(4, 4, QImage::Format_RGB32);

    DesignListItem& self = *source;
    self = *source;
    EXPECT_NE(source->m_pThumbnail, nullptr);
    EXPECT_EQ(source->m_strFileName, CString("rose.pes"));

    DesignListItem copy;
    copy.m_pThumbnail = std::make_unique<QImage>(2, 2, QImage::Format_RGB32);
    copy = *source;
    EXPECT_EQ(copy.FullPath(), CString("/designs/rose.pes"));
    EXPECT_EQ(copy.m_nStitchCount, 1200);
    EXPECT_EQ(copy.m_pSew, source->m_pSew);
    EXPECT_EQ(copy.m_pPesInfo, source->m_pPesInfo);
    EXPECT_EQ(copy.m_pThumbnail, nullptr);
    // One owner frees the shared data.
    copy.m_pSew = nullptr;
    copy.m_pPesInfo = nullptr;
    FreeDesignListItem(source);
}

TEST(DesignListItem, BlockSumsAddEveryBlock) {
    PesDesignInfo info;
    info.m_nMachineBlocks = 3;
    info.m_pMachineBlocks = new CMExeEmb[3];
    info.m_pMachineBlocks[0] = FormatsTest::Block({1, 2});
    info.m_pMachineBlocks[1] = FormatsTest::Block({3});
    info.m_pMachineBlocks[2] = FormatsTest::Block({4, 5, 6});
    EXPECT_EQ(info.TotalColors(), 6);
    EXPECT_EQ(info.TotalStitches(), 3 * info.m_pMachineBlocks[0].GetStitchCount());
    PesDesignInfo shared;
    shared = info;
    EXPECT_EQ(shared.m_pMachineBlocks, info.m_pMachineBlocks);
    delete[] info.m_pMachineBlocks;
}

TEST(DesignListItem, TypesAreKnownInAnyCase) {
    EXPECT_EQ(DesignTypeIndex("PES"), 0);
    EXPECT_EQ(DesignTypeIndex("dst"), 2);
    EXPECT_EQ(DesignTypeIndex("Pen"), 12);
    EXPECT_EQ(DesignTypeIndex("TXT"), -1);
}
