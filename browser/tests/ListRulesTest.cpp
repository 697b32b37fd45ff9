/*
 * Checks what the design list shows, what it may send to the write panel, how card blocks become
 * rows and how wide its columns get. The rule tests feed ListRules with light rows made by Design
 * and with PanelStub, whose public fields a test changes between calls to stand for another
 * destination. Rows made from card blocks are raw pointers that the test frees itself. The column
 * test instead builds a real list in a frame and measures its text with the font of the Qt widget
 * behind it.
 */
#include "browser/list/ListRules.h"

#include <gtest/gtest.h>

namespace {

// A write panel as far as the list asks it.
class PanelStub : public IWritePanel {
public:
    int PanelHeight() const override { return 0; }
    BOOL IsExpanded() const override { return TRUE; }
    int DestinationKind() const override { return kind; }
    CString DestinationRow() const override { return row; }
    UINT Button182State() const override { return button; }
    BOOL HasLinkDestination() const override { return FALSE; }
    BOOL CheckPesDesign(const DesignListItem&) const override { return pesOk; }
    void EnableSendToLinkButton(BOOL) override {}
    void RefreshDestinations() override {}
    // The destination the panel reports. The tests use 0 to 3, and each number brings its own
    // conditions for sending.
    int kind = 0;
    CString row;
    UINT button = 0;
    // The panel's verdict on any PES design; it stays as set until a test changes it, also when
    // kind changes.
    BOOL pesOk = TRUE;
};

struct Design : DesignListItem {
    // The default of 100 stitches makes the row count as read; a test passes -1 for a design whose
    // data is not read yet.
    explicit Design(const char* ext, int stitches = 100) {
        m_strExt = ext;
        m_nStitchCount = stitches;
        m_nColorCount = 1;
    }
};

} // namespace

TEST(ListRules, HoopClassesBySize) {
    struct Case {
        int w, h;
        CSize hoop;
    };
    // Ten size units make one hoop unit, and limits are inclusive: 1000 still fits 100, 1001 takes
    // the next class. The first class that holds both sides wins, so 1500 x 2500 passes over 130 x
    // 180 and gets 160 x 260. A side of 3001 fits none and gives an empty size.
    for (const Case& c : {Case{1000, 1000, CSize(100, 100)}, Case{1001, 1000, CSize(130, 180)},
                          Case{1300, 1800, CSize(130, 180)}, Case{1500, 2500, CSize(160, 260)},
                          Case{1800, 3000, CSize(180, 300)}, Case{3000, 2000, CSize(300, 200)},
                          Case{3001, 100, CSize(0, 0)}, Case{100, 3001, CSize(0, 0)}})
        EXPECT_EQ(ListRules::HoopClassForSize(c.w, c.h), c.hoop) << c.w << " x " << c.h;
}

TEST(ListRules, EditionAndDestinationDecideWhatIsListed) {
    Design pen("PEN");
    // The same PEN row is refused or listed by the edition flag alone; the destination stays 0.
    EXPECT_FALSE(ListRules::AcceptListItem(pen, TRUE, 0));
    EXPECT_TRUE(ListRules::AcceptListItem(pen, FALSE, 0));
    // These types are listed for destination 0 but not for 1, while HUS below passes for 1.
    for (const char* type : {"DST", "EXP", "PHC"}) {
        Design item(type);
        EXPECT_TRUE(ListRules::AcceptListItem(item, FALSE, 0)) << type;
        EXPECT_FALSE(ListRules::AcceptListItem(item, FALSE, 1)) << type;
    }
    Design hus("HUS");
    EXPECT_TRUE(ListRules::AcceptListItem(hus, FALSE, 1));
    auto info = std::make_shared<PesDesignInfo>();
    Design pes("PES");
    pes.m_pPesInfo = info;
    EXPECT_TRUE(ListRules::AcceptListItem(pes, FALSE, 1));
    // Too large a hoop for destination 1, but not for 2, so the limit belongs to the destination
    // and not to the design.
    info->m_sizeHoop = CSize(350, 350);
    EXPECT_FALSE(ListRules::AcceptListItem(pes, FALSE, 1));
    EXPECT_TRUE(ListRules::AcceptListItem(pes, FALSE, 2));
    // Back to a hoop that fits, so that the layout kind is the one reason left for a refusal. The
    // layout is reset in the same way before the flag is tried.
    info->m_sizeHoop = CSize(130, 180);
    for (int kind : {2, 3}) {
        info->m_nLayoutKind = kind;
        EXPECT_FALSE(ListRules::AcceptListItem(pes, FALSE, 1)) << kind;
    }
    info->m_nLayoutKind = 0;
    info->m_nFlags = 2;
    EXPECT_FALSE(ListRules::AcceptListItem(pes, FALSE, 1));
    // The Japanese edition refuses only flagged PEN designs.
    pen.m_pPesInfo = info;
    // Both rows share the flagged info by now, so the differing answers come from the type.
    EXPECT_FALSE(ListRules::AcceptForJapaneseEdition(pen));
    EXPECT_TRUE(ListRules::AcceptForJapaneseEdition(pes));
    pen.m_pPesInfo = nullptr;
    pes.m_pPesInfo = nullptr;
}

