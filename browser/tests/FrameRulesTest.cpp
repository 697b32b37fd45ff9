/*
 * Checks the rules that the frame, the thumbnail grid, the design list and the application apply
 * to plain values, without opening a window. Stored text that can't be used, such as a bad
 * rectangle, style or machine number, has to give a fixed default and not a partly read value. The
 * list tests fill rows in memory and pass them to the list's static functions. The last test
 * rewrites a product file between queries to one application object, so the answers must follow
 * the file's present text.
 */
#include "browser/app/DesignvaultApp.h"
#include "browser/frame/MainFrame.h"
#include "browser/list/ui/DesignListView.h"
#include "browser/thumbs/ThumbView.h"

#include "editor/model/io/cards/CardSession.h"

#include "platform/core/base/RectText.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

TEST(FrameRules, StoredRectangleAndStyleAreReadBounded) {
    struct Case {
        const char* text;
        CRect rect;
    };
    // The default rectangle replaces the whole text, not single fields: "0100 0050" has no right
    // and bottom, and "0100 0050 0090 0700" has its right edge, 90, left of 100. A negative left
    // edge such as -010 is accepted.
    for (const Case& c : {Case{"", CRect(10, 10, 850, 700)}, Case{"0100 0050 0900 0700", CRect(100, 50, 900, 700)},
                          Case{"-010 0000 0800 0600", CRect(-10, 0, 800, 600)}, Case{"abcd", CRect(10, 10, 850, 700)},
                          Case{"0100 0050 0090 0700", CRect(10, 10, 850, 700)},
                          Case{"0100 0050", CRect(10, 10, 850, 700)},
                          Case{"99999999999999999999", CRect(10, 10, 850, 700)}})
        EXPECT_EQ(CMainFrame::StoredRect(c.text), c.rect) << c.text;
    EXPECT_EQ(RectText::Format(CRect(10, 20, 850, 700)), CString("0010 0020 0850 0700"));
    // Text that is empty, not a number or out of range gives style 5; 0 is a real style and must
    // not be taken for a failed read.
    for (const auto& [text, style] : std::vector<std::pair<const char*, int>>{
             {"5", 5}, {"3", 3}, {"0", 0}, {"", 5}, {"x", 5}, {"9", 5}, {"-1", 5}})
        EXPECT_EQ(CMainFrame::ParseStyle(text), style) << text;
}

TEST(FrameRules, AMinimisedWindowOpensRestoredAndAMaximisedOneMaximised) {
    EXPECT_EQ(CMainFrame::FirstShowState(FALSE, FALSE), SW_SHOWNORMAL);
    // With both flags set the first one wins, so a window closed while minimised opens at its
    // normal size even if it was maximised before.
    EXPECT_EQ(CMainFrame::FirstShowState(TRUE, TRUE), SW_SHOWNORMAL);
    EXPECT_EQ(CMainFrame::FirstShowState(FALSE, TRUE), SW_SHOWMAXIMIZED);
}

TEST(FrameRules, ACardReadNamesAMissingWriterAndOtherwiseTheReadingMessages) {
    struct Case {
        int result;
        UINT message;
    };
    // No writer, no card to read, a card written elsewhere, a blank card, a failed read.
    for (const Case& c : {Case{CardResult::NoWriter, 5300}, Case{CardResult::NoCard, 5314},
                          Case{CardResult::ForeignCard, 5301}, Case{CardResult::BlankCard, 5306},
                          Case{12, 5307}})
        EXPECT_EQ(CMainFrame::CardReadMessageId(c.result), c.message) << c.result;
}

TEST(GridRules, ColumnsRowsAndTheDragThreshold) {
    // At least one column remains even when the width is below one cell or zero, so a later
    // division by the column count can't be by zero. 460 / 150 gives 3 whole columns.
    EXPECT_EQ(CThumbView::ColumnsFor(50, 150), 1);
    EXPECT_EQ(CThumbView::ColumnsFor(0, 150), 1);
    EXPECT_EQ(CThumbView::ColumnsFor(460, 150), 3);
    // Rows are rounded up: 7 items in 3 columns need 3 rows, 6 need 2, and an empty list has none.
    EXPECT_EQ(CThumbView::RowsFor(7, 3), 3);
    EXPECT_EQ(CThumbView::RowsFor(6, 3), 2);
    EXPECT_EQ(CThumbView::RowsFor(0, 3), 0);
    EXPECT_EQ(ThumbDragThreshold, 4);
}

