// The design list's printing: a window-less view of the frame (hidden) whose print hooks print
// the selected designs of the list in list order, or all of them when none is selected, as grid
// pages of 1, 4 or 12 square cells or as design sheets, and whose preview goes through
// CMyPreviewView. The list's rows and selection are read when a job is prepared.
#pragma once

#include "browser/print/PrintLayout.h"
#include "browser/print/PrintSettings.h"

#include "platform/ui/docview/View.h"

#include <QImage>

#include <functional>
#include <vector>

class CColData;
class CDesignListView;
class CDC;

// A packed device-independent bitmap (header, colour table, rows) read as a picture: the colour
// table holds the header's used-colour count when it is not zero, else 2, 16 or 256 entries for
// 1, 4 or 8 bits and none for deeper ones. A null image for a block that is too short.
QImage DecodePackedDib(const unsigned char* bytes, size_t size);
// A picture of the resource library as a packed 24-bit DIB (a PNG holds no palette of its own).
std::vector<unsigned char> PackResourceBitmap(const QImage& picture);
int DibColourTableEntries(int bitCount, unsigned usedColours);

class CDesignPrintView : public CView {
    DECLARE_DYNAMIC(CDesignPrintView)
public:
    CDesignPrintView();
    ~CDesignPrintView() override;

    BOOL Create(CWnd* frame, UINT id);
    void OnDraw(CDC* dc) override;

    // Starts the preview of the list's pages in the frame; FALSE (with the framework's message)
    // when it cannot start.
    void StartPreview();

    // What the pages are made of.
    CDesignListView* m_pList = nullptr;
    const CColData* m_pColData = nullptr;
    VaultPrintSettings* m_pSettings = nullptr;
    // The application's printing parts, which the preview reaches through this view.
    IVaultPrintHost* m_pPrintHost = nullptr;
    BOOL m_bJapaneseEdition = FALSE;
    std::function<BOOL()> m_IsMetric;
    // The write panel: hidden during a preview, shown again when it ends (none yet: nothing).
    std::function<void(BOOL show)> m_ShowWritePanel;
    // The orientation of the application's printer settings, for the sheets' page count.
    std::function<BOOL()> m_IsPrinterLandscape;
    // Where the file dialog of a job printed to a file opens (none: the dialog's own start).
    std::function<CString()> m_SaveFolder;

    // The job as the last preparation made it.
    const std::vector<int>& PrintItems() const { return m_PrintItems; }
    int PrintItemCount() const { return m_nPrintItems; }
    const std::vector<int>& PageItems() const { return m_aPageItems; }
    // Prepares the pages without a printer (tests and the preview use the same rule).
    int PreparePages();

    // Lays out and prints one grid page, one cell, one sheet page.
    void PrintGridPage(CDC* dc, const CPrintInfo* info);
    void PrintGridCell(CDC* dc, const CRect& cell, int listIndex, int infoPercent, int cellFontHeight);
    void PrintSheetPage(CDC* dc, const CPrintInfo* info);
    static void DrawRectOutline(CDC* dc, const CRect& rect);
    // The bitmap resource at (x, y), its sides times scale (each truncated).
    static void DrawResourceBitmap(CDC* dc, int x, int y, UINT id, double scale);
    // The text a thread row gives the colour in the grid cell.
    CString ThreadRowName(UINT id) const;
    // A job printed to a file is saved where the other save dialogs open.
    CString GetPrintFileFolder() const override;

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* view) override;
    DECLARE_MESSAGE_MAP()

private:
    int Layout() const { return m_pSettings ? m_pSettings->layout : 1; }
    const DesignListItem* ItemAt(int listIndex) const;
    // The design's picture drawn into the square (stitches, PEN picture, block previews, or the
    // notice).
    void DrawDesignPicture(CDC* dc, const DesignListItem* item, const CRect& square) const;
    int PrintThreadTable(CDC* dc, const DesignListItem& item, int sheetPage, const CRect& page,
                         const SheetMetrics& metrics, int runningY);
    void PrintInformationTable(CDC* dc, const DesignListItem& item, const CRect& page, const SheetMetrics& metrics,
                               int runningY, int lineHeight, int& bottom);

    std::vector<int> m_PrintItems; // list indices of the selected designs, empty: the whole list
    int m_nPrintItems = 0;
    std::vector<int> m_aPageItems;
};