TEST(ListRules, WhatMayBeSentToThePanel) {
    PanelStub panel;
    Design unread("DST", -1);
    Design pes("PES");
    Design phc("PHC");
    for (int kind : {0, 1, 2, 3}) {
        panel.kind = kind;
        EXPECT_FALSE(ListRules::CanSendSelection({&unread}, &panel, "/designs/")) << kind;
        // One unread design blocks the whole selection, even beside a PES design that could go
        // alone. An empty selection is refused too, whatever the destination.
        EXPECT_FALSE(ListRules::CanSendSelection({&pes, &unread}, &panel, "/designs/")) << kind;
        EXPECT_FALSE(ListRules::CanSendSelection({}, &panel, "/designs/")) << kind;
    }
    panel.kind = 0;
    EXPECT_TRUE(ListRules::CanSendSelection({&pes}, &panel, "/designs/"));
    EXPECT_FALSE(ListRules::CanSendSelection({&phc}, &panel, "/designs/"));
    EXPECT_FALSE(ListRules::CanSendSelection({&pes}, nullptr, "/designs/"));
    panel.kind = 1;
    EXPECT_TRUE(ListRules::CanSendSelection({&pes}, &panel, "/designs/"));
    // For destination 1 the panel's own check decides. It stays FALSE for the rest of the test, so
    // the acceptance for destination 2 below shows that it isn't asked there.
    panel.pesOk = FALSE;
    EXPECT_FALSE(ListRules::CanSendSelection({&pes}, &panel, "/designs/"));
    panel.kind = 2;
    panel.button = 1;
    EXPECT_FALSE(ListRules::CanSendSelection({&pes}, &panel, "/designs/"));
    panel.button = 0;
    // The destination's folder stands in brackets at the start of the row. A list that already
    // shows /media/machine/ can't send there, as the designs would be copied onto themselves.
    panel.row = "[/media/machine/] MACHINE";
    EXPECT_TRUE(ListRules::CanSendSelection({&pes}, &panel, "/designs/"));
    EXPECT_FALSE(ListRules::CanSendSelection({&pes}, &panel, "/media/machine/"));
}