TEST(ListRules, RowsCompareByTheirKeys) {
    // Row a is the smaller by name and stitch count, the greater by folder and type, and level in
    // colours and time, so the keys below meet all three outcomes. A negative key turns the order
    // round, but a tie stays at -1: keys 4 and -4 agree.
    DesignListItem a, b;
    a.m_strFileName = "Apple.pes";
    b.m_strFileName = "banana.dst";
    a.m_strFolder = "/z/";
    b.m_strFolder = "/A/";
    a.m_nStitchCount = 10;
    b.m_nStitchCount = 20;
    a.m_nColorCount = 3;
    b.m_nColorCount = 3;
    a.m_strExt = "PES";
    b.m_strExt = "DST";
    a.m_ftLastWrite = 5;
    b.m_ftLastWrite = 5;
    struct Case {
        int key;
        int result;
    };
    // 1 when the first is greater, else -1; equal items -1 except for the time, which gives 0.
    for (const Case& c : {Case{1, -1}, Case{-1, 1}, Case{2, 1}, Case{3, -1}, Case{-3, 1}, Case{4, -1}, Case{-4, -1},
                          Case{7, 1}, Case{8, 0}, Case{9, -1}, Case{0, -1}, Case{10, -1}})
        EXPECT_EQ(CDesignListView::CompareItems(a, b, c.key), c.result) << c.key;
}

TEST(ListRules, NotesMarkCutworkAndTwoPartLayouts) {
    DesignListItem item;
    item.m_strExt = "PES";
    auto info = std::make_shared<PesDesignInfo>();
    item.m_pPesInfo = info;
    EXPECT_TRUE(CDesignListView::NotesText(item).IsEmpty());
    // The row shares this info object, so a change made here shows in the next NotesText call.
    info->m_nFlags = 1;
    const CString cutwork = CDesignListView::NotesText(item);
    info->m_nLayoutKind = 3;
    const CString both = CDesignListView::NotesText(item);
    info->m_nFlags = 0;
    const CString twoPart = CDesignListView::NotesText(item);
    EXPECT_EQ(both, cutwork + ", " + twoPart);
    // The info still asks for the two-part note; the type alone now keeps the text empty.
    item.m_strExt = "DST";
    EXPECT_TRUE(CDesignListView::NotesText(item).IsEmpty());
    item.m_pPesInfo = nullptr;
}

TEST(AppRules, ProductFileGivesTheInstallationAndTheMachine) {
    QTemporaryDir dir;
    CDesignvaultApp app;
    app.m_strProductFolder = CString(dir.path().toUtf8().constData());
    auto product = [&](const std::string& text) {
        // The stream is a temporary: it truncates the old file, and is flushed and closed at the
        // end of the statement, before the application reads.
        std::ofstream(dir.path().toStdString() + "/product.ini") << text;
    };
    CString folder = "unchanged";
    product("[Veldora9]\nTargetDir=/opt/suite/\nDefaultMachine=3\n");
    EXPECT_TRUE(app.GetTargetDir(folder));
    // The trailing slash of the stored folder is dropped, so both spellings give the same form.
    EXPECT_EQ(folder, CString("/opt/suite"));
    EXPECT_EQ(app.GetDefaultMachine(), 3u);
    product("[Veldora9]\nTargetDir=/opt/other\nDefaultMachine=x\n");
    EXPECT_TRUE(app.GetTargetDir(folder));
    EXPECT_EQ(folder, CString("/opt/other"));
    EXPECT_EQ(app.GetDefaultMachine(), 0u);
    // Both values would wrap in 32 unsigned bits: 4294967299 is 2^32 + 3 and would pass for
    // machine 3, and -1 would become the largest number. They have to give 0 instead.
    for (const char* wraps : {"4294967299", "-1"}) {
        product(std::string("[Veldora9]\nDefaultMachine=") + wraps + "\n");
        EXPECT_EQ(app.GetDefaultMachine(), 0u) << wraps;
    }
    // Without the values: the program's folder, and machine 0.
    product("[Kasumi9]\nTargetDir=/opt/japan\n");
    EXPECT_TRUE(app.GetTargetDir(folder));
    EXPECT_FALSE(folder.IsEmpty());
    EXPECT_NE(folder, CString("/opt/japan"));
    EXPECT_EQ(app.GetDefaultMachine(), 0u);
}