TEST(ListRules, CardBlocksBecomeRows) {
    CMExeEmb pen;
    pen.SetSewData(0, {0xF0, 0x64, 0x00, 0x50, 0x00, 0xE0, 0x01, 0xB0, 0x01, 0x14, 0x00, 0xB0, 0x02, 0x6C, 0x00,
                       0xB0, 0x01, 0x14, 0x00, 0xFF});
    pen.SetColorData(0, {1, 2, 3});
    // The caller owns the returned row and has to release it with FreeDesignListItem.
    DesignListItem* penItem = ListRules::CardItem(pen, nullptr, "Card design");
    ASSERT_NE(penItem, nullptr);
    EXPECT_EQ(penItem->m_strExt, CString("PEN"));
    // A PEN row carries -1 as its stitch count, the value that marks a design as unread, though
    // its colours and size are known. Its 100 x 80 lies within the smallest hoop class, 100 x 100.
    EXPECT_EQ(penItem->m_nStitchCount, -1);
    EXPECT_EQ(penItem->m_nColorCount, 3);
    EXPECT_EQ(penItem->m_nWidth, 100);
    EXPECT_EQ(penItem->m_nHeight, 80);
    EXPECT_EQ(penItem->m_pPesInfo->m_sizeHoop, CSize(100, 100));
    FreeDesignListItem(penItem);

    CMExeEmb ordinary;
    ordinary.SetSewData(0, {0xF0, 10, 0, 10, 0, 0xE0, 0x01, 0xB0, 0x01, 3, 4, 0xFF});
    ordinary.SetColorData(0, {5});
    DesignListItem* item = ListRules::CardItem(ordinary, nullptr, "Card design");
    ASSERT_NE(item, nullptr);
    // An ordinary block gets no type, but its stitches are loaded at once.
    EXPECT_TRUE(item->m_strExt.IsEmpty());
    EXPECT_EQ(item->m_nColorCount, 1);
    EXPECT_GT(item->m_pSew->m_Sew.GetSize(), 0);
    FreeDesignListItem(item);
}

#include "browser/list/ui/DesignListView.h"

#include "platform/ui/app/QtBridge.h"
#include "platform/ui/windows/FrameWnd.h"

#include <QFontMetrics>
#include <QTreeView>

// The number and date columns grow to their widest text, a 7-digit count and a date with its
// time among them, and never below their first widths.
TEST(ListColumns, NumbersAndDatesFitTheirColumns) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "columns", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600)));
    auto list = std::make_unique<CDesignListView>(nullptr);
    ASSERT_TRUE(list->Create(frame, 1));
    auto* item = new DesignListItem;
    item->m_strFileName = "big.dst";
    item->m_strExt = "DST";
    item->m_nStitchCount = 1234567;
    item->m_nColorCount = 12;
    item->m_nWidth = 29999;
    item->m_nHeight = 3000;
    // The time counts 100 ns steps from 1601: the first number reaches 1970, and the second adds
    // Unix seconds times 10,000,000.
    item->m_ftLastWrite = 116444736000000000ull + 1798656300ull * 10000000ull; // 30 Dec 2026, 18:45
    auto sew = std::make_shared<CMorvSew>();
    CPoints points;
    points.Add(CPoint(0, 0));
    points.Add(CPoint(10, 10));
    CSew stitches;
    stitches.InsertAt(0, CSewSeg(SewSegStitch, 1, points, 1));
    sew->m_Sew = stitches;
    item->m_pSew = sew;
    ASSERT_TRUE(list->AddListItem(item, -1));
    // The widths are fitted to the rows present, so the row has to be added first.
    list->FitColumns();
    // The cast gives null if the widget behind the list is not a QTreeView, hence the check before
    // its font and widths are read.
    auto* view = qobject_cast<QTreeView*>(WidgetOfWindow(&list->List()));
    ASSERT_NE(view, nullptr);
    const QFontMetrics metrics(view->font());
    // Without the folder column: 0 name, 1 stitches, 2 colours, 3 width, 4 height, 5 type, 6 date.
    for (const int column : {1, 2, 3, 4, 6}) {
        // The text is taken from the list and not written out here, so the test follows the format
        // of the numbers and dates. The extra 6 pixels keep the text clear of the cell's edges.
        const QString text = QString::fromLocal8Bit(list->List().GetItemText(0, column).GetString());
        EXPECT_GE(view->columnWidth(column), metrics.horizontalAdvance(text) + 6) << column << " " << text.toStdString();
    }
    EXPECT_EQ(list->List().GetItemText(0, 1), CString("1234567"));
    // "12" needs far less than 50 pixels, so here the first width decides and not the text.
    EXPECT_GE(list->List().GetColumnWidth(2), 50) << "never below the first width";
    list->DestroyWindow();
    frame->DestroyWindow();
}
